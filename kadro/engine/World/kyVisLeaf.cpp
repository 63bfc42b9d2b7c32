// Leaves of a world: the leaf of a point, and what the visibility data says of leaves.
#include "World/kyVis.h"
#include "World/kyWorldRecord.h"

namespace
{
bool IsLeaf(const kyWorld* a_World, int a_Leaf)
{
    return a_Leaf >= 0 && a_Leaf < a_World->BSP->NumLeaves;
}

// Reads a_From's row of bits, one per cluster: for a_To = 10 it tests bit 2 of byte 1. a_From must
// have a VisOffset other than -1, which the caller checks first.
bool ClusterSees(const kyBSP* a_Data, int32_t a_From, int32_t a_To)
{
    const uint8_t* row = a_Data->VisData + a_Data->Clusters[a_From].VisOffset;
    return row[a_To >> 3] & (1 << (a_To & 7));
}
} // namespace

int kyBSP_FindLeaf(const kyWorld* a_World, int a_Node, const kyVec3d* a_Point)
{
    const kyBSP* data = a_World->BSP;
    while (a_Node >= 0)
    {
        const KBSP_Node& node = data->Nodes[a_Node];
        // A point exactly on the plane, at distance 0, goes to the front child.
        a_Node = node.Children[kyPlane_PointDistance(&data->Planes[node.PlaneNum], a_Point) >= 0 ? 0 : 1];
    }
    // Leaf references are negative so that they can't be mistaken for nodes: -1 ends the walk at
    // leaf 0, -6 at leaf 5.
    return -(a_Node + 1);
}

bool kyWorld_GetLeaf(kyWorld* a_World, const kyVec3d* a_Point, int* a_Leaf)
{
    const kyBSP* data = a_World->BSP;
    if (data->NumModels == 0 || data->NumLeaves == 0)
    {
        *a_Leaf = -1;
        return false;
    }
    *a_Leaf = kyBSP_FindLeaf(a_World, data->Models[0].RootNode, a_Point);
    return true;
}

bool kyWorld_LeafIsVisible(kyWorld* a_World, int a_Leaf)
{
    return IsLeaf(a_World, a_Leaf) && a_World->Leaves[a_Leaf].VisFrame == a_World->VisFrame;
}

bool kyWorld_CanLeafSeeLeaf(kyWorld* a_World, int a_LeafA, int a_LeafB)
{
    if (!IsLeaf(a_World, a_LeafA) || !IsLeaf(a_World, a_LeafB))
        return false;
    const kyBSP* data = a_World->BSP;
    const KBSP_Leaf& a = data->Leaves[a_LeafA];
    const KBSP_Leaf& b = data->Leaves[a_LeafB];
    if (a.Cluster == -1 || b.Cluster == -1)
        return false;
    // This test stands before the row lookup, since -1 is no offset into VisData. It also skips
    // the area test, so closed doors don't matter here.
    if (data->Clusters[a.Cluster].VisOffset == -1)
        return true;
    return ClusterSees(data, a.Cluster, b.Cluster) &&
           a_World->AreaConnectivity[a.Area * KY_WORLD_MAX_AREAS + b.Area] != 0;
}
