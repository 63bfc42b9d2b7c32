/*
 * Lets a windowless control take part in focus and keyboard handling through a windowed companion.
 * A message to the companion runs through its former procedure first; the focus, key, dialog code,
 * enter and exit messages are then performed on the wrapper, whose WndProc fires the events and
 * repaints. In the other direction the wrapper hands its parent, name, enabled and visible state
 * down. The companion pointer and the saved procedure are dropped together, and the code tests the
 * pointer before it uses the companion.
 */
#include "WinControlWrapper.h"

#include "win32/Keyboard.h"

namespace
{
vcl::TShiftState KeyShiftState()
{
    // GetKeyState sets the high bit, which makes the value negative, while the key is down.
    vcl::TShiftState shift = 0;
    shift |= GetKeyState(VK_SHIFT) < 0 ? vcl::ssShift : 0;
    shift |= GetKeyState(VK_CONTROL) < 0 ? vcl::ssCtrl : 0;
    shift |= GetKeyState(VK_MENU) < 0 ? vcl::ssAlt : 0;
    return shift;
}

bool IsForwarded(UINT a_Message)
{
    switch (a_Message)
    {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_GETDLGCODE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case vcl::CM_ENTER:
    case vcl::CM_EXIT:
        return true;
    default:
        return false;
    }
}
} // namespace

TWinControlWrapper::TWinControlWrapper(vcl::TComponent* a_Owner) : vcl::TGraphicControl(a_Owner)
{
    SetControlStyle(ControlStyle() & ~vcl::csOpaque);
    m_Wrapped = new vcl::TWinControl(this);
    m_Wrapped->SetControlStyle(m_Wrapped->ControlStyle() & ~vcl::csOpaque);
    // Saved before the next line replaces it. The replacement calls it for each message and
    // captures this, so it must be taken out again before the wrapper dies.
    m_PreviousWindowProc = m_Wrapped->WindowProc();
    m_Wrapped->SetWindowProc([this](vcl::TMessage& a_Message) { WrappedWindowProc(a_Message); });
}

TWinControlWrapper::~TWinControlWrapper() noexcept(false)
{
    // Done before the base destructor runs, since messages of the owned companion would otherwise
    // reach a half-destroyed wrapper.
    Unwrap();
}

void TWinControlWrapper::Unwrap()
{
    if (m_Wrapped != nullptr)
        m_Wrapped->SetWindowProc(m_PreviousWindowProc);
    m_Wrapped = nullptr;
    m_PreviousWindowProc = nullptr;
}

void TWinControlWrapper::SetName(const std::string& a_Name)
{
    vcl::TGraphicControl::SetName(a_Name);
    if (m_Wrapped != nullptr)
        m_Wrapped->SetName("Wrapper" + a_Name);
}

void TWinControlWrapper::SetParent(vcl::TWinControl* a_Parent)
{
    vcl::TGraphicControl::SetParent(a_Parent);
    if (m_Wrapped == nullptr)
        return;
    m_Wrapped->SetParent(a_Parent);
    // Without an area nothing of the companion shows, yet a window of no size can still hold the
    // focus.
    m_Wrapped->SetBounds(0, 0, 0, 0);
}

int TWinControlWrapper::TabOrder() const
{
    return m_Wrapped != nullptr ? m_Wrapped->TabOrder() : -1;
}

void TWinControlWrapper::SetTabOrder(int a_Value)
{
    if (m_Wrapped != nullptr)
        m_Wrapped->SetTabOrder(a_Value);
}

bool TWinControlWrapper::TabStop() const
{
    return m_Wrapped != nullptr && m_Wrapped->TabStop();
}

void TWinControlWrapper::SetTabStop(bool a_Value)
{
    if (m_Wrapped != nullptr)
        m_Wrapped->SetTabStop(a_Value);
}

bool TWinControlWrapper::CanFocus() const
{
    return m_Wrapped != nullptr && m_Wrapped->CanFocus();
}

bool TWinControlWrapper::Focused() const
{
    return m_Wrapped != nullptr && m_Wrapped->Focused();
}

void TWinControlWrapper::SetFocus()
{
    if (m_Wrapped != nullptr)
        m_Wrapped->SetFocus();
}

void TWinControlWrapper::WrappedWindowProc(vcl::TMessage& a_Message)
{
    // The procedure may unwrap (WM_DESTROY) while it runs: call a copy.
    const vcl::TWndMethod previous = m_PreviousWindowProc;
    if (previous)
        previous(a_Message);
    // The call above may have dropped the companion, through a nested destroy or Notification.
    if (m_Wrapped == nullptr)
        return;
    if (a_Message.Msg == WM_DESTROY)
    {
        Unwrap();
        return;
    }
    if (a_Message.Msg == WM_SIZE)
    {
        m_Wrapped->SetBounds(0, 0, 0, 0);
        return;
    }
    // The wrapper's answer replaces the one the companion's procedure left. WM_GETDLGCODE has no
    // case in WndProc, so it gets the base class's answer unless a derived class steps in.
    if (IsForwarded(a_Message.Msg))
        a_Message.Result = Perform(a_Message.Msg, a_Message.WParam, a_Message.LParam);
}

void TWinControlWrapper::WndProc(vcl::TMessage& a_Message)
{
    // Cases that return have finished the message; those that break add something before the base
    // class handles it.
    switch (a_Message.Msg)
    {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        if (KeyMessageHandled(a_Message))
            a_Message.Result = 0;
        else
            DefaultHandler(a_Message);
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        DefaultHandler(a_Message);
        Invalidate();
        return;
    case vcl::CM_ENTER:
        DoEnter();
        DefaultHandler(a_Message);
        Invalidate();
        return;
    case vcl::CM_EXIT:
        DoExit();
        DefaultHandler(a_Message);
        Invalidate();
        return;
    case vcl::CM_HITTEST:
        a_Message.Result = HitTest(vcl::LParamX(a_Message.LParam), vcl::LParamY(a_Message.LParam));
        return;
    case vcl::CM_MOUSEENTER:
        MouseEnter();
        break;
    case vcl::CM_MOUSELEAVE:
        MouseLeave();
        break;
    // The companion has to follow, or a disabled wrapper could still get the focus through it by
    // the Tab key.
    case vcl::CM_ENABLEDCHANGED:
        if (m_Wrapped != nullptr)
            m_Wrapped->SetEnabled(Enabled());
        vcl::TGraphicControl::WndProc(a_Message);
        Invalidate();
        return;
    case vcl::CM_VISIBLECHANGED:
        if (m_Wrapped != nullptr)
            m_Wrapped->SetVisible(Visible());
        vcl::TGraphicControl::WndProc(a_Message);
        Invalidate();
        return;
    case vcl::CM_TEXTCHANGED:
        Invalidate();
        DefaultHandler(a_Message);
        return;
    case vcl::CM_FONTCHANGED:
        vcl::TGraphicControl::WndProc(a_Message);
        Invalidate();
        return;
    case WM_LBUTTONDOWN:
        // The focus is requested before the base class handles the click, so mouse handlers run
        // after the focus change.
        if (CanFocus())
            SetFocus();
        break;
    default:
        break;
    }
    vcl::TGraphicControl::WndProc(a_Message);
}

// The key events get the key by reference and take it by setting it to 0: an OnKeyDown that clears
// the key makes this true, and WndProc then answers 0 without calling DefaultHandler. With
// csNoStdEvents set no key event fires and the message goes to DefaultHandler.
bool TWinControlWrapper::KeyMessageHandled(vcl::TMessage& a_Message)
{
    // The companion's own handling has offered the message to the form's preview.
    if ((ControlStyle() & vcl::csNoStdEvents) != 0)
        return false;
    if (a_Message.Msg == WM_CHAR)
    {
        char key = static_cast<char>(a_Message.WParam);
        KeyPress(key);
        return key == 0;
    }
    WORD key = static_cast<WORD>(a_Message.WParam);
    if (a_Message.Msg == WM_KEYDOWN)
        KeyDown(key, KeyShiftState());
    else
        KeyUp(key, KeyShiftState());
    return key == 0;
}

void TWinControlWrapper::Notification(vcl::TComponent* a_Component, vcl::TOperation a_Operation)
{
    vcl::TGraphicControl::Notification(a_Component, a_Operation);
    // Unlike Unwrap this does not put the old procedure back, because the companion is already
    // being destroyed.
    if (a_Operation == vcl::TOperation::opRemove && a_Component == m_Wrapped)
    {
        m_Wrapped = nullptr;
        m_PreviousWindowProc = nullptr;
    }
}

void TWinControlWrapper::DoEnter()
{
    if (m_OnEnter.Method != nullptr)
        m_OnEnter(this);
}

void TWinControlWrapper::DoExit()
{
    if (m_OnExit.Method != nullptr)
        m_OnExit(this);
}

int TWinControlWrapper::HitTest(int, int)
{
    return 1;
}

void TWinControlWrapper::KeyDown(WORD& a_Key, vcl::TShiftState a_Shift)
{
    if (m_OnKeyDown)
        m_OnKeyDown(this, a_Key, a_Shift);
}

void TWinControlWrapper::KeyPress(char& a_Key)
{
    if (m_OnKeyPress)
        m_OnKeyPress(this, a_Key);
}

void TWinControlWrapper::KeyUp(WORD& a_Key, vcl::TShiftState a_Shift)
{
    if (m_OnKeyUp)
        m_OnKeyUp(this, a_Key, a_Shift);
}

void TWinControlWrapper::MouseEnter()
{
    if (m_OnMouseEnter.Method != nullptr)
        m_OnMouseEnter(this);
}

void TWinControlWrapper::MouseLeave()
{
    if (m_OnMouseLeave.Method != nullptr)
        m_OnMouseLeave(this);
}
