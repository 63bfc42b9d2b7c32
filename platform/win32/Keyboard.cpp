/*
 * Keeps two views of the keys and mouse buttons. GetKeyState and GetKeyboardState read a table
 * that moves on only as messages are taken (NoteMessageTaken) or when SetKeyboardState replaces
 * it, so they agree with the message being handled. GetAsyncKeyState asks the host for the state
 * now and adds a once-only mark left by NoteKeyPressed. ResetState clears both tables.
 */
#include "win32/Keyboard.h"

#include "win32/KeyboardLayout.h"
#include "win32/KeyboardState.h"

#include "host/Host.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

namespace
{
constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

// The key state as of the messages taken, indexed by virtual key.
BYTE MODULE_KeyState[256] = {};
// Keys pressed since their last async read, indexed by virtual key.
bool MODULE_PressedSinceRead[256] = {};

// The sign bit of the SHORT, so a key that is down reads as negative.
constexpr SHORT kDownBit = static_cast<SHORT>(0x8000);
constexpr SHORT kPressedBit = 0x0001;

bool IsValidKey(int a_VirtualKey)
{
    return a_VirtualKey > 0 && a_VirtualKey < 256;
}

// Flips the toggle bit only when the key goes from up to down, so auto-repeat leaves it alone.
// From 0x00, a press gives 0x81, a repeat 0x81, the release 0x01 and the next press 0x80.
void SetDown(int a_VirtualKey, bool a_Down)
{
    if (!IsValidKey(a_VirtualKey))
    {
        return;
    }
    BYTE& state = MODULE_KeyState[a_VirtualKey];
    if (a_Down && (state & kDown) == 0)
    {
        state ^= kToggled;
    }
    state = static_cast<BYTE>(a_Down ? (state | kDown) : (state & ~kDown));
}

// The side-neutral modifiers are down while either side is.
void UpdateModifier(int a_Modifier, int a_Left, int a_Right)
{
    // Either side is enough: letting go of left Shift while right Shift is held keeps VK_SHIFT
    // down.
    const bool down = ((MODULE_KeyState[a_Left] | MODULE_KeyState[a_Right]) & kDown) != 0;
    const BYTE toggled = MODULE_KeyState[a_Modifier] & kToggled;
    MODULE_KeyState[a_Modifier] = static_cast<BYTE>(toggled | (down ? kDown : 0));
}

// Rebuilds the layout's scan code from a key message, with the extended bit (24) moved to 0x80: an
// lParam of 0x011D0001 gives 0x9D, right Control.
int ScanCodeOf(LPARAM a_LParam)
{
    const int scanCode = static_cast<int>((a_LParam >> 16) & 0x7F);
    const bool extended = ((a_LParam >> 24) & 1) != 0;
    return scanCode | (extended ? 0x80 : 0);
}

bool IsHostButtonDown(int a_VirtualKey)
{
    host::Host& machine = host::GetHost();
    switch (a_VirtualKey)
    {
    case VK_LBUTTON:
        return machine.IsMouseButtonDown(host::MouseButton::Left);
    case VK_RBUTTON:
        return machine.IsMouseButtonDown(host::MouseButton::Right);
    case VK_MBUTTON:
        return machine.IsMouseButtonDown(host::MouseButton::Middle);
    default:
        return false;
    }
}

bool IsHostKeyDown(int a_VirtualKey)
{
    host::Host& machine = host::GetHost();
    // Pumped first so that the state read below is current.
    machine.PumpEvents();
    if (IsHostButtonDown(a_VirtualKey))
    {
        return true;
    }
    // Tries each scan code, as several can give one virtual key: VK_RETURN comes from both 0x1C
    // and 0x9C. Matching the side codes too lets VK_RSHIFT and VK_SHIFT both answer for 0x36.
    for (int scanCode = 1; scanCode < host::kScanCodeCount; ++scanCode)
    {
        if (machine.IsKeyDown(scanCode) &&
            (win32::keyboard::VirtualKeyFromScanCode(scanCode) == a_VirtualKey ||
             win32::keyboard::SideVirtualKeyFromScanCode(scanCode) == a_VirtualKey))
        {
            return true;
        }
    }
    return false;
}
} // namespace

namespace win32::keyboard
{
void NoteMessageTaken(const MSG& a_Message)
{
    switch (a_Message.message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    {
        const bool down = a_Message.message == WM_KEYDOWN || a_Message.message == WM_SYSKEYDOWN;
        const int sideKey = SideVirtualKeyFromScanCode(ScanCodeOf(a_Message.lParam));
        // Shift, Control and Alt are stored under their side's key; the neutral entries are then
        // worked out from both sides, so this must come before the updates.
        SetDown(sideKey != 0 ? sideKey : static_cast<int>(a_Message.wParam), down);
        UpdateModifier(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
        UpdateModifier(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
        UpdateModifier(VK_MENU, VK_LMENU, VK_RMENU);
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        SetDown(VK_LBUTTON, a_Message.message == WM_LBUTTONDOWN);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        SetDown(VK_RBUTTON, a_Message.message == WM_RBUTTONDOWN);
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        SetDown(VK_MBUTTON, a_Message.message == WM_MBUTTONDOWN);
        break;
    default:
        break;
    }
}

void NoteKeyPressed(int a_VirtualKey)
{
    if (IsValidKey(a_VirtualKey))
    {
        MODULE_PressedSinceRead[a_VirtualKey] = true;
    }
}

void ResetState()
{
    std::fill(std::begin(MODULE_KeyState), std::end(MODULE_KeyState), BYTE{0});
    std::fill(std::begin(MODULE_PressedSinceRead), std::end(MODULE_PressedSinceRead), false);
}
} // namespace win32::keyboard

SHORT GetAsyncKeyState(int a_VirtualKey)
{
    if (!IsValidKey(a_VirtualKey))
    {
        return 0;
    }
    // Taken and cleared before the host is pumped, so a press noted after this point is kept for
    // the next read.
    const bool pressed = std::exchange(MODULE_PressedSinceRead[a_VirtualKey], false);
    return static_cast<SHORT>((IsHostKeyDown(a_VirtualKey) ? kDownBit : 0) | (pressed ? kPressedBit : 0));
}

SHORT GetKeyState(int a_VirtualKey)
{
    if (!IsValidKey(a_VirtualKey))
    {
        return 0;
    }
    const BYTE state = MODULE_KeyState[a_VirtualKey];
    return static_cast<SHORT>(((state & kDown) != 0 ? kDownBit : 0) | (state & kToggled));
}

BOOL GetKeyboardState(BYTE* a_State)
{
    std::copy(std::begin(MODULE_KeyState), std::end(MODULE_KeyState), a_State);
    return TRUE;
}

BOOL SetKeyboardState(const BYTE* a_State)
{
    // Reads 256 bytes and stores them as given; the neutral modifiers are not matched to their
    // sides until the next key message.
    std::copy(a_State, a_State + 256, std::begin(MODULE_KeyState));
    return TRUE;
}

UINT MapVirtualKeyA(UINT a_Code, UINT a_MapType)
{
    switch (a_MapType)
    {
    case MAPVK_VK_TO_VSC:
        // Drops the extended mark: VK_RWIN is 0xDC in the layout and comes out as 0x5C.
        return static_cast<UINT>(win32::keyboard::ScanCodeFromVirtualKey(static_cast<int>(a_Code)) & 0x7F);
    case MAPVK_VSC_TO_VK:
        return a_Code < 0x80
                   ? static_cast<UINT>(win32::keyboard::VirtualKeyFromScanCode(static_cast<int>(a_Code)))
                   : 0;
    case MAPVK_VK_TO_CHAR:
    {
        const char character =
            win32::keyboard::CharacterFromVirtualKey(static_cast<int>(a_Code), false, false, false);
        // With no modifiers the layout gives lower-case letters, so 'a' is raised to 'A' here. The
        // cast keeps toupper's argument from being negative.
        return static_cast<UINT>(std::toupper(static_cast<unsigned char>(character)));
    }
    default:
        return 0;
    }
}
