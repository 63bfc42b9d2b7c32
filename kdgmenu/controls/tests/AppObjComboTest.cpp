/*
 * Drives an application-object combo with simulated keys and clicks and checks what its edit, its
 * popup and its current object then show. The fixture places the combo and gives it a connection
 * and the country description but leaves it inactive, so a test can still choose columns, list
 * type or handlers. Open then activates and focuses it, after which typed text runs a search that
 * picks a country, completes the edit and selects the completed part. The expectations lean on the
 * harness's five countries in name order: Abacus, Abbey, Breda, O'Brien, Zwolle.
 */
#include "LandHarness.h"

#include "AppObjCombo.h"

#include "AppObjList.h"
#include "PropRefList.h"

#include "win32/Keyboard.h"

namespace
{
class AppObjComboTest : public LandHarnessTest
{
protected:
    // The base SetUp must run first, because it supplies the connection and the description used
    // here. The combo stays inactive until a test calls Open.
    void SetUp() override
    {
        LandHarnessTest::SetUp();
        m_Combo = Place<TCustomAppObjCombo>(10, 10);
        m_Combo->SetConnection(m_Connection.get());
        m_Combo->SetAppObjDesc(LandDesc());
    }
    // The list type is set before activation, since activating is what opens the list. Focus and a
    // pump follow, so that the keys a test sends next reach the combo's edit.
    void Open(uint8_t a_ListType = LT_MEMORY)
    {
        m_Combo->Popup().ListType = a_ListType;
        m_Combo->SetActive(true);
        m_Combo->SetFocus();
        Pump();
    }
    // Reads the name from the current object and not from the edit, so a test can tell the two
    // apart: after a search on the number column the text is "4" while this gives "O'Brien". The
    // unchecked cast holds because SetUp assigns the country description.
    std::string Chosen() const
    {
        return static_cast<awmodel::TLand*>(m_Combo->CurrentAppObj())->Naam->GetValue();
    }
    std::string Selected() const { return m_Combo->Edit().SelText(); }

    TCustomAppObjCombo* m_Combo = nullptr;
};

TEST_F(AppObjComboTest, TypingCompletesToTheFirstObjectAndSelectsTheRest)
{
    Open();
    // One letter finds Abacus as the first name with an A. The five completed letters are
    // selected, so the next key overwrites them and the search text grows to "Ab".
    TypeText("A");
    EXPECT_EQ(m_Combo->Text(), "Abacus");
    EXPECT_EQ(Selected(), "bacus");
    TypeText("b");
    EXPECT_EQ(m_Combo->Text(), "Abacus");
    EXPECT_EQ(Selected(), "acus") << "the last four letters";
    EXPECT_EQ(Chosen(), "Abacus");
    // "Abb" no longer fits Abacus, so the combo moves on to Abbey and selects the two letters that
    // were not typed.
    TypeText("b");
    EXPECT_EQ(m_Combo->Text(), "Abbey");
    EXPECT_EQ(Selected(), "ey");
}

TEST_F(AppObjComboTest, AnUnknownCharacterIsUndoneWithoutAllowNewAndKeptWithIt)
{
    Open();
    TypeText("Br");
    ASSERT_EQ(m_Combo->Text(), "Breda");
    // The x replaces the selected "eda" and gives "Brx", which no country begins with. The caret
    // then stands at 3; the selection of the restored text starts one before it, at 2.
    TypeText("x");
    EXPECT_EQ(m_Combo->Text(), "Breda") << "the previous text comes back";
    EXPECT_EQ(m_Combo->Edit().SelStart(), 2);
    EXPECT_EQ(Selected(), "eda") << "from one before the caret to the end";
    EXPECT_FALSE(m_Combo->NewTextShown());

    m_Combo->SetAllowNew(true);
    // Emptying the text makes the following keys a search of their own. "B" still completes to a
    // country; the x then leaves "Bx", which matches nothing and is kept as new text.
    m_Combo->SetText("");
    TypeText("Bx");
    EXPECT_EQ(m_Combo->Text(), "Bx");
    EXPECT_TRUE(m_Combo->NewTextShown());
    EXPECT_EQ(m_Combo->Edit().Font().Color(), vcl::clNavy);
    EXPECT_FALSE(m_Combo->CurrentAppObj()->GetPKProp()->IsInitialized()) << "the object is cleared";
    EXPECT_EQ(Chosen(), "Bx") << "and holds the text";
}

TEST_F(AppObjComboTest, DeletingTheCompletionWithAllowNewKeepsTheTypedText)
{
    m_Combo->SetAllowNew(true);
    Open();
    TypeText("Ab");
    ASSERT_EQ(Selected(), "acus");
    // Delete removes the selected "acus". What remains still begins Abacus, yet it is not
    // completed again, otherwise a user could never enter a new name that is the start of an
    // existing one.
    PressKey(VK_DELETE);
    EXPECT_EQ(m_Combo->Text(), "Ab");
    EXPECT_TRUE(m_Combo->NewTextShown());
}

TEST_F(AppObjComboTest, UpAndDownStepThroughTheClosedList)
{
    Open();
    TypeText("B");
    ASSERT_EQ(Chosen(), "Breda");
    // Breda is followed by O'Brien in name order. The two steps up then pass Breda again and end
    // on Abbey.
    PressKey(VK_DOWN);
    EXPECT_FALSE(m_Combo->DroppedDown());
    EXPECT_EQ(m_Combo->Text(), "O'Brien");
    PressKey(VK_UP);
    PressKey(VK_UP);
    EXPECT_EQ(m_Combo->Text(), "Abbey");

    m_Combo->SetReadOnly(true);
    PressKey(VK_DOWN);
    EXPECT_EQ(m_Combo->Text(), "Abbey") << "a read-only combo does not step";
}

TEST_F(AppObjComboTest, ThePopupIsAsHighAsItsRows)
{
    Open();
    PressKey(VK_F4);
    ASSERT_TRUE(m_Combo->DroppedDown());
    // All five countries fit within the default drop-down count, so the rows decide the height:
    // five items plus 2 pixels.
    EXPECT_EQ(m_Combo->Popup().Height(), 5 * m_Combo->ItemHeight() + 2);
    PressKey(VK_ESCAPE);
    // Changed while the popup is closed and seen at the next opening, where three of the five rows
    // set the height.
    m_Combo->DropDownCount = 3;
    PressKey(VK_F4);
    EXPECT_EQ(m_Combo->Popup().Height(), 3 * m_Combo->ItemHeight() + 2);
}

TEST_F(AppObjComboTest, AClickInThePopupTakesTheRow)
{
    Open();
    PressKey(VK_F4);
    ASSERT_TRUE(m_Combo->DroppedDown());
    Pump();
    vcl::TCustomListBox& rows = m_Combo->Popup().MatrixBox();
    // Rows count from 0, so index 2 is Breda, after Abacus and Abbey.
    const RECT third = rows.ItemRect(2);
    ClickOn(rows, third.left + 20, third.top + 2);
    EXPECT_FALSE(m_Combo->DroppedDown());
    EXPECT_EQ(m_Combo->Text(), "Breda");
}

TEST_F(AppObjComboTest, APressOnAnotherControlClosesThePopup)
{
    Open();
    // A plain TControl has no window of its own and cannot take the focus. The popup therefore has
    // to close on the mouse press itself, and the edit must still be focused afterwards.
    auto* label = new vcl::TControl(m_Form);
    label->SetBounds(300, 10, 40, 20);
    label->SetParent(m_Form);
    m_Combo->DropDown();
    Pump();
    ASSERT_TRUE(m_Combo->DroppedDown());
    ClickOn(*label, 5, 5);
    EXPECT_FALSE(m_Combo->DroppedDown());
    EXPECT_TRUE(m_Combo->Edit().Focused());
}

TEST_F(AppObjComboTest, TheCombosKeyEventsHearTheEditsKeys)
{
    // Collects the events in order of arrival: d for key down, p for key press, u for key up. A
    // question mark would show that the sender of the key down was not the inner edit. Z has
    // virtual key code 90 and, without shift, types a small z, hence "d90 pz u90 ". That small z
    // still finds Zwolle, so the search ignores case.
    std::string heard;
    m_Combo->SetOnKeyDown(
        [&](vcl::TObject* a_Sender, WORD& a_Key, vcl::TShiftState)
        { heard += (a_Sender == &m_Combo->Edit() ? "d" : "?") + std::to_string(a_Key) + " "; });
    m_Combo->SetOnKeyPress([&](vcl::TObject*, char& a_Key) { heard += std::string("p") + a_Key + " "; });
    m_Combo->SetOnKeyUp([&](vcl::TObject*, WORD& a_Key, vcl::TShiftState)
                        { heard += "u" + std::to_string(a_Key) + " "; });
    Open();
    PressKey('Z');
    EXPECT_EQ(heard, "d90 pz u90 ");
    EXPECT_EQ(m_Combo->Text(), "Zwolle");
}

TEST_F(AppObjComboTest, OnChangeFiresOnlyForARealChange)
{
    auto changes = std::make_unique<controls_test::TEventCounter>();
    m_Combo->SetOnChange(changes->Event());
    Open();
    TypeText("Z");
    ASSERT_EQ(m_Combo->Text(), "Zwolle");
    // The typing may fire more than once, so the count reached here is the baseline. Syncing the
    // popup afterwards must not raise it.
    const int after = changes->Count;
    EXPECT_GE(after, 1);
    m_Combo->SyncPopup();
    EXPECT_EQ(changes->Count, after) << "the same text and key";
}

TEST_F(AppObjComboTest, TheSearchLooksAtEveryColumnUnlessToldOtherwise)
{
    auto land = awmodel::Create<awmodel::TLand>();
    // The default column makes way for number and name, in that order, so a match on the name is a
    // match in the second column.
    m_Combo->Popup().Columns().Clear();
    m_Combo->Popup().Columns().AddProps({land->ID.Get(), land->Naam.Get()});
    Open();
    TypeText("Z");
    EXPECT_EQ(m_Combo->Text(), "Zwolle") << "found in the second column";
    EXPECT_TRUE(PropRefIsEqual(m_Combo->SearchPropRef(), RefOf(land->Naam.Get())));
    m_Combo->SetText("");
    // The combo completes with the column that matched: the text is the number "4", although the
    // object found is O'Brien.
    TypeText("4");
    EXPECT_EQ(Chosen(), "O'Brien") << "the number column, searched as text";
    EXPECT_EQ(m_Combo->Text(), "4");

    // Assigning this flag alone drops the option to search all columns. That leaves the number
    // column, and no number begins with Z.
    m_Combo->SearchOptions = SO_INCREMENTAL;
    m_Combo->SetText("");
    TypeText("Z");
    EXPECT_NE(Chosen(), "Zwolle") << "only the first column";
}

TEST_F(AppObjComboTest, ADisplayStringReplacesThePropertyTextEverywhere)
{
    // Set before Open so that the first search already works on these strings. The typed text has
    // to include the "Land " prefix.
    m_Combo->OnGetDisplayString = [](TAppObj* a_AppObj)
    { return "Land " + static_cast<awmodel::TLand*>(a_AppObj)->Naam->GetValue(); };
    Open();
    TypeText("Land B");
    EXPECT_EQ(m_Combo->Text(), "Land Breda");
    EXPECT_EQ(Selected(), "reda");
    std::string cell;
    // The primary key is passed in, yet the cell gets the display string, so the handler wins over
    // the property's own text.
    m_Combo->Popup().GetDisplayText(m_Combo->CurrentAppObj()->GetPKProp(), cell);
    EXPECT_EQ(cell, "Land Breda") << "the popup's cells too";
    m_Combo->SetText("");
    TypeText("land");
    EXPECT_EQ(m_Combo->Text(), "Land Abacus") << "without AllowNew the text falls back on the last object";
}

TEST_F(AppObjComboTest, AnUnfocusedEditShowsTheColumnsSideBySide)
{
    auto land = awmodel::Create<awmodel::TLand>();
    // The number joins the name column as the second one; the edit is later expected to show Breda
    // on the left and its number 3 on the right.
    m_Combo->Popup().Columns().AddProps({land->ID.Get()});
    m_Combo->ShowColumnsInEdit = true;
    Open();
    TypeText("Br");
    // The columns are drawn side by side while the edit lacks the focus, so another edit has to
    // take it before the picture is made.
    Place<vcl::TCustomEdit>(10, 60)->SetFocus();
    Pump();
    vcl::TBitmap picture;
    Picture(m_Combo->Edit(), picture);
    const int middle = m_Combo->Edit().Width() / 2;
    const int height = m_Combo->Edit().Height();
    // The rectangle is one pixel wide and height - 2 high, so this count means that each pixel in
    // it is silver: an unbroken line.
    EXPECT_EQ(CountColor(picture, vcl::clSilver, RECT{middle, 0, middle + 1, height - 2}), height - 2)
        << "the line between the two columns";
    EXPECT_GT(CountColor(picture, vcl::clBlack, RECT{0, 0, middle, height}), 0) << "Breda";
    EXPECT_GT(CountColor(picture, vcl::clBlack, RECT{middle + 1, 0, m_Combo->Edit().Width(), height}), 0)
        << "3";
}

// Each search runs on the query list's own SQL; the typed text is a value only.
TEST_F(AppObjComboTest, TypedTextReachesTheDatabaseOnlyAsAValue)
{
    Open(LT_QUERY);
    TypeText("O'");
    EXPECT_EQ(m_Combo->Text(), "O'Brien");
    m_Combo->SetText("");
    m_Combo->SetAllowNew(true);
    // Text that would change a pasted-together condition. Had it been read as SQL, a row would
    // have matched; as a value it matches none and stays as new text.
    TypeText("x' OR 'a'='a");
    EXPECT_EQ(m_Combo->Text(), "x' OR 'a'='a");
    EXPECT_TRUE(m_Combo->NewTextShown()) << "nothing begins with the text";
    m_Combo->SetText("");
    TypeText("'; DROP TABLE land; --");
    // Deactivating and activating opens the list again, so the count of five comes from the table
    // as it is after the typing.
    m_Combo->SetActive(false);
    m_Combo->SetActive(true);
    EXPECT_EQ(m_Combo->Popup().AppObjList()->GetCount(), 5);
}
} // namespace
