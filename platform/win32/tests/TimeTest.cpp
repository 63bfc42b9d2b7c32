/*
 * Tests the millisecond timer, Sleep and the performance counter against each other and the steady
 * clock. Elapsed times are checked mostly by lower bounds, since a busy machine may delay a
 * thread.
 */
#include "win32/Time.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
TEST(TimeTest, MillisecondTimerFollowsTheSteadyClockAndWraps)
{
    const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    const DWORD now = timeGetTime();
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    // The timer is the steady clock's milliseconds modulo 2^32.
    EXPECT_LE(static_cast<DWORD>(now - static_cast<DWORD>(before)), static_cast<DWORD>(after - before));
    // Subtracting as unsigned 32-bit numbers stays right when the timer wraps: from 0xFFFFFFFF to
    // 2 gives 3.
    EXPECT_LE(static_cast<DWORD>(GetTickCount() - now), 1000u);
}

TEST(TimeTest, SleepWaitsAtLeastItsTime)
{
    const DWORD start = timeGetTime();
    Sleep(20);
    EXPECT_GE(static_cast<DWORD>(timeGetTime() - start), 20u);
    // A zero wait must simply return.
    Sleep(0);
}

TEST(TimeTest, PerformanceCounterCountsNanosecondsForward)
{
    LARGE_INTEGER frequency{};
    LARGE_INTEGER first{};
    LARGE_INTEGER second{};
    EXPECT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency.QuadPart, 1'000'000'000);
    EXPECT_TRUE(QueryPerformanceCounter(&first));
    Sleep(2);
    EXPECT_TRUE(QueryPerformanceCounter(&second));
    // The counter runs at 1,000,000,000 per second, so 2 ms are at least 2,000,000 counts.
    EXPECT_GE(second.QuadPart - first.QuadPart, 2'000'000);
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
    EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
}
} // namespace
