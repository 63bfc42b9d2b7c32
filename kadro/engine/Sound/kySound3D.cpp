/*
 * Turns a sound's place relative to the camera into a volume, a pan and a frequency factor. The
 * caller finds out visibility and blocking beforehand, so nothing here needs a world. The distance
 * factor is shared by the whole process: changing it moves the maximum distance and the slope of
 * the curve together.
 */
#include "Sound/kySound3D.h"

#include <cmath>

namespace
{
constexpr float MODULE_DefaultFactor = 10.0f;
constexpr float MODULE_BlockedDistanceScale = 1.5f;
constexpr float MODULE_MaxPan = 0.1f;
constexpr float MODULE_FrequencyPerSpeed = 0.003021148f; // 1 / 331

float MODULE_MaxDistanceFactor = MODULE_DefaultFactor;
} // namespace

void kySound3D_SetMaxDistanceFactor(float a_Factor)
{
    MODULE_MaxDistanceFactor = a_Factor;
}

float kySound3D_GetMaxDistanceFactor()
{
    return MODULE_MaxDistanceFactor;
}

// At the minimum distance itself the curve gives 1, so "up to" includes it; that
// also keeps a factor of 1 (minimum and maximum alike) from dividing 0 by 0.
float kySound3D_Attenuation(float a_Distance, float a_MinDistance, float a_MaxDistance)
{
    if (a_Distance > a_MaxDistance)
    {
        return 0.0f;
    }
    if (a_Distance <= a_MinDistance)
    {
        return 1.0f;
    }
    // With a factor of 10 and a minimum of 10, a distance of 31.6 gives 1 - 0.5 = 0.5, and 100
    // gives 0.
    return 1.0f - std::log(a_Distance / a_MinDistance) / std::log(MODULE_MaxDistanceFactor);
}

void kySound3D_ComputeHeard(const kyXForm3d* a_Camera, const kyVec3d* a_Position, float a_MinDistance,
                            float a_S, bool a_LeafVisible, bool a_RayBlocked, kySound3DConfig* a_Config)
{
    kyVec3d inView;
    kyXForm3d_InverseTransform(a_Camera, a_Position, &inView);
    if (!a_LeafVisible)
    {
        a_Config->Volume = 0.0f;
    }
    else
    {
        float distance = kyVec3d_Distance(&a_Camera->Translation, a_Position);
        if (a_RayBlocked)
        {
            // A blocked sound 20 away is heard as if 30 away.
            distance *= MODULE_BlockedDistanceScale;
        }
        a_Config->Volume =
            kySound3D_Attenuation(distance, a_MinDistance, MODULE_MaxDistanceFactor * a_MinDistance);
    }
    // The sine of this angle is X divided by the length of (X, Z), so height does not count and
    // front and back pan alike. A sound straight above gives atan2(0, 0) = 0, the centre.
    a_Config->Pan = MODULE_MaxPan * std::sin(std::atan2(inView.X, inView.Z));
    a_Config->Frequency = 1.0f + a_S * MODULE_FrequencyPerSpeed;
}

void kySound3D_Reset()
{
    MODULE_MaxDistanceFactor = MODULE_DefaultFactor;
}
