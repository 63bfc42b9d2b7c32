// Velocity clipping at collision planes.
#include "WexUtils.h"

#include "World/kyCollision.h"

#include <gtest/gtest.h>

namespace
{
// EXPECT_FLOAT_EQ allows only a few units in the last place, so where 0 is expected even a rest of
// 1e-6 fails.
void ExpectVec(const kyVec3d& a_Actual, const kyVec3d& a_Expected)
{
    EXPECT_FLOAT_EQ(a_Actual.X, a_Expected.X);
    EXPECT_FLOAT_EQ(a_Actual.Y, a_Expected.Y);
    EXPECT_FLOAT_EQ(a_Actual.Z, a_Expected.Z);
}

// A floor at height 2 hit at (1, 2, 3).
kyCollision Floor()
{
    kyCollision collision{};
    collision.Impact = {1, 2, 3};
    collision.PlaneNormal = {0, 1, 0};
    // Must equal the dot product of normal and impact point, here 0*1 + 1*2 + 0*3 = 2, or the
    // plane would not pass through the impact.
    collision.PlaneDist = 2;
    return collision;
}
} // namespace

// The size is compared without its sign, and a component equal to the limit survives: 0.01 and
// -0.01 stay, 0.009 and -0.009 become 0.
TEST(WexZeroSmallComponents, OnlyComponentsStrictlyInsideTheLimitBecomeZero)
{
    kyVec3d v = {0.01f, 0.009f, -0.01f};
    WexZeroSmallComponents(v, 0.01f);
    ExpectVec(v, {0.01f, 0, -0.01f});
    v = {-0.009f, 5, -5};
    WexZeroSmallComponents(v, 0.01f);
    ExpectVec(v, {0, 5, -5});
}

// The result is V minus the normal times Along times Factor, where Along is the dot product of V
// and the normal. For (1, -1, 0) on a floor Along is -1: factor 1 leaves (1, 0, 0), a slide, and
// factor 2 gives (1, 1, 0), a bounce. A velocity leaving the plane is clipped as well, as the
// third case shows.
TEST(WexClipVelocity, RemovesOrMirrorsThePartAlongTheNormal)
{
    struct Case
    {
        kyVec3d V, Normal;
        float Factor;
        kyVec3d Out;
        float Along;
    } cases[] = {
        {{1, -1, 0}, {0, 1, 0}, 1, {1, 0, 0}, -1},
        {{1, -1, 0}, {0, 1, 0}, 2, {1, 1, 0}, -1},
        {{2, 3, 4}, {1, 0, 0}, 1, {0, 3, 4}, 2},
        {{0.005f, -1, 0}, {0, 1, 0}, 1, {0, 0, 0}, -1}, // the tiny rest is dropped
    };
    for (const Case& c : cases)
    {
        kyVec3d out;
        EXPECT_FLOAT_EQ(WexClipVelocity(c.V, c.Normal, out, c.Factor), c.Along);
        ExpectVec(out, c.Out);
    }
}

// The fraction is the start's distance to the plane divided by the start's distance minus the
// end's. From height 6 to 0 over the floor at 2 that is 4 / (4 + 2). It is not clamped, so it can
// be negative, and a parallel move, where the divisor would be 0, gives 0.
TEST(WexPlaneHelpers, CrossFractionAndPlanePoint)
{
    const kyCollision floor = Floor();
    struct Case
    {
        kyVec3d Start, End;
        float Fraction;
    } cases[] = {
        {{0, 6, 0}, {0, 0, 0}, 4.0f / 6.0f},
        {{0, 2, 0}, {0, -5, 0}, 0}, // starts on the plane
        {{0, 6, 0}, {5, 6, 9}, 0},  // parallel
        {{0, 3, 0}, {0, 4, 0}, -1}, // moving away: behind the start
    };
    for (const Case& c : cases)
    {
        float fraction = 99;
        WexPlaneCrossFraction(floor, c.Start, c.End, fraction);
        EXPECT_FLOAT_EQ(fraction, c.Fraction);
    }

    kyVec3d point;
    WexGetPlanePoint(floor, 0, point);
    ExpectVec(point, {1, 2, 3});
    // The offset moves the impact point along the normal: 2 - 0.5 = 1.5.
    WexGetPlanePoint(floor, -0.5f, point);
    ExpectVec(point, {1, 1.5f, 3});
}

// Clipping comes first, then the scale: (3, -4, 0) with factor 1 becomes (3, 0, 0), and scale 2
// makes it (6, 0, 0). The speed lost is the speed into the plane, 4, whatever the factor and
// scale.
TEST(WexClipVelocityToPlane, KeepsTheSpeedAlongThePlaneAndReportsTheSpeedLost)
{
    const kyCollision floor = Floor();
    struct Case
    {
        kyVec3d Velocity;
        float Factor, Scale;
        kyVec3d Out;
        float Lost;
    } cases[] = {
        {{3, -4, 0}, 1, 2, {6, 0, 0}, 4},
        {{3, -4, 0}, 2, 1, {3, 4, 0}, 4},
        {{0, 0, 0}, 1, 1, {0, 0, 0}, 0}, // at rest
    };
    for (const Case& c : cases)
    {
        kyVec3d out;
        float lost = -1;
        WexClipVelocityToPlane(floor, c.Velocity, c.Factor, c.Scale, out, lost);
        EXPECT_NEAR(out.X, c.Out.X, 1e-5f);
        EXPECT_NEAR(out.Y, c.Out.Y, 1e-5f);
        EXPECT_NEAR(out.Z, c.Out.Z, 1e-5f);
        EXPECT_NEAR(lost, c.Lost, 1e-5f);
    }
}
