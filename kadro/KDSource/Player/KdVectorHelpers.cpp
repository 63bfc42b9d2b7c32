/*
 * Moves a point by a limited step and measures a vector's pitch, both without dividing by a zero
 * length.
 */
#include "KdVectorHelpers.h"

#include <algorithm>
#include <cmath>

kyVec3d KdMoveTowards(const kyVec3d& a_Point, const kyVec3d& a_Goal, float a_Step)
{
    kyVec3d offset;
    kyVec3d_Subtract(&a_Goal, &a_Point, &offset);
    const float distance = kyVec3d_Length(&offset);
    if (distance <= a_Step)
        return a_Goal;
    kyVec3d result;
    kyVec3d_AddScaled(&a_Point, a_Step / distance, &offset, &result);
    return result;
}

float KdGetPitch(const kyVec3d& a_V)
{
    const float length = kyVec3d_Length(&a_V);
    // Rounding can push the quotient just past 1, where asin gives NaN.
    return length > 0.0f ? std::asin(std::clamp(a_V.Y / length, -1.0f, 1.0f)) : 0.0f;
}
