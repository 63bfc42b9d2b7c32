#pragma once
// Timers behind SetTimer: a due timer gives WM_TIMER when nothing else is queued.

#include "win32/Message.h"

namespace win32::timers
{
bool TakeDue(MSG& a_Message, HWND a_Filter, UINT a_FilterMin, UINT a_FilterMax, bool a_Remove);
// Milliseconds until the next timer is due; -1 without timers.
int MillisecondsToNext();
bool IsTimerProcedure(HWND a_Window, UINT_PTR a_Id, TIMERPROC a_Procedure);
void Forget(HWND a_Window);
void Reset();
} // namespace win32::timers
