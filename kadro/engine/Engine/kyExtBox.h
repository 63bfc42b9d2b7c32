#pragma once
// Axis-aligned boxes.

#include "Engine/kyVec3d.h"

struct kyExtBox
{
    kyVec3d Min, Max;
};

// Per axis the smaller value goes to Min (equal values: the first corner's).
void kyExtBox_Set(kyExtBox* a_B, float a_X1, float a_Y1, float a_Z1, float a_X2, float a_Y2, float a_Z2);
void kyExtBox_GetCenter(const kyExtBox* a_B, kyVec3d* a_Center);
void kyExtBox_Translate(kyExtBox* a_B, float a_DX, float a_DY, float a_DZ);
// Whether the segment Start->End enters the box through a face (X faces before Y before Z);
// on a hit a_T (may be null) gets the fraction along the segment and a_Normal (may be null)
// the outward normal of that face. A segment that starts inside enters no face.
bool kyExtBox_RayCollision(const kyExtBox* a_B, const kyVec3d* a_Start, const kyVec3d* a_End, float* a_T,
                           kyVec3d* a_Normal);
