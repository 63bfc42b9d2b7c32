#pragma once
// The key state as of the messages taken from the queue (GetKeyState).

#include "win32/Message.h"

namespace win32::keyboard
{
void NoteMessageTaken(const MSG& a_Message);
void ResetState();
} // namespace win32::keyboard
