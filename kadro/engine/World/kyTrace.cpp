// The trace counters, the box-against-plane test and the ray helpers of lights and actor
// lighting.
#include "World/kyTrace.h"

#include "World/kyBSPRecord.h"
#include "World/kyCollisionWalk.h"
#include "World/kyWorldRecord.h"

namespace
{
kyTrace_Counters MODULE_Counters = {};
// Not owned here: the pointer stays until the next kyTrace_SetWorld or kyTrace_Reset, so it has to
// be replaced before that world is freed.
kyWorld* MODULE_World = nullptr;

float Axis(const kyVec3d& a_V, int32_t a_Axis)
{
    return a_Axis == KY_PLANE_X ? a_V.X : a_Axis == KY_PLANE_Y ? a_V.Y : a_V.Z;
}
} // namespace

kyTrace_Counters* kyTrace_GetCounters()
{
    return &MODULE_Counters;
}

void kyTrace_ResetCounters()
{
    MODULE_Counters = {};
}

void kyTrace_Reset()
{
    kyTrace_ResetCounters();
    MODULE_World = nullptr;
}

void kyTrace_SetWorld(kyWorld* a_World)
{
    MODULE_World = a_World;
}

bool kyTrace_RaySolid(const kyVec3d* a_From, const kyVec3d* a_To)
{
    if (!MODULE_World)
        return false;
    const int32_t root = kyCollision_ModelRoot(&MODULE_World->Models[0]);
    return root >= 0 &&
           kyCollision_RayTouches(MODULE_World->BSP, root, *a_From, *a_To, KY_CONTENTS_SOLID_MASK);
}

bool kyTrace_RayFindNode(kyWorld* a_World, const kyVec3d* a_From, const kyVec3d* a_To, int32_t a_ContentsMask,
                         kyVec3d* a_Impact, int32_t* a_Node, int32_t* a_Plane, int32_t* a_Side)
{
    // The bounds are in world space and are compared with each model's box before the segment is
    // moved into model space, which spares the tree walk for models out of reach.
    const kyCollision_Bounds bounds = kyCollision_SweptBounds(nullptr, nullptr, *a_From, *a_To);
    for (int32_t i = 0; i < kyCollision_NumModels(a_World); ++i)
    {
        const kyWorld_Model& model = a_World->Models[i];
        const int32_t root = kyCollision_ModelRoot(&model);
        if (root < 0 || !kyCollision_Overlap(bounds, model.Mins, model.Maxs))
            continue;
        const kyVec3d from = kyCollision_ToModel(&model, model.XForm, *a_From);
        const kyVec3d to = kyCollision_ToModel(&model, model.XForm, *a_To);
        kyCollision_Crossing crossing;
        if (!kyCollision_RayWalk(a_World->BSP, root, from, to, a_ContentsMask, &crossing))
            continue;
        *a_Impact = crossing.Impact;
        *a_Node = crossing.Node;
        *a_Plane = crossing.PlaneNum;
        *a_Side = crossing.Side;
        // Models are tried in index order and the first hit ends the search, even if a later model
        // would be hit nearer. The outputs are written only on a hit.
        return true;
    }
    return false;
}

int kyTrace_BoxOnPlaneSide(const kyVec3d* a_Mins, const kyVec3d* a_Maxs, const kyPlane* a_Plane)
{
    float farthest;
    float nearest;
    // On an axial plane the distance is one coordinate minus Dist, which relies on the normal
    // pointing along the positive axis.
    if (a_Plane->Type >= KY_PLANE_X && a_Plane->Type <= KY_PLANE_Z)
    {
        farthest = Axis(*a_Maxs, a_Plane->Type) - a_Plane->Dist;
        nearest = Axis(*a_Mins, a_Plane->Type) - a_Plane->Dist;
    }
    else
    {
        const kyVec3d& n = a_Plane->Normal;
        // The sign of each normal component picks the corner farthest along the normal, and the
        // opposite corner is the nearest. For a normal of (0.6, -0.8, 0), Dist 0 and a box of -1
        // to 1, far is (1, -1, -1) at distance 1.4 and near is (-1, 1, 1) at -1.4, so both bits
        // are set.
        const kyVec3d far = {n.X > 0.0f ? a_Maxs->X : a_Mins->X, n.Y > 0.0f ? a_Maxs->Y : a_Mins->Y,
                             n.Z > 0.0f ? a_Maxs->Z : a_Mins->Z};
        const kyVec3d near = {n.X > 0.0f ? a_Mins->X : a_Maxs->X, n.Y > 0.0f ? a_Mins->Y : a_Maxs->Y,
                              n.Z > 0.0f ? a_Mins->Z : a_Maxs->Z};
        farthest = kyVec3d_DotProduct(&n, &far) - a_Plane->Dist;
        nearest = kyVec3d_DotProduct(&n, &near) - a_Plane->Dist;
    }
    // A box that touches the plane from the front has nearest 0 and is front only; one that
    // touches it from behind has farthest 0 and gets both bits.
    return (farthest >= 0.0f ? KY_TRACE_FRONT : 0) | (nearest < 0.0f ? KY_TRACE_BACK : 0);
}
