// Heading angles in the X-Z plane and clock directions.
#include "WexUtils.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr float MODULE_PI = std::numbers::pi_v<float>;
constexpr float MODULE_TWO_PI = 2.0f * MODULE_PI;
constexpr float MODULE_HOURS = 12.0f;
constexpr float MODULE_HALF_CLOCK = 6.0f; // hours per pi radians
constexpr float MODULE_THREE_O_CLOCK = 3.0f;
// Angles this large are reduced with a remainder first, so that the stepping below ends
// after a few steps (and at once for values that are not finite).
constexpr float MODULE_LARGE_ANGLE = 12.0f;
constexpr float MODULE_LARGE_HOURS = 4.0f * MODULE_HOURS;

float MODULE_Reduce(float a_Value, float a_Large, float a_Period)
{
    return std::fabs(a_Value) > a_Large ? std::fmod(a_Value, a_Period) : a_Value;
}
} // namespace

float WexGetAngleXZ(const kyVec3d& a_V)
{
    return std::atan2(-a_V.Z, a_V.X);
}

float WexGetAngleXZBetween(const kyVec3d& a_From, const kyVec3d& a_To)
{
    kyVec3d offset;
    kyVec3d_Subtract(&a_To, &a_From, &offset);
    return WexGetAngleXZ(offset);
}

float WexNormalizeAngle(float a_Angle)
{
    float angle = MODULE_Reduce(a_Angle, MODULE_LARGE_ANGLE, MODULE_TWO_PI);
    while (angle <= -MODULE_PI)
        angle += MODULE_TWO_PI;
    while (angle > MODULE_PI)
        angle -= MODULE_TWO_PI;
    return angle;
}

void WexVectorFromAngleXZ(kyVec3d& a_Out, float a_Angle)
{
    a_Out = {std::cos(a_Angle), 0.0f, -std::sin(a_Angle)};
}

void WexRotateY(kyVec3d& a_Out, const kyVec3d& a_V, float a_Angle)
{
    const float c = std::cos(a_Angle);
    const float s = std::sin(a_Angle);
    a_Out = {a_V.X * c + a_V.Z * s, a_V.Y, a_V.Z * c - a_V.X * s};
}

float WexClockToAngle(float a_Hours)
{
    const float hours = MODULE_Reduce(a_Hours, MODULE_LARGE_HOURS, MODULE_HOURS);
    float angle = (MODULE_THREE_O_CLOCK - hours) * MODULE_PI / MODULE_HALF_CLOCK;
    while (angle < -MODULE_PI)
        angle += MODULE_TWO_PI;
    while (angle > MODULE_PI)
        angle -= MODULE_TWO_PI;
    return angle;
}

float WexAngleToClock(float a_Angle)
{
    const float angle = MODULE_Reduce(a_Angle, MODULE_LARGE_ANGLE, MODULE_TWO_PI);
    float hours = MODULE_THREE_O_CLOCK - angle * MODULE_HALF_CLOCK / MODULE_PI;
    while (hours < 0.0f)
        hours += MODULE_HOURS;
    while (hours >= MODULE_HOURS)
        hours -= MODULE_HOURS;
    return hours;
}
