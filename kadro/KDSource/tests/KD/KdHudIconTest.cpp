// The HUD's icon kinds: which cells of their strip they show for the values they get.
#include "KdHudIcon.h"
#include "KdHudIconKinds.h"
#include "KdTest.h"

#include <memory>
#include <vector>

namespace
{
// A strip of cells 16 wide and 20 high, four to a line, starting at (2, 4). The default of ten
// cells gives one for each digit.
CKdHudIconDef Strip(int a_Type, int a_Total = 10)
{
    CKdHudIconDef def;
    def.m_Name = "strip";
    def.m_BaseX = 2;
    def.m_BaseY = 4;
    def.m_SizeX = 16;
    def.m_SizeY = 20;
    def.m_TotalPerLine = 4;
    def.m_Total = a_Total;
    def.m_Type = a_Type;
    return def;
}

std::vector<int> Cells(const CKdHudIconInstance& a_Icon)
{
    std::vector<int> cells;
    for (const SKdHudCell& cell : a_Icon.GetCells())
        cells.push_back(cell.Cell);
    return cells;
}

class KdHudIconTest : public CKdTest
{
};
} // namespace

// The cell number is split by the cells per line: 6 with four per line is row 1, column 2. That
// gives left 34, right 50, top 24 and bottom 44, the right and bottom edges being where the next
// cell starts.
TEST_F(KdHudIconTest, CellsLieRowByRowInTheStrip)
{
    const CKdHudIconDef def = Strip(KD_HUD_ICON_PLAIN);
    const kyRect cell = KdGetHudIconCell(def, 6);
    // Row 1, column 2.
    EXPECT_EQ(cell.Left, 2 + 2 * 16);
    EXPECT_EQ(cell.Right, 2 + 3 * 16);
    EXPECT_EQ(cell.Top, 4 + 20);
    EXPECT_EQ(cell.Bottom, 4 + 40);

    // With 0 cells per line no row can be worked out, so the call has to assert. In the tests an
    // assertion arrives as an exception; getting past the call is the failure.
    CKdHudIconDef none = def;
    none.m_TotalPerLine = 0;
    try
    {
        KdGetHudIconCell(none, 1);
        ADD_FAILURE() << "no assertion";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetExpression(), "a_Def.m_TotalPerLine!=0");
        EXPECT_EQ(assertion.GetMessage(), "Total icons per line is 0");
    }
}

// Types 0 to 5 each make an icon; a number outside that range gives a null pointer and no
// assertion.
TEST_F(KdHudIconTest, TheTypeChoosesTheKind)
{
    const struct
    {
        int Type;
        bool Made;
        std::vector<int> FirstCells;
    } rows[] = {{0, true, {0}}, {1, true, {0}}, {2, true, {0}}, {3, true, {0}},
                {4, true, {0}}, {5, true, {}},  {6, false, {}}, {-1, false, {}}};
    for (const auto& row : rows)
    {
        const CKdHudIconDef def = Strip(row.Type);
        const std::unique_ptr<CKdHudIconInstance> icon(KdCreateHudIcon("icon", &def, 10, 20));
        ASSERT_EQ(icon != nullptr, row.Made) << row.Type;
        if (!icon)
            continue;
        // A container starts at 0 of 100: fifty empty places.
        const std::vector<int> cells = Cells(*icon);
        // The container's row in the table is not used; fifty places for 100 mean that each place
        // stands for two points.
        if (row.Type == KD_HUD_ICON_CONTAINER)
            EXPECT_EQ(cells, std::vector<int>(50, 2));
        else
            EXPECT_EQ(cells, row.FirstCells) << row.Type;
    }
}

// Each digit is shown by the cell of the same number, one cell width after the last: 305 at x 100
// starts its digits at 100, 116 and 132.
TEST_F(KdHudIconTest, ANumberDrawsItsDigitsSideBySide)
{
    const CKdHudIconDef def = Strip(KD_HUD_ICON_NUMBER);
    CKdHudIconNumber number("score", &def, 100, 50);
    number.SetValue(305);
    const std::vector<SKdHudCell> cells = number.GetCells();
    ASSERT_EQ(cells.size(), 3u);
    const int digits[] = {3, 0, 5};
    for (size_t i = 0; i < cells.size(); ++i)
    {
        EXPECT_EQ(cells[i].Cell, digits[i]);
        EXPECT_EQ(cells[i].Destination.Left, 100 + int(i) * 16);
        EXPECT_EQ(cells[i].Destination.Right, 116 + int(i) * 16);
        EXPECT_EQ(cells[i].Destination.Top, 50);
        EXPECT_EQ(cells[i].Destination.Bottom, 70);
    }

    // Floats are cut; a minus sign draws nothing, the digits keep their places.
    const struct
    {
        float Value;
        std::vector<int> Cells;
    } rows[] = {{7.9f, {7}}, {-42.0f, {4, 2}}, {0.0f, {0}}};
    for (const auto& row : rows)
    {
        number.SetValueF(row.Value);
        EXPECT_EQ(Cells(number), row.Cells) << row.Value;
    }
    // The minus sign takes the place from 100 to 116 without a cell of its own, so the first cell
    // returned is the 4, at 116.
    number.SetValue(-42);
    EXPECT_EQ(number.GetCells()[0].Destination.Left, 116);
}

// A place holds two points: cell 0 is full, 1 half and 2 empty. An odd maximum gets a place for
// its last point, so 5 of 7 gives four places: two full, one half, one empty. A value above the
// maximum fills all the places, and a maximum below 0 leaves none.
TEST_F(KdHudIconTest, AContainerShowsFullHalfAndEmptyPlaces)
{
    const CKdHudIconDef def = Strip(KD_HUD_ICON_CONTAINER);
    const struct
    {
        int Maximum;
        int Value;
        std::vector<int> Cells;
    } rows[] = {
        {7, 5, {0, 0, 1, 2}},
        {10, 7, {0, 0, 0, 1, 2}},
        {25, 20, std::vector<int>(10, 0)},
        {6, 9, {0, 0, 0}},
        // Negative values are nothing, not more than any maximum.
        {6, -3, {2, 2, 2}},
        {-4, 3, {}},
    };
    for (const auto& row : rows)
    {
        CKdHudIconContainer container("health", &def, 0, 0);
        container.SetMaximum(row.Maximum);
        container.SetValue(row.Value);
        EXPECT_EQ(Cells(container), row.Cells) << row.Maximum << " " << row.Value;
    }
    CKdHudIconContainer container("health", &def, 0, 0);
    // The fraction is cut and the maximum held to 20, as with the 25 in the table above, which
    // gives ten places.
    container.SetMaximumF(25.7f);
    EXPECT_EQ(container.GetMaximum(), 20);
    container.SetValueF(-0.5f);
    EXPECT_EQ(container.GetValue(), 0);
}

// The value is the frame's number, held between 0 and the last frame: with six cells 9 shows cell
// 5, and -2 shows cell 0.
TEST_F(KdHudIconTest, AnAnimationShowsOneFrameWithinItsCount)
{
    const CKdHudIconDef def = Strip(KD_HUD_ICON_ANIMATION, 6);
    CKdHudIconAnimation animation("enemy", &def, 0, 0);
    EXPECT_EQ(Cells(animation), std::vector<int>{0});
    // Before any maximum the frame count is the definition's number of cells.
    animation.SetValue(5);
    EXPECT_EQ(Cells(animation), std::vector<int>{5});
    animation.SetValue(9);
    EXPECT_EQ(Cells(animation), std::vector<int>{5});

    // A maximum that is set replaces the definition's six as the frame count, so the last frame is
    // now 3 and a value of 7 stops there.
    animation.SetMaximum(4);
    animation.SetValue(7);
    EXPECT_EQ(Cells(animation), std::vector<int>{3});
    animation.SetValueF(2.9f);
    EXPECT_EQ(Cells(animation), std::vector<int>{2});
    animation.SetValue(-2);
    EXPECT_EQ(Cells(animation), std::vector<int>{0});
}
