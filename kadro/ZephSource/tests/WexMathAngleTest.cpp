// Heading angles in the X-Z plane and clock directions.
#include "WexUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace
{
constexpr float PI = std::numbers::pi_v<float>;
}

// Headings are 0 along +X and grow towards -Z, so {0, 0, -1} is PI / 2. Height plays no part: {1,
// 7, -1} gives PI / 4.
TEST(WexAngles, HeadingsOfVectorsAndBackToVectors)
{
    struct Case
    {
        kyVec3d V;
        float Angle;
    } cases[] = {
        {{1, 0, 0}, 0}, {{0, 0, -1}, PI / 2}, {{-1, 0, 0}, -PI}, {{0, 0, 1}, -PI / 2}, {{1, 7, -1}, PI / 4},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(WexGetAngleXZ(c.V), c.Angle);
        kyVec3d unit;
        WexVectorFromAngleXZ(unit, c.Angle);
        EXPECT_FLOAT_EQ(unit.Y, 0);
        // The difference is normalized because -PI and PI are the same heading, and the way back
        // may yield either.
        EXPECT_NEAR(WexNormalizeAngle(WexGetAngleXZ(unit) - c.Angle), 0, 1e-6f);
        // Turning the +X heading by the angle gives the same vector.
        kyVec3d turned;
        WexRotateY(turned, {1, 0, 0}, c.Angle);
        EXPECT_NEAR(turned.X, unit.X, 1e-6f);
        EXPECT_NEAR(turned.Z, unit.Z, 1e-6f);
    }
    // The direction runs from the first point to the second: {0, 5, -1}, a heading of PI / 2.
    EXPECT_FLOAT_EQ(WexGetAngleXZBetween({1, 0, 1}, {1, 5, 0}), PI / 2);

    kyVec3d turned;
    WexRotateY(turned, {2, 5, 1}, PI / 2); // Y is kept, the heading grows
    EXPECT_NEAR(turned.X, 1, 1e-6f);
    EXPECT_FLOAT_EQ(turned.Y, 5);
    EXPECT_NEAR(turned.Z, -2, 1e-6f);
}

// The range excludes -PI and includes PI. For 100, taking off 15 whole turns leaves about 5.75,
// still above PI, so one more turn gives about -0.53.
TEST(WexNormalizeAngle, BringsAnglesIntoTheHalfOpenRange)
{
    struct Case
    {
        float Angle, Expected;
    } cases[] = {
        {0, 0},
        {PI, PI},
        {-PI, PI},
        {1.5f * PI, -0.5f * PI},
        {-1.5f * PI, 0.5f * PI},
        {100, 100 - 32 * PI},   // remainder first, then one step
        {-100, -100 + 32 * PI}, // likewise
    };
    for (const Case& c : cases)
        EXPECT_NEAR(WexNormalizeAngle(c.Angle), c.Expected, 1e-4f) << c.Angle;
    EXPECT_TRUE(std::isnan(WexNormalizeAngle(std::numeric_limits<float>::infinity())));
}

// Three o'clock is heading 0 and each hour later turns by -PI / 6. For 10.5 that is -1.25 PI,
// brought back into range as 0.75 PI.
TEST(WexClock, ClockDirectionsAndHeadingsConvertBothWays)
{
    struct Case
    {
        float Hours, Angle;
    } cases[] = {
        {3, 0}, {12, PI / 2}, {6, -PI / 2}, {9, -PI}, {0, PI / 2}, {1.5f, PI / 4}, {10.5f, 3 * PI / 4},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(WexClockToAngle(c.Hours), c.Angle, 1e-6f) << c.Hours;
    // Unlike WexNormalizeAngle, this conversion leaves -PI as it is.
    EXPECT_FLOAT_EQ(WexClockToAngle(9), -PI); // the lower end is kept

    // Hours lie from 0 up to but not including 12, so PI / 2 comes back as 0.
    struct Back
    {
        float Angle, Hours;
    } backs[] = {
        {0, 3}, {-PI / 2, 6}, {PI / 2, 0}, {PI, 9}, {-PI, 9}, {3 * PI / 4, 10.5f}, {2 * PI, 3},
    };
    for (const Back& b : backs)
    {
        const float hours = WexAngleToClock(b.Angle);
        EXPECT_NEAR(hours, b.Hours, 1e-5f) << b.Angle;
        EXPECT_GE(hours, 0);
        EXPECT_LT(hours, 12);
    }
}

TEST(WexClock, HugeAndEndlessValuesEnd)
{
    const float inf = std::numeric_limits<float>::infinity();
    // At 1e30 a float is too coarse for a step of 12 to change it, so stepping into range would
    // never finish; the result has to match that of the remainder.
    EXPECT_NEAR(WexClockToAngle(1e30f), WexClockToAngle(std::fmod(1e30f, 12.0f)), 1e-5f);
    EXPECT_TRUE(std::isnan(WexClockToAngle(inf)));
    EXPECT_TRUE(std::isnan(WexAngleToClock(-inf)));
    const float hours = WexAngleToClock(-1e30f);
    EXPECT_GE(hours, 0);
    EXPECT_LT(hours, 12);
}
