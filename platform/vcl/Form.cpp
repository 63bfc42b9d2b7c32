/*
 * Runs a form's life on top of the windowed control: showing, modal loops, focus, frame and
 * painting. Most control arrives through WndProc, which turns activation, closing, dialog keys and
 * visibility changes into focus moves and events. A modal run ends through m_ModalResult, which
 * Close or a handler sets while ShowModal takes messages. The active control is remembered while
 * the form is hidden or inactive, and gets the focus back once the form is shown or activated.
 */
#include "vcl/Form.h"

#include "vcl/DataModule.h"
#include "vcl/Forms.h"

#include "win32/EditMessages.h"
#include "win32/Keyboard.h"

namespace vcl
{
namespace
{
bool IsArrowKey(WPARAM a_Key)
{
    return a_Key == VK_LEFT || a_Key == VK_UP || a_Key == VK_RIGHT || a_Key == VK_DOWN;
}

// The window styles of a border style's frame.
void AddFrameStyles(TFormBorderStyle a_Border, DWORD& a_Style, DWORD& a_ExStyle)
{
    // CreateParams and OuterRect both take their styles from here, so the window made and the
    // frame calculated for it agree.
    switch (a_Border)
    {
    case TFormBorderStyle::bsNone:
        break;
    case TFormBorderStyle::bsSizeable:
    case TFormBorderStyle::bsSizeToolWin:
        a_Style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
        break;
    default:
        a_Style |= WS_CAPTION | WS_SYSMENU;
        break;
    }
    if (a_Border == TFormBorderStyle::bsToolWindow || a_Border == TFormBorderStyle::bsSizeToolWin)
        a_ExStyle |= WS_EX_TOOLWINDOW;
}
} // namespace

TForm::TForm(TComponent* a_Owner) : TWinControl(a_Owner), m_Canvas(std::make_unique<TCanvas>(nullptr))
{
    SetVisible(false);
    Screen().AddForm(this);
}

TForm::~TForm() noexcept(false)
{
    Screen().RemoveForm(this);
}

TModalResult TForm::ShowModal()
{
    // Read before other windows are disabled and this form is shown, since both can move the
    // activation.
    const HWND previouslyActive = GetActiveWindow();
    const std::vector<HWND> disabled = DisableOtherWindows();
    // A result left from an earlier run would end the loop before its first message.
    m_ModalResult = mrNone;
    m_Modal = true;
    try
    {
        Show();
        // A dialog without an active control starts at its first tab stop.
        if (m_ActiveControl == nullptr || !m_ActiveControl->CanFocus())
        {
            SetActiveControl(FindNextControl(nullptr, true, true));
        }
        while (m_ModalResult == mrNone && !Application().Terminated())
        {
            Application().HandleMessage();
        }
    }
    catch (...)
    {
        // Without this an exception from a message would leave the other windows disabled and the
        // form shown as modal.
        EndModal(disabled, previouslyActive);
        throw;
    }
    EndModal(disabled, previouslyActive);
    return m_ModalResult;
}

// Only windows that are enabled now are disabled and listed. A dialog opened from another dialog
// therefore leaves alone what the first one disabled, and enables just its own list when it ends.
std::vector<HWND> TForm::DisableOtherWindows()
{
    std::vector<HWND> disabled;
    const HWND own = Handle();
    const auto disable = [&](HWND a_Window)
    {
        if (a_Window != nullptr && a_Window != own && IsWindowEnabled(a_Window))
        {
            EnableWindow(a_Window, FALSE);
            disabled.push_back(a_Window);
        }
    };
    disable(Application().Handle());
    for (int i = 0; i < Screen().FormCount(); ++i)
    {
        TForm* form = Screen().Forms(i);
        if (form != this && form->Parent() == nullptr && form->HandleAllocated() &&
            IsWindowVisible(form->Handle()))
        {
            disable(form->Handle());
        }
    }
    return disabled;
}

void TForm::EndModal(const std::vector<HWND>& a_Disabled, HWND a_PreviouslyActive)
{
    m_Modal = false;
    // Enabled before the form hides: with no enabled window left in the application, Windows would
    // hand the activation to another program.
    for (HWND window : a_Disabled)
    {
        EnableWindow(window, TRUE);
    }
    Hide();
    if (a_PreviouslyActive != nullptr && IsWindowVisible(a_PreviouslyActive) &&
        IsWindowEnabled(a_PreviouslyActive))
    {
        SetActiveWindow(a_PreviouslyActive);
    }
}

void TForm::Close()
{
    // A modal form is not hidden here; the result ends the loop in ShowModal, and EndModal does
    // the hiding.
    if (m_Modal)
    {
        m_ModalResult = mrCancel;
    }
    else if (this == Application().MainForm() || (HandleAllocated() && Handle() == Application().Handle()))
    {
        Application().Terminate();
    }
    else
    {
        Hide();
    }
}

void TForm::Release()
{
    PostMessageA(Handle(), CM_RELEASE, 0, 0);
}

void TForm::AfterConstruction()
{
    FireHandled(m_OnCreate, this);
}

void TForm::BeforeDestruction()
{
    FireHandled(m_OnDestroy, this);
}

void TForm::CreateParams(TCreateParams& a_Params)
{
    TWinControl::CreateParams(a_Params);
    AddFrameStyles(m_BorderStyle, a_Params.Style, a_Params.ExStyle);
}

RECT TForm::OuterRect(int a_Width, int a_Height) const
{
    DWORD style = WS_POPUP;
    DWORD exStyle = 0;
    AddFrameStyles(m_BorderStyle, style, exStyle);
    RECT outer{0, 0, a_Width, a_Height};
    // The rectangle grows outward, so left and top may turn negative; callers use only the
    // differences. A client area of 0 x 0 gives the thickness of the frame alone, which
    // ClientWidth and ClientHeight subtract.
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    return outer;
}

void TForm::SetClientSize(int a_Width, int a_Height)
{
    const RECT outer = OuterRect(a_Width, a_Height);
    SetBounds(Left(), Top(), outer.right - outer.left, outer.bottom - outer.top);
}

int TForm::ClientWidth() const
{
    const RECT frame = OuterRect(0, 0);
    return Width() - (frame.right - frame.left);
}

int TForm::ClientHeight() const
{
    const RECT frame = OuterRect(0, 0);
    return Height() - (frame.bottom - frame.top);
}

void TForm::PaintWindow(HDC a_Context)
{
    // The context is valid for this paint only, so the canvas is detached from it again
    // afterwards.
    m_Canvas->SetHandle(a_Context);
    if (Color() != clNone)
    {
        m_Canvas->Brush().Style = TBrushStyle::bsSolid;
        m_Canvas->Brush().Color = Color();
        m_Canvas->FillRect(ClientRect());
    }
    Paint();
    m_Canvas->SetHandle(nullptr);
}

void TForm::Paint()
{
    if (m_OnPaint.Method != nullptr)
    {
        m_OnPaint(this);
    }
}

void TForm::SetActiveControl(TWinControl* a_Control)
{
    if (a_Control != m_ActiveControl)
    {
        // The old control is told while it is still the active one; the broadcast comes after the
        // switch, so its listeners find the new one in place.
        if (TWinControl* previous = m_ActiveControl)
        {
            previous->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(a_Control));
        }
        m_ActiveControl = a_Control;
        Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(a_Control));
    }
    // Also reached when the control is unchanged: WndProc relies on this to focus a control that
    // was chosen while the form was hidden.
    if (a_Control != nullptr && HandleAllocated() && a_Control->CanFocus() && !a_Control->Focused())
    {
        a_Control->SetFocus();
    }
}

void TForm::WndProc(TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case CM_RELEASE:
        FreeComponent(this);
        // The form is destroyed here, so this must return without reaching the member access below
        // the switch.
        return;
    case WM_ACTIVATE:
        TWinControl::WndProc(a_Message);
        // The low word holds the activation state; the high word tells whether the window is
        // minimized and must be masked off.
        if ((a_Message.WParam & 0xFFFF) != WA_INACTIVE)
        {
            FocusActiveControl();
            if (m_OnActivate.Method != nullptr)
            {
                m_OnActivate(this);
            }
        }
        return;
    case WM_CLOSE:
        Close();
        return;
    case CM_DIALOGKEY:
        // LParam carries the shift state: Shift reverses the direction, while Tab with Ctrl or Alt
        // goes on to the base class.
        if (a_Message.WParam == VK_TAB && (a_Message.LParam & (ssCtrl | ssAlt)) == 0)
        {
            SelectNext(m_ActiveControl, (a_Message.LParam & ssShift) == 0, true);
            a_Message.Result = 1;
            return;
        }
        if (IsArrowKey(a_Message.WParam) &&
            SelectNextRadio(a_Message.WParam == VK_RIGHT || a_Message.WParam == VK_DOWN))
        {
            a_Message.Result = 1;
            return;
        }
        TWinControl::WndProc(a_Message);
        break;
    case CM_VISIBLECHANGED:
        if (Visible())
        {
            Handle();
            if (m_OnShow.Method != nullptr)
            {
                m_OnShow(this);
            }
        }
        TWinControl::WndProc(a_Message);
        // Visible is asked again because the OnShow handler may have hidden the form.
        if (Visible() && Parent() == nullptr && Enabled())
        {
            // A top-level form shown becomes the active window.
            SetActiveWindow(Handle());
        }
        if (!Visible() && m_OnHide.Method != nullptr)
        {
            m_OnHide(this);
        }
        break;
    default:
        TWinControl::WndProc(a_Message);
    }
    // Done after the base class has handled the change, when the form's window is shown. The
    // control is the same, so no change notices go out.
    if (a_Message.Msg == CM_VISIBLECHANGED && Visible() && m_ActiveControl != nullptr)
    {
        SetActiveControl(m_ActiveControl);
    }
}

void TForm::FocusActiveControl()
{
    if (m_ActiveControl != nullptr && m_ActiveControl->CanFocus() && !m_ActiveControl->Focused())
    {
        m_ActiveControl->SetFocus();
    }
}

// Walks the parent's controls from the active one, passing over those that do not report
// themselves as radio buttons, until it finds one or is back at the start. A lone radio button
// still answers true, so the arrow key is swallowed.
bool TForm::SelectNextRadio(bool a_GoForward)
{
    TWinControl* current = m_ActiveControl;
    if (current == nullptr || current->Parent() == nullptr ||
        (current->Perform(WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) == 0)
    {
        return false;
    }
    const TWinControl* parent = current->Parent();
    for (TWinControl* next = parent->FindNextControl(current, a_GoForward, false);
         next != nullptr && next != current; next = parent->FindNextControl(next, a_GoForward, false))
    {
        if ((next->Perform(WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0)
        {
            next->SetFocus();
            next->Click();
            return true;
        }
    }
    return true;
}

// Climbs to the outermost parent, so a form placed inside another answers the outer one. Null
// gives null.
TForm* GetParentForm(TControl* a_Control)
{
    while (a_Control != nullptr && a_Control->Parent() != nullptr)
    {
        a_Control = a_Control->Parent();
    }
    return dynamic_cast<TForm*>(a_Control);
}
} // namespace vcl
