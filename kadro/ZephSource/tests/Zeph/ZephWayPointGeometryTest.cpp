/*
 * Checks the plane and segment geometry used for way points with small figures that can be worked
 * out by hand.
 */
#include "ZephWayPointGeometry.h"

#include <gtest/gtest.h>

namespace
{
kyVec3d V(float a_X, float a_Y, float a_Z)
{
    return {a_X, a_Y, a_Z};
}
} // namespace

TEST(ZephWayPointGeometryTest, SidesOfALineAreJudgedFromAbove)
{
    // The line runs along X, so the sign of Z gives the side and Y is ignored. A point on the line
    // has no side and counts as being on the same side as the other.
    const struct
    {
        const char* what;
        kyVec3d p3, p4;
        bool sameSide;
    } cases[] = {{"both left", V(1, 0, 5), V(9, 0, 1), true},
                 {"left and right", V(5, 0, 5), V(5, 0, -5), false},
                 {"heights play no part", V(5, 500, 5), V(5, -500, -5), false},
                 {"one on the line", V(5, 0, 0), V(5, 0, -5), true}};
    for (const auto& entry : cases)
        EXPECT_EQ(ZephOnSameSide(V(0, 0, 0), V(10, 0, 0), entry.p3, entry.p4), entry.sameSide) << entry.what;
}

TEST(ZephWayPointGeometryTest, DistanceToASegmentIsToItsNearestPoint)
{
    // Height counts here, unlike in the side test. Each 5 comes from a 3-4-5 triangle: beside the
    // segment from 3 up and 4 across, past an end from 3 along and 4 off.
    const struct
    {
        const char* what;
        kyVec3d p;
        float distance;
    } cases[] = {{"beside", V(5, 3, 4), 5.0f},    {"before A", V(-3, 0, 4), 5.0f},
                 {"beyond B", V(13, 4, 0), 5.0f}, {"on A", V(0, 0, 0), 0.0f},
                 {"on B", V(10, 0, 0), 0.0f},     {"on the segment", V(4, 0, 0), 0.0f}};
    for (const auto& entry : cases)
        EXPECT_NEAR(ZephPointToSegmentDistance(entry.p, V(0, 0, 0), V(10, 0, 0)), entry.distance, 1e-3f)
            << entry.what;
    // With both ends equal there is no direction to project on, so the distance to that one point
    // is expected.
    EXPECT_FLOAT_EQ(ZephPointToSegmentDistance(V(3, 4, 0), V(0, 0, 0), V(0, 0, 0)), 5.0f)
        << "a segment of no length";
}

TEST(ZephWayPointGeometryTest, StepsAreTheDistanceOverTheStepRoundedUp)
{
    // 2.5 steps become 3, while an exact 2 stays 2 and no distance needs no step.
    EXPECT_EQ(ZephCountSteps(V(0, 0, 0), V(250, 0, 0), 100.0f), 3);
    EXPECT_EQ(ZephCountSteps(V(0, 0, 0), V(200, 0, 0), 100.0f), 2);
    EXPECT_EQ(ZephCountSteps(V(0, 0, 0), V(0, 0, 0), 100.0f), 0);
    const kyVec3d third = ZephPointBetween(V(0, 0, 0), V(30, 60, -90), 1.0f / 3.0f);
    EXPECT_NEAR(third.X, 10.0f, 1e-4f);
    EXPECT_NEAR(third.Y, 20.0f, 1e-4f);
    EXPECT_NEAR(third.Z, -30.0f, 1e-4f);
}
