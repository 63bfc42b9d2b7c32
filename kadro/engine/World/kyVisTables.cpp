// The visibility tables of a world: frame numbers per node and cluster, and the parents
// of model 0's tree.
#include "Engine/kyRam.h"
#include "World/kyVis.h"
#include "World/kyWorldInternal.h"
#include "World/kyWorldRecord.h"

#include <cstring>

namespace
{
// Null for no elements; false only when an allocation failed.
bool AllocateFrames(int32_t a_Count, int32_t** a_Frames)
{
    *a_Frames = nullptr;
    if (a_Count == 0)
        return true;
    *a_Frames = static_cast<int32_t*>(kyRam_AllocateClear(static_cast<size_t>(a_Count) * sizeof(int32_t)));
    return *a_Frames != nullptr;
}

// Gives every node and leaf below a_Child its parent. The file's trees are checked to be
// shallow and to give each node one parent.
void SetParents(const kyBSP* a_Data, int32_t a_Child, int32_t a_Parent, kyWorld_Leaf* a_Leaves,
                int32_t* a_NodeParents)
{
    if (a_Child < 0)
    {
        a_Leaves[-(a_Child + 1)].Parent = a_Parent;
        return;
    }
    a_NodeParents[a_Child] = a_Parent;
    for (int32_t grandChild : a_Data->Nodes[a_Child].Children)
        SetParents(a_Data, grandChild, a_Child, a_Leaves, a_NodeParents);
}
} // namespace

bool kyVis_CreateTables(const kyBSP* a_Data, kyWorld_Leaf* a_Leaves, kyVis_Tables* a_Tables)
{
    kyVis_FreeTables(a_Tables);
    if (!AllocateFrames(a_Data->NumNodes, &a_Tables->NodeVisFrames) ||
        !AllocateFrames(a_Data->NumNodes, &a_Tables->NodeParents) ||
        !AllocateFrames(a_Data->NumClusters, &a_Tables->ClusterVisFrames))
        return kyWorld_LogError(__LINE__, "kyWorld_Create: out of memory");
    a_Tables->NumNodes = a_Data->NumNodes;
    a_Tables->NumClusters = a_Data->NumClusters;
    // Nodes and leaves outside model 0's tree stay without a parent, so that every walk
    // up ends at -1.
    for (int32_t i = 0; i < a_Data->NumNodes; ++i)
        a_Tables->NodeParents[i] = -1;
    for (int32_t i = 0; i < a_Data->NumLeaves; ++i)
        a_Leaves[i].Parent = -1;
    if (a_Data->NumModels > 0)
        SetParents(a_Data, a_Data->Models[0].RootNode, -1, a_Leaves, a_Tables->NodeParents);
    return true;
}

void kyVis_FreeTables(kyVis_Tables* a_Tables)
{
    kyRam_Free(a_Tables->NodeVisFrames);
    kyRam_Free(a_Tables->NodeParents);
    kyRam_Free(a_Tables->ClusterVisFrames);
    *a_Tables = kyVis_Tables{};
}
