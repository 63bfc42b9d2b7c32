// Velocities clipped at collision planes.
#include "WexUtils.h"

#include "World/kyCollision.h"

#include <cmath>

namespace
{
constexpr float MODULE_SMALL_COMPONENT = 0.01f;

float MODULE_PlaneSide(const kyCollision& a_Collision, const kyVec3d& a_Point)
{
    // Positive on the side the normal points to, zero on the plane; a true distance only if the
    // normal has unit length.
    return kyVec3d_DotProduct(&a_Point, &a_Collision.PlaneNormal) - a_Collision.PlaneDist;
}
} // namespace

void WexZeroSmallComponents(kyVec3d& a_V, float a_Limit)
{
    for (float* component : {&a_V.X, &a_V.Y, &a_V.Z})
        if (*component > -a_Limit && *component < a_Limit)
            *component = 0.0f;
}

float WexClipVelocity(const kyVec3d& a_V, const kyVec3d& a_Normal, kyVec3d& a_Out, float a_Factor)
{
    const float along = kyVec3d_DotProduct(&a_V, &a_Normal);
    // For (3, -4, 0) and normal (0, 1, 0), along is -4: factor 1 gives (3, 0, 0) and factor 2
    // gives (3, 4, 0).
    kyVec3d_AddScaled(&a_V, -along * a_Factor, &a_Normal, &a_Out);
    WexZeroSmallComponents(a_Out, MODULE_SMALL_COMPONENT);
    return along;
}

void WexPlaneCrossFraction(const kyCollision& a_Collision, const kyVec3d& a_Start, const kyVec3d& a_End,
                           float& a_Fraction)
{
    const float startSide = MODULE_PlaneSide(a_Collision, a_Start);
    const float endSide = MODULE_PlaneSide(a_Collision, a_End);
    // Sides 3 and -1 give 3 / 4 = 0.75. The result is not clamped: sides 3 and 1 give 1.5, a
    // crossing beyond a_End. Equal sides would divide by zero.
    a_Fraction = startSide == endSide ? 0.0f : startSide / (startSide - endSide);
}

void WexGetPlanePoint(const kyCollision& a_Collision, float a_Distance, kyVec3d& a_Out)
{
    a_Out = a_Collision.Impact;
    if (a_Distance != 0.0f)
        kyVec3d_AddScaled(&a_Out, a_Distance, &a_Collision.PlaneNormal, &a_Out);
}

void WexClipVelocityToPlane(const kyCollision& a_Collision, const kyVec3d& a_Velocity, float a_Factor,
                            float a_Scale, kyVec3d& a_Out, float& a_SpeedLost)
{
    kyVec3d dir = a_Velocity;
    const float speed = kyVec3d_Normalize(&dir);
    kyVec3d clipped;
    // Clipping the unit direction makes the small-component limit relative: at speed 300,
    // components below 3 vanish.
    const float along = WexClipVelocity(dir, a_Collision.PlaneNormal, clipped, a_Factor);
    kyVec3d_Scale(&clipped, speed * a_Scale, &a_Out);
    // Independent of a_Factor and a_Scale.
    a_SpeedLost = speed * std::fabs(along);
}
