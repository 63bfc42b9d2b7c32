/*
 * Works out camera placement and turning from plain numbers, with no camera object and no state
 * beyond two constant tables. One table holds the view presets; the other, filled once at
 * start-up, gives a speed for each unit of distance. KdMoveTowards picks its speed through
 * KdGetCatchUpSpeed, which in turn reads and clamps the table, while the two angle functions stand
 * alone.
 */
#include "KdCameraMath.h"

#include "WexUtils.h"

#include "Engine/kyQuaternion.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr float MODULE_Pi = 3.14159265f;
constexpr float MODULE_HalfPi = MODULE_Pi / 2.0f;
constexpr float MODULE_TwoPi = MODULE_Pi * 2.0f;

// Each triple is height factor, distance factor and pitch; the triples of a row are moving,
// backwards and standing, in the member order of SKdViewPreset.
constexpr std::array<SKdViewPreset, KD_NR_VIEW_PRESETS> MODULE_ViewPresets = {{
    {{1.25f, 2.5f, -6.0f}, {1.6f, 2.7f, -27.0f}, {1.5f, 1.7f, -15.0f}},
    {{1.25f, 3.5f, -7.0f}, {1.6f, 2.7f, -27.0f}, {1.5f, 2.7f, -15.0f}},
    {{1.75f, 3.25f, -12.0f}, {2.1f, 2.45f, -32.0f}, {2.0f, 2.5f, -18.0f}},
}};

constexpr int MODULE_NrCatchUpSpeeds = 100;
constexpr float MODULE_FixedSpeed = 150.0f;
constexpr float MODULE_MaxSpeed = 470.0f;
constexpr float MODULE_CatchUpStart = 50.0f;
constexpr float MODULE_TakeAsIsDistance = 5.0f;

std::array<float, MODULE_NrCatchUpSpeeds> MakeCatchUpSpeeds()
{
    std::array<float, MODULE_NrCatchUpSpeeds> speeds{};
    speeds[0] = 10.0f;
    speeds[1] = 10.2f;
    // The gain per entry shrinks by 0.2 each time: entry 2 is 30.098, entry 3 is 49.796 and entry
    // 98 is 1009.106. The last entry is set by hand.
    for (int i = 2; i < MODULE_NrCatchUpSpeeds - 1; ++i)
        speeds[static_cast<size_t>(i)] =
            static_cast<float>(10.2 + 19.898 * (i - 1) - 0.1 * (i - 1) * (i - 2));
    speeds[MODULE_NrCatchUpSpeeds - 1] = 1009.9f;
    return speeds;
}

const std::array<float, MODULE_NrCatchUpSpeeds> MODULE_CatchUpSpeeds = MakeCatchUpSpeeds();
} // namespace

const SKdViewPreset& KdGetViewPreset(int a_Index)
{
    return MODULE_ViewPresets[a_Index >= 0 && a_Index < KD_NR_VIEW_PRESETS ? static_cast<size_t>(a_Index)
                                                                           : 0];
}

float KdGetCatchUpTableSpeed(int a_Index)
{
    return MODULE_CatchUpSpeeds.at(static_cast<size_t>(std::clamp(a_Index, 0, MODULE_NrCatchUpSpeeds - 1)));
}

float KdGetCatchUpSpeed(float a_Distance)
{
    // Written as a negated test so that a distance that is not a number also gets the fixed speed
    // instead of reaching the cast below.
    if (!(a_Distance > MODULE_CatchUpStart))
        return MODULE_FixedSpeed;
    // The cap at 99 comes before the cast, so a huge distance cannot overflow the int. A distance
    // of 60.7 gives index 10 and about 182 units per second; index 28 and above end at the 470
    // limit.
    const int index = static_cast<int>(std::min(a_Distance - MODULE_CatchUpStart, 99.0f));
    return std::clamp(KdGetCatchUpTableSpeed(index), MODULE_FixedSpeed, MODULE_MaxSpeed);
}

float KdTurnAngle(const kyVec3d& a_Axis, float a_From, float a_To, float a_Speed, int a_Elapsed)
{
    float from = a_From;
    float to = a_To;
    // A start angle close to minus a quarter turn is first moved 0.015 radians down when the
    // target lies below it, whatever the speed.
    if (-1.58f < from && from < -1.55f && WexNormalizeAngle(to) < from)
        from -= 0.015f;
    // Both angles onto one side of the wrap, shifted by s.
    float shift = 0.0f;
    // From 0.5 to -0.5 becomes 2.07 to 1.07. Without the shift the target would gain a full turn
    // below and stand at 5.78, far from the start.
    if (from >= 0.0f && to < 0.0f && from < MODULE_HalfPi)
    {
        shift = MODULE_HalfPi;
        from += shift;
        to += shift;
    }
    else if (from < 0.0f)
    {
        if (to >= 0.0f && from > -MODULE_HalfPi)
        {
            shift = MODULE_HalfPi;
            from += shift;
            to += shift;
        }
        if (from < 0.0f)
            from += MODULE_TwoPi;
    }
    if (to < 0.0f)
        to += MODULE_TwoPi;

    // The share is of the angle still left, so repeated calls slow down near the target: speed 2
    // over 16 ms covers 0.032 of it.
    const float t = std::fabs(to - from) < 0.001f
                        ? 1.0f
                        : std::min(1.0f, a_Speed * static_cast<float>(a_Elapsed) * 0.001f);
    kyQuaternion q0;
    kyQuaternion q1;
    kyQuaternion q;
    kyQuaternion_SetFromAxisAngle(&q0, &a_Axis, from);
    kyQuaternion_SetFromAxisAngle(&q1, &a_Axis, to);
    kyQuaternion_Slerp(&q0, &q1, t, &q);
    kyQuaternion_Normalize(&q);
    kyVec3d axis;
    float angle = 0.0f;
    kyQuaternion_GetAxisAngle(&q, &axis, &angle);
    // The conversion may answer the same turn about the reversed axis.
    if (kyVec3d_DotProduct(&axis, &a_Axis) < 0.0f)
        angle = -angle;
    return WexNormalizeAngle(angle - shift);
}

float KdGetElevationAngle(const kyVec3d& a_From, const kyVec3d& a_To)
{
    const float distance = kyVec3d_Distance(&a_From, &a_To);
    if (!(distance > 0.0f))
        return 0.0f;
    // Rounding can push the ratio just past 1, for which asin has no answer; the clamp prevents
    // that.
    return std::asin(std::clamp((a_To.Y - a_From.Y) / distance, -1.0f, 1.0f));
}

kyVec3d KdMoveTowards(const kyVec3d& a_Expected, const kyVec3d& a_Wanted, int a_Elapsed, bool a_TableSpeed)
{
    kyVec3d difference;
    kyVec3d_Subtract(&a_Wanted, &a_Expected, &difference);
    const float distance = kyVec3d_Length(&difference);
    if (distance < MODULE_TakeAsIsDistance)
        return a_Wanted;
    const float speed = a_TableSpeed ? KdGetCatchUpSpeed(distance) : MODULE_FixedSpeed;
    const float step = speed * static_cast<float>(a_Elapsed) * 0.001f;
    if (step >= distance)
        return a_Wanted;
    kyVec3d result;
    // The difference keeps its full length, so the step is divided by the distance. At 100 units
    // and 20 ms the step is 3 units at the fixed speed, or 9.4 with the table.
    kyVec3d_AddScaled(&a_Expected, step / distance, &difference, &result);
    return result;
}
