/*
 * Paints a push button itself and turns mouse, space bar and dialog keys into a pressed look and
 * clicks. m_MouseHeld and m_SpaceHeld record what holds the button down, and m_Pressed is the look
 * that PaintWindow draws. m_Active marks the button that Enter clicks; it is worked out in WndProc
 * on CM_FOCUSCHANGED, which SetDefault also sends. The space bar, dialog keys and accelerators end
 * in Click.
 */
#include "vcl/Button.h"

#include "win32/EditMessages.h"
#include "win32/GdiPaint.h"
#include "win32/GdiText.h"
#include "win32/Keyboard.h"

namespace vcl
{
TButton::TButton(TComponent* a_Owner) : TWinControl(a_Owner), m_Canvas(std::make_unique<TCanvas>(nullptr))
{
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    SetControlStyle(ControlStyle() | csOpaque);
}

TButton::~TButton() noexcept(false) = default;

void TButton::SetDefault(bool a_Value)
{
    if (a_Value == m_Default)
    {
        return;
    }
    m_Default = a_Value;
    const TForm* form = GetParentForm(this);
    TWinControl* focused = form != nullptr ? form->ActiveControl() : nullptr;
    // Replays the focus message with the present focus, so the rule in WndProc works out m_Active
    // again for the new m_Default.
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(focused));
}

void TButton::Click()
{
    if (TForm* form = GetParentForm(this))
    {
        // Set before the inherited Click, so that code run from there can still change the form's
        // result.
        form->SetModalResult(m_ModalResult);
    }
    Invalidate();
    TWinControl::Click();
}

void TButton::CreateParams(TCreateParams& a_Params)
{
    TWinControl::CreateParams(a_Params);
    a_Params.Style |= m_Active ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetButtonStyle(bool a_Active)
{
    if (a_Active == m_Active)
    {
        return;
    }
    m_Active = a_Active;
    // The owner-draw type lies in the same BS_TYPEMASK bits, so writing a push style there would
    // end owner drawing. Without a handle, CreateParams applies m_Active later.
    if (HandleAllocated() && !OwnerDrawn())
    {
        const auto style = static_cast<DWORD>(GetWindowLongA(Handle(), GWL_STYLE));
        SetWindowLongA(Handle(), GWL_STYLE,
                       (style & ~BS_TYPEMASK) | (a_Active ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
    }
    Invalidate();
}

// An owner-drawn button shows nothing from this class, not even its frame, since PaintWindow
// returns right after sending CN_DRAWITEM.
void TButton::DrawItem(const DRAWITEMSTRUCT&)
{
}

void TButton::PaintWindow(HDC a_Context)
{
    RECT bounds = ClientRect();
    if (OwnerDrawn())
    {
        UINT state = m_Pressed ? ODS_SELECTED : 0;
        state |= Enabled() ? 0 : ODS_DISABLED;
        state |= Focused() ? ODS_FOCUS : 0;
        state |= m_Active ? ODS_DEFAULT : 0;
        DRAWITEMSTRUCT item{ODT_BUTTON, 0, 0, ODA_DRAWENTIRE, state, Handle(), a_Context, bounds, 0};
        Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
        return;
    }
    DrawFrameControl(a_Context, &bounds, DFC_BUTTON,
                     DFCS_BUTTONPUSH | (m_Pressed ? DFCS_PUSHED : 0) | (Enabled() ? 0 : DFCS_INACTIVE));
    m_Canvas->SetHandle(a_Context);
    m_Canvas->Font().Assign(Font());
    // Only the canvas's copy of the font turns grey; the control's own font keeps its colour.
    m_Canvas->Font().SetColor(Enabled() ? Font().Color() : clGrayText);
    m_Canvas->Brush().Style = TBrushStyle::bsClear;
    RECT text = ClientRect();
    if (m_Pressed)
    {
        OffsetRect(&text, 1, 1);
    }
    const std::string& caption = Caption();
    DrawTextA(m_Canvas->Handle(), caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The context is only borrowed for this paint, so the canvas must not hold on to it.
    m_Canvas->SetHandle(nullptr);
    if (Focused())
    {
        RECT focus = ClientRect();
        InflateRect(&focus, -4, -4);
        DrawFocusRect(a_Context, &focus);
    }
}

void TButton::WndProc(TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case CN_DRAWITEM:
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(a_Message.LParam));
        a_Message.Result = 1;
        return;
    case WM_ERASEBKGND:
        // Reports the background as erased, so it is not filled before PaintWindow draws over it.
        a_Message.Result = 1;
        return;
    case WM_GETDLGCODE:
        a_Message.Result = DLGC_BUTTON;
        return;
    case CM_DIALOGKEY:
        if (DialogKey(a_Message.WParam, a_Message.LParam))
        {
            a_Message.Result = 1;
            return;
        }
        break;
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<char>(a_Message.WParam), Caption()) && CanFocus())
        {
            Click();
            a_Message.Result = 1;
            return;
        }
        break;
    case CM_FOCUSCHANGED:
    {
        auto* focused = reinterpret_cast<TWinControl*>(a_Message.LParam);
        // The focused button is active; the default button is active only while the focus is on
        // something that is not a button, or on nothing. With an edit focused Enter clicks the
        // default button, with another button focused it clicks that one.
        SetButtonStyle(focused == this || (m_Default && dynamic_cast<TButton*>(focused) == nullptr));
        break;
    }
    case WM_KILLFOCUS:
        m_SpaceHeld = false;
        // Losing the focus ends a press by the space bar, but a press held by the mouse keeps its
        // look.
        SetPressed(m_MouseHeld && m_Pressed);
        break;
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
        Invalidate();
        break;
    default:
        break;
    }
    TWinControl::WndProc(a_Message);
}

void TButton::MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y)
{
    if (a_Button == TMouseButton::mbLeft)
    {
        if (CanFocus() && !Focused())
        {
            SetFocus();
        }
        m_MouseHeld = true;
        // With the capture the button keeps getting moves and the release outside its bounds, so
        // MouseUp can end the press.
        SetCapture(Handle());
        SetPressed(true);
    }
    TWinControl::MouseDown(a_Button, a_Shift, a_X, a_Y);
}

void TButton::MouseMove(TShiftState a_Shift, int a_X, int a_Y)
{
    if (m_MouseHeld)
    {
        // While the mouse button is held, the button pops up when the cursor leaves it and sinks
        // again when it returns.
        SetPressed(a_X >= 0 && a_X < Width() && a_Y >= 0 && a_Y < Height());
    }
    TWinControl::MouseMove(a_Shift, a_X, a_Y);
}

void TButton::MouseUp(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y)
{
    if (a_Button == TMouseButton::mbLeft && m_MouseHeld)
    {
        m_MouseHeld = false;
        ReleaseCapture();
        SetPressed(false);
    }
    TWinControl::MouseUp(a_Button, a_Shift, a_X, a_Y);
}

void TButton::KeyDown(WORD& a_Key, TShiftState a_Shift)
{
    // The key is passed by reference and tested afterwards, so a key changed by the inherited
    // handling does not press the button.
    TWinControl::KeyDown(a_Key, a_Shift);
    if (a_Key == VK_SPACE)
    {
        m_SpaceHeld = true;
        SetPressed(true);
    }
}

void TButton::KeyUp(WORD& a_Key, TShiftState a_Shift)
{
    TWinControl::KeyUp(a_Key, a_Shift);
    // Needs a press that began here: a space bar held down elsewhere and released after the focus
    // arrived does not click.
    if (a_Key == VK_SPACE && m_SpaceHeld)
    {
        m_SpaceHeld = false;
        SetPressed(false);
        Click();
    }
}

void TButton::SetPressed(bool a_Value)
{
    if (a_Value != m_Pressed)
    {
        m_Pressed = a_Value;
        Invalidate();
    }
}

bool TButton::OwnerDrawn()
{
    // The type is a number, not a set of flags, so the masked bits are compared as a whole.
    return HandleAllocated() &&
           (static_cast<DWORD>(GetWindowLongA(Handle(), GWL_STYLE)) & BS_TYPEMASK) == BS_OWNERDRAW;
}

bool TButton::DialogKey(WPARAM a_Key, LPARAM a_Shift)
{
    const bool taken = (a_Key == VK_RETURN && m_Active) || (a_Key == VK_ESCAPE && m_Cancel);
    // Enter and Escape count only without Shift, Ctrl or Alt; otherwise the false lets WndProc
    // pass the message on to the base class.
    if (!taken || (a_Shift & (ssShift | ssCtrl | ssAlt)) != 0 || !CanFocus())
    {
        return false;
    }
    Click();
    return true;
}
} // namespace vcl
