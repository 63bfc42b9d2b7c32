/*
 * Tests buttons on a form: mouse and keyboard clicks, modal results, owner drawing and the
 * standard face. Input is posted to the headless host as raw mouse and key events and takes effect
 * only when messages are handled, by ShowModal or Pump. The fixture offers an OK and a Cancel
 * button that count their clicks, so a test can tell which one reacted and how often. Some checks
 * skip the input and send CM_DIALOGKEY straight to a button to see whether it takes the key.
 */
#include "vcl/Button.h"
#include "vcl/Forms.h"

#include "win32/Keyboard.h"

#include "PaintSupport.h"

#include <vector>

namespace
{
using namespace vcl;

// PostKey takes hardware scan codes, unlike Perform below, which is given virtual keys such as
// VK_RETURN.
constexpr int kSpaceScanCode = 0x39;
constexpr int kEnterScanCode = 0x1C;
constexpr int kEscapeScanCode = 0x01;

// Counts its clicks.
class TCountingButton : public TButton
{
public:
    using TButton::TButton;
    void Click() override
    {
        ++Clicks;
        TButton::Click();
    }
    int Clicks = 0;
};

// Owner-drawn: red while pressed, blue otherwise; keeps the states it was drawn in.
class TOwnerButton : public TCountingButton
{
public:
    using TCountingButton::TCountingButton;
    std::vector<UINT> States;

protected:
    void CreateParams(TCreateParams& a_Params) override
    {
        TCountingButton::CreateParams(a_Params);
        // The type bits hold one number, not separate flags, so the old type is cleared first; a
        // plain OR could mix two types into a third. The inherited call comes before, as it fills
        // in the style changed here.
        a_Params.Style = (a_Params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
    }
    void DrawItem(const DRAWITEMSTRUCT& a_Item) override
    {
        States.push_back(a_Item.itemState);
        const HBRUSH brush =
            CreateSolidBrush((a_Item.itemState & ODS_SELECTED) != 0 ? RGB(255, 0, 0) : RGB(0, 0, 255));
        FillRect(a_Item.hDC, &a_Item.rcItem, brush);
        // A brush is made for each drawing, so it must be deleted each time or GDI objects pile
        // up.
        DeleteObject(brush);
    }
};

class ButtonTest : public vcl_test::FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        m_Form->SetBounds(0, 0, 200, 100);
        m_Ok = Make<TCountingButton>(10, 10);
        m_Ok->SetModalResult(mrOk);
        m_Cancel = Make<TCountingButton>(100, 10);
        m_Cancel->SetCancel(true);
        m_Cancel->SetModalResult(mrCancel);
    }
    void TearDown() override { FormFixture::TearDown(); }
    template <class T> T* Make(int a_Left, int a_Top)
    {
        auto* button = new T(m_Form);
        button->SetParent(m_Form);
        button->SetBounds(a_Left, a_Top, 75, 25);
        return button;
    }
    void Key(int a_ScanCode)
    {
        m_Host->PostKey(a_ScanCode, true);
        m_Host->PostKey(a_ScanCode, false);
    }

    TCountingButton* m_Ok = nullptr;
    TCountingButton* m_Cancel = nullptr;
};

TEST_F(ButtonTest, AClickGivesTheFormTheModalResultAndAReleaseElsewhereDoesNot)
{
    // All input is queued beforehand because ShowModal does not return until there is a modal
    // result. The first press lands in the OK button, which spans (10, 10) to (85, 35). Its
    // release at (150, 80) lies below both buttons.
    m_Host->PostMouseMove(20, 20);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    m_Host->PostMouseMove(150, 80);
    m_Host->PostMouseButton(host::MouseButton::Left, false);
    m_Host->PostMouseMove(20, 20);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    m_Host->PostMouseButton(host::MouseButton::Left, false);

    EXPECT_EQ(m_Form->ShowModal(), mrOk);
    EXPECT_EQ(m_Ok->Clicks, 1) << "the release beside the button did not click";
    EXPECT_EQ(m_Form->ActiveControl(), m_Ok) << "the press focused it";
    EXPECT_FALSE(m_Ok->Pressed());
}

TEST_F(ButtonTest, SpaceClicksTheFocusedButtonEnterTheActiveOneEscapeTheCancelOne)
{
    m_Form->Show();
    m_Cancel->SetFocus();
    Key(kSpaceScanCode);
    Pump();
    EXPECT_EQ(m_Cancel->Clicks, 1);
    EXPECT_EQ(m_Form->ModalResult(), mrCancel);

    m_Ok->SetFocus();
    Key(kEnterScanCode);
    Key(kEscapeScanCode);
    Pump();
    EXPECT_EQ(m_Ok->Clicks, 1) << "Enter clicks the focused button";
    EXPECT_EQ(m_Cancel->Clicks, 2) << "Escape clicks the Cancel button";

    // A result of 0 means that the button did not take the key.
    EXPECT_EQ(m_Ok->Perform(CM_DIALOGKEY, VK_RETURN, ssCtrl), 0) << "not with Ctrl held";
    m_Cancel->SetFocus();
    EXPECT_EQ(m_Ok->Perform(CM_DIALOGKEY, VK_RETURN, 0), 0) << "no longer the active button";
    // Being the Default button is not enough while Cancel, itself a button, has the focus.
    m_Ok->SetDefault(true);
    EXPECT_EQ(m_Ok->Perform(CM_DIALOGKEY, VK_RETURN, 0), 0) << "another button has the focus";
    auto* field = new TWinControl(m_Form);
    field->SetParent(m_Form);
    field->SetBounds(10, 60, 50, 20);
    field->SetFocus();
    // The field has no use for Enter, so DialogKeyHandled passes it to the form as CM_DIALOGKEY,
    // and from there it reaches the Default button.
    Key(kEnterScanCode);
    Pump();
    EXPECT_EQ(m_Ok->Clicks, 2) << "the Default button takes Enter from a control that is no button";
    EXPECT_EQ(m_Cancel->Clicks, 2);
}

TEST_F(ButtonTest, OwnerDrawnButtonDrawsItsStatesThroughDrawItem)
{
    auto* owner = Make<TOwnerButton>(10, 50);
    m_Form->Show();
    Pump();
    ASSERT_FALSE(owner->States.empty());
    EXPECT_EQ(owner->States.back(), 0U);
    EXPECT_EQ(WindowPixel(owner->Handle(), 5, 5), clBlue);

    owner->SetFocus();
    // (20, 60) lies inside the owner-drawn button, which spans (10, 50) to (85, 75).
    m_Host->PostMouseMove(20, 60);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    Pump();
    // Focus also makes a button the default one, so three bits are expected: pressed, focused and
    // default.
    EXPECT_EQ(owner->States.back(), ODS_SELECTED | ODS_FOCUS | ODS_DEFAULT);
    EXPECT_EQ(WindowPixel(owner->Handle(), 5, 5), clRed);
    m_Host->PostMouseButton(host::MouseButton::Left, false);
    Pump();
    EXPECT_EQ(owner->Clicks, 1);
    EXPECT_EQ(WindowPixel(owner->Handle(), 5, 5), clBlue);

    owner->SetEnabled(false);
    Pump();
    // Masked, because other state bits may be set as well.
    EXPECT_EQ(owner->States.back() & ODS_DISABLED, ODS_DISABLED);
}

TEST_F(ButtonTest, StandardFaceIsAPushButtonFrameWithTheCaption)
{
    m_Ok->SetCaption("OK");
    m_Form->Show();
    Pump();
    const TColor face = static_cast<TColor>(GetSysColor(COLOR_BTNFACE));
    // The button is 75 x 25: (6, 12) is plain face left of the caption, and (74, 24) is the last
    // pixel of the frame.
    EXPECT_EQ(WindowPixel(m_Ok->Handle(), 6, 12), face);
    EXPECT_NE(WindowPixel(m_Ok->Handle(), 74, 24), face) << "the frame's dark edge";
    int ink = 0;
    // Counts the pixels in the middle, columns 25 to 49 and rows 6 to 18, that differ from the
    // face. A low threshold keeps the test independent of the exact glyph shapes.
    for (int x = 25; x < 50; ++x)
    {
        for (int y = 6; y < 19; ++y)
        {
            ink += WindowPixel(m_Ok->Handle(), x, y) != face ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 5) << "the caption in the middle";
}
} // namespace
