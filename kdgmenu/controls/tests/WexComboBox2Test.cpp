// The list combo on the combo model: the popup's height, the incremental search that
// completes a prefix, new and rejected texts, the keys, and one action at a time.

#include "WexComboBox2.h"

#include "ControlHarness.h"

#include "win32/Keyboard.h"

namespace
{
using namespace vcl;

// Two combos stand below each other: most tests use the first, and the second serves where a combo
// with other settings is needed.
class WexComboBox2Test : public controls_test::HarnessTest
{
protected:
    void SetUp() override
    {
        HarnessTest::SetUp();
        m_Combo = Place<TWexCustomComboBox2>(10, 10);
        m_Other = Place<TWexCustomComboBox2>(10, 60);
    }
    void Fill(std::initializer_list<const char*> a_Rows)
    {
        for (const char* row : a_Rows)
            m_Combo->Items().Add(row);
    }

    TWexCustomComboBox2* m_Combo = nullptr;
    TWexCustomComboBox2* m_Other = nullptr;
};

TEST_F(WexComboBox2Test, ThePopupIsAsHighAsItsRowsUpToDropDownCount)
{
    const int row = m_Combo->ListPopup().ItemHeight();
    // The height is the row count, held between 1 and 8, times the row height, plus 2. Twenty rows
    // give 8 rows of height, and an empty list still shows the height of one.
    const struct
    {
        int Rows;
        int Height;
    } cases[] = {{3, 3 * row + 2}, {20, 8 * row + 2}, {0, row + 2}, {1, row + 2}};
    for (const auto& sample : cases)
    {
        m_Combo->Items().Clear();
        for (int index = 0; index < sample.Rows; ++index)
            m_Combo->Items().Add("row " + std::to_string(index));
        m_Combo->DropDown();
        Pump();
        EXPECT_TRUE(m_Combo->DroppedDown());
        EXPECT_EQ(m_Combo->Popup().Height(), sample.Height) << sample.Rows << " rows";
        EXPECT_EQ(m_Combo->Popup().Width(), m_Combo->Width() - 2);
        // The popup is closed before the rows change again, so each case measures a new opening.
        m_Combo->CloseUp(false);
    }
}

TEST_F(WexComboBox2Test, ThePopupOpensBelowTheComboOrAboveItAtTheScreensEnd)
{
    Fill({"one", "two", "three"});
    m_Combo->DropDown();
    EXPECT_EQ(m_Combo->Popup().Left(), m_Combo->ClientOrigin().x);
    // The popup overlaps the combo by one pixel, so the two borders fall together.
    EXPECT_EQ(m_Combo->Popup().Top(), m_Combo->ClientOrigin().y + m_Combo->Height() - 1);
    m_Combo->CloseUp(false);

    const int screen = GetSystemMetrics(SM_CYSCREEN);
    // The form takes the last 60 pixels of the screen, which leaves no room for three rows under
    // the combo.
    m_Form->SetBounds(0, screen - 60, 420, 60);
    m_Combo->DropDown();
    // Above the combo there is no overlap: the popup ends exactly where the combo begins.
    EXPECT_EQ(m_Combo->Popup().Top(), m_Combo->ClientOrigin().y - m_Combo->Popup().Height());
}

TEST_F(WexComboBox2Test, TypingAPrefixCompletesTheFirstMatchingRowWithItsTailSelected)
{
    Fill({"abacus", "abbey"});
    m_Combo->SetFocus();
    // Capitals are typed to show that the match ignores case and that the text takes the spelling
    // of the row. Both rows fit the prefix, so the first one wins.
    TypeText("AB");
    // The messages are pumped for a while, so that the search has finished before its result is
    // read.
    PumpFor(40);
    EXPECT_EQ(m_Combo->Text(), "abacus");
    EXPECT_EQ(m_Combo->ItemIndex(), 0);
    // The caret stays behind the two typed letters and the selection covers "acus", so the next
    // letter overwrites what was only proposed.
    EXPECT_EQ(m_Combo->SelStart(), 2);
    EXPECT_EQ(m_Combo->SelLength(), 4) << "the last four letters";
    EXPECT_EQ(m_Combo->Font().Color(), m_Combo->DefaultColor());

    // The selected tail gives way to the letter, which makes the prefix "abb"; now only the second
    // row fits.
    TypeText("b");
    PumpFor(40);
    EXPECT_EQ(m_Combo->Text(), "abbey") << "typing replaces the completed tail";
}

TEST_F(WexComboBox2Test, UnmatchedTextIsNewInNavyOrRejectedInRed)
{
    Fill({"abacus", "abbey"});
    m_Combo->SetFocus();
    TypeText("zz");
    PumpFor(40);
    EXPECT_EQ(m_Combo->Value(), "zz") << "AllowNew keeps it as the value";
    EXPECT_EQ(m_Combo->ItemIndex(), -1);
    EXPECT_EQ(m_Combo->Font().Color(), m_Combo->NewColor());

    m_Other->Items().Add("abacus");
    // Without new values the typed text stays visible, so the user can correct it, but the item
    // becomes null and the colour shows the error.
    m_Other->SetAllowNew(false);
    m_Other->SetFocus();
    TypeText("zz");
    PumpFor(40);
    EXPECT_EQ(m_Other->Text(), "zz");
    EXPECT_TRUE(m_Other->IsItemNull());
    EXPECT_EQ(m_Other->Font().Color(), m_Other->ErrorColor());
}

TEST_F(WexComboBox2Test, BackspaceTakesTheRestLiterally)
{
    Fill({"abacus", "abbey"});
    m_Combo->SetFocus();
    TypeText("abc");
    PumpFor(40);
    // No row begins with "abc", so there is no completed tail and the Backspace below removes the
    // typed c itself.
    ASSERT_EQ(m_Combo->Text(), "abc");
    PressKey(VK_BACK);
    PumpFor(40);
    // The remaining "ab" does fit "abacus", and completing it would put back letters the user is
    // trying to delete.
    EXPECT_EQ(m_Combo->Text(), "ab") << "no completion of what was deleted";
    EXPECT_EQ(m_Combo->Value(), "ab");
}

TEST_F(WexComboBox2Test, KeysStepTheValueAndOpenAndCloseThePopup)
{
    // Twenty rows are more than one page of eight, so paging and jumping to the end give different
    // rows.
    for (int index = 0; index < 20; ++index)
        m_Combo->Items().Add("row " + std::to_string(index));
    m_Combo->SetFocus();
    // Nothing is chosen at first, so Down goes from index -1 to row 0.
    PressKey(VK_DOWN);
    EXPECT_EQ(m_Combo->ItemIndex(), 0) << "Down steps while closed";
    PressKey(VK_DOWN);
    EXPECT_EQ(m_Combo->Text(), "row 1");
    PressKey(VK_NEXT);
    EXPECT_EQ(m_Combo->ItemIndex(), 1) << "PgDn does nothing while closed";

    PressKey(VK_F4);
    ASSERT_TRUE(m_Combo->DroppedDown());
    PressKey(VK_NEXT);
    // Paging starts at the row that was current when the popup opened: 1 + 8 = 9.
    EXPECT_EQ(m_Combo->ListPopup().ItemIndex(), 9) << "a page of eight rows on from row 1";
    PressKey(VK_NEXT, false, true);
    EXPECT_EQ(m_Combo->ListPopup().ItemIndex(), 19) << "Ctrl+PgDn: the last row";
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(m_Combo->DroppedDown());

    PressKey(VK_DOWN, false, false, true);
    EXPECT_TRUE(m_Combo->DroppedDown()) << "Alt+Down";
    PressKey(VK_UP);
    PressKey(VK_RETURN);
    EXPECT_FALSE(m_Combo->DroppedDown());
    // The text is compared with the row the combo reports, so the test holds whichever row the Up
    // key reached.
    EXPECT_EQ(m_Combo->Text(), m_Combo->Items().Strings(m_Combo->ItemIndex()));
    PressKey(VK_F4, true);
    EXPECT_FALSE(m_Combo->DroppedDown()) << "Shift+F4 does nothing";
}

TEST_F(WexComboBox2Test, AReleaseInsideThePopupTakesTheRow)
{
    Fill({"one", "two", "three"});
    m_Combo->SetFocus();
    m_Combo->DropDown();
    Pump();
    // Two row heights plus 5 lands in the third row.
    ClickOn(m_Combo->Popup(), 10, m_Combo->ListPopup().ItemHeight() * 2 + 5);
    EXPECT_FALSE(m_Combo->DroppedDown());
    EXPECT_EQ(m_Combo->Value(), "three");
    EXPECT_TRUE(m_Combo->Focused()) << "the popup never took the focus";
}

TEST_F(WexComboBox2Test, APressOnAnotherControlClosesThePopupAndOneOnTheButtonDoesNot)
{
    Fill({"one", "two", "three"});
    // A plain TControl has no window and cannot take the focus, so the popup must notice the press
    // itself and not rely on the combo losing the focus.
    auto* label = new TControl(m_Form);
    label->SetBounds(200, 10, 40, 20);
    label->SetParent(m_Form);
    m_Combo->SetFocus();
    m_Combo->DropDown();
    Pump();
    // The button counts as part of the combo. Were its press treated as one outside, the popup
    // would close first and the toggle would open it again.
    ClickOn(m_Combo->Button(), 3, 3); // the combo's own part: the button toggles
    EXPECT_FALSE(m_Combo->DroppedDown());
    m_Combo->DropDown();
    ClickOn(*label, 5, 5);
    EXPECT_FALSE(m_Combo->DroppedDown());
    EXPECT_TRUE(m_Combo->Focused());
}

TEST_F(WexComboBox2Test, AReadOnlyComboIgnoresItsKeysAndNeverDropsDown)
{
    Fill({"one", "two"});
    m_Combo->SetReadOnly(true);
    EXPECT_FALSE(m_Combo->Button().Enabled());
    m_Combo->SetFocus();
    // Down would choose row 0 and F4 would open the popup on a combo that can be edited; here both
    // must leave it as it was.
    PressKey(VK_DOWN);
    PressKey(VK_F4);
    EXPECT_FALSE(m_Combo->DroppedDown());
    EXPECT_EQ(m_Combo->ItemIndex(), -1);
}

TEST_F(WexComboBox2Test, ANestedActionFails)
{
    // An action runs from its start until caIdle is set. Starting another in between raises, which
    // keeps a search and an assignment from changing the text through each other.
    m_Combo->SetAction(caSearching);
    EXPECT_EQ(
        controls_test::AssertionText([&] { m_Combo->SetAction(caItemAssigned); }),
        "TWexCustomComboBox2.SetAction: Cannot start a new action when the previous action is unfinished.");
    // Going back to idle is the one change allowed during an action, and it makes the combo ready
    // for the next.
    m_Combo->SetAction(caIdle);
    EXPECT_TRUE(m_Combo->CanAct());
}

TEST_F(WexComboBox2Test, OnItemChangeWaitsForTheCloseUpWhenAskedTo)
{
    Fill({"one", "two", "three"});
    controls_test::TEventCounter changes;
    m_Combo->SetOnItemChange(changes.Event());
    m_Combo->SetFireOnChangeWhenDown(false);
    m_Combo->SetFocus();
    PressKey(VK_F4);
    // The two steps move the choice twice while the popup is open. Neither is reported until
    // Escape closes it, and then they count as one change.
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(changes.Count, 0);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(changes.Count, 1) << "once, at the close-up";
}
} // namespace
