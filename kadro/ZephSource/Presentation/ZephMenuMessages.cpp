// The window messages that the in-game menu reads.
#include "ZephMenuMessages.h"

bool ZephIsKeyDownMessage(const MSG& a_Message)
{
    return a_Message.message == WM_KEYDOWN;
}

int ZephGetKeyDownCode(const MSG& a_Message)
{
    // wParam means a key code only in a key message, so other messages are given 0.
    return ZephIsKeyDownMessage(a_Message) ? static_cast<int>(a_Message.wParam) : 0;
}

bool ZephIsCharMessage(const MSG& a_Message)
{
    return a_Message.message == WM_CHAR;
}

int ZephGetCharCode(const MSG& a_Message)
{
    return ZephIsCharMessage(a_Message) ? static_cast<int>(a_Message.wParam) : 0;
}

bool ZephIsKeyDown(const MSG& a_Message, int a_KeyCode)
{
    // The message test is needed for code 0, which ZephGetKeyDownCode also returns for other
    // messages.
    return ZephIsKeyDownMessage(a_Message) && ZephGetKeyDownCode(a_Message) == a_KeyCode;
}
