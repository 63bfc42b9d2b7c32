/*
 * Drives a grid box through its public calls and through posted mouse input, then checks that
 * header sections, column widths and matrix rows agree. The box is 300 wide inside its border, and
 * the expected widths and pixel places follow from that number. Input and layout take effect when
 * messages are pumped, so the tests pump before they look. A separate test without a window covers
 * the list selection, which stores keys that are selected.
 */
#include "ControlHarness.h"

#include "WexGridBox.h"
#include "WexListSelection.h"

#include <string>
#include <vector>

namespace controls_test
{
namespace
{
// A grid box that notes the cells it draws and the header events it hears.
class TNotingGridBox : public TWexCustomGridBox
{
public:
    using TWexCustomGridBox::TWexCustomGridBox;
    void SectionClick(vcl::THeaderControl&, vcl::THeaderSection& a_Section) override
    {
        // Notes the section's index and does not call the base class, so a click has no other
        // effect in these tests.
        Clicked.push_back(a_Section.Index());
    }
    std::vector<int> Clicked;
};

class WexGridBoxTest : public HarnessTest
{
protected:
    void SetUp() override
    {
        HarnessTest::SetUp();
        m_Box = Place<TNotingGridBox>(10, 10);
        m_Box->SetBounds(10, 10, 304, 204); // a matrix box 300 wide inside the border
        Pump();
    }
    TNotingGridBox* m_Box = nullptr;
};

TEST_F(WexGridBoxTest, ColumnsShareTheWidthAndTheLastFillsTheRest)
{
    m_Box->SetColCount(3);
    ASSERT_EQ(m_Box->Header().SectionCount(), 3);
    for (int col = 0; col < 3; ++col)
    {
        // Three columns share 300, so they get 100 apiece, and the header sections must follow the
        // columns.
        EXPECT_EQ(m_Box->ColWidth(col), 100) << col;
        EXPECT_EQ(m_Box->Header().Sections(col)->Width(), 100) << col;
    }
    m_Box->SetColWidth(0, 40);
    // Column 1 keeps its 100, so the last one gets 300 - 40 - 100 = 160.
    EXPECT_EQ(m_Box->ColWidth(2), 160) << "the last column takes what the others leave";
    EXPECT_EQ(m_Box->Header().Sections(2)->Width(), 160);

    // Setting the width of a column that does not exist is ignored, and reading one, above the
    // range or below zero, gives 0.
    m_Box->SetColWidth(101, 7);
    EXPECT_EQ(m_Box->ColWidth(101), 0);
    EXPECT_EQ(m_Box->ColWidth(-1), 0);
    m_Box->SetColCount(0);
    EXPECT_EQ(m_Box->Header().SectionCount(), 0);
    EXPECT_EQ(m_Box->ColCount(), 0);
}

TEST_F(WexGridBoxTest, RowsAreRebuiltOnlyForAnotherCount)
{
    TWexCustomMatrixBox& matrix = m_Box->MatrixBox();
    m_Box->SetRowCount(4);
    EXPECT_EQ(matrix.Items().Count(), 4);
    // The object serves as a mark on row 0: it survives if the items are left alone and is lost
    // when they are rebuilt.
    matrix.Items().PutObject(0, &matrix);
    m_Box->SetRowCount(4);
    EXPECT_EQ(matrix.Items().Objects(0), &matrix) << "the same count leaves the items alone";
    m_Box->SetRowCount(2);
    EXPECT_EQ(matrix.Items().Count(), 2);
    EXPECT_EQ(matrix.Items().Objects(0), nullptr);
}

TEST_F(WexGridBoxTest, RowsDrawTheirGridLinesAndTheMouseSelects)
{
    m_Box->SetColCount(2);
    m_Box->SetRowCount(3);
    m_Box->SetRowHeight(16);
    Pump();
    vcl::TBitmap picture;
    Picture(m_Box->MatrixBox(), picture);
    const vcl::TColor silver = vcl::clSilver;
    // Two columns of 150 put the first right edge at x 149, and a row height of 16 puts the first
    // bottom edge at y 15.
    EXPECT_EQ(BitmapPixel(picture, 149, 5), silver) << "the first cell's right edge";
    EXPECT_EQ(BitmapPixel(picture, 50, 15), silver) << "the row's bottom edge";
    m_Box->SetGridLines(false);
    Picture(m_Box->MatrixBox(), picture);
    EXPECT_NE(BitmapPixel(picture, 149, 5), silver);

    const POINT origin = m_Box->MatrixBox().ClientOrigin();
    // Height 20 lies in the second row, which runs from 16 to 31, so index 1 is expected without a
    // button being pressed.
    m_Host->PostMouseMove(origin.x + 20, origin.y + 20);
    Pump();
    EXPECT_EQ(m_Box->MatrixBox().ItemIndex(), 1) << "the highlight follows the mouse";
}

TEST_F(WexGridBoxTest, HeaderSectionsReportClicksAndResizes)
{
    m_Box->SetColCount(3);
    Pump();
    // Sections are 100 wide, so x 150 is in the middle of section 1.
    ClickOn(m_Box->Header(), 150, 5);
    EXPECT_EQ(m_Box->Clicked, std::vector<int>{1});
    const POINT origin = m_Box->Header().ClientOrigin();
    // Grabs the border between sections 0 and 1 at x 100 and pulls it 30 to the left. Column 0
    // becomes 70 and the last column 300 - 70 - 100 = 130.
    m_Host->PostMouseMove(origin.x + 100, origin.y + 5);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    m_Host->PostMouseMove(origin.x + 70, origin.y + 5);
    m_Host->PostMouseButton(host::MouseButton::Left, false);
    Pump();
    EXPECT_EQ(m_Box->ColWidth(0), 70);
    EXPECT_EQ(m_Box->ColWidth(2), 130);
}

TEST(WexListSelection, KeepsOnlySelectedKeys)
{
    TWexListSelection selection;
    selection.SetSelected(7, false);
    EXPECT_EQ(selection.Count(), 0);
    selection.SetSelected(7, true);
    selection.SetSelected(7, true);
    EXPECT_EQ(selection.Count(), 1);
    for (int key = 10; key < 22; ++key)
    {
        selection.SetSelected(key, true);
    }
    // Key 7 counts once though it was selected twice, and the loop adds the twelve keys 10 to 21.
    EXPECT_EQ(selection.Count(), 13);
    EXPECT_TRUE(selection.IsSelected(15));
    selection.SetSelected(15, false);
    EXPECT_FALSE(selection.IsSelected(15));
    EXPECT_EQ(selection.IndexOf(15), -1);
    // Asking for an unselected key gives an item with that key but does not add it: the count is
    // 13 less the removed key 15.
    EXPECT_EQ(selection.GetItem(99).Key, 99);
    EXPECT_EQ(selection.Count(), 12);
}
} // namespace
} // namespace controls_test
