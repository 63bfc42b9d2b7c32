/*
 * Exercises the grid box, a header above a list of rows that opens its own application-object list
 * when it is activated. The fixture sets the connection and leaves the rest to the tests, since
 * the description can be assigned only while the box is inactive. The usual order is description,
 * then columns or list type, then activation, then a pump before anything is measured or drawn.
 * Checks cover the sharing of width between columns, the life of the list, artifacts, tick boxes
 * and the text in cells.
 */
#include "LandHarness.h"

#include "AppObjGridBox.h"

#include "AppObjMemList.h"
#include "AppSortOrder.h"
#include "PropRefList.h"

namespace
{
using controls_test::AssertionText;

class AppObjGridBoxTest : public LandHarnessTest
{
protected:
    void SetUp() override
    {
        LandHarnessTest::SetUp();
        m_Box = Place<TAppObjGridBox>(10, 10);
        m_Box->SetConnection(m_Connection.get());
    }

    // A box of countries whose inner width is a_InnerWidth, with three columns of the
    // display widths 10, 20 and 10.
    void ThreeColumns(int a_InnerWidth)
    {
        auto land = awmodel::Create<awmodel::TLand>();
        // Changes the country description itself, not the box, and has to come before the columns
        // are laid out. The border is added on both sides below, so that the inner width is
        // exactly what the caller asked for.
        LandDesc()->FindDeclaredPropDesc("Naam")->SetDisplayWidth(20);
        m_Box->SetBounds(10, 10, a_InnerWidth + 2 * m_Box->BorderWidth(), 120);
        m_Box->SetAppObjDesc(LandDesc());
        // Assigning the description has already put in a default column, which must go before the
        // three are added. The number is used twice to get two columns of equal display width.
        m_Box->Columns().Clear();
        m_Box->Columns().AddProps({land->ID.Get(), land->Naam.Get(), land->ID.Get()});
        m_Box->SetActive(true);
        Pump();
    }
    // Also checks along the way that each header section is as wide as the column beneath it, so a
    // call tests more than the returned widths.
    std::vector<int> Widths() const
    {
        std::vector<int> widths;
        for (int col = 0; col < m_Box->ColCount(); ++col)
        {
            widths.push_back(m_Box->ColWidth(col));
            EXPECT_EQ(m_Box->Header().Sections(col)->Width(), widths.back()) << "column " << col;
        }
        return widths;
    }

    TAppObjGridBox* m_Box = nullptr;
};

TEST_F(AppObjGridBoxTest, ColumnsShareTheWidthByDisplayWidthUntilOneIsResized)
{
    // The display widths add up to 40, so 401 pixels give 401 * 10 / 40 = 100 and 401 * 20 / 40 =
    // 200, rounded down. The last column takes what is left: 101.
    ThreeColumns(401);
    EXPECT_EQ(Widths(), (std::vector<int>{100, 200, 101}));

    vcl::THeaderSection& first = *m_Box->Header().Sections(0);
    first.SetWidth(60);
    // Reports the new width as a resize of the section. From then on the proportions no longer
    // apply: the second column keeps its 200 and the last gets 401 - 60 - 200 = 141. At 501 pixels
    // that becomes 241.
    m_Box->SectionResize(m_Box->Header(), first);
    EXPECT_TRUE(m_Box->ColumnsResized());
    EXPECT_EQ(Widths(), (std::vector<int>{60, 200, 141}));
    m_Box->SetBounds(10, 10, 501 + 2 * m_Box->BorderWidth(), 120);
    EXPECT_EQ(Widths(), (std::vector<int>{60, 200, 241})) << "only the last column widens";
}

TEST_F(AppObjGridBoxTest, ListsOneRowPerObjectUnderTheFirstDisplayField)
{
    m_Box->SetAppObjDesc(LandDesc());
    ASSERT_EQ(m_Box->Columns().GetCount(), 1);
    auto land = awmodel::Create<awmodel::TLand>();
    EXPECT_TRUE(PropRefIsEqual(m_Box->Columns().GetPropRef(0), RefOf(land->Naam.Get())));
    EXPECT_EQ(m_Box->GetSortOrder()->GetName(), "Intern");

    m_Box->SetActive(true);
    TAppObjList* list = m_Box->AppObjList();
    m_Box->SetActive(true);
    EXPECT_EQ(m_Box->AppObjList(), list) << "a second activation opens nothing";
    EXPECT_EQ(list->GetOpenCount(), 1);
    Pump();
    EXPECT_EQ(m_Box->MatrixBox().Items().Count(), 5);
    EXPECT_EQ(m_Box->ColCount(), 1);
    // The box is active here, so its open list still depends on the country description.
    EXPECT_EQ(AssertionText([&] { m_Box->SetAppObjDesc(AdresDesc()); }),
              "TAppObjGridBox.SetAppObjDesc: AppObjDesc can only be assigned if not Active.");

    // Deactivating lets go of the list, and doing so a second time changes nothing.
    m_Box->SetActive(false);
    EXPECT_EQ(m_Box->AppObjList(), nullptr);
    m_Box->SetActive(false);
    EXPECT_FALSE(m_Box->Active());
}

TEST_F(AppObjGridBoxTest, TheHeaderShowsTheCaptionsAndTheRowsTakeTheBoxsColour)
{
    m_Box->SetAppObjDesc(LandDesc());
    vcl::TBitmap before;
    m_Box->SetActive(true);
    Pump();
    vcl::TBitmap header;
    Picture(m_Box->Header(), header);
    const int width = m_Box->Header().Width();
    const int height = m_Box->Header().Height();
    // One column fills the header and its caption stands at the left, so the left half is enough
    // to look for black text.
    EXPECT_GT(CountColor(header, vcl::clBlack, RECT{0, 0, width / 2, height}), 0) << "Naam";
    m_Box->SetActive(false);
    Picture(m_Box->Header(), before);
    EXPECT_EQ(CountColor(before, vcl::clBlack, RECT{0, 0, width / 2, height}), 0) << "inactive: no caption";

    m_Box->SetColor(vcl::clYellow);
    EXPECT_EQ(m_Box->MatrixBox().Color(), vcl::clYellow);
}

TEST_F(AppObjGridBoxTest, ArtifactsOnlyOnMemoryLists)
{
    m_Box->SetAppObjDesc(LandDesc());
    auto artifact = awmodel::Create<awmodel::TLand>();
    artifact->Naam->SetValue("<Geen land>");
    // The artifact is an extra row that is not in the database; the box takes it over.
    m_Box->SetArtifactAppObj(std::move(artifact));
    m_Box->ListType = LT_QUERY;
    EXPECT_EQ(AssertionText([&] { m_Box->SetActive(true); }),
              "TAppObjGridBox.TryOpenList: Artifact AppObjs only allowed on LT_MEMORY ListTypes.");
    EXPECT_EQ(m_Box->AppObjList(), nullptr) << "no list was made";

    m_Box->ListType = LT_MEMORY;
    m_Box->SetActive(true);
    // The five countries and the artifact.
    EXPECT_EQ(m_Box->AppObjList()->GetCount(), 6);
    m_Box->SetActive(false);
    m_Box->ListType = 7;
    // The artifact has to go first: with it, a type other than LT_MEMORY could be refused for the
    // artifact before the unknown type is noticed.
    m_Box->SetArtifactAppObj(nullptr);
    EXPECT_EQ(AssertionText([&] { m_Box->SetActive(true); }),
              "TAppObjGridBox.TryOpenList: Unsupported list type.");
}

TEST_F(AppObjGridBoxTest, AClickInTheFirstFifteenPixelsTogglesTheTick)
{
    m_Box->SetAppObjDesc(LandDesc());
    m_Box->SetCheckBoxes(true);
    m_Box->SetActive(true);
    Pump();
    TAppObjMatrixBox& rows = m_Box->GetMatrixBox();
    const RECT second = rows.ItemRect(1);
    const int y = second.top + 2;
    // The tick area covers offsets 0 to 14. A click at 14 ticks the row, one at 15 leaves the tick
    // alone, and one at 3 takes it away again.
    ClickOn(rows, second.left + 14, y);
    EXPECT_TRUE(rows.Selection().IsSelected(1));
    ClickOn(rows, second.left + 15, y);
    EXPECT_TRUE(rows.Selection().IsSelected(1)) << "15 pixels in is past the box";
    ClickOn(rows, second.left + 3, y);
    EXPECT_FALSE(rows.Selection().IsSelected(1));
}

TEST_F(AppObjGridBoxTest, CellsShowTheTextOfTheRowsObjectAndNothingForNull)
{
    m_Box->SetAppObjDesc(LandDesc());
    m_Box->SetActive(true);
    Pump();
    vcl::TBitmap picture;
    Picture(*m_Box, picture);
    TAppObjList* list = m_Box->AppObjList();
    // Drawing moves the list's cursor from row to row and leaves it on the fifth, so code that
    // needs a certain object after painting has to move to it again.
    EXPECT_EQ(list->GetRecordnr(), 4) << "the row drawn last is the current object";

    auto adres = awmodel::Create<awmodel::TAdres>();
    // Starts filled, so that the empty result shows that a null value clears the text instead of
    // leaving it untouched.
    std::string text = "x";
    adres->Land->SetNull();
    m_Box->GetMatrixBox().GetDisplayText(adres->Land.Get(), text);
    EXPECT_EQ(text, "");
    // The cell shows the stored number of the country, not its name.
    adres->Land->SetValue(3);
    m_Box->GetMatrixBox().GetDisplayText(adres->Land.Get(), text);
    EXPECT_EQ(text, "3");
}
} // namespace
