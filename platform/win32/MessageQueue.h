#pragma once
// The queue behind the message calls: posted messages, the quit request and input
// messages, in that order of precedence.

#include "win32/Message.h"

namespace win32::queue
{
bool PassesFilter(HWND a_MessageWindow, UINT a_Message, HWND a_Filter, UINT a_FilterMin, UINT a_FilterMax);
MSG MakeMessage(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam);
void PostInput(const MSG& a_Message);
bool Take(MSG& a_Message, HWND a_Filter, UINT a_FilterMin, UINT a_FilterMax, bool a_Remove);
void NoteTaken(const MSG& a_Message);
const MSG& LastTaken();
// Drops every queued message of a window that goes away.
void Forget(HWND a_Window);
void Reset();
} // namespace win32::queue
