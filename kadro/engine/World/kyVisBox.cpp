// Boxes against planes and against the visible leaves of a world's tree.
#include "World/kyVis.h"
#include "World/kyWorldRecord.h"

namespace
{
float Coordinate(const kyVec3d& a_V, int32_t a_Axis)
{
    return a_Axis == KY_PLANE_X ? a_V.X : a_Axis == KY_PLANE_Y ? a_V.Y : a_V.Z;
}

// From model 0's tree below a_Node: the front side recursively, the back side in the loop.
bool Touches(const kyWorld* a_World, int32_t a_Node, const kyVec3d* a_Mins, const kyVec3d* a_Maxs)
{
    const kyBSP* data = a_World->BSP;
    while (a_Node >= 0)
    {
        const KBSP_Node& node = data->Nodes[a_Node];
        const int sides = kyVis_BoxOnPlaneSide(a_Mins, a_Maxs, &data->Planes[node.PlaneNum]);
        if ((sides & KY_VIS_FRONT) && Touches(a_World, node.Children[0], a_Mins, a_Maxs))
            return true;
        if (!(sides & KY_VIS_BACK))
            return false;
        a_Node = node.Children[1];
    }
    return a_World->Leaves[-(a_Node + 1)].VisFrame == a_World->VisFrame;
}
} // namespace

int kyVis_BoxOnPlaneSide(const kyVec3d* a_Mins, const kyVec3d* a_Maxs, const kyPlane* a_Plane)
{
    if (a_Plane->Type >= KY_PLANE_X && a_Plane->Type <= KY_PLANE_Z)
        return (Coordinate(*a_Maxs, a_Plane->Type) >= a_Plane->Dist ? KY_VIS_FRONT : 0) |
               (Coordinate(*a_Mins, a_Plane->Type) < a_Plane->Dist ? KY_VIS_BACK : 0);
    // The corners farthest along the normal and against it.
    const kyVec3d& normal = a_Plane->Normal;
    const kyVec3d farCorner = {normal.X >= 0 ? a_Maxs->X : a_Mins->X, normal.Y >= 0 ? a_Maxs->Y : a_Mins->Y,
                               normal.Z >= 0 ? a_Maxs->Z : a_Mins->Z};
    const kyVec3d nearCorner = {normal.X >= 0 ? a_Mins->X : a_Maxs->X, normal.Y >= 0 ? a_Mins->Y : a_Maxs->Y,
                                normal.Z >= 0 ? a_Mins->Z : a_Maxs->Z};
    return (kyVec3d_DotProduct(&normal, &farCorner) - a_Plane->Dist >= 0 ? KY_VIS_FRONT : 0) |
           (kyVec3d_DotProduct(&normal, &nearCorner) - a_Plane->Dist < 0 ? KY_VIS_BACK : 0);
}

bool kyVis_BoxInVisibleLeaf(const kyWorld* a_World, const kyVec3d* a_Mins, const kyVec3d* a_Maxs)
{
    const kyBSP* data = a_World->BSP;
    return data->NumModels > 0 && data->NumLeaves > 0 &&
           Touches(a_World, data->Models[0].RootNode, a_Mins, a_Maxs);
}
