/*
 * Small vector helpers without state: a side test seen from above, a distance to a segment, and
 * the division of a stretch into steps and points.
 */
#include "ZephWayPointGeometry.h"

#include <cmath>

namespace
{
kyVec3d Difference(const kyVec3d& a_To, const kyVec3d& a_From)
{
    kyVec3d difference;
    kyVec3d_Subtract(&a_To, &a_From, &difference);
    return difference;
}
} // namespace

bool ZephOnSameSide(const kyVec3d& a_P1, const kyVec3d& a_P2, const kyVec3d& a_P3, const kyVec3d& a_P4)
{
    const kyVec3d line = Difference(a_P2, a_P1);
    kyVec3d normal;
    // This normal lies flat, so heights drop out of both products. For a line along +X it is (0,
    // 0, -1): points at Z 2 and -3 give -2 and 3, and the negative product means opposite sides.
    kyVec3d_Set(&normal, line.Z, 0.0f, -line.X);
    const kyVec3d to3 = Difference(a_P3, a_P1);
    const kyVec3d to4 = Difference(a_P4, a_P1);
    return kyVec3d_DotProduct(&to3, &normal) * kyVec3d_DotProduct(&to4, &normal) >= 0.0f;
}

float ZephPointToSegmentDistance(const kyVec3d& a_P, const kyVec3d& a_A, const kyVec3d& a_B)
{
    const kyVec3d fromA = Difference(a_P, a_A);
    const kyVec3d fromB = Difference(a_P, a_B);
    const float distanceA = kyVec3d_Length(&fromA);
    const float distanceB = kyVec3d_Length(&fromB);
    // Returning early here and for a zero length keeps the cosines below from dividing by zero.
    if (distanceA == 0.0f || distanceB == 0.0f)
        return 0.0f;
    const kyVec3d alongAB = Difference(a_B, a_A);
    const kyVec3d alongBA = Difference(a_A, a_B);
    const float length = kyVec3d_Length(&alongAB);
    if (length == 0.0f)
        return distanceA;
    const float cosA = kyVec3d_DotProduct(&alongAB, &fromA) / (distanceA * length);
    // A negative cosine means P lies beyond that end, so the end itself is nearest.
    if (cosA < 0.0f)
        return distanceA;
    const float cosB = kyVec3d_DotProduct(&alongBA, &fromB) / (distanceB * length);
    if (cosB < 0.0f)
        return distanceB;
    // For A (0,0,0), B (10,0,0) and P (3,4,0), distanceA is 5 and cosA 0.6, giving 5 * 0.8 = 4.
    // The fmax catches a cosine rounded slightly above 1.
    return distanceA * std::sqrt(std::fmax(0.0f, 1.0f - cosA * cosA));
}

// a_Step must be above zero. A length of 10 with step 4 truncates to 2, and as 8 < 10 it becomes
// 3; equal points give 0.
int ZephCountSteps(const kyVec3d& a_A, const kyVec3d& a_B, float a_Step)
{
    const float length = kyVec3d_Distance(&a_A, &a_B);
    int steps = static_cast<int>(length / a_Step);
    if (static_cast<float>(steps) * a_Step < length)
        ++steps;
    return steps;
}

kyVec3d ZephPointBetween(const kyVec3d& a_A, const kyVec3d& a_B, float a_Fraction)
{
    const kyVec3d along = Difference(a_B, a_A);
    kyVec3d point;
    kyVec3d_AddScaled(&a_A, a_Fraction, &along, &point);
    return point;
}
