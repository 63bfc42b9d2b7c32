// The spare cores come from the machine's ready tasks less the process's own.
#include "glide/SpareCores.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace glide_testing
{
namespace
{

TEST(SpareCoresTest, TheLoadLineGivesTheReadyTasks)
{
    struct Case
    {
        const char* m_Line;
        std::optional<int> m_Runnable;
    };
    // The wanted number stands before the slash in the fourth field: 3/465 gives 3. Without a
    // number there, without the slash or with too few fields the answer is nullopt, not zero.
    const Case cases[] = {
        {"0.52 0.58 0.59 3/465 12345\n", 3},
        {"25.43 19.81 19.31 41/2013 99", 41},
        {"0.52 0.58 0.59 /465 12345", std::nullopt},
        {"0.52 0.58 0.59 x/465 12345", std::nullopt},
        {"0.52 0.58 0.59 3465 12345", std::nullopt},
        {"0.52 0.58", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(glide::ParseRunnable(test.m_Line), test.m_Runnable) << test.m_Line;
    }
}

TEST(SpareCoresTest, OtherProcessesReadyTasksTakeCoresAway)
{
    struct Look
    {
        int m_Runnable, m_Own;
    };
    struct Case
    {
        const char* m_What;
        std::vector<Look> m_Looks;
        double m_Spare;
        bool m_EightFit; // Whether eight threads of the process find a core each.
    };
    // The other tasks are the runnable ones less the process's own, and the first look counts in
    // full: {17, 1} leaves 16 - 16 = 0 cores. A following {1, 1} moves the count from 16 to 12, so
    // 4 are spare. With more than 16 others the result stops at 0 instead of going negative.
    const Case cases[] = {
        {"before any look", {}, 16.0, true},
        {"the process alone, its threads polling", {{16, 16}, {12, 12}}, 16.0, true},
        {"sixteen busy processes beside it", {{17, 1}}, 0.0, false},
        {"more busy processes than cores", {{40, 1}}, 0.0, false},
        {"three other tasks", {{7, 4}}, 13.0, true},
        {"eight other tasks", {{9, 1}}, 8.0, true},
        {"nine other tasks", {{10, 1}}, 7.0, false},
        // Each look moves the count a quarter of the way.
        {"sixteen busy processes that end", {{17, 1}, {1, 1}}, 4.0, false},
        {"a moment's task", {{1, 1}, {2, 1}}, 15.75, true},
    };
    for (const Case& test : cases)
    {
        glide::SpareCores spare(16);
        for (const Look& look : test.m_Looks)
        {
            spare.Add(look.m_Runnable, look.m_Own);
        }
        EXPECT_DOUBLE_EQ(spare.Spare(), test.m_Spare) << test.m_What;
        // A thread needs a whole core: 8.0 spare cores hold eight threads, 7.0 do not.
        EXPECT_EQ(spare.Fits(8), test.m_EightFit) << test.m_What;
    }
}

} // namespace
} // namespace glide_testing
