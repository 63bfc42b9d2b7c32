// The spare cores come from the kernel's summary line of CPU time and the process's own.
#include "glide/SpareCores.h"

#include <gtest/gtest.h>

#include <optional>

namespace glide_testing
{
namespace
{

TEST(SpareCoresTest, TheSummaryLineGivesTotalAndIdleTicks)
{
    struct Case
    {
        const char* m_Line;
        std::optional<double> m_Total, m_Idle;
    };
    const Case cases[] = {
        // user nice system idle iowait irq softirq steal guest guest_nice: the guests are in user.
        {"cpu  100 20 30 400 50 6 7 8 90 10\n", 621.0, 450.0},
        {"cpu 1 2 3 4", 10.0, 4.0}, // Old kernels: no waiting field.
        {"cpu0 100 20 30 400 50 6 7 8 0 0", std::nullopt, std::nullopt},
        {"cpu  100 20 30", std::nullopt, std::nullopt},
        {"intr 12345", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& test : cases)
    {
        const std::optional<glide::CpuSample> sample = glide::ParseCpuLine(test.m_Line);
        ASSERT_EQ(sample.has_value(), test.m_Total.has_value()) << test.m_Line;
        if (sample)
        {
            EXPECT_EQ(sample->m_TotalTicks, *test.m_Total) << test.m_Line;
            EXPECT_EQ(sample->m_IdleTicks, *test.m_Idle) << test.m_Line;
        }
    }
}

TEST(SpareCoresTest, IdleCoresAndTheProcesssOwnAreSpare)
{
    using namespace std::chrono_literals;
    struct Case
    {
        const char* m_What;
        double m_Busy, m_Idle; // Ticks of the stretch, over 16 cores.
        std::chrono::milliseconds m_Own;
        double m_Spare;
    };
    // A stretch of one second: 1600 ticks over 16 cores.
    const Case cases[] = {
        {"idle machine", 0.0, 1600.0, 0ms, 16.0},
        {"others keep every core busy", 1600.0, 0.0, 0ms, 0.0},
        {"others keep every core busy, the process one of them", 1600.0, 0.0, 1000ms, 1.0},
        {"others keep ten cores busy, the process four", 1400.0, 200.0, 4000ms, 6.0},
        {"the process keeps all busy", 1600.0, 0.0, 16000ms, 16.0},
    };
    for (const Case& test : cases)
    {
        glide::CpuSample before;
        before.m_Wall = std::chrono::steady_clock::time_point{} + 10s;
        glide::CpuSample after = before;
        after.m_TotalTicks = test.m_Busy + test.m_Idle;
        after.m_IdleTicks = test.m_Idle;
        after.m_Own = test.m_Own;
        after.m_Wall += 1s;
        EXPECT_DOUBLE_EQ(glide::SpareCoresBetween(before, after, 16), test.m_Spare) << test.m_What;
    }
    // No time gone by: nothing known, every core counted spare.
    EXPECT_DOUBLE_EQ(glide::SpareCoresBetween(glide::CpuSample{}, glide::CpuSample{}, 16), 16.0);
}

} // namespace
} // namespace glide_testing
