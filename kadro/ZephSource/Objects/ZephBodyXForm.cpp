/*
 * Builds a left, up, forward frame with Y as up, then turns it by two fixed rotations.
 */
#include "ZephBodyXForm.h"

#include <numbers>

kyXForm3d ZephUprightBodyXForm(const kyVec3d& a_Forward, const kyVec3d& a_Position)
{
    kyVec3d forward = a_Forward;
    forward.Y = 0.0f;
    // A vertical direction such as (0, 1, 0) has no length left once Y is dropped and could not be
    // normalized.
    if (forward.X == 0.0f && forward.Z == 0.0f)
        forward.X = 1.0f;
    kyVec3d_Normalize(&forward);
    const kyVec3d up{0.0f, 1.0f, 0.0f};
    kyVec3d left;
    kyVec3d_CrossProduct(&up, &forward, &left);

    kyXForm3d result;
    kyXForm3d_SetFromLeftUpForward(&result, &left, &up, &forward);
    result.Translation = a_Position;
    kyXForm3d modelAxes;
    kyXForm3d_SetXRotation(&modelAxes, -std::numbers::pi_v<float> / 2.0f);
    kyXForm3d_Multiply(&result, &modelAxes, &result);
    kyXForm3d_SetZRotation(&modelAxes, std::numbers::pi_v<float>);
    kyXForm3d_Multiply(&result, &modelAxes, &result);
    return result;
}
