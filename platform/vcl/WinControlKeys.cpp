// Key messages of windowed controls: the form's preview, the key handlers and the
// dialog keys offered to the form.
#include "vcl/Form.h"

#include "win32/Keyboard.h"

namespace vcl
{
namespace
{
bool IsKeyMessage(UINT a_Message)
{
    return a_Message == WM_KEYDOWN || a_Message == WM_SYSKEYDOWN || a_Message == WM_KEYUP ||
           a_Message == WM_SYSKEYUP || a_Message == WM_CHAR;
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
    shift |= GetKeyState(VK_SHIFT) < 0 ? ssShift : 0;
    shift |= GetKeyState(VK_CONTROL) < 0 ? ssCtrl : 0;
    shift |= GetKeyState(VK_MENU) < 0 ? ssAlt : 0;
    return shift;
}
} // namespace

bool TWinControl::KeyMessageTaken(const TMessage& a_Message)
{
    return IsKeyMessage(a_Message.Msg) && (KeyMessageHandled(a_Message) || DialogKeyHandled(a_Message));
}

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
    if (form != nullptr && form != this && form->KeyPreview() && form->KeyMessageHandled(a_Message))
    {
        return true;
    }
    if ((ControlStyle() & csNoStdEvents) != 0)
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
    if (a_Message.Msg != WM_KEYDOWN || !IsDialogKey(a_Message.WParam))
    {
        return false;
    }
    TForm* form = GetParentForm(this);
    return form != nullptr && form->Perform(CM_DIALOGKEY, a_Message.WParam, KeyShiftState()) != 0;
}
} // namespace vcl
