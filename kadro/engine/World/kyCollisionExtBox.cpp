// A moving box against an axis-aligned box: the point against the box grown by the
// moving one.
#include "World/kyTrace.h"

#include <algorithm>

// Turns a moving box against a still one into a ray against a grown box. The outputs are written
// only for a hit nearer than *a_BestDistance, so a caller can pass the same ones through a run of
// calls and end with the nearest hit.
bool kyTrace_SweepBoxAgainstExtBox(const kyVec3d* a_Mins, const kyVec3d* a_Maxs, const kyVec3d* a_Front,
                                   const kyVec3d* a_Back, const kyExtBox* a_Box, float* a_BestDistance,
                                   kyVec3d* a_Normal, kyVec3d* a_Impact, float* a_PlaneDist)
{
    const bool box = a_Mins && a_Maxs;
    const kyVec3d mins = box ? *a_Mins : kyVec3d{-1.0f, -1.0f, -1.0f};
    const kyVec3d maxs = box ? *a_Maxs : kyVec3d{1.0f, 1.0f, 1.0f};
    kyExtBox grown;
    // Each side grows by the mover's opposite extent: a box from 10 to 20 and a mover of -2 to 3
    // give 10 - 3 = 7 and 20 + 2 = 22.
    kyVec3d_Subtract(&a_Box->Min, &maxs, &grown.Min);
    kyVec3d_Subtract(&a_Box->Max, &mins, &grown.Max);

    float t = 0.0f;
    kyVec3d normal;
    if (!kyExtBox_RayCollision(&grown, a_Front, a_Back, &t, &normal))
        return false;
    kyVec3d direction;
    kyVec3d_Subtract(a_Back, a_Front, &direction);
    const float length = kyVec3d_Normalize(&direction);
    const float distance = std::clamp(t, 0.0f, 1.0f) * length;
    if (distance >= *a_BestDistance)
        return false;
    *a_BestDistance = distance;
    *a_Normal = normal;
    kyVec3d_AddScaled(a_Front, distance, &direction, a_Impact);
    *a_PlaneDist = kyVec3d_DotProduct(&normal, a_Impact);
    return true;
}
