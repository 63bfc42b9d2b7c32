#include "win32/Keyboard.h"
#include "win32/KeyboardLayout.h"
#include "win32/Message.h"

namespace
{
bool IsDown(int a_VirtualKey)
{
    return GetKeyState(a_VirtualKey) < 0;
}

bool IsToggled(int a_VirtualKey)
{
    return (GetKeyState(a_VirtualKey) & 1) != 0;
}
} // namespace

BOOL TranslateMessage(const MSG* a_Message)
{
    if (a_Message == nullptr)
    {
        return FALSE;
    }
    switch (a_Message->message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    {
        const bool system = a_Message->message == WM_SYSKEYDOWN;
        const char character =
            win32::keyboard::CharacterFromVirtualKey(static_cast<int>(a_Message->wParam), IsDown(VK_SHIFT),
                                                     IsToggled(VK_CAPITAL), IsDown(VK_CONTROL) && !system);
        if (character != 0)
        {
            PostMessageA(a_Message->hwnd, system ? WM_SYSCHAR : WM_CHAR,
                         static_cast<WPARAM>(static_cast<unsigned char>(character)), a_Message->lParam);
        }
        return TRUE;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return TRUE;
    default:
        return FALSE;
    }
}
