/*
 * Serves the timers and the sleep from the steady clock, so setting the system's time does not
 * make them jump.
 */
#include "win32/Time.h"

#include <chrono>
#include <thread>

namespace
{
std::chrono::steady_clock::duration SinceClockStart()
{
    return std::chrono::steady_clock::now().time_since_epoch();
}
} // namespace

DWORD timeGetTime()
{
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(SinceClockStart()).count();
    // Keeps the low 32 bits, so unsigned differences stay right across the wrap: from 4294967290
    // to 4 is 10 milliseconds.
    return static_cast<DWORD>(static_cast<uint64_t>(milliseconds));
}

DWORD GetTickCount()
{
    return timeGetTime();
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* a_Frequency)
{
    if (!a_Frequency)
    {
        return FALSE;
    }
    // Must match the nanoseconds that QueryPerformanceCounter counts.
    a_Frequency->QuadPart = std::nano::den;
    return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* a_Count)
{
    if (!a_Count)
    {
        return FALSE;
    }
    a_Count->QuadPart = std::chrono::duration_cast<std::chrono::nanoseconds>(SinceClockStart()).count();
    return TRUE;
}

void Sleep(DWORD a_Milliseconds)
{
    // Zero only offers the rest of the time slice to other threads.
    if (a_Milliseconds == 0)
    {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(a_Milliseconds));
}
