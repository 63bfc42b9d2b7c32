#pragma once
// The key state as of the messages taken from the queue (GetKeyState), and the
// presses that GetAsyncKeyState reports once each.

#include "win32/Message.h"

namespace win32::keyboard
{
void NoteMessageTaken(const MSG& a_Message);
// A key-down event from the machine: the key reads as pressed on its next async read.
void NoteKeyPressed(int a_VirtualKey);
void ResetState();
} // namespace win32::keyboard
