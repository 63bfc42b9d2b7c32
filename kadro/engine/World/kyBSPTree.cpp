// The BSP trees of a world file: models, nodes, leaves, leaf sides and planes.
#include "Engine/kyRam.h"
#include "World/kyBSPCheck.h"
#include "World/kyBSPDecode.h"
#include "World/kyBSPError.h"

#include <algorithm>
#include <cstring>

// Bytes 4 to 31, 44 to 51, 60 to 63 and 76 to 79 of the 80-byte record are skipped. Motion must
// start out null, because kyBSP_ReadMotions takes a filled slot for a second motion and
// kyBSP_FreeData hands the pointer to kyMotion_Destroy.
void kyBSP_DecodeModel(const uint8_t* a_Record, KBSP_Model* a_Model)
{
    a_Model->RootNode = kyBSPBytes_I32(a_Record, 0);
    a_Model->Origin = kyBSPBytes_Vec3d(a_Record, 32);
    a_Model->FirstLeaf = kyBSPBytes_I32(a_Record, 52);
    a_Model->NumLeaves = kyBSPBytes_I32(a_Record, 56);
    a_Model->NumClusters = kyBSPBytes_I32(a_Record, 64);
    a_Model->Areas[0] = kyBSPBytes_I32(a_Record, 68);
    a_Model->Areas[1] = kyBSPBytes_I32(a_Record, 72);
    // The file's motion slot means nothing here; the motion chunk fills it.
    a_Model->Motion = nullptr;
}

// The children are stored as they come, negative for leaves; CheckNodes tests them later.
void kyBSP_DecodeNode(const uint8_t* a_Record, KBSP_Node* a_Node)
{
    a_Node->Children[0] = kyBSPBytes_I32(a_Record, 0);
    a_Node->Children[1] = kyBSPBytes_I32(a_Record, 4);
    a_Node->NumFaces = kyBSPBytes_I32(a_Record, 8);
    a_Node->FirstFace = kyBSPBytes_I32(a_Record, 12);
    a_Node->PlaneNum = kyBSPBytes_I32(a_Record, 16);
    a_Node->Mins = kyBSPBytes_Vec3d(a_Record, 20);
    a_Node->Maxs = kyBSPBytes_Vec3d(a_Record, 32);
}

// Bytes 36 to 43 are skipped, so Cluster is at 44 and not directly behind NumFaces.
void kyBSP_DecodeLeaf(const uint8_t* a_Record, KBSP_Leaf* a_Leaf)
{
    a_Leaf->Contents = kyBSPBytes_I32(a_Record, 0);
    a_Leaf->Mins = kyBSPBytes_Vec3d(a_Record, 4);
    a_Leaf->Maxs = kyBSPBytes_Vec3d(a_Record, 16);
    a_Leaf->FirstFace = kyBSPBytes_I32(a_Record, 28);
    a_Leaf->NumFaces = kyBSPBytes_I32(a_Record, 32);
    a_Leaf->Cluster = kyBSPBytes_I32(a_Record, 44);
    a_Leaf->Area = kyBSPBytes_I32(a_Record, 48);
    a_Leaf->FirstSide = kyBSPBytes_I32(a_Record, 52);
    a_Leaf->NumSides = kyBSPBytes_I32(a_Record, 56);
}

void kyBSP_DecodeLeafSide(const uint8_t* a_Record, KBSP_LeafSide* a_Side)
{
    a_Side->PlaneNum = kyBSPBytes_I32(a_Record, 0);
    a_Side->PlaneSide = kyBSPBytes_I32(a_Record, 4);
}

void kyBSP_DecodePlane(const uint8_t* a_Record, kyPlane* a_Plane)
{
    a_Plane->Normal = kyBSPBytes_Vec3d(a_Record, 0);
    a_Plane->Dist = kyBSPBytes_F32(a_Record, 12);
    a_Plane->Type = kyBSPBytes_I32(a_Record, 16);
}

namespace
{
bool CheckModels(const kyBSP* a_Data)
{
    if (a_Data->NumModels > KBSP_MAX_MODELS)
        return KY_BSP_ERROR("kyBSP_CheckData: more models than a world holds");
    for (int32_t i = 0; i < a_Data->NumModels; ++i)
    {
        const KBSP_Model& model = a_Data->Models[i];
        // The root may itself be a leaf: -1 stands for leaf 0, as in the world from
        // kyBSP_CreateEmpty.
        if (!kyBSPCheck_Child(a_Data, model.RootNode))
            return KY_BSP_ERROR("kyBSP_CheckData: a model's root is not in the tree");
        if (!kyBSPCheck_Range(model.FirstLeaf, model.NumLeaves, a_Data->NumLeaves))
            return KY_BSP_ERROR("kyBSP_CheckData: a model's leaves lie outside the leaves");
        // This is a count and not an index, so it may equal NumClusters.
        if (model.NumClusters < 0 || model.NumClusters > a_Data->NumClusters)
            return KY_BSP_ERROR("kyBSP_CheckData: a model counts more clusters than the file has");
        // Both areas must exist in each model; unlike a leaf's cluster, an area has no -1 for
        // none.
        if (!kyBSPCheck_Index(model.Areas[0], a_Data->NumAreas) ||
            !kyBSPCheck_Index(model.Areas[1], a_Data->NumAreas))
            return KY_BSP_ERROR("kyBSP_CheckData: a model names an area that is not in the file");
    }
    return true;
}

// Has to pass before TreeShape runs, which uses the child numbers as array indices without testing
// them.
bool CheckNodes(const kyBSP* a_Data)
{
    for (int32_t i = 0; i < a_Data->NumNodes; ++i)
    {
        const KBSP_Node& node = a_Data->Nodes[i];
        if (!kyBSPCheck_Child(a_Data, node.Children[0]) || !kyBSPCheck_Child(a_Data, node.Children[1]))
            return KY_BSP_ERROR("kyBSP_CheckData: a node's child is not in the tree");
        if (!kyBSPCheck_Range(node.FirstFace, node.NumFaces, a_Data->NumFaces))
            return KY_BSP_ERROR("kyBSP_CheckData: a node's faces lie outside the faces");
        if (!kyBSPCheck_Index(node.PlaneNum, a_Data->NumPlanes))
            return KY_BSP_ERROR("kyBSP_CheckData: a node names a plane that is not in the file");
    }
    return true;
}

// Node walks are recursive and may start at any node: from every node each chain of
// children must reach leaves within KBSP_MAX_TREE_DEPTH nodes, so no chain may loop. A
// depth-first walk keeps the path it is on (state 1) and the height of every node it
// finished (state 2); the path is never longer than the height of its start.
class TreeShape
{
public:
    // Failed allocations are left for Check to report. Only m_State has to start at zero; the
    // other two arrays are written before they are read. The path has one entry more than the
    // depth limit, so index KBSP_MAX_TREE_DEPTH is still valid.
    explicit TreeShape(const kyBSP* a_Data) : m_Data(a_Data)
    {
        const auto count = static_cast<size_t>(a_Data->NumNodes);
        m_State = static_cast<uint8_t*>(kyRam_AllocateClear(count));
        m_Height = static_cast<int32_t*>(kyRam_Allocate(count * sizeof(int32_t)));
        m_Path = static_cast<int32_t*>(kyRam_Allocate(sizeof(int32_t) * (KBSP_MAX_TREE_DEPTH + 1)));
    }
    ~TreeShape()
    {
        kyRam_Free(m_State);
        kyRam_Free(m_Height);
        kyRam_Free(m_Path);
    }
    // The object owns three buffers, and a copy would free them a second time.
    TreeShape(const TreeShape&) = delete;
    TreeShape& operator=(const TreeShape&) = delete;

    bool Check()
    {
        // Comes before the null test, because an allocation of zero bytes may return null without
        // memory having run out.
        if (m_Data->NumNodes == 0)
            return true;
        if (!m_State || !m_Height || !m_Path)
            return KY_BSP_ERROR("kyBSP_CheckData: out of memory");
        // Must come before the walks: it uses m_State for its own counts and then clears it.
        if (!OneParentEach())
            return false;
        // Begins at each node not finished yet, not just at the model roots, so loops that no
        // model reaches are found as well. Finished nodes are not walked again.
        for (int32_t start = 0; start < m_Data->NumNodes; ++start)
            if (m_State[start] == 0 && !Walk(start))
                return false;
        return true;
    }

private:
    // A node reached from two parents would be walked once for every path to it, which
    // grows exponentially with the depth.
    bool OneParentEach()
    {
        // m_State serves as a parent counter here: the first parent finds 0, a second finds 1 and
        // is refused. A node that names the same child twice is refused too. Model roots do not
        // count as parents.
        for (int32_t i = 0; i < m_Data->NumNodes; ++i)
            for (int32_t child : m_Data->Nodes[i].Children)
                if (child >= 0 && m_State[child]++ != 0)
                    return KY_BSP_ERROR("kyBSP_CheckData: a node has two parents");
        // Back to 0, which means not visited to Walk.
        std::memset(m_State, 0, static_cast<size_t>(m_Data->NumNodes));
        return true;
    }

    // Uses m_Path as its stack instead of recursion, so a deep tree in the file cannot exhaust the
    // call stack. If node 0 has the children 1 and -1, and node 1 has only leaves, the path grows
    // to 0, 1; node 1 finishes with height 1, then node 0 with height 2.
    bool Walk(int32_t a_Start)
    {
        int32_t depth = 0;
        m_Path[depth] = a_Start;
        m_State[a_Start] = 1;
        while (depth >= 0)
        {
            const int32_t node = m_Path[depth];
            // Looks at the children from the first one again on each visit; finished ones are
            // passed over by their state, so no position within a node has to be kept.
            const int32_t next = UnfinishedChild(node);
            if (next < 0)
            {
                m_State[node] = 2;
                m_Height[node] = Height(node);
                // Catches chains that join the result of an earlier walk, where the path stays
                // short: 100 nodes above a finished node of height 1000 make 1100.
                if (m_Height[node] > KBSP_MAX_TREE_DEPTH)
                    return KY_BSP_ERROR("kyBSP_CheckData: the node tree is too deep");
                --depth;
                continue;
            }
            // State 1 means the child is on the current path, so it is its own ancestor. Nodes 0
            // and 1 that name each other have one parent each and are only caught here.
            if (m_State[next] == 1)
                return KY_BSP_ERROR("kyBSP_CheckData: the node tree loops");
            // Must be tested before the write below, since index KBSP_MAX_TREE_DEPTH is the last
            // entry of m_Path.
            if (++depth > KBSP_MAX_TREE_DEPTH)
                return KY_BSP_ERROR("kyBSP_CheckData: the node tree is too deep");
            m_Path[depth] = next;
            m_State[next] = 1;
        }
        return true;
    }

    // A child node not finished yet, or -1.
    int32_t UnfinishedChild(int32_t a_Node) const
    {
        for (int32_t child : m_Data->Nodes[a_Node].Children)
            if (child >= 0 && m_State[child] != 2)
                return child;
        return -1;
    }

    // Counts nodes on the longest chain down, this one included; leaves add nothing, so a node
    // with two leaves has height 1. The node children must be finished, or m_Height holds no value
    // for them.
    int32_t Height(int32_t a_Node) const
    {
        int32_t height = 0;
        for (int32_t child : m_Data->Nodes[a_Node].Children)
            if (child >= 0)
                height = std::max(height, m_Height[child]);
        return height + 1;
    }

    const kyBSP* m_Data;
    // One byte per node: 0 not visited, 1 on the path, 2 finished; during OneParentEach the number
    // of parents.
    uint8_t* m_State = nullptr;
    // Holds a value only for nodes in state 2.
    int32_t* m_Height = nullptr;
    // Entries 0 to depth are the nodes from the start of the walk to the current one.
    int32_t* m_Path = nullptr;
};

bool CheckLeaves(const kyBSP* a_Data)
{
    for (int32_t i = 0; i < a_Data->NumLeaves; ++i)
    {
        const KBSP_Leaf& leaf = a_Data->Leaves[i];
        if (!kyBSPCheck_Range(leaf.FirstFace, leaf.NumFaces, a_Data->NumLeafFaces))
            return KY_BSP_ERROR("kyBSP_CheckData: a leaf's faces lie outside the leaf faces");
        // A leaf may lie in no cluster, so -1 passes before the index test.
        if (leaf.Cluster != -1 && !kyBSPCheck_Index(leaf.Cluster, a_Data->NumClusters))
            return KY_BSP_ERROR("kyBSP_CheckData: a leaf names a cluster that is not in the file");
        if (!kyBSPCheck_Index(leaf.Area, a_Data->NumAreas))
            return KY_BSP_ERROR("kyBSP_CheckData: a leaf names an area that is not in the file");
        if (!kyBSPCheck_Range(leaf.FirstSide, leaf.NumSides, a_Data->NumLeafSides))
            return KY_BSP_ERROR("kyBSP_CheckData: a leaf's sides lie outside the leaf sides");
    }
    // Tests the whole array once instead of each leaf's range, so a range that passed above leads
    // only to existing planes.
    for (int32_t i = 0; i < a_Data->NumLeafSides; ++i)
        if (!kyBSPCheck_Index(a_Data->LeafSides[i].PlaneNum, a_Data->NumPlanes))
            return KY_BSP_ERROR("kyBSP_CheckData: a leaf side names a plane that is not in the file");
    return true;
}
} // namespace

// The order matters: CheckNodes proves the child indices that TreeShape relies on, and && stops at
// the first refusal, which has already been logged.
bool kyBSPCheck_Tree(const kyBSP* a_Data)
{
    return CheckModels(a_Data) && CheckNodes(a_Data) && TreeShape(a_Data).Check() && CheckLeaves(a_Data);
}
