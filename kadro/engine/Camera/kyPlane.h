#pragma once
// Planes: a point p is on the inner side when Normal . p >= Dist. Types 0, 1 and 2 are
// planes whose normal is the X, Y or Z axis; every other plane is general.

#include "Engine/kyVec3d.h"

#include <cstdint>

constexpr int32_t KY_PLANE_X = 0;
constexpr int32_t KY_PLANE_Y = 1;
constexpr int32_t KY_PLANE_Z = 2;
constexpr int32_t KY_PLANE_ANY = 6;

struct kyPlane
{
    kyVec3d Normal;
    float Dist;
    int32_t Type;
};

// Signed distance; an axial plane reads only its axis of the point.
float kyPlane_PointDistance(const kyPlane* a_Plane, const kyVec3d* a_Point);
// The plane through A, B and C, facing along (A - B) x (C - B).
void kyPlane_SetFromVerts(kyPlane* a_Plane, const kyVec3d* a_A, const kyVec3d* a_B, const kyVec3d* a_C);
