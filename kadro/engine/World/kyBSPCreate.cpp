// Making and freeing the BSP data of a world file.
#include "Actor/kyMotion.h"
#include "Engine/kyRam.h"
#include "Engine/kyVFileMemoryCopy.h"
#include "World/kyBSP.h"
#include "World/kyBSPError.h"

#include <cstring>

namespace
{
// Hands out a zeroed record, so each count is 0 and each array null until something fills it.
// kyBSP_Destroy needs that to free a half-filled record. Zero would name the first texture, hence
// the -1 written to the sky below.
kyBSP* CreateRecord()
{
    auto* data = static_cast<kyBSP*>(kyRam_AllocateClear(sizeof(kyBSP)));
    if (!data)
    {
        KY_BSP_ERROR("kyBSP: out of memory");
        return nullptr;
    }
    // A file without a sky chunk has no sky textures.
    for (int32_t& texture : data->Sky.Textures)
        texture = -1;
    return data;
}

// The count becomes 1 only when the allocation succeeded, so count and array agree and
// kyBSP_FreeData never walks a null Models array.
template <typename T> bool AllocateOne(T** a_Array, int32_t* a_Count)
{
    *a_Array = static_cast<T*>(kyRam_AllocateClear(sizeof(T)));
    *a_Count = *a_Array ? 1 : 0;
    return *a_Array != nullptr;
}

constexpr float EMPTY_WORLD_HALF_SIZE = 1000.0f;
} // namespace

// The caller owns the result and frees it with kyBSP_Destroy; null means out of memory or a
// refused file.
kyBSP* kyBSP_CreateFromFile(kyVFile* a_File)
{
    kyBSP* data = CreateRecord();
    if (!data)
        return nullptr;
    const kyVFileMemoryCopy copy(a_File);
    if (!kyBSP_ReadChunks(copy.Get(), data))
    {
        KY_BSP_ERROR("kyBSP_CreateFromFile: the world file was refused");
        // Frees whatever chunks were already read and sets data to null, so the return below
        // reports the failure.
        kyBSP_Destroy(&data);
    }
    return data;
}

kyBSP* kyBSP_CreateEmpty()
{
    kyBSP* data = CreateRecord();
    if (!data)
        return nullptr;
    // Stops at the first failed allocation; the arrays after it stay null with count 0, which
    // kyBSP_Destroy accepts.
    if (!AllocateOne(&data->Models, &data->NumModels) || !AllocateOne(&data->Nodes, &data->NumNodes) ||
        !AllocateOne(&data->Leaves, &data->NumLeaves) || !AllocateOne(&data->Clusters, &data->NumClusters))
    {
        KY_BSP_ERROR("kyBSP_CreateEmpty: out of memory");
        kyBSP_Destroy(&data);
        return nullptr;
    }
    // Five bytes, so the literal's zero byte is copied too.
    std::memcpy(data->Header.Tag, "KBSP", sizeof(data->Header.Tag));
    data->Header.Version = KBSP_VERSION;
    const kyVec3d mins = {-EMPTY_WORLD_HALF_SIZE, -EMPTY_WORLD_HALF_SIZE, -EMPTY_WORLD_HALF_SIZE};
    const kyVec3d maxs = {EMPTY_WORLD_HALF_SIZE, EMPTY_WORLD_HALF_SIZE, EMPTY_WORLD_HALF_SIZE};
    // The model's root is leaf 0; the node is never reached.
    data->Models[0].RootNode = -1;
    data->Models[0].NumLeaves = 1;
    data->Models[0].NumClusters = 1;
    // Both children are leaf 0, since -(-1 + 1) = 0; the node has no faces and no plane.
    data->Nodes[0] = {{-1, -1}, 0, 0, -1, mins, maxs};
    data->Leaves[0].Mins = mins;
    data->Leaves[0].Maxs = maxs;
    // The zeroed leaf lies in cluster 0, which must say -1 here because 0 would be a real offset
    // into the visibility data.
    data->Clusters[0].VisOffset = -1;
    return data;
}

// a_Data itself must not be null, but the record it points to may be. The pointer is cleared, so a
// second call does nothing.
void kyBSP_Destroy(kyBSP** a_Data)
{
    if (!*a_Data)
        return;
    kyBSP_FreeData(*a_Data);
    kyRam_Free(*a_Data);
    *a_Data = nullptr;
}

// Empties the record without freeing it. The motions go first because they are reached through
// Models, which is freed after them.
void kyBSP_FreeData(kyBSP* a_Data)
{
    for (int32_t i = 0; i < a_Data->NumModels; ++i)
        kyMotion_Destroy(&a_Data->Models[i].Motion);
    // Each array kyBSP owns has to be listed here; one added to the struct but not to this list
    // would leak.
    void* arrays[] = {a_Data->Models,    a_Data->Nodes,    a_Data->Reserved3,   a_Data->Leaves,
                      a_Data->Clusters,  a_Data->Areas,    a_Data->AreaPortals, a_Data->LeafSides,
                      a_Data->Reserved9, a_Data->Planes,   a_Data->Faces,       a_Data->LeafFaces,
                      a_Data->VertIndex, a_Data->Verts,    a_Data->RGBVerts,    a_Data->EntData,
                      a_Data->TexInfo,   a_Data->Textures, a_Data->TexData,     a_Data->LightData,
                      a_Data->VisData,   a_Data->Palettes};
    for (void* array : arrays)
        kyRam_Free(array);
    *a_Data = kyBSP{};
}
