// A stretch of the default threads' drawing goes to its workers once it lasts, and is
// timed only then, whichever way it draws.
#include "glide/DrawStretch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace glide_testing
{
namespace
{

// Longer than a stretch takes to last.
void Pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(DrawStretchTest, AStretchOfOnePrimitiveIsNeitherHandedOverNorTimed)
{
    for (const int workers : {0, 7})
    {
        glide::DrawStretch stretch(workers);
        EXPECT_FALSE(stretch.Add(100.0)) << workers << " workers";
        Pause();
        EXPECT_FALSE(stretch.End()) << workers << " workers";
    }
}

TEST(DrawStretchTest, AStretchThatLastsGoesToItsWorkersAndIsTimed)
{
    for (const int workers : {0, 7})
    {
        glide::DrawStretch stretch(workers);
        EXPECT_FALSE(stretch.Add(100.0));
        Pause();
        EXPECT_EQ(stretch.Add(50.0), workers > 0) << workers << " workers";
        EXPECT_FALSE(stretch.Add(25.0)) << "handed over once, " << workers << " workers";
        const auto timing = stretch.End();
        ASSERT_TRUE(timing) << workers << " workers";
        EXPECT_EQ(timing->m_Threaded, workers > 0);
        EXPECT_GE(timing->m_Seconds, 0.001);
        EXPECT_DOUBLE_EQ(timing->m_Work, 175.0);
    }
}

} // namespace
} // namespace glide_testing
