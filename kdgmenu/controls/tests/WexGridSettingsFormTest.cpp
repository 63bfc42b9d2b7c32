/*
 * Loads a grid's columns and sorting into the settings dialog, changes them as a user would, and
 * checks the dialog's controls or the grid after the changes are written back. The grid has three
 * columns, of which two can sort, and starts sorted on Adres. Most tests call the dialog's
 * handlers directly; two send real keys or mouse clicks. Loading must come first, as the lists and
 * combos are filled from the grid. Refusal messages are read back from the debug output.
 */
#include "ControlHarness.h"

#include "WexCustomGrid2.h"
#include "WexGlyphButton2.h"
#include "WexGridSettingsForm.h"

#include "vcl/Bitmap.h"

#include "win32/DebugOutput.h"
#include "win32/GdiPaint.h"
#include "win32/Keyboard.h"

#include <memory>
#include <string>

namespace controls_test
{
namespace
{
class WexGridSettingsFormTest : public HarnessTest
{
protected:
    void SetUp() override
    {
        HarnessTest::SetUp();
        // The sink appends to a member through this, so TearDown has to take it off before the
        // fixture goes.
        win32::SetDebugOutputSink([this](std::string_view a_Text) { m_Output += a_Text; });
        m_Grid = Place<TWexCustomGrid2>(10, 10);
        m_Name = Add("Naam", "");
        m_Place = Add("Adres", "Plaats");
        m_Code = Add("Code", "");
        // Code stays out of the sort combos, so their entries are "(geen)", Naam and Adres, at 0,
        // 1 and 2.
        m_Code->SetCanSort(false);
        // Order 1 means descending and index 0 the first sort level, as the checks on the loaded
        // dialog show.
        m_Place->SetSortOrder(1);
        m_Place->SetSortIndex(0);
        m_Dialog = std::make_unique<TfrmWexGridSettings>(nullptr);
    }
    void TearDown() override
    {
        // The dialog has no owner, so the fixture frees it itself, while the window system of the
        // harness still exists.
        m_Dialog.reset();
        win32::SetDebugOutputSink(nullptr);
        HarnessTest::TearDown();
    }
    TWexGridColumn* Add(const std::string& a_Title, const std::string& a_SubTitle)
    {
        auto column = std::make_unique<TWexGridColumn>(&m_Grid->Header());
        column->SetTitle(a_Title);
        column->SetSubTitle(a_SubTitle);
        // The header takes over ownership and returns a plain pointer, which stays good for as
        // long as the column is in the grid.
        return m_Grid->Header().AddColumn(std::move(column));
    }

    // Picks entry a_Index of the combo of a_Level as the user does.
    void Choose(int a_Level, int a_Index)
    {
        m_Dialog->cboSortColumn[static_cast<size_t>(a_Level)]->SetItemIndex(a_Index);
        // In the VCL, setting ItemIndex from code raises no change event, so the handler that
        // updates the other levels is called by hand.
        m_Dialog->cboSortColumnChange(m_Dialog->cboSortColumn[static_cast<size_t>(a_Level)]);
    }

    std::string m_Output;
    TWexCustomGrid2* m_Grid = nullptr;
    TWexGridColumn* m_Name = nullptr;
    TWexGridColumn* m_Place = nullptr;
    TWexGridColumn* m_Code = nullptr;
    std::unique_ptr<TfrmWexGridSettings> m_Dialog;
};

TEST_F(WexGridSettingsFormTest, ReadsTheColumnsAndTheirSorting)
{
    // Set before loading, because the dialog takes the state of the columns at that moment.
    m_Name->SetFixed(true);
    m_Dialog->LoadFromGrid(*m_Grid);
    vcl::TCheckListBox& list = *m_Dialog->lstColumns;
    ASSERT_EQ(list.Items().Count(), 3);
    // A column with a subtitle is listed as title and subtitle joined by a dash.
    EXPECT_EQ(list.Items().Strings(1), "Adres - Plaats");
    // Grayed stands for a fixed column: visible, and not for the user to change.
    EXPECT_EQ(list.State(0), vcl::TCheckBoxState::cbGrayed);
    EXPECT_EQ(list.State(1), vcl::TCheckBoxState::cbChecked);
    EXPECT_EQ(m_Dialog->cboSortColumn[0]->Items().Count(), 3) << "\"(geen)\" and the two columns that sort";
    EXPECT_EQ(m_Dialog->cboSortColumn[0]->Items().Strings(0), "(geen)");
    // The grid sorts on Adres, which is entry 2 after "(geen)" and Naam.
    EXPECT_EQ(m_Dialog->cboSortColumn[0]->ItemIndex(), 2);
    EXPECT_TRUE(m_Dialog->optSortDesc[0]->Checked());
    // A level opens when the one above it has a column. Level one has Adres, so the second is
    // open; the second is still empty, so the third is closed.
    EXPECT_TRUE(m_Dialog->cboSortColumn[1]->Enabled());
    EXPECT_FALSE(m_Dialog->cboSortColumn[2]->Enabled());
    EXPECT_FALSE(m_Dialog->btnMoveUp->Enabled()) << "the fixed column cannot move";
    EXPECT_EQ(m_Dialog->btnOk->Caption(), "OK") << "from the kinds resource";
    EXPECT_EQ(m_Dialog->btnMoveUp->Caption(), "Om&hoog");

    // A fixed column cannot be unchecked.
    list.SetState(0, vcl::TCheckBoxState::cbUnchecked);
    // The state was changed from code, so the click handler is run by hand; it puts the gray state
    // back.
    m_Dialog->lstColumnsClick(&list);
    EXPECT_EQ(list.State(0), vcl::TCheckBoxState::cbGrayed);
}

TEST_F(WexGridSettingsFormTest, AllColumnsUncheckedIsRefused)
{
    m_Dialog->LoadFromGrid(*m_Grid);
    m_Dialog->btnUnselectAllClick(nullptr);
    m_Dialog->btnOKClick(nullptr);
    // The OK handler sets the modal result only after its checks pass, so mrNone shows that it
    // stopped early.
    EXPECT_EQ(m_Dialog->ModalResult(), vcl::mrNone) << "the dialog stays open";
    // The accented letters are single bytes, E9, as in the Windows Western code page, so the
    // message is compared byte by byte.
    EXPECT_NE(m_Output.find(
                  "U heeft alle kolommen onzichtbaar gemaakt.\r\nMaak minimaal \xE9\xE9n kolom zichtbaar."),
              std::string::npos)
        << m_Output;
    // The same dialog is used again: a refusal must not keep a corrected choice from being
    // accepted.
    m_Dialog->btnSelectAllClick(nullptr);
    m_Dialog->btnOKClick(nullptr);
    EXPECT_EQ(m_Dialog->ModalResult(), vcl::mrOk);
}

TEST_F(WexGridSettingsFormTest, TheSameColumnTwiceIsRedAndRefused)
{
    m_Dialog->LoadFromGrid(*m_Grid);
    // Level two needs a column first, here Naam, because that is what opens level three.
    Choose(1, 1);
    Choose(2, 2); // Adres again, as on level one
    // The later of the two equal choices is marked. Level two holds Naam, which occurs once, and
    // keeps its colour.
    EXPECT_EQ(m_Dialog->cboSortColumn[2]->Font().Color(), vcl::clRed);
    EXPECT_NE(m_Dialog->cboSortColumn[1]->Font().Color(), vcl::clRed);
    m_Dialog->btnOKClick(nullptr);
    EXPECT_EQ(m_Dialog->ModalResult(), vcl::mrNone);
    EXPECT_NE(m_Output.find("U heeft meerdere malen dezelfde kolom gekozen."), std::string::npos);

    // Level one back to "(geen)" empties and disables the levels below it.
    Choose(0, 0);
    EXPECT_EQ(m_Dialog->cboSortColumn[1]->ItemIndex(), 0);
    EXPECT_EQ(m_Dialog->cboSortColumn[2]->ItemIndex(), 0);
    EXPECT_FALSE(m_Dialog->cboSortColumn[1]->Enabled());
    // The direction buttons of the level itself close too, since without a column there is nothing
    // to order.
    EXPECT_FALSE(m_Dialog->optSortAsc[0]->Enabled());
}

TEST_F(WexGridSettingsFormTest, OkWritesOrderVisibilityAndSortingIntoTheGrid)
{
    m_Dialog->LoadFromGrid(*m_Grid);
    // Entry 2 is Code. Moving it up once gives Naam, Code, Adres.
    m_Dialog->lstColumns->SetItemIndex(2);
    m_Dialog->btnMoveUpClick(nullptr); // Code before Adres
    // Naam is hidden and yet chosen as the first sort level below, so visibility and sorting must
    // be written independently.
    m_Dialog->lstColumns->SetChecked(0, false);
    Choose(0, 1); // Naam
    m_Dialog->optSortAsc[0]->SetChecked(true);
    Choose(1, 2); // Adres
    m_Dialog->optSortDesc[1]->SetChecked(true);
    // Nothing reaches the grid until this call; the steps above changed the dialog alone.
    m_Dialog->ApplyToGrid(*m_Grid);
    TWexGridHeader& header = m_Grid->Header();
    // The same column objects must turn up in their new places, so pointers are compared and not
    // titles.
    EXPECT_EQ(header.Columns(1), m_Code);
    EXPECT_EQ(header.Columns(2), m_Place);
    EXPECT_FALSE(m_Name->Visible());
    EXPECT_EQ(m_Name->SortIndex(), 0);
    EXPECT_EQ(m_Name->SortOrder(), 0);
    // Adres was the first sort level when loaded and has moved to the second, still descending.
    EXPECT_EQ(m_Place->SortIndex(), 1);
    EXPECT_EQ(m_Place->SortOrder(), 1);
}

TEST_F(WexGridSettingsFormTest, TheSortCombosAreDropDownListsTheUserDrives)
{
    m_Dialog->LoadFromGrid(*m_Grid);
    // The page with the combos is chosen before the dialog is shown, as a control on a hidden page
    // cannot take the focus.
    m_Dialog->SelectPage(TShowTab::ST_SORTORDER);
    m_Dialog->Show();
    vcl::TComboBox& first = *m_Dialog->cboSortColumn[0];
    vcl::TComboBox& second = *m_Dialog->cboSortColumn[1];
    vcl::TComboBox& third = *m_Dialog->cboSortColumn[2];
    first.SetFocus();
    // Home goes to entry 0, "(geen)". The loaded choice was Adres, so this is a real change and
    // closes the level below.
    PressKey(VK_HOME);
    EXPECT_EQ(first.Text(), "(geen)");
    EXPECT_FALSE(second.Enabled()) << "the change ran the dialog's handler";
    PressKey(VK_DOWN);
    EXPECT_EQ(first.Text(), "Naam");
    ASSERT_TRUE(second.Enabled());

    // Screen points of the windows themselves: the dialog has a frame and a caption.
    POINT combo{20, 10};
    ClientToScreen(second.Handle(), &combo);
    ClickAt(combo.x, combo.y);
    ASSERT_TRUE(second.DroppedDown());
    vcl::TComboBoxList& list = second.List();
    // The point was 10 below the combo's top, so combo.y - 10 is that top on the screen, and
    // adding the height gives the place of the list.
    EXPECT_EQ(list.Top(), combo.y - 10 + second.Height()) << "the list right below the combo";
    // Two full rows down and 2 pixels further lies inside the third entry, Adres.
    POINT row{20, 2 * list.ItemHeight() + 2};
    ClientToScreen(list.Handle(), &row);
    ClickAt(row.x, row.y);
    EXPECT_FALSE(second.DroppedDown());
    EXPECT_EQ(second.Text(), "Adres - Plaats");
    EXPECT_TRUE(m_Dialog->optSortAsc[1]->Enabled());
    ASSERT_TRUE(third.Enabled());

    third.SetFocus();
    // Typing a letter picks the entry that starts with it, whatever its case.
    TypeText("n");
    EXPECT_EQ(third.Text(), "Naam");
    EXPECT_EQ(third.Font().Color(), vcl::clRed) << "the column of level one again";
}

TEST_F(WexGridSettingsFormTest, TheSeparatorIsAnEtchedBevelLine)
{
    m_Dialog->LoadFromGrid(*m_Grid);
    vcl::TBitmap picture;
    Picture(*m_Dialog->tabColumns, picture);
    // The system colours are asked for at run time, so the test does not depend on a fixed colour
    // scheme.
    const vcl::TColor shadow = static_cast<vcl::TColor>(GetSysColor(COLOR_BTNSHADOW));
    const vcl::TColor highlight = static_cast<vcl::TColor>(GetSysColor(COLOR_BTNHIGHLIGHT));
    // The right and bottom edges are not counted, so this is one row of 454 - 305 = 149 pixels,
    // and all of them must be shadow. The highlight row lies directly below.
    EXPECT_EQ(CountColor(picture, shadow, {305, 128, 454, 129}), 149);
    EXPECT_EQ(CountColor(picture, highlight, {305, 129, 454, 130}), 149);
    EXPECT_EQ(CountColor(picture, shadow, {305, 130, 454, 138}), 0) << "the rest of the bevel is the page";
}

TEST_F(WexGridSettingsFormTest, TheHeaderMenuOpensTheDialogModally)
{
    // The keys are queued beforehand because ShowSettingsForm does not return until the dialog
    // closes; posted afterwards they would come too late.
    m_Host->PostKey(0x01, true); // Escape cancels the dialog once it runs
    m_Host->PostKey(0x01, false);
    m_Grid->ShowSettingsForm();
    EXPECT_TRUE(m_Name->Visible()) << "cancel changes nothing";
    EXPECT_EQ(m_Place->SortIndex(), 0);
}
} // namespace
} // namespace controls_test
