#pragma once
// The warning sound. There is no speaker here: each beep is counted, so that tests
// can tell a refused key from an accepted one.

#include "win32/Types.h"

// Sounds the beep of the kind (an MB_ICON value, or 0xFFFFFFFF for the simple beep); TRUE.
BOOL MessageBeep(UINT a_Type);

namespace win32::beep
{
// The beeps since the last reset.
int Count();
void Reset();
} // namespace win32::beep
