#pragma once
// Visibility: which leaves, nodes, faces and models of a world the camera may see. Every
// structure carries a frame number and is visible while it equals the world's VisFrame
// (models: the RenderFrame), so that nothing is ever cleared.

#include "Engine/kyVec3d.h"
#include "World/kyBSPRecord.h"

#include <cstdint>

struct kyCamera;
struct kyWorld;
struct kyWorld_Leaf;

struct kyVis_Tables
{
    int32_t* NodeVisFrames;
    int32_t* NodeParents; // -1 for the root and for nodes outside model 0's tree
    int32_t NumNodes;
    int32_t* ClusterVisFrames;
    int32_t NumClusters;
    int32_t AreaVisFrames[KBSP_MAX_AREAS];
};

// Zeroed frames and the parents of model 0's tree, stored with the nodes and in the leaf
// table a_Leaves (one entry per leaf of a_Data); frees what a_Tables held. False (logged)
// when out of memory.
bool kyVis_CreateTables(const kyBSP* a_Data, kyWorld_Leaf* a_Leaves, kyVis_Tables* a_Tables);
void kyVis_FreeTables(kyVis_Tables* a_Tables);

// The visibility step of a render, from the camera's point of view: recomputes the visible
// leaves, nodes and faces when the camera changed leaf or a door changed state, then marks
// the models that touch a visible leaf.
void kyVis_MarkVisible(kyWorld* a_World, const kyCamera* a_Camera);

// The leaf that holds a_Point, walking down from a_Node (a node, or a leaf reference
// -(leaf + 1)) of a_World's trees.
int kyBSP_FindLeaf(const kyWorld* a_World, int a_Node, const kyVec3d* a_Point);
// The leaf of model 0 that holds a_Point; false for a world without leaves.
bool kyWorld_GetLeaf(kyWorld* a_World, const kyVec3d* a_Point, int* a_Leaf);
bool kyWorld_LeafIsVisible(kyWorld* a_World, int a_Leaf);
// Whether the visibility data lets leaf A see leaf B through connected areas; true from a
// cluster without visibility data, false for leaves outside every cluster.
bool kyWorld_CanLeafSeeLeaf(kyWorld* a_World, int a_LeafA, int a_LeafB);
