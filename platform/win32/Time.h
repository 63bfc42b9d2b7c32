#pragma once
// System time: the multimedia millisecond timer, the performance counter and
// sleeping, all on the host's steady clock.

#include "win32/Types.h"

struct LARGE_INTEGER
{
    int64_t QuadPart;
};

// Milliseconds of the steady clock (since the host started), wrapping at 2^32.
DWORD timeGetTime();
DWORD GetTickCount();
// The performance counter counts nanoseconds; its frequency is 10^9 per second.
BOOL QueryPerformanceFrequency(LARGE_INTEGER* a_Frequency);
BOOL QueryPerformanceCounter(LARGE_INTEGER* a_Count);
void Sleep(DWORD a_Milliseconds);
