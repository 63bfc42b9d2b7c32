/*
 * Opens, closes and lays out a combo whose edit and popup come from a derived class. Button clicks
 * and HandleComboKey both end in DropDown or CloseUp, which run the virtual steps ShowPopup,
 * SyncPopup, AcceptPopup and HidePopup. These share m_DroppedDown: ShowPopup sets it and HidePopup
 * clears it, and because it is private an override of either must call the base version. The text
 * is kept in the inner edit, so text messages are answered there and not by the combo's own
 * window.
 */
#include "WexCustomCombo.h"

#include "WexButtonKinds.h"

#include "vcl/SysUtils.h"

#include "win32/GdiPaint.h"
#include "win32/Keyboard.h"
#include "win32/Window.h"

namespace
{
constexpr const char* kNotACombo = "Owner is not TWexCustomCombo";

// Runs at the end of DropDown and CloseUp, also when a step raises.
class TDialogKeysScope
{
public:
    explicit TDialogKeysScope(bool a_Value) : m_Value(a_Value) {}
    ~TDialogKeysScope() { DialogKeysEnabled = m_Value; }
    TDialogKeysScope(const TDialogKeysScope&) = delete;
    TDialogKeysScope& operator=(const TDialogKeysScope&) = delete;

private:
    bool m_Value;
};
} // namespace

namespace WexCustomCombo
{
TWexComboButton::TWexComboButton(vcl::TComponent* a_Owner) : TWexSpeedButton(a_Owner)
{
    // This also holds while the combo is still in its constructor: its bases are complete by then,
    // so the cast already finds a TWexCustomCombo.
    VCL_ASSERT(dynamic_cast<TWexCustomCombo*>(a_Owner) != nullptr, ClassName() + ".Create: " + kNotACombo);
    SetWidth(GetSystemMetrics(SM_CXVSCROLL));
}

TWexCustomCombo* TWexComboButton::GetCombo() const
{
    auto* combo = dynamic_cast<TWexCustomCombo*>(Owner());
    VCL_ASSERT(combo != nullptr, ClassName() + ".GetCombo: " + kNotACombo);
    return combo;
}

void TWexComboButton::Click()
{
    TWexSpeedButton::Click();
    TWexCustomCombo* combo = GetCombo();
    if (!combo->Focused() && combo->CanFocus())
    {
        combo->SetFocus();
    }
    if (combo->DroppedDown())
    {
        // A click on the button of an open popup discards the choice; AcceptPopup is not run.
        combo->CloseUp(false);
    }
    else
    {
        combo->DropDown();
    }
}

void TWexComboButton::Paint()
{
    if (Glyph().Width() > 0 && Glyph().Height() > 0)
    {
        TWexSpeedButton::Paint();
        return;
    }
    UINT state = 0;
    if (!Enabled())
    {
        state = DFCS_INACTIVE;
    }
    else if (State() == TWexButtonState::Down)
    {
        state = DFCS_PUSHED | DFCS_FLAT;
    }
    RECT bounds = ClientRect();
    DrawFrameControl(Canvas().Handle(), &bounds, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | state);
}
} // namespace WexCustomCombo

TWexCustomCombo::TWexCustomCombo(vcl::TComponent* a_Owner)
    : TWexCustomControl(a_Owner), m_Button(new WexCustomCombo::TWexComboButton(this))
{
    m_Button->SetParent(this);
    SetColor(vcl::clWindow);
    SetBounds(Left(), Top(), 121, 21);
}

TWexCustomCombo::~TWexCustomCombo() noexcept(false) = default;

void TWexCustomCombo::SetReadOnly(bool a_Value)
{
    if (a_Value != m_ReadOnly)
    {
        m_ReadOnly = a_Value;
        m_Button->SetEnabled(!a_Value);
    }
}

void TWexCustomCombo::DoChange()
{
    // With FireOnChangeWhenDown off, changes made while the popup is open stay silent here, and
    // CloseUp raises a single OnChange afterwards.
    if (m_OnChange.Method != nullptr && (m_FireOnChangeWhenDown || !m_DroppedDown))
    {
        m_OnChange(this);
    }
}

void TWexCustomCombo::SizePopup()
{
    vcl::TWinControl* popup = GetPopup();
    popup->SetBounds(popup->Left(), popup->Top(), Width() - 2, 120);
}

void TWexCustomCombo::DropDown()
{
    if (m_DroppedDown)
    {
        return;
    }
    // The flag is written when this scope ends, so DialogKeysEnabled turns false only after
    // OnDropDown has run and then stays so until CloseUp sets it back.
    const TDialogKeysScope keys(false);
    ShowPopup();
    SyncPopup();
    if (m_OnDropDown.Method != nullptr)
    {
        m_OnDropDown(this);
    }
}

void TWexCustomCombo::CloseUp(bool a_Accept)
{
    if (!m_DroppedDown)
    {
        return;
    }
    const TDialogKeysScope keys(true);
    if (a_Accept)
    {
        // Runs while m_DroppedDown is still true, so a DoChange it causes is held back when
        // FireOnChangeWhenDown is off; the OnChange at the end of this method makes up for it.
        AcceptPopup();
    }
    HidePopup();
    if (m_OnCloseUp.Method != nullptr)
    {
        m_OnCloseUp(this);
    }
    if (!m_FireOnChangeWhenDown && m_OnChange.Method != nullptr)
    {
        m_OnChange(this);
    }
}

void TWexCustomCombo::ShowPopup()
{
    // Sizing comes first because the choice between below and above depends on the popup's height.
    SizePopup();
    vcl::TWinControl* popup = GetPopup();
    const POINT origin = ClientOrigin();
    int y = origin.y + Height();
    // With a screen 1080 high, a combo at 1000 that is 21 high and a popup of 120, the bottom
    // would be 1021 + 120 = 1141, so the popup goes above, at 880.
    if (y + popup->Height() > GetSystemMetrics(SM_CYSCREEN))
    {
        y = origin.y - popup->Height();
    }
    // The popup is a top-level window placed in screen coordinates.
    popup->SetBounds(origin.x, y, popup->Width(), popup->Height());
    // SWP_NOACTIVATE shows the popup without taking activation from the form that holds the combo.
    SetWindowPos(popup->Handle(), HWND_TOP, origin.x, y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    popup->SetVisible(true);
    m_DroppedDown = true;
    Invalidate();
    if (vcl::TCustomEdit* edit = GetEdit(); edit != nullptr && edit->CanFocus())
    {
        ::SetFocus(edit->Handle());
    }
}

void TWexCustomCombo::HidePopup()
{
    vcl::TWinControl* popup = GetPopup();
    if (popup->HandleAllocated())
    {
        SetWindowPos(popup->Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    }
    popup->SetVisible(false);
    m_DroppedDown = false;
    Invalidate();
}

void TWexCustomCombo::HandleComboKey(WORD& a_Key, vcl::TShiftState a_Shift)
{
    if (m_ReadOnly)
    {
        return;
    }
    const bool alt = (a_Shift & vcl::ssAlt) != 0;
    // F4 counts only without modifiers, which leaves Alt+F4 to close the window; the arrows count
    // only with Alt, so plain ones stay free for the edit or popup.
    if ((a_Key == VK_F4 && a_Shift == 0) || ((a_Key == VK_UP || a_Key == VK_DOWN) && alt))
    {
        if (m_DroppedDown)
        {
            CloseUp(false);
        }
        else
        {
            DropDown();
        }
        a_Key = 0;
    }
    else if (a_Key == VK_RETURN && m_AcceptOnEnter && m_DroppedDown && !alt)
    {
        CloseUp(true);
        a_Key = 0;
    }
    else if (a_Key == VK_ESCAPE && m_DroppedDown && !alt)
    {
        CloseUp(false);
        a_Key = 0;
    }
}

void TWexCustomCombo::SetFocus()
{
    if (vcl::TCustomEdit* edit = GetEdit())
    {
        edit->SetFocus();
    }
}

void TWexCustomCombo::SetBounds(int a_Left, int a_Top, int a_Width, int a_Height)
{
    TWexCustomControl::SetBounds(a_Left, a_Top, a_Width, a_Height);
    PlaceParts();
}

void TWexCustomCombo::PlaceParts()
{
    const RECT inner = InnerRect();
    const int width = m_Button->Width();
    // A sunken 121 x 21 combo has the inner rectangle 2, 2, 119, 19. A button 17 wide then starts
    // at 102, and the edit gets 3, 3 with a size of 98 x 15.
    m_Button->SetBounds(inner.right - width, inner.top, width, inner.bottom - inner.top);
    // SetBounds already runs in the constructor, where GetEdit is still pure virtual; asking only
    // when there is a window or a parent keeps that call from happening.
    vcl::TCustomEdit* edit = HandleAllocated() || Parent() != nullptr ? GetEdit() : nullptr;
    if (edit != nullptr)
    {
        if (edit->Parent() != this)
        {
            edit->SetParent(this);
        }
        edit->SetBounds(inner.left + 1, inner.top + 1, inner.right - inner.left - width - 2,
                        inner.bottom - inner.top - 2);
    }
}

void TWexCustomCombo::WndProc(vcl::TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_SETTEXT:
        a_Message.Result = GetEdit()->Perform(a_Message.Msg, a_Message.WParam, a_Message.LParam);
        return;
    default:
        break;
    }
    TWexCustomControl::WndProc(a_Message);
    switch (a_Message.Msg)
    {
    case WM_SIZE:
    case WM_CREATE:
        PlaceParts();
        break;
    case WM_SETFOCUS:
        // The combo's own window does not keep the focus; it hands it straight to the inner edit.
        SetFocus();
        break;
    case vcl::CM_ENABLEDCHANGED:
        GetEdit()->SetEnabled(Enabled());
        m_Button->SetEnabled(Enabled());
        break;
    default:
        break;
    }
}
