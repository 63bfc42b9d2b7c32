#pragma once
// The system beep. No sound device plays it here: every beep is recorded in order, so
// that a caller's warning can be checked.

#include "win32/Types.h"

#include <vector>

constexpr UINT MB_SIMPLEBEEP = 0xFFFFFFFF;

// Records the beep of a_Type (a message-box icon kind or MB_SIMPLEBEEP); always TRUE.
BOOL MessageBeep(UINT a_Type);

namespace win32
{
// The beeps since the last reset, oldest first.
const std::vector<UINT>& RecordedBeeps();
void ResetBeeps();
} // namespace win32
