/*
 * Builds clip planes from a camera or a polygon, turns them into world space and tests spheres
 * against them. A point is inside a plane when its dot product with the normal, less Dist, is not
 * negative. Each function that sets planes finishes by refreshing the corner indices, which depend
 * on the signs of the normals. CornerLookup points into the frustum itself, so a struct copy needs
 * kyFrustum_SetUpCornerIndices before its lookups are used.
 */
#include "Camera/kyFrustum.h"

#include "Camera/kyCameraRecord.h"

namespace
{
constexpr float MODULE_EdgeTolerance = 0.1f;
constexpr float MODULE_WorldPush = 0.001f;

// Dist is stored as given, so it must already fit the unit-length normal.
void SetPlane(kyPlane* a_Plane, float a_X, float a_Y, float a_Z, float a_Dist)
{
    kyVec3d_Set(&a_Plane->Normal, a_X, a_Y, a_Z);
    kyVec3d_Normalize(&a_Plane->Normal);
    a_Plane->Dist = a_Dist;
    a_Plane->Type = KY_PLANE_ANY;
}

// Camera-space direction into world orientation: the transposed rotation of the view.
void RotateToWorld(const kyCamera* a_Camera, const kyVec3d* a_In, kyVec3d* a_Out)
{
    const auto& r = a_Camera->ViewXForm.Rotation;
    // Copied first, because ToWorldSpace passes the same vector as input and output.
    const kyVec3d in = *a_In;
    kyVec3d_Set(a_Out, r[0][0] * in.X + r[1][0] * in.Y + r[2][0] * in.Z,
                r[0][1] * in.X + r[1][1] * in.Y + r[2][1] * in.Z,
                r[0][2] * in.X + r[1][2] * in.Y + r[2][2] * in.Z);
}

void ToWorldSpace(const kyFrustum* a_In, const kyCamera* a_Camera, kyFrustum* a_Out, bool a_ThroughPov)
{
    for (int i = 0; i < a_In->NumPlanes; ++i)
    {
        // A copy, since a_In and a_Out may be the same frustum.
        const kyPlane in = a_In->Planes[i];
        kyPlane& out = a_Out->Planes[i];
        out.Type = in.Type;
        RotateToWorld(a_Camera, &in.Normal, &out.Normal);
        // Lowering Dist moves the plane outwards, so points right on the border stay inside.
        out.Dist = a_ThroughPov ? kyVec3d_DotProduct(&a_Camera->Pov, &out.Normal) - MODULE_WorldPush : 0.0f;
        if (in.Dist != 0.0f)
        {
            kyVec3d onPlane;
            // A plane off the origin adds its own offset: a point on it is rotated and measured
            // along the new normal. A far plane with Dist -200 adds -200 to the position's term.
            kyVec3d_Scale(&in.Normal, in.Dist, &onPlane);
            RotateToWorld(a_Camera, &onPlane, &onPlane);
            out.Dist += kyVec3d_DotProduct(&onPlane, &out.Normal);
        }
    }
    a_Out->NumPlanes = a_In->NumPlanes;
    kyFrustum_SetUpCornerIndices(a_Out);
}
} // namespace

void kyFrustum_SetFromCamera(kyFrustum* a_Frustum, const kyCamera* a_Camera)
{
    kyPlane* planes = a_Frustum->Planes;
    // At 45 degrees the first plane keeps X at or above minus the depth, and the second keeps X at
    // or below the depth.
    SetPlane(&planes[0], a_Camera->XAngleSin, 0.0f, -a_Camera->XAngleCos, 0.0f);
    SetPlane(&planes[1], -a_Camera->XAngleSin, 0.0f, -a_Camera->XAngleCos, 0.0f);
    SetPlane(&planes[2], 0.0f, a_Camera->YAngleSin, -a_Camera->YAngleCos, 0.0f);
    SetPlane(&planes[3], 0.0f, -a_Camera->YAngleSin, -a_Camera->YAngleCos, 0.0f);
    a_Frustum->NumPlanes = 4;
    if (a_Camera->FarClipEnable)
    {
        // The normal faces the camera. A distance of 100 at ZScale 0.5 gives Dist -200, keeping Z
        // at or above -200.
        SetPlane(&planes[4], 0.0f, 0.0f, 1.0f, -(a_Camera->FarClipDist / a_Camera->ZScale));
        a_Frustum->NumPlanes = 5;
    }
    kyFrustum_SetUpCornerIndices(a_Frustum);
}

bool kyFrustum_SetFromPoly(kyFrustum* a_Frustum, const kyVec3d* a_Points, int a_Count, bool a_Flip)
{
    if (a_Count >= KY_FRUSTUM_MAX_PLANES)
        return false;
    a_Frustum->NumPlanes = 0;
    for (int i = 1; i <= a_Count; ++i)
    {
        const kyVec3d* previous = &a_Points[i - 1];
        // The last edge wraps round to the first point.
        const kyVec3d* current = &a_Points[i == a_Count ? 0 : i];
        if (kyVec3d_Compare(previous, current, MODULE_EdgeTolerance))
            continue;
        kyVec3d edge;
        kyVec3d_Subtract(previous, current, &edge);
        kyPlane& plane = a_Frustum->Planes[a_Frustum->NumPlanes++];
        // Swapping the operands reverses the normal and so picks the inner side, which depends on
        // the polygon's winding.
        if (a_Flip)
            kyVec3d_CrossProduct(current, &edge, &plane.Normal);
        else
            kyVec3d_CrossProduct(&edge, current, &plane.Normal);
        kyVec3d_Normalize(&plane.Normal);
        plane.Dist = 0.0f;
        plane.Type = KY_PLANE_ANY;
    }
    kyFrustum_SetUpCornerIndices(a_Frustum);
    return true;
}

void kyFrustum_RotateToWorldSpace(const kyFrustum* a_In, const kyCamera* a_Camera, kyFrustum* a_Out)
{
    ToWorldSpace(a_In, a_Camera, a_Out, false);
}

void kyFrustum_TransformToWorldSpace(const kyFrustum* a_In, const kyCamera* a_Camera, kyFrustum* a_Out)
{
    ToWorldSpace(a_In, a_Camera, a_Out, true);
}

void kyFrustum_SetUpCornerIndices(kyFrustum* a_Frustum)
{
    for (int i = 0; i < a_Frustum->NumPlanes; ++i)
    {
        const float normal[3] = {a_Frustum->Planes[i].Normal.X, a_Frustum->Planes[i].Normal.Y,
                                 a_Frustum->Planes[i].Normal.Z};
        int* index = a_Frustum->CornerIndex[i];
        for (int axis = 0; axis < 3; ++axis)
        {
            // A normal of 1, -1, 0 gives 3, 1, 5 (MaxX, MinY, MaxZ) for the farthest corner and 0,
            // 4, 2 for the opposite one; zero counts as positive.
            const bool positive = normal[axis] >= 0.0f;
            index[axis] = positive ? axis + 3 : axis;
            index[axis + 3] = positive ? axis : axis + 3;
        }
        a_Frustum->CornerLookup[i] = index;
    }
}

// Planes are tested separately, so a sphere just outside a corner may still pass. A frustum
// without planes accepts every point.
bool kyFrustum_PointInside(const kyFrustum* a_Frustum, const kyVec3d* a_Point, float a_Radius)
{
    for (int i = 0; i < a_Frustum->NumPlanes; ++i)
    {
        const kyPlane& plane = a_Frustum->Planes[i];
        if (kyVec3d_DotProduct(&plane.Normal, a_Point) - plane.Dist + a_Radius < 0.0f)
            return false;
    }
    return true;
}
