// The default threads draw where they draw faster than the calling thread alone, and
// give way where they come to draw slower.
#include "glide/ThreadPayoff.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace glide_testing
{
namespace
{

struct Drawn
{
    int m_Threaded = 0;     // Stretches drawn on the workers.
    double m_Seconds = 0.0; // Time they all took.
};

// A try of the other way: a few stretches.
constexpr int kTry = 4;

// Draws a_Stretches stretches of one unit of work each, as the payoff chooses, taking
// a_Threaded seconds on the workers and a_Alone on the calling thread.
Drawn Draw(glide::ThreadPayoff& a_Payoff, int a_Stretches, double a_Threaded, double a_Alone)
{
    Drawn drawn;
    for (int stretch = 0; stretch < a_Stretches; ++stretch)
    {
        const bool threaded = a_Payoff.Threaded();
        const double seconds = threaded ? a_Threaded : a_Alone;
        drawn.m_Threaded += threaded ? 1 : 0;
        drawn.m_Seconds += seconds;
        a_Payoff.Add(threaded, seconds, 1.0);
    }
    return drawn;
}

TEST(ThreadPayoffTest, TheFasterWayDrawsAllButAFewStretches)
{
    struct Case
    {
        const char* m_What;
        double m_Threaded, m_Alone;
    };
    const Case cases[] = {
        {"threads four times as fast", 1.0, 4.0},  {"threads a tenth faster", 1.0, 1.1},
        {"threads a tenth slower", 1.1, 1.0},      {"threads twice as slow", 2.0, 1.0},
        {"threads eight times as slow", 8.0, 1.0},
    };
    constexpr int kStretches = 20000;
    for (const Case& test : cases)
    {
        glide::ThreadPayoff payoff;
        const Drawn drawn = Draw(payoff, kStretches, test.m_Threaded, test.m_Alone);
        const bool threadsPay = test.m_Threaded < test.m_Alone;
        const int faster = threadsPay ? drawn.m_Threaded : kStretches - drawn.m_Threaded;
        EXPECT_GE(faster, kStretches * 98 / 100) << test.m_What;
        // Trying the slower way now and then costs a hundredth of the time or so.
        EXPECT_LE(drawn.m_Seconds, 1.02 * kStretches * std::min(test.m_Threaded, test.m_Alone))
            << test.m_What;
    }
}

TEST(ThreadPayoffTest, TheWayThatComesToCostMoreGivesWay)
{
    glide::ThreadPayoff payoff;
    Draw(payoff, 2000, 1.0, 3.0);
    ASSERT_TRUE(payoff.Threaded());
    // The machine fills up: the workers wait for cores. Within a few stretches the
    // calling thread draws alone, but for a few tries of the workers.
    EXPECT_LE(Draw(payoff, 1000, 5.0, 3.0).m_Threaded, 20);
    // It empties again: the workers are tried again, and draw once they pay.
    Draw(payoff, 1000, 1.0, 3.0);
    EXPECT_GE(Draw(payoff, 1000, 1.0, 3.0).m_Threaded, 1000 - 2 * kTry);
}

TEST(ThreadPayoffTest, OneStallDoesNotKeepTheThreadsOut)
{
    glide::ThreadPayoff payoff;
    Draw(payoff, 2000, 1.0, 2.0);
    ASSERT_TRUE(payoff.Threaded());
    // A worker that holds rows waits long for a core once.
    payoff.Add(true, 50.0, 1.0);
    EXPECT_GE(Draw(payoff, 100, 1.0, 2.0).m_Threaded, 100 - kTry);
}

TEST(ThreadPayoffTest, ThreadsThatGaveWayAfterStallsDrawAgainSoon)
{
    glide::ThreadPayoff payoff;
    Draw(payoff, 2000, 1.0, 1.5);
    ASSERT_TRUE(payoff.Threaded());
    for (int stall = 0; stall < 2; ++stall)
    {
        payoff.Add(true, 50.0, 1.0);
    }
    EXPECT_FALSE(payoff.Threaded());
    EXPECT_GE(Draw(payoff, 100, 1.0, 1.5).m_Threaded, 100 - 4 * kTry);
}

TEST(ThreadPayoffTest, StretchesWithoutWorkOrTimeAreLeftOut)
{
    glide::ThreadPayoff payoff;
    Draw(payoff, 2000, 1.0, 2.0);
    for (int stretch = 0; stretch < 100; ++stretch)
    {
        payoff.Add(true, 1e9, 0.0);
        payoff.Add(true, -1.0, 1.0);
    }
    EXPECT_GE(Draw(payoff, 100, 1.0, 2.0).m_Threaded, 100 - kTry);
}

} // namespace
} // namespace glide_testing
