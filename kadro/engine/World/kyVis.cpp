// The visibility step of a render: the leaves, nodes and faces that the camera's leaf may
// see through its cluster's visibility bits and the open doors between areas, and the
// models that touch them.
#include "World/kyVis.h"
#include "Camera/kyCamera.h"
#include "Camera/kyFrustum.h"
#include "World/kyFogLight.h"
#include "World/kySurfaceTables.h"
#include "World/kyTrace.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

namespace
{
// Marks a_Area and every area reached from it through the portals of open models.
void FloodAreas(kyWorld* a_World, kyVis_Tables* a_Vis, int32_t a_Area)
{
    const kyBSP* data = a_World->BSP;
    a_Vis->AreaVisFrames[a_Area] = a_World->VisFrame;
    const KBSP_Area& area = data->Areas[a_Area];
    for (int32_t i = area.FirstAreaPortal; i < area.FirstAreaPortal + area.NumAreaPortals; ++i)
    {
        const KBSP_AreaPortal& portal = data->AreaPortals[i];
        if (a_World->Models[portal.ModelNum].Open && a_Vis->AreaVisFrames[portal.Area] != a_World->VisFrame)
            FloodAreas(a_World, a_Vis, portal.Area);
    }
}

void MarkClusters(kyWorld* a_World, kyVis_Tables* a_Vis, const uint8_t* a_Row)
{
    const int32_t clusters = a_World->BSP->Models[0].NumClusters;
    for (int32_t cluster = 0; cluster < clusters; ++cluster)
        if (a_Row[cluster >> 3] & (1 << (cluster & 7)))
            a_Vis->ClusterVisFrames[cluster] = a_World->VisFrame;
}

// The leaf, its faces and the nodes above it up to the first one already marked.
void MarkLeaf(kyWorld* a_World, kyWorld_Tables* a_Tables, int32_t a_Leaf)
{
    const kyBSP* data = a_World->BSP;
    const int32_t frame = a_World->VisFrame;
    kyWorld_Leaf& leaf = a_World->Leaves[a_Leaf];
    leaf.VisFrame = frame;
    for (int32_t node = leaf.Parent; node >= 0 && a_Tables->Vis.NodeVisFrames[node] != frame;
         node = a_Tables->Vis.NodeParents[node])
        a_Tables->Vis.NodeVisFrames[node] = frame;
    const KBSP_Leaf& fileLeaf = data->Leaves[a_Leaf];
    for (int32_t i = fileLeaf.FirstFace; i < fileLeaf.FirstFace + fileLeaf.NumFaces; ++i)
        a_Tables->Surfaces.Surfaces[data->LeafFaces[i]].VisFrame = frame;
}

void MarkLeaves(kyWorld* a_World, kyWorld_Tables* a_Tables)
{
    const kyBSP* data = a_World->BSP;
    const KBSP_Model& world = data->Models[0];
    const int32_t frame = a_World->VisFrame;
    for (int32_t i = world.FirstLeaf; i < world.FirstLeaf + world.NumLeaves; ++i)
    {
        const KBSP_Leaf& leaf = data->Leaves[i];
        if (leaf.Cluster != -1 && a_Tables->Vis.ClusterVisFrames[leaf.Cluster] == frame &&
            a_Tables->Vis.AreaVisFrames[leaf.Area] == frame)
            MarkLeaf(a_World, a_Tables, i);
    }
}

// A new visible set for the camera in a_Leaf; false when the leaf has no visibility data,
// which leaves everything visible.
bool Recompute(kyWorld* a_World, kyWorld_Tables* a_Tables, int32_t a_Leaf)
{
    const kyBSP* data = a_World->BSP;
    ++a_World->VisFrame;
    a_World->ForceVis = 0;
    a_World->CurrentLeaf = a_Leaf;
    const KBSP_Leaf& leaf = data->Leaves[a_Leaf];
    if (leaf.Cluster == -1 || data->Clusters[leaf.Cluster].VisOffset == -1)
    {
        a_World->VisValid = 0;
        return false;
    }
    if (leaf.Area != 0)
        FloodAreas(a_World, &a_Tables->Vis, leaf.Area);
    a_World->VisValid = 1;
    MarkClusters(a_World, &a_Tables->Vis, data->VisData + data->Clusters[leaf.Cluster].VisOffset);
    MarkLeaves(a_World, a_Tables);
    return true;
}

void MarkModels(kyWorld* a_World)
{
    a_World->Models[0].VisFrame = a_World->RenderFrame;
    for (int32_t i = 1; i < a_World->BSP->NumModels; ++i)
    {
        kyWorld_Model& model = a_World->Models[i];
        if (kyTrace_BoxInVisibleLeaf(a_World, &model.Mins, &model.Maxs))
            model.VisFrame = a_World->RenderFrame;
    }
}

// The fog lights that this render's lightmaps show, counted in the current engine.
void ChooseFogLights(kyWorld* a_World, const kyCamera* a_Camera, int32_t a_CameraArea)
{
    kyEngine* engine = kyWorld_GetCurrentEngine();
    if (!engine)
        return;
    kyFrustum frustum;
    kyFrustum_SetFromCamera(&frustum, a_Camera);
    kyFrustum_TransformToWorldSpace(&frustum, a_Camera, &frustum);
    kyFogLight_ChooseVisible(engine, a_World, &frustum, a_CameraArea);
}
} // namespace

void kyVis_MarkVisible(kyWorld* a_World, const kyCamera* a_Camera)
{
    kyWorld_Tables* tables = kyWorld_GetTables(a_World);
    int32_t leaf = -1;
    if (!tables || !kyWorld_GetLeaf(a_World, kyCamera_GetPov(a_Camera), &leaf))
    {
        a_World->VisValid = 0;
        return;
    }
    if ((leaf != a_World->CurrentLeaf || a_World->ForceVis) && !Recompute(a_World, tables, leaf))
        return;
    MarkModels(a_World);
    ChooseFogLights(a_World, a_Camera, a_World->BSP->Leaves[leaf].Area);
}
