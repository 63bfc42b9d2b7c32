#pragma once
// The window messages that the in-game menu reads: key presses with their virtual-key
// code and the characters that the message pump makes of them.

#include "win32/Message.h"

// The message number is WM_KEYDOWN.
bool ZephIsKeyDownMessage(const MSG& a_Message);
// The virtual-key code of a key-down message, else 0.
int ZephGetKeyDownCode(const MSG& a_Message);
// The message number is WM_CHAR.
bool ZephIsCharMessage(const MSG& a_Message);
// The character code of a character message, else 0.
int ZephGetCharCode(const MSG& a_Message);
// A key-down message with that virtual-key code.
bool ZephIsKeyDown(const MSG& a_Message, int a_KeyCode);
