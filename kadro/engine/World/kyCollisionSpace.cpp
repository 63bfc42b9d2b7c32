// Swept bounds and the steps between world space and a model's space.
#include "World/kyCollisionWalk.h"
#include "World/kyWorldRecord.h"

#include <algorithm>

// Supplies the geometry that the traces and contents queries share. Swept bounds and the overlap
// test rule out models and actors away from the path before any costlier work, and the two
// conversions carry points into a model's space and results back out. Nothing here keeps state.
kyCollision_Bounds kyCollision_SweptBounds(const kyVec3d* a_Mins, const kyVec3d* a_Maxs,
                                           const kyVec3d& a_Front, const kyVec3d& a_Back)
{
    const bool box = a_Mins && a_Maxs;
    const kyVec3d mins = box ? *a_Mins : kyVec3d{-1.0f, -1.0f, -1.0f};
    const kyVec3d maxs = box ? *a_Maxs : kyVec3d{1.0f, 1.0f, 1.0f};
    const float m = KY_COLLISION_BOUNDS_MARGIN;
    // A box of -16 to 16 moved along X from 0 to 100 gives -16 + 0 - 1 = -17 and 16 + 100 + 1 =
    // 117.
    return {{mins.X + std::min(a_Front.X, a_Back.X) - m, mins.Y + std::min(a_Front.Y, a_Back.Y) - m,
             mins.Z + std::min(a_Front.Z, a_Back.Z) - m},
            {maxs.X + std::max(a_Front.X, a_Back.X) + m, maxs.Y + std::max(a_Front.Y, a_Back.Y) + m,
             maxs.Z + std::max(a_Front.Z, a_Back.Z) + m}};
}

// Boxes that merely share a face overlap, as the comparisons include equality.
bool kyCollision_Overlap(const kyCollision_Bounds& a_Bounds, const kyVec3d& a_Mins, const kyVec3d& a_Maxs)
{
    return a_Bounds.Mins.X <= a_Maxs.X && a_Bounds.Maxs.X >= a_Mins.X && a_Bounds.Mins.Y <= a_Maxs.Y &&
           a_Bounds.Maxs.Y >= a_Mins.Y && a_Bounds.Mins.Z <= a_Maxs.Z && a_Bounds.Maxs.Z >= a_Mins.Z;
}

int32_t kyCollision_ModelRoot(const kyWorld_Model* a_Model)
{
    // A missing FileModel and any negative root both become -1, so callers need only test for less
    // than 0.
    return a_Model->FileModel && a_Model->FileModel->RootNode >= 0 ? a_Model->FileModel->RootNode : -1;
}

int32_t kyCollision_NumModels(const kyWorld* a_World)
{
    return std::min(a_World->BSP->NumModels, KY_WORLD_MAX_MODELS);
}

kyVec3d kyCollision_ToModel(const kyWorld_Model* a_Model, const kyXForm3d& a_XForm, const kyVec3d& a_Point)
{
    kyVec3d p;
    kyVec3d_Subtract(&a_Point, &a_Model->Pivot, &p);
    // The transform acts about the pivot, so the pivot is taken off before and put back after.
    // With the pivot at X 100 and a pure shift of 10, world 115 becomes 15, then 5, then 105.
    kyXForm3d_InverseTransform(&a_XForm, &p, &p);
    kyVec3d_Add(&p, &a_Model->Pivot, &p);
    return p;
}

kyVec3d kyCollision_ToWorld(const kyWorld_Model* a_Model, const kyXForm3d& a_XForm, const kyVec3d& a_Point)
{
    kyVec3d p;
    kyVec3d_Subtract(&a_Point, &a_Model->Pivot, &p);
    kyXForm3d_Transform(&a_XForm, &p, &p);
    kyVec3d_Add(&p, &a_Model->Pivot, &p);
    return p;
}
