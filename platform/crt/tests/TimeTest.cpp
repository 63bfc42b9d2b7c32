/*
 * Checks the time text and that the processor clock advances.
 */
#include "crt/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
TEST(CrtTimeTest, CtimeTextEndsInALineBreak)
{
    // The text is in local time, so the zone is fixed first.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(crt::ctime(0), "Thu Jan  1 00:00:00 1970\n");
    EXPECT_EQ(crt::ctime(1797537604), "Thu Dec 17 20:00:04 2026\n");
}

TEST(CrtTimeTest, ClockCountsMillisecondsOfWork)
{
    const int32_t start = crt::clock();
    // Volatile keeps the compiler from dropping the loop.
    volatile double sink = 0;
    for (int i = 0; i < 20000000; ++i)
        sink = sink + i * 0.5;
    EXPECT_GT(crt::clock(), start);
}
} // namespace
