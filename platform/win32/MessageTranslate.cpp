/*
 * Turns key-down messages into character messages, posted to the same window with the key's
 * lParam. The character comes from the key and the present state of Shift, Caps Lock and Control;
 * nothing is posted when the key has none or the host types it.
 */
#include "host/Host.h"
#include "win32/Keyboard.h"
#include "win32/KeyboardLayout.h"
#include "win32/Message.h"

namespace
{
bool IsDown(int a_VirtualKey)
{
    // The high bit of the SHORT marks a held key, which makes the value negative.
    return GetKeyState(a_VirtualKey) < 0;
}

bool IsToggled(int a_VirtualKey)
{
    return (GetKeyState(a_VirtualKey) & 1) != 0;
}

// A host that delivers typed text makes the printable characters itself, by the
// machine's layout; the keys still make the control characters.
bool HostTypesIt(char a_Character, bool a_System)
{
    const auto code = static_cast<unsigned char>(a_Character);
    return !a_System && code >= 0x20 && code != 0x7F && host::GetHost().DeliversText();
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
        // Control is left out for system keys, so they keep their plain character.
        const char character =
            win32::keyboard::CharacterFromVirtualKey(static_cast<int>(a_Message->wParam), IsDown(VK_SHIFT),
                                                     IsToggled(VK_CAPITAL), IsDown(VK_CONTROL) && !system);
        if (character != 0 && !HostTypesIt(character, system))
        {
            // Going through unsigned char keeps characters from 0x80 up from being sign-extended
            // in wParam.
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
