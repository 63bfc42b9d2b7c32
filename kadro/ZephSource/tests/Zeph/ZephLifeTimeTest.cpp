/*
 * Checks the life time span, whose clock starts at the first IsAlive call and not at construction,
 * so the order of the checks matters.
 */
#include "ZephLifeTime.h"
#include "ZephTest.h"

#include <climits>
#include <vector>

using ZephLifeTimeTest = CZephTest;

TEST_F(ZephLifeTimeTest, TheSpanStartsAtItsFirstCheck)
{
    struct Check
    {
        int now;
        bool alive;
        float fraction;
    };
    struct Case
    {
        int lifeTime;
        std::vector<Check> checks;
    };
    // A life time of 1000 first checked at 5000 ends at 6000. At 5500 the fraction is (6000 -
    // 5500) / 1000 = 0.5, and the end itself still counts as alive. With life time 0, the first
    // check gives 1 and a second at the same time gives 0.
    const Case cases[] = {
        {1000,
         {{5000, true, 1.0f},
          {5500, true, 0.5f},
          {6000, true, 0.0f},
          {6001, false, 0.0f},
          {6002, false, 0.0f}}},
        {0, {{700, true, 1.0f}, {700, true, 0.0f}, {701, false, 0.0f}}},
        {ZEPHTIME_NONE, {{0, true, 1.0f}, {INT_MAX, true, 1.0f}}},
        // A span reaching past the last game time ends there.
        {INT_MAX, {{1000, true, 1.0f}, {INT_MAX, true, 0.0f}}},
    };
    for (const Case& test : cases)
    {
        CZephLifeTime life(test.lifeTime);
        EXPECT_TRUE(life.GetAlive());
        // -1 stands until the first check sets the end.
        EXPECT_EQ(life.GetEndTime(), -1);
        for (const Check& check : test.checks)
        {
            SCOPED_TRACE(testing::Message() << "life time " << test.lifeTime << ", now " << check.now);
            EXPECT_EQ(life.IsAlive(check.now), check.alive);
            EXPECT_EQ(life.GetAlive(), check.alive);
            EXPECT_FLOAT_EQ(life.GetFraction(), check.fraction);
        }
    }
}

TEST_F(ZephLifeTimeTest, ConstructingAnewRestartsTheSpan)
{
    CZephLifeTime life(100);
    life.IsAlive(0);
    EXPECT_FALSE(life.IsAlive(101));
    life = CZephLifeTime(100);
    EXPECT_TRUE(life.IsAlive(500));
    // Counted from the new first check: 500 + 100.
    EXPECT_EQ(life.GetEndTime(), 600);
}

TEST_F(ZephLifeTimeTest, NegativeLifeTimesOtherThanNoneAreRefused)
{
    EXPECT_WEXASSERT(CZephLifeTime(-2), "(a_LifeTime == ZEPHTIME_NONE ) || ( a_LifeTime >= 0 )");
}
