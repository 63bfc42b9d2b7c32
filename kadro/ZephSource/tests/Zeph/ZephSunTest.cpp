/*
 * Tests CFindSunResult, which picks the sun that lights a position. A sun's intensity is the sum
 * of its three colour values times its light, scaled by a factor for the distance, and suns that
 * are out of reach or hidden by the world don't count. SetSuns writes the suns as text entities
 * into a box room and hands that world to m_Lists, where FindSun reads them, so an index in a
 * result is the position in the test's own list. DistanceFactor is also tested by itself, without
 * a world.
 */
#include "ZephEntityListTest.h"

#include "WexLog.h"
#include "ZephEntityList.h"
#include "ZephSun.h"

#include <optional>

namespace
{
constexpr float TOLERANCE = 1e-5f;

// The defaults describe a sun of light 1 without fall-off, which reaches any distance, so a row
// can stop after the colours.
struct SSun
{
    kyVec3d origin;
    float red, green, blue;
    int light = 1;
    int fallOff = 0;
    float radius = 0.0f;
    float innerRadius = 0.0f;
};

// Gives six decimals, which is fine enough for the rows close to a limit: 39.99 still arrives
// below 40.
std::string Text(float a_Value)
{
    return std::to_string(a_Value);
}

class ZephSunTest : public CZephEntityWorldTest
{
protected:
    // The box room with these suns, in this order, set as the lists' world.
    void SetSuns(const std::vector<SSun>& a_Suns)
    {
        // The declaration comes before the entities that use it and lists all the fields a sun is
        // read with; a shorter one is refused, as the last test shows.
        std::vector<worldfiles::Entity> entities = {Typedef("Sun", {{"origin", "point"},
                                                                    {"style", "int"},
                                                                    {"color", "color"},
                                                                    {"light", "int"},
                                                                    {"falloff", "int"},
                                                                    {"radius", "float"},
                                                                    {"innerradius", "float"}})};
        for (const SSun& sun : a_Suns)
        {
            entities.push_back(
                {{"classname", "Sun"},
                 {"origin", Text(sun.origin.X) + " " + Text(sun.origin.Y) + " " + Text(sun.origin.Z)},
                 {"style", "5"},
                 {"color", Text(sun.red) + " " + Text(sun.green) + " " + Text(sun.blue)},
                 {"light", std::to_string(sun.light)},
                 {"falloff", std::to_string(sun.fallOff)},
                 {"radius", Text(sun.radius)},
                 {"innerradius", Text(sun.innerRadius)}});
        }
        // Replaces the world set before, so a test can call SetSuns again for each of its cases.
        m_Lists.SetWorld(CreateWorld(entities));
    }

    CZephEntityListMgr m_Lists;
};

// The braces zero the remaining fields; the distance factor is tested with nothing but the
// fall-off kind and the radii filled in.
SZephSunEntity Sun(int a_FallOff, float a_Radius, float a_InnerRadius)
{
    SZephSunEntity sun{};
    sun.m_FallOff = a_FallOff;
    sun.m_Radius = a_Radius;
    sun.m_InnerRadius = a_InnerRadius;
    return sun;
}
} // namespace

// Between the radii the factor falls linearly: with 100 and 50, a distance of 75 gives (100 - 75)
// / (100 - 50) = 0.5. A negative inner radius counts as 0, so 25 of 100 gives 0.75 and not 75 /
// 110. With both radii at 100 the answer is 1, where the formula would divide by zero.
TEST_F(ZephSunTest, TheFallOffKindDecidesHowFarASunReachesAndHowItFades)
{
    struct Case
    {
        const char* name;
        SZephSunEntity sun;
        float distance;
        // Empty means out of reach, which is not the same as 0: a linear sun exactly at its radius
        // is in reach with no strength left.
        std::optional<float> factor;
    };
    const Case cases[] = {
        {"none reaches everywhere", Sun(0, 10.0f, 0.0f), 1000.0f, 1.0f},
        {"cut-off at the radius", Sun(1, 100.0f, 0.0f), 100.0f, 1.0f},
        {"cut-off beyond the radius", Sun(1, 100.0f, 0.0f), 100.01f, std::nullopt},
        {"linear beyond the radius", Sun(2, 100.0f, 0.0f), 100.01f, std::nullopt},
        {"linear without inner radius", Sun(2, 100.0f, 0.0f), 25.0f, 0.75f},
        {"linear at the radius", Sun(2, 100.0f, 0.0f), 100.0f, 0.0f},
        {"linear inside the inner radius", Sun(2, 100.0f, 50.0f), 50.0f, 1.0f},
        {"linear between the radii", Sun(2, 100.0f, 50.0f), 75.0f, 0.5f},
        {"any kind above 2 is linear", Sun(9, 100.0f, 50.0f), 75.0f, 0.5f},
        {"inner radius at the radius", Sun(2, 100.0f, 100.0f), 100.0f, 1.0f},
        {"negative inner radius", Sun(2, 100.0f, -10.0f), 25.0f, 0.75f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::optional<float> factor = CFindSunResult::DistanceFactor(test.sun, test.distance);
        // Both must agree before either is dereferenced.
        ASSERT_EQ(factor.has_value(), test.factor.has_value());
        if (factor)
        {
            EXPECT_NEAR(*factor, *test.factor, TOLERANCE);
        }
    }
}

// The three suns in the running at the end tie at 300: 100 + 100 + 100, then 50 + 50 + 200, then
// 60 by 10 halved because the position is 80 away with a radius of 160. A later sun has to be
// stronger, not equal, to take over, so index 2 stays. The sun behind the wall would have 76500.
TEST_F(ZephSunTest, TheStrongestVisibleSunWinsAndEqualOnesKeepTheFirst)
{
    const kyVec3d position = {60.0f, 60.0f, 40.0f};
    SetSuns({
        // Outside the room, behind the wall: never chosen, however bright.
        {{200.0f, 60.0f, 40.0f}, 255, 255, 255, 100},
        {{-60.0f, 60.0f, 40.0f}, 60, 70, 70, 1},
        // The strongest, 300 by 1, and the first of three as strong.
        {{60.0f, -60.0f, 40.0f}, 100, 100, 100, 1},
        {{60.0f, 60.0f, 100.0f}, 50, 50, 200, 1},
        // Reaches only half way to the position: (20 + 20 + 20) by 10 by 0.5.
        {{60.0f, 60.0f, 120.0f}, 20, 20, 20, 10, 2, 160.0f},
    });
    CFindSunResult result;
    // GetSun is dereferenced below, so the test can't go on without a sun.
    ASSERT_TRUE(result.FindSun(position, m_Lists));
    EXPECT_EQ(result.GetIndex(), 2);
    EXPECT_EQ(result.GetSun(), m_Lists.GetEntityList(CEntityName("Sun"))->GetEntity(2));
    EXPECT_FLOAT_EQ(result.GetIntensity(), 300.0f);
    EXPECT_FLOAT_EQ(result.GetFactor(), 1.0f);
    EXPECT_FLOAT_EQ(result.GetSun()->m_Origin.Y, -60.0f);
}

TEST_F(ZephSunTest, DistanceAndSightBothDecideAndTheFactorScalesTheIntensity)
{
    struct Case
    {
        const char* name;
        SSun sun;
        kyVec3d position;
        int index;
        float factor;
    };
    // The colours add up to 60 and the light is 2, so a visible sun has 120 before the factor. In
    // the first row the sun is 40 away with a radius of 80, which gives factor 0.5 and intensity
    // 60.
    const Case cases[] = {
        {"linear fall-off", {{0, 0, 100}, 10, 20, 30, 2, 2, 80.0f}, {0, 0, 60}, 0, 0.5f},
        {"exactly at the radius", {{0, 0, 100}, 10, 20, 30, 2, 1, 40.0f}, {0, 0, 60}, 0, 1.0f},
        {"a hair beyond the radius", {{0, 0, 100}, 10, 20, 30, 2, 1, 39.99f}, {0, 0, 60}, -1, 0.0f},
        // The lift block stands between the two points.
        {"behind the lift", {{-60, 0, 8}, 10, 20, 30, 2}, {60, 0, 8}, -1, 0.0f},
        {"over the lift", {{-60, 0, 60}, 10, 20, 30, 2}, {60, 0, 8}, 0, 1.0f},
        {"inside the lift", {{0, 0, 8}, 10, 20, 30, 2}, {60, 0, 8}, -1, 0.0f},
        {"position outside the room", {{0, 0, 100}, 10, 20, 30, 2}, {0, 0, 300}, -1, 0.0f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        SetSuns({test.sun});
        CFindSunResult result;
        EXPECT_EQ(result.FindSun(test.position, m_Lists), test.index == 0);
        EXPECT_EQ(result.GetIndex(), test.index);
        EXPECT_FLOAT_EQ(result.GetFactor(), test.factor);
        EXPECT_FLOAT_EQ(result.GetIntensity(), test.index == 0 ? 60.0f * 2.0f * test.factor : 0.0f);
    }
}

// The same result object is used again after a success. The second position is about 168 from the
// sun with a radius of 50, so the search fails, and it must not leave the earlier sun behind.
TEST_F(ZephSunTest, ASearchWithoutAnswerLeavesTheResultReset)
{
    SetSuns({{{0, 0, 100}, 10, 20, 30, 1, 1, 50.0f}});
    CFindSunResult result;
    ASSERT_TRUE(result.FindSun({0, 0, 60}, m_Lists));
    EXPECT_FALSE(result.FindSun({100, 100, 10}, m_Lists));
    EXPECT_EQ(result.GetSun(), nullptr);
    EXPECT_EQ(result.GetIndex(), -1);
    EXPECT_EQ(result.GetFactor(), 0.0f);
    EXPECT_EQ(result.GetIntensity(), 0.0f);

    // A world without suns.
    SetSuns({});
    EXPECT_FALSE(result.FindSun({0, 0, 60}, m_Lists));
    EXPECT_EQ(result.GetIndex(), -1);
}

// The declaration has nothing but the origin, whose three floats are the 12 bytes in the message.
// Reading such an entity as a whole sun would run past its data, so the search reports it and
// finds nothing.
TEST_F(ZephSunTest, ALevelDeclaringTheSunWithTooFewFieldsIsReportedNotRead)
{
    m_Lists.SetWorld(
        CreateWorld({Typedef("Sun", {{"origin", "point"}}), {{"classname", "Sun"}, {"origin", "0 0 100"}}}));
    CFindSunResult result;
    EXPECT_FALSE(result.FindSun({0, 0, 60}, m_Lists));
    const std::string log = m_Game.ReadFile(WexGetErrorLogName()).value_or("");
    EXPECT_NE(log.find("Entity 0 of class Sun has 12 bytes of data"), std::string::npos) << log;
}
