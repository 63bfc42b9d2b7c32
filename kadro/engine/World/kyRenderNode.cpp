// The walk of a model's node tree, front to back from the camera: nodes the visibility
// step did not reach are skipped, nodes wholly outside a frustum plane only have the user
// polygons of their leaves queued, and each node's faces that look at the camera are
// drawn between its two sides.
#include "Camera/kyCamera.h"
#include "Engine/kyEngineRecord.h"
#include "World/kyRenderDeferred.h"
#include "World/kyRenderFaceInfo.h"
#include "World/kyRenderView.h"
#include "World/kySurfaceTables.h"
#include "World/kyWorldRecord.h"

namespace
{
enum class Extent
{
    Outside,
    Inside,
    Across,
};

// With VisValid at 0, as DrawModels sets it for the models, nothing counts as hidden.
bool Hidden(const kyWorld* a_World, int32_t a_VisFrame)
{
    return a_World->VisValid && a_VisFrame != a_World->VisFrame;
}

// The box holds Mins in 0 to 2 and Maxs in 3 to 5, and a_Corner picks one float per axis: {3, 1,
// 5} is the corner Maxs.X, Mins.Y, Maxs.Z.
float Distance(const kyPlane& a_Plane, const float* a_Box, const int* a_Corner)
{
    return a_Plane.Normal.X * a_Box[a_Corner[0]] + a_Plane.Normal.Y * a_Box[a_Corner[1]] +
           a_Plane.Normal.Z * a_Box[a_Corner[2]] - a_Plane.Dist;
}

// The node's box against one frustum plane, by the box corner farthest along the normal
// and the one nearest.
Extent Classify(const kyFrustum& a_Frustum, int a_Plane, const KBSP_Node& a_Node)
{
    const float box[KY_FRUSTUM_BOX_FLOATS] = {a_Node.Mins.X, a_Node.Mins.Y, a_Node.Mins.Z,
                                              a_Node.Maxs.X, a_Node.Maxs.Y, a_Node.Maxs.Z};
    const kyPlane& plane = a_Frustum.Planes[a_Plane];
    const int* corners = a_Frustum.CornerIndex[a_Plane];
    // If even the farthest corner is not in front, no part of the box is. With normal (1, 0, 0)
    // and Dist 10, a box from X 4 to 9 gives -1 and is outside; from 12 to 20 the nearest corner
    // gives 2, so it is inside; from 4 to 20 it lies across.
    if (Distance(plane, box, corners) <= 0.0f)
        return Extent::Outside;
    return Distance(plane, box, corners + 3) >= 0.0f ? Extent::Inside : Extent::Across;
}

// 1 when the camera lies behind the plane: its back child is nearer.
int CameraSide(const kyPlane& a_Plane, const kyCamera* a_Camera)
{
    return kyPlane_PointDistance(&a_Plane, kyCamera_GetPov(a_Camera)) < 0.0f ? 1 : 0;
}

// Shared by both walks, which pass the counter to raise as a pointer to member. A hidden leaf is
// neither queued nor counted.
void ReachLeaf(kyRender_Walk* a_Walk, int32_t a_Leaf, int32_t kyWorld_RenderStats::*a_Counter)
{
    kyWorld* world = a_Walk->View->World;
    const kyWorld_Leaf& leaf = world->Leaves[a_Leaf];
    if (Hidden(world, leaf.VisFrame))
        return;
    if (leaf.UserPolys)
    {
        ++world->RenderStats.UserPolyLists;
        kyRenderDeferred_AddLeaf(a_Walk->View->Depth, leaf.UserPolys);
    }
    ++(world->RenderStats.*a_Counter);
}

void DrawNodeFaces(kyRender_Walk* a_Walk, const KBSP_Node& a_Node, const kyPlane& a_Plane, int a_Side,
                   uint32_t a_Mask)
{
    const kyRender_View& view = *a_Walk->View;
    const kyBSP* data = view.World->BSP;
    const kySurface* surfaces = view.Tables->Surfaces.Surfaces;
    // Has to come before the loop: kyRender_DrawFace fills in only the texture part of the face
    // record.
    kyRender_SetUpNodePlane(&a_Plane, view.Camera);
    for (int32_t face = a_Node.FirstFace; face < a_Node.FirstFace + a_Node.NumFaces; ++face)
    {
        // PlaneSide is brought to 0 or 1 to compare with the camera's side; a face on the other
        // side looks away.
        if (Hidden(view.World, surfaces[face].VisFrame) ||
            (data->Faces[face].PlaneSide != 0 ? 1 : 0) != a_Side)
            continue;
        // Counts faces tried; kyRender_DrawFace may still drop one, and PolysDrawn is raised
        // later.
        ++view.Engine->Counters.Polys;
        kyRender_DrawFace(a_Walk, face, a_Mask);
    }
}
} // namespace

// Recurses into the near child and loops on to the far one. The mask is passed by value, so planes
// cleared here stay cleared for this node's faces and both children but not for the caller.
void kyRender_WalkNodes(kyRender_Walk* a_Walk, int32_t a_Node, uint32_t a_Mask)
{
    kyWorld* world = a_Walk->View->World;
    const kyBSP* data = world->BSP;
    const int32_t* nodeFrames = a_Walk->View->Tables->Vis.NodeVisFrames;
    while (a_Node >= 0)
    {
        if (Hidden(world, nodeFrames[a_Node]))
            return;
        ++world->RenderStats.NodesInside;
        const KBSP_Node& node = data->Nodes[a_Node];
        for (int plane = 0; plane < a_Walk->Frustum.NumPlanes; ++plane)
        {
            if (!(a_Mask & (1u << plane)))
                continue;
            const Extent extent = Classify(a_Walk->Frustum, plane, node);
            if (extent == Extent::Outside)
            {
                // The same node is handed over, still uncounted and with no child visited, so its
                // leaves are reached once.
                kyRender_WalkOutside(a_Walk, a_Node);
                return;
            }
            // What lies in a box wholly inside a plane needs no test or clipping against it: mask
            // 1111 becomes 1101 after plane 1.
            if (extent == Extent::Inside)
                a_Mask &= ~(1u << plane);
        }
        const kyPlane& plane = data->Planes[node.PlaneNum];
        const int side = CameraSide(plane, a_Walk->View->Camera);
        kyRender_WalkNodes(a_Walk, node.Children[side], a_Mask);
        DrawNodeFaces(a_Walk, node, plane, side, a_Mask);
        a_Node = node.Children[1 - side];
    }
    // A negative child is a leaf stored as -(leaf + 1): -1 is leaf 0 and -5 is leaf 4.
    ReachLeaf(a_Walk, -(a_Node + 1), &kyWorld_RenderStats::LeafsInside);
}

// No planes are tested, since the whole subtree is already known to be outside. The near side
// still goes first, so user polygons are queued in the same front to back order.
void kyRender_WalkOutside(kyRender_Walk* a_Walk, int32_t a_Node)
{
    kyWorld* world = a_Walk->View->World;
    const kyBSP* data = world->BSP;
    const int32_t* nodeFrames = a_Walk->View->Tables->Vis.NodeVisFrames;
    while (a_Node >= 0)
    {
        if (Hidden(world, nodeFrames[a_Node]))
            return;
        ++world->RenderStats.NodesOutside;
        const KBSP_Node& node = data->Nodes[a_Node];
        const int side = CameraSide(data->Planes[node.PlaneNum], a_Walk->View->Camera);
        kyRender_WalkOutside(a_Walk, node.Children[side]);
        a_Node = node.Children[1 - side];
    }
    ReachLeaf(a_Walk, -(a_Node + 1), &kyWorld_RenderStats::LeafsOutside);
}
