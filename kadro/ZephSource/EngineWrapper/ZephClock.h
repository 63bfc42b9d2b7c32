#pragma once
// The game clock: the one time source of the game logic. Game time is whole
// milliseconds of the system's multimedia timer scaled by a speed factor; the clock
// never stops, not even while the game is paused.

#include "win32/Time.h"

// No time: refused by the helpers that compute with times.
constexpr int ZEPHTIME_NONE = -1;

class CZephClock
{
public:
    using RealTimeFunc = DWORD (*)();

    // The clock reads the system's timer unless a test hands it another one.
    constexpr explicit CZephClock(RealTimeFunc a_RealTime = timeGetTime) : m_RealTime(a_RealTime) {}

    // The first reading starts the game time at the system time of that moment.
    int GetTime();
    // The game time goes on from where it is, without a jump.
    void SetClockSpeed(float a_ClockSpeed);
    float GetClockSpeed() const { return m_Speed; }

    // now - then; 0 when either is ZEPHTIME_NONE.
    static int TimeDiff(int a_Now, int a_Then);
    static float ToSeconds(int a_Time);
    // Seconds from a settings file or level data as truncated milliseconds: NaN is 0 and a
    // time beyond MAX_SECONDS either way is held there. False when the value was changed.
    static bool FromSeconds(double a_Seconds, int& a_Time);
    static constexpr double MAX_SECONDS = 1000000.0;
    // The remainder of the first time divided by the second; 0 for a zero divisor.
    static int TimeModulo(int a_Value1, int a_Value2);

private:
    RealTimeFunc m_RealTime;
    int m_BaseGameTime = ZEPHTIME_NONE;
    DWORD m_BaseRealTime = 0;
    float m_Speed = 1.0f;
};

// The program's game clock.
CZephClock& ZephGetGameClock();
// The system's millisecond timer, for what runs on real time rather than on the game
// clock (the fades of the game states, the text messages). Differences of two readings
// are taken unsigned, so they follow the timer through its wrap at 2^32.
DWORD ZephGetSystemTime();
// Tests: the game clock as constructed, unread, and the system time back on the timer.
void ZephResetGameClockForTests();
void ZephSetSystemTimeFuncForTests(CZephClock::RealTimeFunc a_Time);
// Tests: a new, unread game clock on another time source.
void ZephSetGameTimeFuncForTests(CZephClock::RealTimeFunc a_Time);
