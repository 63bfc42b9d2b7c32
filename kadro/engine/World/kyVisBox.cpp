// Boxes against the visible leaves of a world's tree.
#include "World/kyTrace.h"
#include "World/kyWorldRecord.h"

namespace
{
// From model 0's tree below a_Node: the front side recursively, the back side in the loop.
bool Touches(const kyWorld* a_World, int32_t a_Node, const kyVec3d* a_Mins, const kyVec3d* a_Maxs)
{
    const kyBSP* data = a_World->BSP;
    while (a_Node >= 0)
    {
        const KBSP_Node& node = data->Nodes[a_Node];
        const int sides = kyTrace_BoxOnPlaneSide(a_Mins, a_Maxs, &data->Planes[node.PlaneNum]);
        if ((sides & KY_TRACE_FRONT) && Touches(a_World, node.Children[0], a_Mins, a_Maxs))
            return true;
        if (!(sides & KY_TRACE_BACK))
            return false;
        a_Node = node.Children[1];
    }
    return a_World->Leaves[-(a_Node + 1)].VisFrame == a_World->VisFrame;
}
} // namespace

bool kyTrace_BoxInVisibleLeaf(const kyWorld* a_World, const kyVec3d* a_Mins, const kyVec3d* a_Maxs)
{
    const kyBSP* data = a_World->BSP;
    return data->NumModels > 0 && data->NumLeaves > 0 &&
           Touches(a_World, data->Models[0].RootNode, a_Mins, a_Maxs);
}
