// Key messages of windowed controls: the popup menu open and the drag running, the
// form's preview, the key handlers, the dialog keys and characters offered to the form
// and the keyboard's context menu.
#include "vcl/Form.h"
#include "vcl/Menus.h"

#include "win32/EditMessages.h"
#include "win32/Keyboard.h"

namespace vcl
{
namespace
{
bool IsKeyMessage(UINT a_Message)
{
    return a_Message == WM_KEYDOWN || a_Message == WM_SYSKEYDOWN || a_Message == WM_KEYUP ||
           a_Message == WM_SYSKEYUP || a_Message == WM_CHAR || a_Message == WM_SYSCHAR;
}

// Escape pressed while a drag runs cancels it.
bool DragCancelled(const TMessage& a_Message)
{
    if (DragControl() == nullptr || a_Message.Msg != WM_KEYDOWN || a_Message.WParam != VK_ESCAPE)
    {
        return false;
    }
    CancelDrag();
    return true;
}

bool IsDialogKey(WPARAM a_Key)
{
    switch (a_Key)
    {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

TShiftState KeyShiftState()
{
    TShiftState shift = 0;
    // GetKeyState sets the high bit of its result while a key is down, which makes the value
    // negative. It gives the state as of the message last taken from the queue, not of the
    // keyboard at this instant.
    shift |= GetKeyState(VK_SHIFT) < 0 ? ssShift : 0;
    shift |= GetKeyState(VK_CONTROL) < 0 ? ssCtrl : 0;
    shift |= GetKeyState(VK_MENU) < 0 ? ssAlt : 0;
    return shift;
}
} // namespace

// Returns true when the message is used up. The stages joined by || stop at the first one that
// takes the key, so a key that a handler sets to 0 does not reach the form's dialog keys.
// ContextMenuKey comes last and leaves the message untaken even when it opens a menu.
bool TWinControl::KeyMessageTaken(const TMessage& a_Message)
{
    if (!IsKeyMessage(a_Message.Msg))
    {
        return false;
    }
    if (TPopupMenu* menu = TPopupMenu::Shown())
    {
        menu->KeyMessage(a_Message.Msg, a_Message.WParam);
        // Taken whatever the menu does with it, so no key reaches the control behind an open menu.
        return true;
    }
    if (DragCancelled(a_Message) || KeyMessageHandled(a_Message) || DialogKeyHandled(a_Message) ||
        DialogCharHandled(a_Message))
    {
        return true;
    }
    ContextMenuKey(a_Message);
    return false;
}

// The key is passed by reference: a handler that sets it to 0 makes KeyMessageHandled report the
// message as taken.
void TWinControl::KeyDown(WORD& a_Key, TShiftState a_Shift)
{
    if (m_OnKeyDown)
    {
        m_OnKeyDown(this, a_Key, a_Shift);
    }
}

void TWinControl::KeyUp(WORD& a_Key, TShiftState a_Shift)
{
    if (m_OnKeyUp)
    {
        m_OnKeyUp(this, a_Key, a_Shift);
    }
}

void TWinControl::KeyPress(char& a_Key)
{
    if (m_OnKeyPress)
    {
        m_OnKeyPress(this, a_Key);
    }
}

bool TWinControl::KeyMessageHandled(const TMessage& a_Message)
{
    TForm* form = GetParentForm(this);
    // A previewing form handles the key first, through this same method, and can keep it from the
    // control. The form != this check stops a form from previewing its own keys and calling itself
    // again.
    if (form != nullptr && form != this && form->KeyPreview() && form->KeyMessageHandled(a_Message))
    {
        return true;
    }
    // Tested after the preview, so the form still sees the keys of a control that skips its own
    // handlers.
    if ((ControlStyle() & csNoStdEvents) != 0)
    {
        return false;
    }
    // Alt characters raise no KeyPress; they go on to DialogCharHandled.
    if (a_Message.Msg == WM_SYSCHAR)
    {
        return false;
    }
    if (a_Message.Msg == WM_CHAR)
    {
        char key = static_cast<char>(a_Message.WParam);
        KeyPress(key);
        return key == 0;
    }
    WORD key = static_cast<WORD>(a_Message.WParam);
    const bool down = a_Message.Msg == WM_KEYDOWN || a_Message.Msg == WM_SYSKEYDOWN;
    down ? KeyDown(key, KeyShiftState()) : KeyUp(key, KeyShiftState());
    return key == 0;
}

bool TWinControl::DialogKeyHandled(const TMessage& a_Message)
{
    // Only WM_KEYDOWN counts, so keys pressed with Alt, which arrive as WM_SYSKEYDOWN, are not
    // offered as dialog keys.
    if (a_Message.Msg != WM_KEYDOWN || !IsDialogKey(a_Message.WParam))
    {
        return false;
    }
    TForm* form = GetParentForm(this);
    return form != nullptr && form->Perform(CM_DIALOGKEY, a_Message.WParam, KeyShiftState()) != 0;
}
} // namespace vcl

namespace vcl
{
bool TWinControl::DialogCharHandled(const TMessage& a_Message)
{
    // A control that answers WM_GETDLGCODE with DLGC_WANTCHARS keeps its plain characters.
    // Alt+letter arrives as WM_SYSCHAR and is offered to the form in either case.
    const bool plain = a_Message.Msg == WM_CHAR && (Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0;
    if (a_Message.Msg != WM_SYSCHAR && !plain)
    {
        return false;
    }
    TForm* form = GetParentForm(this);
    return form != nullptr && form->Perform(CM_DIALOGCHAR, a_Message.WParam, KeyShiftState()) != 0;
}

void TWinControl::ContextMenuKey(const TMessage& a_Message)
{
    // Both releases are needed: Windows reports F10 as a system key, the Apps key as a plain one.
    const bool up = a_Message.Msg == WM_KEYUP || a_Message.Msg == WM_SYSKEYUP;
    // Shift is read when F10 is released, so it must still be held at that moment.
    const bool menuKey =
        a_Message.WParam == VK_APPS || (a_Message.WParam == VK_F10 && (KeyShiftState() & ssShift) != 0);
    if (up && menuKey && m_Handle != nullptr)
    {
        // At this control's client origin, also when a parent's menu pops up.
        const POINT origin = ClientOrigin();
        Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_Handle), PointToLParam(origin.x, origin.y));
    }
}
} // namespace vcl
