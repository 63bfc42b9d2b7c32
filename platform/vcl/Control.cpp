/*
 * Keeps a control's place, look and state, and handles the messages sent to it. A property setter
 * stores a changed value first and then sends a notice through Perform or asks the parent to
 * align, so whoever hears of it reads the new value. Perform enters the replaceable procedure
 * chain, which starts out as WndProc; that turns mouse messages into MouseDown, MouseMove, MouseUp
 * and Click calls and leaves what it does not handle to DefaultHandler.
 */
#include "vcl/Control.h"

#include "vcl/Form.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/WinControl.h"

#include <cctype>

namespace vcl
{
// The lambda calls the virtual WndProc, so Perform reaches a derived class's override without the
// chain being replaced.
TControl::TControl(TComponent* a_Owner)
    : TComponent(a_Owner), m_WindowProc([this](TMessage& a_Message) { WndProc(a_Message); })
{
    m_Font.SetOnChange(TNotifyEvent::Of<&TControl::FontChanged>(this));
}

TControl::~TControl() noexcept(false)
{
    ControlGone(this);
    DragControlGone(this);
    if (m_Parent != nullptr)
    {
        m_Parent->RemoveControl(this);
    }
}

void TControl::SetParent(TWinControl* a_Parent)
{
    if (a_Parent == m_Parent)
    {
        return;
    }
    if (m_Parent != nullptr)
    {
        m_Parent->RemoveControl(this);
    }
    m_Parent = a_Parent;
    if (a_Parent != nullptr)
    {
        a_Parent->InsertControl(this);
        RequestAlign();
    }
}

void TControl::SetAlign(TAlign a_Value)
{
    if (a_Value != m_Align)
    {
        m_Align = a_Value;
        // Not RequestAlign, which does nothing for alNone: a control that stops being aligned
        // gives up room that its siblings may have to fill.
        if (m_Parent != nullptr)
        {
            m_Parent->AlignControls();
        }
    }
}

void TControl::RequestAlign()
{
    if (m_Align != TAlign::alNone && m_Parent != nullptr)
    {
        m_Parent->AlignControls();
    }
}

void TControl::SetBounds(int a_Left, int a_Top, int a_Width, int a_Height)
{
    // Bounds that are already right stop here, so a parent setting them while it aligns does not
    // start another round.
    if (a_Left == m_Left && a_Top == m_Top && a_Width == m_Width && a_Height == m_Height)
    {
        return;
    }
    // Invalidate marks the present bounds, so it runs before and after the change: moving a
    // control 20 wide from Left 10 to 50 marks 10 to 30, then 50 to 70. The qualified name passes
    // over overrides, so it is the parent's window that is marked.
    TControl::Invalidate();
    m_Left = a_Left;
    m_Top = a_Top;
    m_Width = a_Width;
    m_Height = a_Height;
    TControl::Invalidate();
    RequestAlign();
}

void TControl::SetVisible(bool a_Value)
{
    if (a_Value != m_Visible)
    {
        m_Visible = a_Value;
        Perform(CM_VISIBLECHANGED, a_Value, 0);
        RequestAlign();
    }
}

void TControl::SetEnabled(bool a_Value)
{
    if (a_Value != m_Enabled)
    {
        m_Enabled = a_Value;
        Perform(CM_ENABLEDCHANGED, 0, 0);
    }
}

bool TControl::Showing() const
{
    for (const TControl* control = this; control != nullptr; control = control->Parent())
    {
        if (!control->Visible())
        {
            return false;
        }
    }
    return true;
}

void TControl::SetColor(TColor a_Value)
{
    if (a_Value != m_Color)
    {
        m_Color = a_Value;
        Perform(CM_COLORCHANGED, 0, 0);
    }
}

void TControl::FontChanged(TObject*)
{
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetCaption(const std::string& a_Value)
{
    if (a_Value != m_Text)
    {
        m_Text = a_Value;
        Perform(CM_TEXTCHANGED, 0, 0);
    }
}

// Runs the handlers before it returns, with no message queue between; the result is 0 unless one
// of them sets it.
LRESULT TControl::Perform(UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    TMessage message{a_Message, a_WParam, a_LParam, 0};
    m_WindowProc(message);
    return message.Result;
}

void TControl::Click()
{
    if (m_OnClick.Method != nullptr)
    {
        m_OnClick(this);
    }
}

void TControl::BringToFront()
{
    SetZOrder(true);
}

void TControl::SendToBack()
{
    SetZOrder(false);
}

void TControl::SetZOrder(bool a_TopMost)
{
    if (m_Parent == nullptr)
        return;
    // The parent's list and the system's window order must agree; a windowed control without a
    // handle yet changes only the list.
    m_Parent->SetControlOrder(this, a_TopMost);
    if (auto* windowed = dynamic_cast<TWinControl*>(this); windowed != nullptr && windowed->HandleAllocated())
        SetWindowPos(windowed->Handle(), a_TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Invalidate();
}

void TControl::Invalidate()
{
    if (m_Parent != nullptr && m_Parent->HandleAllocated())
    {
        const RECT bounds = BoundsRect();
        InvalidateRect(m_Parent->Handle(), &bounds, (m_ControlStyle & csOpaque) == 0);
    }
}

void TControl::WndProc(TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        MouseButtonMessage(a_Message, TMouseButton::mbLeft, a_Message.Msg == WM_LBUTTONDOWN);
        return;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        MouseButtonMessage(a_Message, TMouseButton::mbRight, a_Message.Msg == WM_RBUTTONDOWN);
        return;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        MouseButtonMessage(a_Message, TMouseButton::mbMiddle, a_Message.Msg == WM_MBUTTONDOWN);
        return;
    case WM_MOUSEMOVE:
        HintMouseMessage(this);
        MouseMove(MouseShiftState(a_Message.WParam), LParamX(a_Message.LParam), LParamY(a_Message.LParam));
        return;
    case CM_HITTEST:
        a_Message.Result = 1;
        return;
    case CM_DRAG:
        DragMessage(a_Message);
        return;
    case WM_CONTEXTMENU:
        // Not shown here: the parent's turn, as the window's default handling does.
        a_Message.Result = ContextMenuShown(a_Message.LParam) ? 1
                           : m_Parent != nullptr
                               ? m_Parent->Perform(WM_CONTEXTMENU, a_Message.WParam, a_Message.LParam)
                               : 0;
        return;
    // Text, visibility and enabled notices are not answered here but end in DefaultHandler, so a
    // control that draws those states has to repaint in its own override.
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
        Invalidate();
        return;
    default:
        DefaultHandler(a_Message);
    }
}

void TControl::DefaultHandler(TMessage& a_Message)
{
    a_Message.Result = 0;
}

void TControl::MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y)
{
    if (m_OnMouseDown)
    {
        m_OnMouseDown(this, a_Button, a_Shift, a_X, a_Y);
    }
}

void TControl::MouseUp(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y)
{
    if (m_OnMouseUp)
    {
        m_OnMouseUp(this, a_Button, a_Shift, a_X, a_Y);
    }
}

void TControl::MouseMove(TShiftState a_Shift, int a_X, int a_Y)
{
    if (m_OnMouseMove)
    {
        m_OnMouseMove(this, a_Shift, a_X, a_Y);
    }
}

void TControl::MouseButtonMessage(TMessage& a_Message, TMouseButton a_Button, bool a_Down)
{
    const int x = LParamX(a_Message.LParam);
    const int y = LParamY(a_Message.LParam);
    const TShiftState shift = MouseShiftState(a_Message.WParam);
    const bool left = a_Button == TMouseButton::mbLeft;
    if (a_Down)
    {
        SendCancelMode(this);
        // Set anew by a press of whichever button, so a right press while the left is held calls
        // off the click.
        m_Clicking = left && (m_ControlStyle & csClickEvents) != 0;
        if (left && m_DragMode == TDragMode::dmAutomatic)
        {
            // Comes before MouseDown, so a mouse-down handler already finds Dragging() true,
            // unless another drag was running.
            BeginDrag(false);
        }
        MouseDown(a_Button, shift, x, y);
        return;
    }
    // Read and cleared before MouseUp, whose handler may run further messages; without a left
    // press on this control first, a release is no click.
    const bool click = left && m_Clicking;
    if (left)
    {
        m_Clicking = false;
    }
    MouseUp(a_Button, shift, x, y);
    // The release lies on the control up to and including its right and bottom edges.
    if (click && x >= 0 && x <= m_Width && y >= 0 && y <= m_Height)
    {
        // With a Width of 75 a release at x 75 still clicks, one at 76 does not.
        Click();
    }
}

void TControl::Notification(TComponent* a_Component, TOperation a_Operation)
{
    TComponent::Notification(a_Component, a_Operation);
    // Otherwise the next context menu message would call Popup on a deleted menu. Only the address
    // is compared, since the component may be partly destroyed by now.
    if (a_Operation == TOperation::opRemove && a_Component == m_PopupMenu)
    {
        m_PopupMenu = nullptr;
    }
}

bool TControl::ContextMenuShown(LPARAM a_Point)
{
    if (TPopupMenu::Shown() != nullptr)
    {
        return true; // the menu open takes the keyboard
    }
    if (m_PopupMenu == nullptr)
    {
        return false;
    }
    // Windows sends -1 instead of a screen point when the request comes from the keyboard; read as
    // a point it would be -1, -1.
    const bool keyboard = a_Point == -1;
    const POINT origin = ClientOrigin();
    m_PopupMenu->Popup(keyboard ? origin.x : LParamX(a_Point), keyboard ? origin.y : LParamY(a_Point));
    return true;
}

// The receiver belongs to the form with the focus, which need not be the sender's form. The sender
// travels in LParam, so the receiver can tell a press on itself from one elsewhere.
void SendCancelMode(TControl* a_Sender)
{
    TForm* form = GetParentForm(TWinControl::FindControl(GetFocus()));
    if (form != nullptr && form->ActiveControl() != nullptr)
    {
        form->ActiveControl()->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(a_Sender));
    }
}

bool IsAccel(char a_Char, const std::string& a_Caption)
{
    // The first single "&" decides: in "R&&D &Off" the pair at 1 and 2 is skipped and the mark at
    // 5 makes "O" the accelerator; later marks do not count. The bound leaves out a "&" at the
    // very end, which has no letter, and copes with an empty caption.
    for (size_t at = 0; at + 1 < a_Caption.size(); ++at)
    {
        if (a_Caption[at] != '&')
        {
            continue;
        }
        if (a_Caption[at + 1] != '&')
        {
            // toupper is undefined for negative values, which a plain char above 127 can have.
            const auto wanted = static_cast<unsigned char>(a_Char);
            const auto accel = static_cast<unsigned char>(a_Caption[at + 1]);
            return std::toupper(wanted) == std::toupper(accel);
        }
        ++at; // "&&" is a plain "&"
    }
    return false;
}

// Mouse messages carry no flag for Alt, so ssAlt is not set here; the left button with Ctrl gives
// ssLeft and ssCtrl, 8 + 4 = 12.
TShiftState MouseShiftState(WPARAM a_Keys)
{
    TShiftState shift = 0;
    shift |= (a_Keys & MK_SHIFT) != 0 ? ssShift : 0;
    shift |= (a_Keys & MK_CONTROL) != 0 ? ssCtrl : 0;
    shift |= (a_Keys & MK_LBUTTON) != 0 ? ssLeft : 0;
    shift |= (a_Keys & MK_RBUTTON) != 0 ? ssRight : 0;
    shift |= (a_Keys & MK_MBUTTON) != 0 ? ssMiddle : 0;
    return shift;
}

// Adds up positions from the control outwards. A control at 10, 20 on a frameless panel at 100,
// 50, in a form at 300, 200 whose frame takes 4, 23, has its origin at 414, 293.
POINT TControl::ClientOrigin() const
{
    POINT origin{m_Left, m_Top};
    for (const TWinControl* parent = m_Parent; parent != nullptr; parent = parent->Parent())
    {
        const POINT frame = parent->FrameOffset();
        origin.x += parent->Left() + frame.x;
        origin.y += parent->Top() + frame.y;
    }
    return origin;
}
} // namespace vcl
