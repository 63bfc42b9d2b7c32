#pragma once
// Rotation quaternions (W first): a turn by a about the unit axis n is (cos a/2, n sin a/2),
// in the same rotation sense as kyXForm3d.

#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

struct kyQuaternion
{
    float W, X, Y, Z;
};

void kyQuaternion_SetIdentity(kyQuaternion* a_Q);
void kyQuaternion_Copy(const kyQuaternion* a_Source, kyQuaternion* a_Dest);
void kyQuaternion_Add(const kyQuaternion* a_Q1, const kyQuaternion* a_Q2, kyQuaternion* a_Result);
void kyQuaternion_Subtract(const kyQuaternion* a_Q1, const kyQuaternion* a_Q2, kyQuaternion* a_Result);
void kyQuaternion_Scale(const kyQuaternion* a_Q, float a_Scale, kyQuaternion* a_Result);
// QProduct = Q1 * Q2; QProduct may be Q1 or Q2.
void kyQuaternion_Multiply(const kyQuaternion* a_Q1, const kyQuaternion* a_Q2, kyQuaternion* a_QProduct);
// Scales to unit magnitude and returns the former one; a near-zero quaternion stays as it
// is and gives 0.
float kyQuaternion_Normalize(kyQuaternion* a_Q);
void kyQuaternion_SetFromAxisAngle(kyQuaternion* a_Q, const kyVec3d* a_Axis, float a_Radians);
// False, with a zero axis and angle, for a turn too small to have an axis.
bool kyQuaternion_GetAxisAngle(const kyQuaternion* a_Q, kyVec3d* a_Axis, float* a_Radians);
void kyQuaternion_SetFromMatrix(const kyXForm3d* a_M, kyQuaternion* a_Q);
// The rotation of a unit quaternion, zero translation.
void kyQuaternion_ToMatrix(const kyQuaternion* a_Q, kyXForm3d* a_M);
// Interpolation along the shorter arc (not renormalised).
void kyQuaternion_Slerp(const kyQuaternion* a_Q0, const kyQuaternion* a_Q1, float a_T, kyQuaternion* a_QT);
// Interpolation without choosing the shorter arc; nearly opposite ends pass through the
// perpendicular quaternion.
void kyQuaternion_SlerpDirect(const kyQuaternion* a_Q0, const kyQuaternion* a_Q1, float a_T,
                              kyQuaternion* a_QT);
// Logarithm of a unit quaternion, exponential of a pure one (W ignored).
void kyQuaternion_Ln(const kyQuaternion* a_Q, kyQuaternion* a_Result);
void kyQuaternion_Exp(const kyQuaternion* a_Q, kyQuaternion* a_Result);
