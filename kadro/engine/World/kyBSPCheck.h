#pragma once
// The checks between the chunks of a loaded world file, one per family of chunks. Each
// logs its refusal and returns false.

#include "World/kyBSPRecord.h"

#include <cstdint>

inline bool kyBSPCheck_Index(int32_t a_Index, int32_t a_Count)
{
    return a_Index >= 0 && a_Index < a_Count;
}

// First to First + Num - 1 lie in an array of a_Count elements (an empty range may end it).
inline bool kyBSPCheck_Range(int32_t a_First, int32_t a_Num, int32_t a_Count)
{
    return a_First >= 0 && a_Num >= 0 && static_cast<int64_t>(a_First) + a_Num <= a_Count;
}

// A node index, or a negative leaf reference -(leaf + 1).
inline bool kyBSPCheck_Child(const kyBSP* a_Data, int32_t a_Child)
{
    return a_Child >= 0 ? a_Child < a_Data->NumNodes
                        : -(static_cast<int64_t>(a_Child) + 1) < a_Data->NumLeaves;
}

// Models, nodes, leaves and leaf sides.
bool kyBSPCheck_Tree(const kyBSP* a_Data);
// Clusters against the visibility data, areas and area portals.
bool kyBSPCheck_Visibility(const kyBSP* a_Data);
// Faces, their vertices, colours and light data, and the leaf faces.
bool kyBSPCheck_Faces(const kyBSP* a_Data);
// Texture infos, textures against the texture data and palettes, and the sky.
bool kyBSPCheck_Textures(const kyBSP* a_Data);
