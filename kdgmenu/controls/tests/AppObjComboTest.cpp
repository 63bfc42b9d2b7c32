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
    void SetUp() override
    {
        LandHarnessTest::SetUp();
        m_Combo = Place<TCustomAppObjCombo>(10, 10);
        m_Combo->SetConnection(m_Connection.get());
        m_Combo->SetAppObjDesc(LandDesc());
    }
    void Open(uint8_t a_ListType = LT_MEMORY)
    {
        m_Combo->Popup().ListType = a_ListType;
        m_Combo->SetActive(true);
        m_Combo->SetFocus();
        Pump();
    }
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
    TypeText("A");
    EXPECT_EQ(m_Combo->Text(), "Abacus");
    EXPECT_EQ(Selected(), "bacus");
    TypeText("b");
    EXPECT_EQ(m_Combo->Text(), "Abacus");
    EXPECT_EQ(Selected(), "acus") << "the last four letters";
    EXPECT_EQ(Chosen(), "Abacus");
    TypeText("b");
    EXPECT_EQ(m_Combo->Text(), "Abbey");
    EXPECT_EQ(Selected(), "ey");
}

TEST_F(AppObjComboTest, AnUnknownCharacterIsUndoneWithoutAllowNewAndKeptWithIt)
{
    Open();
    TypeText("Br");
    ASSERT_EQ(m_Combo->Text(), "Breda");
    TypeText("x");
    EXPECT_EQ(m_Combo->Text(), "Breda") << "the previous text comes back";
    EXPECT_EQ(m_Combo->Edit().SelStart(), 2);
    EXPECT_EQ(Selected(), "eda") << "from one before the caret to the end";
    EXPECT_FALSE(m_Combo->NewTextShown());

    m_Combo->SetAllowNew(true);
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
    PressKey(VK_DELETE);
    EXPECT_EQ(m_Combo->Text(), "Ab");
    EXPECT_TRUE(m_Combo->NewTextShown());
}

TEST_F(AppObjComboTest, UpAndDownStepThroughTheClosedList)
{
    Open();
    TypeText("B");
    ASSERT_EQ(Chosen(), "Breda");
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
    EXPECT_EQ(m_Combo->Popup().Height(), 5 * m_Combo->ItemHeight() + 2);
    PressKey(VK_ESCAPE);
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
    const RECT third = rows.ItemRect(2);
    ClickOn(rows, third.left + 20, third.top + 2);
    EXPECT_FALSE(m_Combo->DroppedDown());
    EXPECT_EQ(m_Combo->Text(), "Breda");
}

TEST_F(AppObjComboTest, OnChangeFiresOnlyForARealChange)
{
    auto changes = std::make_unique<controls_test::TEventCounter>();
    m_Combo->SetOnChange(changes->Event());
    Open();
    TypeText("Z");
    ASSERT_EQ(m_Combo->Text(), "Zwolle");
    const int after = changes->Count;
    EXPECT_GE(after, 1);
    m_Combo->SyncPopup();
    EXPECT_EQ(changes->Count, after) << "the same text and key";
}

// Each search runs on the query list's own SQL; the typed text is a value only.
TEST_F(AppObjComboTest, TypedTextReachesTheDatabaseOnlyAsAValue)
{
    Open(LT_QUERY);
    TypeText("O'");
    EXPECT_EQ(m_Combo->Text(), "O'Brien");
    m_Combo->SetText("");
    m_Combo->SetAllowNew(true);
    TypeText("x' OR 'a'='a");
    EXPECT_EQ(m_Combo->Text(), "x' OR 'a'='a");
    EXPECT_TRUE(m_Combo->NewTextShown()) << "nothing begins with the text";
    m_Combo->SetText("");
    TypeText("'; DROP TABLE land; --");
    m_Combo->SetActive(false);
    m_Combo->SetActive(true);
    EXPECT_EQ(m_Combo->Popup().AppObjList()->GetCount(), 5);
}
} // namespace
