/*
 * Sets, moves and measures axis-aligned boxes and tests a segment against their faces. The
 * collision test runs the same code for X, Y and Z by reaching the coordinates through Component
 * with an axis number. For each axis it picks the one face the segment could enter by its
 * direction, and CrossesFace then checks the other two extents.
 */
#include "Engine/kyExtBox.h"

namespace
{
float& Component(kyVec3d& a_V, int a_Axis)
{
    return a_Axis == 0 ? a_V.X : a_Axis == 1 ? a_V.Y : a_V.Z;
}

float Component(const kyVec3d& a_V, int a_Axis)
{
    return a_Axis == 0 ? a_V.X : a_Axis == 1 ? a_V.Y : a_V.Z;
}

void SetOrdered(float a_First, float a_Second, float& a_Min, float& a_Max)
{
    a_Min = a_Second < a_First ? a_Second : a_First;
    a_Max = a_Second < a_First ? a_First : a_Second;
}

// Whether the segment crosses the face of a_Axis at a_Plane within the box's other two
// extents; a_T gets the fraction of the crossing.
bool CrossesFace(const kyExtBox& a_B, const kyVec3d& a_Start, const kyVec3d& a_Delta, int a_Axis,
                 float a_Plane, float* a_T)
{
    // The component of a_Delta along a_Axis must not be zero; the caller sees to that by passing
    // only axes with movement. Going from X -1 to 1 against a plane at 0 gives t = 1 / 2 = 0.5.
    const float t = (a_Plane - Component(a_Start, a_Axis)) / Component(a_Delta, a_Axis);
    for (int other = 1; other <= 2; ++other)
    {
        // Wraps round to the two remaining axes: for axis 2 these are 0 and 1.
        const int axis = (a_Axis + other) % 3;
        const float crossing = Component(a_Start, axis) + t * Component(a_Delta, axis);
        // The limits belong to the face, so a crossing exactly on an edge is a hit.
        if (crossing < Component(a_B.Min, axis) || crossing > Component(a_B.Max, axis))
            return false;
    }
    *a_T = t;
    return true;
}
} // namespace

void kyExtBox_Set(kyExtBox* a_B, float a_X1, float a_Y1, float a_Z1, float a_X2, float a_Y2, float a_Z2)
{
    SetOrdered(a_X1, a_X2, a_B->Min.X, a_B->Max.X);
    SetOrdered(a_Y1, a_Y2, a_B->Min.Y, a_B->Max.Y);
    SetOrdered(a_Z1, a_Z2, a_B->Min.Z, a_B->Max.Z);
}

void kyExtBox_GetCenter(const kyExtBox* a_B, kyVec3d* a_Center)
{
    kyVec3d_Add(&a_B->Min, &a_B->Max, a_Center);
    kyVec3d_Scale(a_Center, 0.5f, a_Center);
}

void kyExtBox_Translate(kyExtBox* a_B, float a_DX, float a_DY, float a_DZ)
{
    // Both corners move by the same offset, which keeps the size of the box.
    const kyVec3d offset = {a_DX, a_DY, a_DZ};
    kyVec3d_Add(&a_B->Min, &offset, &a_B->Min);
    kyVec3d_Add(&a_B->Max, &offset, &a_B->Max);
}

bool kyExtBox_RayCollision(const kyExtBox* a_B, const kyVec3d* a_Start, const kyVec3d* a_End, float* a_T,
                           kyVec3d* a_Normal)
{
    kyVec3d delta;
    kyVec3d_Subtract(a_End, a_Start, &delta);
    for (int axis = 0; axis < 3; ++axis)
    {
        const float d = Component(delta, axis);
        const float start = Component(*a_Start, axis), end = Component(*a_End, axis);
        const float min = Component(a_B->Min, axis), max = Component(a_B->Max, axis);
        // Moving up an axis can only enter through Min, moving down only through Max; without
        // movement neither holds and the axis is skipped. The comparisons include equality, so a
        // segment starting on the face and heading inwards hits with t = 0.
        const bool entersMin = d > 0.0f && start <= min && min <= end;
        const bool entersMax = d < 0.0f && end <= max && max <= start;
        if (!entersMin && !entersMax)
            continue;
        const float plane = entersMin ? min : max;
        float t;
        if (!CrossesFace(*a_B, *a_Start, delta, axis, plane, &t))
            continue;
        if (a_T)
            *a_T = t;
        if (a_Normal)
        {
            kyVec3d_SetZero(a_Normal);
            Component(*a_Normal, axis) = entersMin ? -1.0f : 1.0f;
        }
        // The first axis that hits decides, so a segment entering exactly through an edge shared
        // by X and Y reports the X face.
        return true;
    }
    return false;
}
