// The hero camera's numbers: presets, catch-up speeds, turning, elevation and the catch-up
// move of a frame.
#include "KdCameraMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Float precision is enough here, as the tolerances below are 1e-6 or wider.
constexpr float PI = 3.14159265f;
const kyVec3d Y_AXIS{0.0f, 1.0f, 0.0f};
const kyVec3d X_AXIS{1.0f, 0.0f, 0.0f};
} // namespace

TEST(KdCameraMathTest, PresetsHoldTheirRowsAndUnknownIndexesGivePresetZero)
{
    EXPECT_FLOAT_EQ(KdGetViewPreset(0).Standing.HeightFactor, 1.5f);
    EXPECT_FLOAT_EQ(KdGetViewPreset(0).Standing.DistanceFactor, 1.7f);
    EXPECT_FLOAT_EQ(KdGetViewPreset(0).Standing.PitchDegrees, -15.0f);
    EXPECT_FLOAT_EQ(KdGetViewPreset(0).Backwards.PitchDegrees, -27.0f);
    EXPECT_FLOAT_EQ(KdGetViewPreset(2).Moving.DistanceFactor, 3.25f);
    EXPECT_FLOAT_EQ(KdGetViewPreset(1).Standing.DistanceFactor, 2.7f);
    // The addresses are compared, not the values: indexes past either end must give the very row
    // of preset 0.
    EXPECT_EQ(&KdGetViewPreset(3), &KdGetViewPreset(0));
    EXPECT_EQ(&KdGetViewPreset(-1), &KdGetViewPreset(0));
}

TEST(KdCameraMathTest, TheCatchUpSpeedGrowsWithTheDistanceWithin150And470)
{
    // Raw table entries, without limits: entry 0 is below 150 and entry 28 is above 470, so both
    // limits have something to cut in the rows below.
    const struct
    {
        int Index;
        float Speed;
    } entries[] = {{0, 10.0f},     {1, 10.2f},     {9, 163.784f}, {10, 182.082f},
                   {27, 462.548f}, {28, 477.246f}, {99, 1009.9f}};
    for (const auto& entry : entries)
        EXPECT_NEAR(KdGetCatchUpTableSpeed(entry.Index), entry.Speed, 1e-3f) << entry.Index;

    // The index is the whole part of the distance less 50: 59.9 gives entry 9 and 60.0 entry 10.
    // At 78.0 entry 28 would be 477.246 and is held to 470, while 50.5 finds entry 0 with 10 and
    // is raised to 150. A distance that is not a number gives the lower limit.
    const struct
    {
        float Distance;
        float Speed;
    } rows[] = {{5.0f, 150.0f},    {50.0f, 150.0f}, {50.5f, 150.0f},   {59.9f, 163.784f}, {60.0f, 182.082f},
                {77.9f, 462.548f}, {78.0f, 470.0f}, {1000.0f, 470.0f}, {NAN, 150.0f}};
    for (const auto& row : rows)
        EXPECT_NEAR(KdGetCatchUpSpeed(row.Distance), row.Speed, 1e-3f) << row.Distance;
}

TEST(KdCameraMathTest, TurningGoesAShareOfTheShorterWay)
{
    // The share is speed times seconds, so 2.0 for 100 ms turns 0.2 of the way. From -2 to 2 the
    // direct way is 4 radians, but the way back across -PI is 2 PI - 4, about 2.283, so the angle
    // drops by 0.457 to -2.457. The result is not wrapped into -PI..PI.
    const struct
    {
        float From;
        float To;
        float Speed;
        int Elapsed;
        float Expected;
    } rows[] = {
        // TurnSpeed 2.0 and 100 ms: 20 per cent; with TurnRatio 0.75 while moving, 15.
        {0.0f, 1.0f, 2.0f, 100, 0.2f},
        {0.0f, 1.0f, 1.5f, 100, 0.15f},
        {0.5f, -0.5f, 2.0f, 100, 0.3f},
        {-2.0f, 2.0f, 2.0f, 100, -2.0f - 0.2f * (2.0f * PI - 4.0f)},
        {3.0f, -3.0f, 2.0f, 100, 3.0f + 0.2f * (2.0f * PI - 6.0f)},
        {-3.0f, 3.0f, 2.0f, 100, -3.0f - 0.2f * (2.0f * PI - 6.0f)},
        // A whole second at speed 2 goes all the way; under 0.001 radians too.
        {0.0f, 1.0f, 2.0f, 1000, 1.0f},
        {1.0f, 1.0005f, 0.1f, 10, 1.0005f},
        {0.2f, 0.2f, 2.0f, 100, 0.2f},
    };
    for (const auto& row : rows)
    {
        EXPECT_NEAR(KdTurnAngle(Y_AXIS, row.From, row.To, row.Speed, row.Elapsed), row.Expected, 1e-4f)
            << row.From << " -> " << row.To;
        // The same numbers must come out for another axis, so the axis changes neither the size
        // nor the sign of the turn.
        EXPECT_NEAR(KdTurnAngle(X_AXIS, row.From, row.To, row.Speed, row.Elapsed), row.Expected, 1e-4f)
            << row.From << " -> " << row.To;
    }
}

TEST(KdCameraMathTest, TheElevationOfALineIsZeroWhereThereIsNoLine)
{
    // A point away from zero, so that the angle has to come from the difference of the two points
    // and not from the second alone.
    const kyVec3d origin{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(KdGetElevationAngle(origin, origin), 0.0f);
    EXPECT_NEAR(KdGetElevationAngle(origin, {2.0f, 3.0f, 3.0f}), PI / 4.0f, 1e-6f);
    EXPECT_NEAR(KdGetElevationAngle(origin, {1.0f, -5.0f, 3.0f}), -PI / 2.0f, 1e-6f);
}

// A step is speed times time, cut to the distance left: 60 away for 100 ms at 182.082 moves
// 18.2082, and for 500 ms the 91 it could cover is cut to 60. Without the table the speed is 150.
// At 4.9 the rest is taken in one go, though 150 would cover only 1.5 in 10 ms.
TEST(KdCameraMathTest, TheCatchUpMoveNeverPassesTheWantedPosition)
{
    // The move starts here, at zero, so the length of the result is the distance moved.
    const kyVec3d expected{0.0f, 0.0f, 0.0f};
    const struct
    {
        float Distance;
        int Elapsed;
        bool TableSpeed;
        float Moved;
    } rows[] = {
        {4.9f, 10, true, 4.9f},
        {60.0f, 100, true, 18.2082f},
        {60.0f, 100, false, 15.0f},
        {100.0f, 100, true, 47.0f},
        // A long frame would overshoot: the wanted position is taken.
        {10.0f, 1000, false, 10.0f},
        {60.0f, 500, true, 60.0f},
    };
    for (const auto& row : rows)
    {
        // 0.6 and 0.8 are the sides of a right triangle with long side 1, so the wanted position
        // lies exactly Distance away.
        const kyVec3d wanted{0.0f, row.Distance * 0.6f, row.Distance * 0.8f};
        const kyVec3d result = KdMoveTowards(expected, wanted, row.Elapsed, row.TableSpeed);
        EXPECT_NEAR(kyVec3d_Length(&result), row.Moved, 1e-3f) << row.Distance << " " << row.Elapsed;
        // Y to Z must stay 0.6 to 0.8, which shows that the move keeps to the straight line.
        EXPECT_NEAR(result.Y * 0.8f, result.Z * 0.6f, 1e-4f);
    }
}
