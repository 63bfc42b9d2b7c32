#pragma once
// Rigid transforms: a point p maps to Rotation * p + Translation. The columns of Rotation
// are the transform's own axes in the parent space: right, up and backwards (the negated
// third column is where it looks). Right-handed; angles in radians.

#include "Engine/kyVec3d.h"

struct kyXForm3d
{
    float Rotation[3][3]; // [row][column]
    kyVec3d Translation;
};

void kyXForm3d_SetIdentity(kyXForm3d* a_M);
void kyXForm3d_SetXRotation(kyXForm3d* a_M, float a_Radians);
void kyXForm3d_SetYRotation(kyXForm3d* a_M, float a_Radians);
void kyXForm3d_SetZRotation(kyXForm3d* a_M, float a_Radians);
void kyXForm3d_SetTranslation(kyXForm3d* a_M, float a_X, float a_Y, float a_Z);
// M = R * M: the turn applies after M, so it turns M's translation too.
void kyXForm3d_RotateX(kyXForm3d* a_M, float a_Radians);
void kyXForm3d_RotateY(kyXForm3d* a_M, float a_Radians);
void kyXForm3d_RotateZ(kyXForm3d* a_M, float a_Radians);
// M = T * M: the offset is added to the translation.
void kyXForm3d_Translate(kyXForm3d* a_M, float a_X, float a_Y, float a_Z);
// MProduct = M1 * M2 (M2 applies first); MProduct may be M1 or M2.
void kyXForm3d_Multiply(const kyXForm3d* a_M1, const kyXForm3d* a_M2, kyXForm3d* a_MProduct);
void kyXForm3d_Transform(const kyXForm3d* a_M, const kyVec3d* a_V, kyVec3d* a_Result);
void kyXForm3d_Rotate(const kyXForm3d* a_M, const kyVec3d* a_V, kyVec3d* a_Result);
void kyXForm3d_TransformArray(const kyXForm3d* a_M, const kyVec3d* a_Source, kyVec3d* a_Dest, int a_Count);
// The point in M's local frame: Rotation^T * (V - Translation).
void kyXForm3d_InverseTransform(const kyXForm3d* a_M, const kyVec3d* a_V, kyVec3d* a_Result);
// Inverse of a rigid transform; MInverse may be M.
void kyXForm3d_GetInverse(const kyXForm3d* a_M, kyXForm3d* a_MInverse);
void kyXForm3d_Copy(const kyXForm3d* a_Source, kyXForm3d* a_Dest);
void kyXForm3d_GetLeft(const kyXForm3d* a_M, kyVec3d* a_Left);
void kyXForm3d_GetUp(const kyXForm3d* a_M, kyVec3d* a_Up);
void kyXForm3d_GetForward(const kyXForm3d* a_M, kyVec3d* a_Forward);
// Columns -Left, Up, -Forward as given (not normalised), zero translation.
void kyXForm3d_SetFromLeftUpForward(kyXForm3d* a_M, const kyVec3d* a_Left, const kyVec3d* a_Up,
                                    const kyVec3d* a_Forward);
// Angles about X, Y and Z; at Y = +-90 degrees Z is 0 and X comes from the second row.
void kyXForm3d_GetEulerAngles(const kyXForm3d* a_M, kyVec3d* a_Angles);
// Repairs a drifted rotation: column 0 normalised, column 1 made perpendicular to it and
// normalised, column 2 = column 0 x column 1. The translation stays.
void kyXForm3d_Orthonormalize(kyXForm3d* a_M);
// Source reflected in the plane {p : PlaneNormal . p = PlaneDist}: a mirror-image frame.
void kyXForm3d_Mirror(const kyXForm3d* a_Source, const kyVec3d* a_PlaneNormal, float a_PlaneDist,
                      kyXForm3d* a_Dest);
