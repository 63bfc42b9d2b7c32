// The multi-column edit inside an application-object combo: one edit per column of
// the combo's sort order or of its grid, widths shared out or taken from the grid, and
// splitters whose drags write the widths back into the grid's columns.

#include "LandHarness.h"

#include "AppObjCombo2.h"
#include "AppObjQueryList.h"
#include "AppSortOrder.h"
#include "PropRefList.h"
#include "WexMultiEdit.h"

#include "vcl/Panel.h"
#include "win32/Registry.h"

using controls_test::AssertionText;

// Shows an object in a multi-edit whose parent is a combo 300 pixels wide, and compares the widths
// and texts of its edits with the combo's sort order or with a grid. A test first gives the combo
// its description, then calls MakeGrid if the columns are to come from a grid, and last calls
// Show, which hands over whatever m_Grid holds at that moment. DragSplitter then works the
// splitters through posted mouse events. The registry is reset before and after each test, so a
// layout saved in one does not set widths in another.
class WexMultiEditTest : public LandHarnessTest
{
protected:
    void SetUp() override
    {
        LandHarnessTest::SetUp();
        win32::registry::Reset();
        win32::SetUserSettingsFolder(m_Folder.HostPath("user"));
        m_Adres = StoredAdres();
        m_Combo = Place<TAppObjCombo2>(10, 10);
        m_Combo->SetBounds(10, 10, 300, 24);
        m_Combo->DatabaseConnection = m_Connection.get();
    }
    void TearDown() override
    {
        if (m_Grid != nullptr)
        {
            // The grid holds a plain pointer to the list that m_Lands owns, so it has to let go
            // before m_Lands is reset.
            m_Grid->SetAppObjList(nullptr);
        }
        m_Lands.reset();
        LandHarnessTest::TearDown();
        win32::registry::Reset();
    }
    // The multi-edit in the combo, showing a_AppObj.
    TWexMultiEdit& Show(TAppObj* a_AppObj)
    {
        auto* multiEdit = new TWexMultiEdit(m_Combo);
        multiEdit->SetParent(m_Combo);
        // m_Grid is null unless MakeGrid ran, and the columns then come from the sort order.
        // Parent and grid are set before ShowAppObj, because that call inspects the parent and
        // makes the edits.
        multiEdit->SetGrid(m_Grid);
        multiEdit->ShowAppObj(a_AppObj);
        return *multiEdit;
    }
    // A grid of the countries on the form: name and number shown.
    void MakeGrid()
    {
        m_Grid = Place<TAppObjGrid2>(10, 50);
        m_Grid->SetBounds(10, 50, 300, 150);
        m_Grid->SetName("grdLanden");
        m_Lands = std::make_unique<TAppObjQueryList>(LandDesc()->GetSortOrder(0), m_Connection.get());
        m_Lands->Open();
        m_Grid->SetAppObjList(m_Lands.get());
        // This object is there just to name the ID property; the reference to it finds the
        // number's column, which is then made visible beside the name.
        auto land = awmodel::Create<awmodel::TLand>();
        m_Grid->GetHeader()->GetColumnByRef(RefOf(land->ID.Get()))->SetVisible(true);
    }
    // Presses the splitter and drags it by a_Delta, each step dispatched in turn.
    void DragSplitter(vcl::TSplitter& a_Splitter, int a_Delta)
    {
        const POINT at = a_Splitter.ClientOrigin();
        for (const int x : {at.x + 1, at.x + 1 + a_Delta / 2, at.x + 1 + a_Delta})
        {
            m_Host->PostMouseMove(x, at.y + 5);
            if (x == at.x + 1)
                m_Host->PostMouseButton(host::MouseButton::Left, true);
            Pump();
        }
        m_Host->PostMouseButton(host::MouseButton::Left, false);
        Pump();
    }

    std::unique_ptr<awmodel::TAdres> m_Adres;
    TAppObjCombo2* m_Combo = nullptr;
    TAppObjGrid2* m_Grid = nullptr;
    std::unique_ptr<TAppObjQueryList> m_Lands;
};

TEST_F(WexMultiEditTest, TheSortOrdersPropertiesShareTheWidthAndShowTheirValues)
{
    m_Combo->SetAppObjDesc(AdresDesc());
    TAppPropRefList& shown = m_Combo->GetSortOrder()->GetDisplayPropRefs();
    // These two join the one property the sort order already displays, which makes three edits and
    // two splitters.
    shown.Add(RefOf(m_Adres->Plaats.Get()));
    shown.Add(RefOf(m_Adres->Huisnummer.Get()));
    m_Adres->Plaats->SetNull();
    TWexMultiEdit& multiEdit = Show(m_Adres.get());
    ASSERT_EQ(multiEdit.EditCount(), 3);
    EXPECT_EQ(multiEdit.SplitterCount(), 2);
    // 300 / 3 = 100 for each. The first splitter covers 100 and 101, so the second edit starts at
    // 102; the splitters' pixels come off the last edit, which is aligned to fill what remains.
    EXPECT_EQ(multiEdit.Edit(0).Width(), 100);
    EXPECT_EQ(multiEdit.Edit(1).Width(), 100);
    EXPECT_EQ(multiEdit.Edit(2).Align(), vcl::TAlign::alClient) << "the last takes the rest";
    EXPECT_EQ(multiEdit.Edit(2).Left() + multiEdit.Edit(2).Width(), multiEdit.Width());
    EXPECT_EQ(multiEdit.Splitter(0).Left(), 100);
    EXPECT_EQ(multiEdit.Edit(1).Left(), 102);
    EXPECT_EQ(multiEdit.Edit(0).Text(), "Jansen");
    EXPECT_EQ(multiEdit.Edit(0).Hint(), "Jansen") << "a long value can be read in the hint";
    EXPECT_EQ(multiEdit.Edit(1).Text(), "") << "a place without value";
    EXPECT_EQ(multiEdit.Edit(1).Hint(), "");
    EXPECT_EQ(multiEdit.Edit(2).Text(), "12");

    multiEdit.SetEditsEnabled(false);
    EXPECT_FALSE(multiEdit.Edit(2).Enabled());
    // Showing no object removes the edits and splitters themselves rather than emptying them, so
    // no child control is left. References obtained from Edit() or Splitter() should not be used
    // after this.
    multiEdit.ShowAppObj(nullptr);
    EXPECT_EQ(multiEdit.EditCount(), 0);
    EXPECT_EQ(multiEdit.SplitterCount(), 0);
    EXPECT_EQ(multiEdit.ControlCount(), 0);
}

TEST_F(WexMultiEditTest, TheGridsColumnsFollowTheDraggedSplitter)
{
    m_Combo->SetAppObjDesc(LandDesc());
    MakeGrid();
    auto land = awmodel::Create<awmodel::TLand>();
    land->ID->SetValue(7);
    land->Naam->SetValue("Breda");
    TWexMultiEdit& multiEdit = Show(land.get());
    ASSERT_TRUE(multiEdit.UsesGrid());
    ASSERT_EQ(multiEdit.EditCount(), 2);
    // Two columns share 300 pixels, so each gets 150. The drag by -40 below makes the first 150 -
    // 40 = 110, and the grid's first visible column takes the same width.
    EXPECT_EQ(multiEdit.Edit(0).Width(), 150) << "no stored layout: shared out";
    EXPECT_EQ(multiEdit.Edit(0).Text(), "Breda");
    EXPECT_EQ(multiEdit.Edit(1).Text(), "7");

    DragSplitter(multiEdit.Splitter(0), -40);
    EXPECT_EQ(multiEdit.Edit(0).Width(), 110);
    EXPECT_EQ(m_Grid->Header().GetVisibleCol(0)->Width(), 110);

    // A stored layout gives the edits the grid's widths.
    m_Grid->RootKey = "Software\\Kadro";
    m_Grid->GetHeader()->SaveSettings();
    // The layout was saved while the column was 110 wide. Setting 80 afterwards shows that
    // RefreshEdits reads the column's present width and not the saved one.
    m_Grid->Header().GetVisibleCol(0)->SetWidth(80);
    multiEdit.RefreshEdits();
    EXPECT_EQ(multiEdit.Edit(0).Width(), 80);
}

TEST_F(WexMultiEditTest, AnyOtherParentFailsWhenAnObjectIsShown)
{
    auto* panel = Place<vcl::TPanel>(10, 60);
    auto* multiEdit = new TWexMultiEdit(panel);
    // Setting a panel as parent is accepted; the parent's type is looked at when an object is
    // shown, so the failure comes from ShowAppObj.
    multiEdit->SetParent(panel);
    EXPECT_EQ(AssertionText([&] { multiEdit->ShowAppObj(m_Adres.get()); }),
              "TWexMultiEdit.CopyData: Parent is not a TAppObj(List)Combo2 or descendant");
}
