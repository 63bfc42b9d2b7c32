/*
 * Computes game time from a pair of base values, a game time and the timer reading it belongs to,
 * plus the real time elapsed since then multiplied by the speed. The first reading sets the pair
 * and a speed change moves it. The free functions share one module-wide clock and a replaceable
 * system timer.
 */
#include "ZephClock.h"

#include "WexAssert.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
constinit CZephClock MODULE_GameClock;
CZephClock::RealTimeFunc MODULE_SystemTime = timeGetTime;

// Game times are non-negative ints. The game time starts at the timer's low 30 bits,
// which leaves at least 2^30 ms (twelve days at speed 1) before the last int, where the
// clock stops rather than turning negative.
constexpr DWORD GAME_TIME_START_MASK = 0x3FFFFFFF;
} // namespace

int CZephClock::GetTime()
{
    const DWORD now = m_RealTime();
    if (m_BaseGameTime == ZEPHTIME_NONE)
    {
        m_BaseGameTime = static_cast<int>(now & GAME_TIME_START_MASK);
        m_BaseRealTime = now;
    }
    // Unsigned subtraction follows the timer through its wrap at 2^32.
    const DWORD elapsed = now - m_BaseRealTime;
    // Base 1000, 3000 ms elapsed and speed 0.5 give 2500; double keeps single milliseconds that a
    // float would lose in large times.
    const double time = static_cast<double>(elapsed) * m_Speed + m_BaseGameTime;
    return time < static_cast<double>(INT_MAX) ? static_cast<int>(time) : INT_MAX;
}

void CZephClock::SetClockSpeed(float a_ClockSpeed)
{
    WEXASSERT(a_ClockSpeed >= 0.0f);
    if (a_ClockSpeed == m_Speed)
        return;
    if (m_BaseGameTime != ZEPHTIME_NONE)
    {
        // Settles the time at the old speed before the new one is stored; otherwise 1000 ms
        // already run at speed 1 would turn into 2000 at speed 2.
        m_BaseGameTime = GetTime();
        m_BaseRealTime = m_RealTime();
    }
    m_Speed = a_ClockSpeed;
}

int CZephClock::TimeDiff(int a_Now, int a_Then)
{
    if (a_Now == ZEPHTIME_NONE || a_Then == ZEPHTIME_NONE)
        return 0;
    WEXASSERT(a_Now >= a_Then);
    return a_Now - a_Then;
}

float CZephClock::ToSeconds(int a_Time)
{
    WEXASSERT(a_Time != ZEPHTIME_NONE);
    return static_cast<float>(a_Time) * 0.001f;
}

bool CZephClock::FromSeconds(double a_Seconds, int& a_Time)
{
    const bool inRange = a_Seconds >= -MAX_SECONDS && a_Seconds <= MAX_SECONDS;
    // NaN is caught first because clamp would pass it on, and converting it to int is undefined.
    const double seconds = std::isnan(a_Seconds) ? 0.0 : std::clamp(a_Seconds, -MAX_SECONDS, MAX_SECONDS);
    a_Time = static_cast<int>(seconds * 1000.0);
    return inRange;
}

int CZephClock::TimeModulo(int a_Value1, int a_Value2)
{
    WEXASSERT(a_Value1 != ZEPHTIME_NONE);
    WEXASSERT(a_Value2 != ZEPHTIME_NONE);
    return a_Value2 == 0 ? 0 : a_Value1 % a_Value2;
}

CZephClock& ZephGetGameClock()
{
    return MODULE_GameClock;
}

DWORD ZephGetSystemTime()
{
    return MODULE_SystemTime();
}

void ZephResetGameClockForTests()
{
    // Replacing the whole object also drops its base values and speed.
    MODULE_GameClock = CZephClock();
    MODULE_SystemTime = timeGetTime;
}

void ZephSetSystemTimeFuncForTests(CZephClock::RealTimeFunc a_Time)
{
    MODULE_SystemTime = a_Time;
}

void ZephSetGameTimeFuncForTests(CZephClock::RealTimeFunc a_Time)
{
    MODULE_GameClock = CZephClock(a_Time);
}
