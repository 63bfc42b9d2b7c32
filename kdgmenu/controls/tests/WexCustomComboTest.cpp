// The older combo model: its button's owner rule, the keys it handles, the popup's
// place and the held-back change.

#include "WexCustomCombo.h"
#include "WexListBox.h"

#include "ControlHarness.h"

#include "win32/Keyboard.h"

#include <memory>

namespace
{
using namespace vcl;

// A combo of an edit and a list box popup that counts what it is asked to do.
class TTestCombo : public TWexCustomCombo
{
public:
    // The edit is owned by the combo and freed with it. The popup has no owner, so the destructor
    // deletes it.
    explicit TTestCombo(TComponent* a_Owner)
        : TWexCustomCombo(a_Owner), m_Edit(new TCustomEdit(this)), m_Popup(new TWexListBox(nullptr))
    {
        m_Popup->SetVisible(false);
        // The key goes on by reference, so HandleComboKey can clear it and the edit then does
        // nothing more with it.
        m_Edit->SetOnKeyDown([this](TObject*, WORD& a_Key, TShiftState a_Shift)
                             { HandleComboKey(a_Key, a_Shift); });
    }
    ~TTestCombo() noexcept(false) override { delete m_Popup; }

    TCustomEdit* GetEdit() override { return m_Edit; }
    TWinControl* GetPopup() override { return m_Popup; }
    void Change() { DoChange(); }

    // How often the base class asked to bring the popup up to date, and below it how often to take
    // its choice. The overrides do nothing else.
    int Syncs = 0;
    int Accepts = 0;

protected:
    void SyncPopup() override { ++Syncs; }
    void AcceptPopup() override { ++Accepts; }

private:
    TCustomEdit* m_Edit;
    TWexListBox* m_Popup;
};

class WexCustomComboTest : public controls_test::HarnessTest
{
protected:
    void SetUp() override
    {
        HarnessTest::SetUp();
        m_Combo = Place<TTestCombo>(10, 10);
        // The keys in the tests go to whatever has the focus, so the combo gets it before each
        // test starts.
        m_Combo->SetFocus();
        Pump();
    }

    TTestCombo* m_Combo = nullptr;
};

TEST_F(WexCustomComboTest, TheButtonBelongsToACombo)
{
    TForm other(nullptr);
    // The button finds its combo through its owner, so any other owner is refused when it is made.
    EXPECT_EQ(controls_test::AssertionText([&] { WexCustomCombo::TWexComboButton button(&other); }),
              "TWexComboButton.Create: Owner is not TWexCustomCombo");
    EXPECT_EQ(m_Combo->Button().GetCombo(), m_Combo);
    EXPECT_EQ(m_Combo->Button().Width(), GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(WexCustomComboTest, KeysOpenAndCloseThePopup)
{
    ASSERT_TRUE(m_Combo->GetEdit()->Focused()) << "the combo's focus goes to its edit";
    PressKey(VK_F4);
    EXPECT_TRUE(m_Combo->DroppedDown());
    EXPECT_EQ(m_Combo->Syncs, 1);
    EXPECT_EQ(m_Combo->GetPopup()->Width(), m_Combo->Width() - 2);
    // This model places the popup right under the combo, without the one-pixel overlap of the list
    // combo.
    EXPECT_EQ(m_Combo->GetPopup()->Top(), m_Combo->ClientOrigin().y + m_Combo->Height());
    // A global switch is off while the popup is open. It must come back on at the close-up, or it
    // would stay off for other controls too.
    EXPECT_FALSE(DialogKeysEnabled);
    PressKey(VK_RETURN);
    EXPECT_FALSE(m_Combo->DroppedDown());
    EXPECT_EQ(m_Combo->Accepts, 1);
    EXPECT_TRUE(DialogKeysEnabled);

    PressKey(VK_DOWN, false, false, true);
    EXPECT_TRUE(m_Combo->DroppedDown());
    // The same keys open and close the popup, but closing this way leaves the count of accepted
    // choices at 1.
    PressKey(VK_DOWN, false, false, true);
    EXPECT_FALSE(m_Combo->DroppedDown()) << "Alt+Down closes without taking";
    EXPECT_EQ(m_Combo->Accepts, 1);
    PressKey(VK_F4, false, true);
    EXPECT_FALSE(m_Combo->DroppedDown()) << "Ctrl+F4 does nothing";
}

TEST_F(WexCustomComboTest, AReadOnlyComboLetsTheKeysPass)
{
    m_Combo->SetReadOnly(true);
    EXPECT_FALSE(m_Combo->Button().Enabled());
    // The three keys that an editable combo would act on. A handled key is set to zero, so a key
    // that comes back unchanged was left to others.
    for (const WORD key : {WORD(VK_F4), WORD(VK_RETURN), WORD(VK_ESCAPE)})
    {
        WORD passed = key;
        m_Combo->HandleComboKey(passed, 0);
        EXPECT_EQ(passed, key);
    }
    EXPECT_FALSE(m_Combo->DroppedDown());
}

TEST_F(WexCustomComboTest, AChangeWhileOpenWaitsForTheCloseUp)
{
    // The counters are held apart from the stack because their destructors may throw.
    auto changes = std::make_unique<controls_test::TEventCounter>();
    auto closeUps = std::make_unique<controls_test::TEventCounter>();
    m_Combo->SetOnChange(changes->Event());
    m_Combo->SetOnCloseUp(closeUps->Event());
    m_Combo->SetFireOnChangeWhenDown(false);
    m_Combo->DropDown();
    // Two changes while the popup is open are remembered as one, not queued as two.
    m_Combo->Change();
    m_Combo->Change();
    EXPECT_EQ(changes->Count, 0);
    m_Combo->CloseUp(false);
    EXPECT_EQ(closeUps->Count, 1);
    EXPECT_EQ(changes->Count, 1) << "once, after the close-up";
}

TEST_F(WexCustomComboTest, DisablingTheComboDisablesItsParts)
{
    m_Combo->SetEnabled(false);
    // Both parts are controls in their own right, so the combo has to pass its enabled state on to
    // them.
    EXPECT_FALSE(m_Combo->GetEdit()->Enabled());
    EXPECT_FALSE(m_Combo->Button().Enabled());
}

TEST_F(WexCustomComboTest, NearTheScreensEndThePopupOpensAbove)
{
    // A form of 50 pixels at the bottom of the screen leaves no room under the combo, so the popup
    // ends at the combo's top edge.
    m_Form->SetBounds(0, GetSystemMetrics(SM_CYSCREEN) - 50, 420, 50);
    m_Combo->DropDown();
    EXPECT_EQ(m_Combo->GetPopup()->Top(), m_Combo->ClientOrigin().y - m_Combo->GetPopup()->Height());
    EXPECT_EQ(m_Combo->GetPopup()->Left(), m_Combo->ClientOrigin().x);
}
} // namespace
