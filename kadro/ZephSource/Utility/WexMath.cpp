/*
 * Builds a look-at transform by setting the Z column from the two points, then deriving the X and
 * Y columns by cross products, so that the three axes are perpendicular.
 */
#include "WexMath.h"

namespace
{
constexpr float MODULE_NEAR_ZERO = 0.05f;

bool MODULE_IsNearZero(const kyVec3d& a_V)
{
    const kyVec3d zero = {0.0f, 0.0f, 0.0f};
    return kyVec3d_Compare(&a_V, &zero, MODULE_NEAR_ZERO);
}

void MODULE_SetColumn(kyXForm3d& a_M, int a_Column, const kyVec3d& a_V)
{
    a_M.Rotation[0][a_Column] = a_V.X;
    a_M.Rotation[1][a_Column] = a_V.Y;
    a_M.Rotation[2][a_Column] = a_V.Z;
}

// a_Axis x a_Dir, normalised.
kyVec3d MODULE_NormalizedCross(const kyVec3d& a_Axis, const kyVec3d& a_Dir)
{
    kyVec3d result;
    kyVec3d_CrossProduct(&a_Axis, &a_Dir, &result);
    kyVec3d_Normalize(&result);
    return result;
}
} // namespace

void WexLookAtXForm(const kyVec3d& a_Source, const kyVec3d& a_Target, kyXForm3d& a_Out)
{
    kyVec3d dir;
    kyVec3d_Subtract(&a_Source, &a_Target, &dir);
    // Points this close give no usable direction, so one is forced before normalising.
    if (MODULE_IsNearZero(dir))
        dir.Y = -1.0f;

    kyXForm3d_SetIdentity(&a_Out);
    kyVec3d_Normalize(&dir);
    MODULE_SetColumn(a_Out, 2, dir);

    // A vertical direction is parallel to Y and the cross product vanishes, so the X axis stands
    // in. For a direction of 0, -1, 0 this gives right = 0, 0, -1 and up = 1, 0, 0.
    kyVec3d right = MODULE_NormalizedCross({0.0f, 1.0f, 0.0f}, dir);
    if (MODULE_IsNearZero(right))
        right = MODULE_NormalizedCross({1.0f, 0.0f, 0.0f}, dir);
    MODULE_SetColumn(a_Out, 0, right);

    const kyVec3d up = MODULE_NormalizedCross(dir, right);
    MODULE_SetColumn(a_Out, 1, up);

    a_Out.Translation = a_Source;
}
