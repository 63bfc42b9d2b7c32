/*
 * Checks a clock that turns a millisecond timer into a game time with an adjustable speed. Most
 * tests give the clock a fake timer that reads MODULE_RealTime, so they move time by setting that
 * variable and then read the clock. The first reading fixes the starting point, and a later speed
 * change starts a new stretch from the time reached so far. The static helpers need no clock, and
 * the last test uses the real system timer.
 */
#include "ZephClock.h"
#include "ZephTest.h"

#include "win32/Time.h"

#include <climits>
#include <limits>

using ZephClockTest = CZephTest;

namespace
{
DWORD MODULE_RealTime = 0;

DWORD FakeRealTime()
{
    return MODULE_RealTime;
}

// A clock on the fake timer, read for the first time at a_Start.
CZephClock StartedClock(DWORD a_Start)
{
    // The timer has to be set before the first reading, because that reading fixes the start: the
    // lower 30 bits of the timer.
    MODULE_RealTime = a_Start;
    CZephClock clock(FakeRealTime);
    EXPECT_EQ(clock.GetTime(), static_cast<int>(a_Start & 0x3FFFFFFF));
    return clock;
}
} // namespace

TEST_F(ZephClockTest, GameTimeIsRealTimeScaledAndTruncated)
{
    struct Case
    {
        float speed;
        DWORD realElapsed;
        int gameElapsed;
    };
    const Case cases[] = {
        {1.0f, 1000, 1000}, {2.0f, 1000, 2000}, {0.0f, 5000, 0}, {0.5f, 3, 1}, {0.25f, 7, 1}, {1.5f, 1, 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "speed " << test.speed << ", real " << test.realElapsed);
        MODULE_RealTime = 10000;
        CZephClock clock(FakeRealTime);
        clock.SetClockSpeed(test.speed); // before the first reading: nothing to re-base
        EXPECT_EQ(clock.GetTime(), 10000);
        MODULE_RealTime += test.realElapsed;
        EXPECT_EQ(clock.GetTime(), 10000 + test.gameElapsed);
    }
}

TEST_F(ZephClockTest, ASpeedChangeGoesOnWithoutAJump)
{
    CZephClock clock = StartedClock(1000);
    MODULE_RealTime = 1400;
    // The 400 ms before the change stay at speed 1 and the 100 ms after it count double: 1400 +
    // 200 = 1600. Applying the new speed to the whole time would give 1000 + 500 * 2 = 2000.
    clock.SetClockSpeed(2.0f);
    EXPECT_FLOAT_EQ(clock.GetClockSpeed(), 2.0f);
    EXPECT_EQ(clock.GetTime(), 1400);
    MODULE_RealTime = 1500;
    EXPECT_EQ(clock.GetTime(), 1600);

    clock.SetClockSpeed(0.0f);
    MODULE_RealTime = 9000;
    EXPECT_EQ(clock.GetTime(), 1600) << "a clock at speed 0 stands still";
    // Going on from standstill starts at 1600, so the time spent at speed 0 is not made up and 10
    // ms later the clock reads 1610.
    clock.SetClockSpeed(1.0f);
    MODULE_RealTime = 9010;
    EXPECT_EQ(clock.GetTime(), 1610);
}

TEST_F(ZephClockTest, TheGameTimeStaysANonNegativeInt)
{
    // The timer past 2^31 ms: the game time starts low enough to run for days.
    CZephClock late = StartedClock(0x80000010u);
    EXPECT_EQ(late.GetTime(), 0x10);

    // The timer wraps at 2^32 while the game runs on.
    CZephClock wrapping = StartedClock(0xFFFFFFF0u);
    MODULE_RealTime = 0x10;
    // The unsigned difference 0x10 - 0xFFFFFFF0 is 0x20, so the wrap does no harm. Only the start
    // is cut to 30 bits; the running time may grow past them.
    EXPECT_EQ(wrapping.GetTime(), 0x3FFFFFF0 + 0x20);

    // A fast clock stops at the last int instead of turning negative.
    CZephClock fast = StartedClock(0x7FFFF000u);
    fast.SetClockSpeed(1000.0f);
    // 10,000,000 ms at speed 1000 would be 10,000,000,000, far beyond the largest int.
    MODULE_RealTime += 10000000;
    EXPECT_EQ(fast.GetTime(), INT_MAX);
}

TEST_F(ZephClockTest, NegativeSpeedsAreRefused)
{
    CZephClock clock(FakeRealTime);
    EXPECT_WEXASSERT(clock.SetClockSpeed(-0.5f), "a_ClockSpeed >= 0.0f");
}

TEST_F(ZephClockTest, TimeHelpers)
{
    struct DiffCase
    {
        int now;
        int then;
        int diff;
    };
    // If either time is ZEPHTIME_NONE the difference is 0, and the check that now is not before
    // then does not fire.
    for (const DiffCase& test : {DiffCase{7, 5, 2}, DiffCase{5, 5, 0}, DiffCase{ZEPHTIME_NONE, 5, 0},
                                 DiffCase{5, ZEPHTIME_NONE, 0}, DiffCase{ZEPHTIME_NONE, ZEPHTIME_NONE, 0}})
        EXPECT_EQ(CZephClock::TimeDiff(test.now, test.then), test.diff) << test.now << " - " << test.then;
    EXPECT_WEXASSERT(CZephClock::TimeDiff(5, 7), "a_Now >= a_Then");

    EXPECT_FLOAT_EQ(CZephClock::ToSeconds(1500), 1.5f);
    EXPECT_FLOAT_EQ(CZephClock::ToSeconds(0), 0.0f);
    EXPECT_WEXASSERT(CZephClock::ToSeconds(ZEPHTIME_NONE), "a_Time != ZEPHTIME_NONE");

    EXPECT_EQ(CZephClock::TimeModulo(2500, 1000), 500);
    EXPECT_EQ(CZephClock::TimeModulo(999, 1000), 999);
    EXPECT_EQ(CZephClock::TimeModulo(2500, 0), 0) << "a zero period must not divide by zero";
    EXPECT_WEXASSERT(CZephClock::TimeModulo(ZEPHTIME_NONE, 10), "a_Value1 != ZEPHTIME_NONE");
    EXPECT_WEXASSERT(CZephClock::TimeModulo(10, ZEPHTIME_NONE), "a_Value2 != ZEPHTIME_NONE");
}

// Seconds from outside data never overflow the milliseconds they become.
TEST_F(ZephClockTest, SecondsFromOutsideDataBecomeMillisecondsHeldInRange)
{
    const struct
    {
        double seconds;
        int time;
        bool kept;
    } cases[] = {
        {1.5, 1500, true},
        {2.0009, 2000, true},
        {-0.25, -250, true},
        {0.0, 0, true},
        {CZephClock::MAX_SECONDS, 1000000000, true},
        {1e30, 1000000000, false},
        {-1e30, -1000000000, false},
        {std::numeric_limits<double>::infinity(), 1000000000, false},
        {std::numeric_limits<double>::quiet_NaN(), 0, false},
    };
    for (const auto& test : cases)
    {
        // The 7 shows that the result is written in every case, also when the answer is false: too
        // large values become the nearest limit and NaN becomes 0. Fractions of a millisecond are
        // cut off, so 2.0009 gives 2000.
        int time = 7;
        EXPECT_EQ(CZephClock::FromSeconds(test.seconds, time), test.kept) << test.seconds;
        EXPECT_EQ(time, test.time) << test.seconds;
    }
}

TEST_F(ZephClockTest, TheGameClockRunsOnTheSystemTimer)
{
    const DWORD before = timeGetTime() & 0x3FFFFFFF;
    // Read between two timer readings cut to the same 30 bits, so the game time has to lie between
    // them.
    const int start = ZephGetGameClock().GetTime();
    const DWORD after = timeGetTime() & 0x3FFFFFFF;
    EXPECT_GE(static_cast<DWORD>(start), before);
    EXPECT_LE(static_cast<DWORD>(start), after);
    EXPECT_GE(ZephGetGameClock().GetTime(), start);
}
