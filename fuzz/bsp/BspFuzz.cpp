// Fuzz target for the BSP world-file reader. Whatever the reader accepts is walked the
// way the world's modules walk it: every index that the reader vouches for is followed,
// so that a missing check shows up as an out-of-bounds read.
#include "Actor/kyMotion.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyVFile.h"
#include "FuzzInputFile.h"
#include "World/kyBSP.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
uint32_t MODULE_Sum = 0;

// The sum is unsigned so that it wraps; a signed one could overflow, which is undefined.
void Touch(int32_t a_Value)
{
    MODULE_Sum += static_cast<uint32_t>(a_Value);
}

void Touch(float a_Value)
{
    // Taking the bits accepts NaN and huge values, which a conversion to an integer would not.
    MODULE_Sum += std::bit_cast<uint32_t>(a_Value);
}

// Follows a face to its vertices, plane, texture, palette and light data. The index must already
// be valid, since nothing here checks it.
void WalkFace(const kyBSP* a_Data, int32_t a_Face)
{
    const KBSP_Face& face = a_Data->Faces[a_Face];
    for (int32_t i = 0; i < face.NumVerts; ++i)
    {
        // FirstVert + i indexes both VertIndex and RGBVerts: positions are shared through an
        // index, colours are stored per face corner.
        const kyVec3d& vert = a_Data->Verts[a_Data->VertIndex[face.FirstVert + i]];
        Touch(vert.X);
        Touch(a_Data->RGBVerts[face.FirstVert + i].R);
    }
    Touch(a_Data->Planes[face.PlaneNum].Type);
    const KBSP_TexInfo& info = a_Data->TexInfo[face.TexInfo];
    const KBSP_Texture& texture = a_Data->Textures[info.Texture];
    // Only the last texel is read: 64 by 32 gives Offset + 2047. An empty texture would give
    // Offset - 1, so it is skipped.
    if (texture.Width > 0 && texture.Height > 0)
        Touch(a_Data->TexData[texture.Offset + texture.Width * texture.Height - 1]);
    Touch(a_Data->Palettes[texture.PaletteIndex].RGB[255][2]);
    if (face.LightOfs == -1)
        return;
    // Counts the styles before the end marker; a face using every slot has no marker, so the limit
    // is tested first.
    int32_t styles = 0;
    while (styles < KBSP_MAX_LIGHT_STYLES && face.LightTypes[styles] != KBSP_LIGHT_STYLE_END)
        ++styles;
    const int32_t texels = (face.LightmapWidth & 0xFFFF) * (face.LightmapHeight & 0xFFFF);
    // Two styles of 4 by 4 texels read at LightOfs + 96, so one read stands for the whole block.
    Touch(a_Data->LightData[face.LightOfs + styles * texels * 3]);
}

void WalkLeaf(const kyBSP* a_Data, int32_t a_Leaf)
{
    const KBSP_Leaf& leaf = a_Data->Leaves[a_Leaf];
    for (int32_t i = 0; i < leaf.NumFaces; ++i)
        WalkFace(a_Data, a_Data->LeafFaces[leaf.FirstFace + i]);
    for (int32_t i = 0; i < leaf.NumSides; ++i)
        Touch(a_Data->Planes[a_Data->LeafSides[leaf.FirstSide + i].PlaneNum].Type);
    const KBSP_Area& area = a_Data->Areas[leaf.Area];
    for (int32_t i = 0; i < area.NumAreaPortals; ++i)
    {
        const KBSP_AreaPortal& portal = a_Data->AreaPortals[area.FirstAreaPortal + i];
        Touch(a_Data->Models[portal.ModelNum].RootNode);
        Touch(a_Data->Areas[portal.Area].NumAreaPortals);
    }
    // Only the visibility data needs a cluster, so the faces, sides and portals above are walked
    // for every leaf.
    if (leaf.Cluster == -1)
        return;
    const int32_t offset = a_Data->Clusters[leaf.Cluster].VisOffset;
    // One bit per cluster, eight to a byte: 20 clusters touch bytes 0 to 2.
    if (offset != -1)
        for (int32_t cluster = 0; cluster < a_Data->NumClusters; ++cluster)
            Touch(a_Data->VisData[offset + cluster / 8]);
}

// A recursive walk, as the world's modules make it; the reader bounds its depth.
void WalkTree(const kyBSP* a_Data, int32_t a_Child)
{
    if (a_Child < 0)
    {
        // Negative children encode leaves: -1 is leaf 0 and -5 is leaf 4. Adding before negating
        // keeps the lowest integer from overflowing.
        WalkLeaf(a_Data, -(a_Child + 1));
        return;
    }
    const KBSP_Node& node = a_Data->Nodes[a_Child];
    Touch(a_Data->Planes[node.PlaneNum].Type);
    // A node's faces are consecutive face numbers, unlike a leaf's, which go through LeafFaces.
    for (int32_t i = 0; i < node.NumFaces; ++i)
        WalkFace(a_Data, node.FirstFace + i);
    WalkTree(a_Data, node.Children[0]);
    WalkTree(a_Data, node.Children[1]);
}

void Walk(const kyBSP* a_Data)
{
    for (int32_t i = 0; i < a_Data->NumModels; ++i)
    {
        const KBSP_Model& model = a_Data->Models[i];
        for (int32_t leaf = 0; leaf < model.NumLeaves; ++leaf)
            Touch(a_Data->Leaves[model.FirstLeaf + leaf].Contents);
        Touch(a_Data->Areas[model.Areas[0]].NumAreaPortals);
        Touch(a_Data->Areas[model.Areas[1]].NumAreaPortals);
        if (model.Motion)
            Touch(kyMotion_GetPathCount(model.Motion));
    }
    // Every node is a possible start: the world's box walk begins at node 0.
    for (int32_t node = 0; node < a_Data->NumNodes; ++node)
        WalkTree(a_Data, node);
    // A sky side without a texture holds -1, which must not be used as an index.
    for (int32_t texture : a_Data->Sky.Textures)
        if (texture != -1)
            Touch(a_Data->Textures[texture].Width);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    {
        const FuzzInputFile file(a_Data, a_Size);
        kyBSP* data = kyBSP_CreateFromFile(file.Get());
        if (data)
            Walk(data);
        // Also reached with null, when the reader refused the input.
        kyBSP_Destroy(&data);
    }
    kyErrorLog_Reset();
    return 0;
}
