// The faces of a world file: faces, leaf faces, vertex indices, vertices, their colours
// and the faces' light data.
#include "World/kyBSPCheck.h"
#include "World/kyBSPDecode.h"
#include "World/kyBSPError.h"

// The light-map fields are stored whole, although CheckLight uses only their low 16 bits; code
// that reads the sizes from the face has to allow for that.
void kyBSP_DecodeFace(const uint8_t* a_Record, KBSP_Face* a_Face)
{
    a_Face->FirstVert = kyBSPBytes_I32(a_Record, 0);
    a_Face->NumVerts = kyBSPBytes_I32(a_Record, 4);
    a_Face->PlaneNum = kyBSPBytes_I32(a_Record, 8);
    a_Face->PlaneSide = kyBSPBytes_I32(a_Record, 12);
    a_Face->TexInfo = kyBSPBytes_I32(a_Record, 16);
    a_Face->LightOfs = kyBSPBytes_I32(a_Record, 20);
    a_Face->LightmapWidth = kyBSPBytes_I32(a_Record, 24);
    a_Face->LightmapHeight = kyBSPBytes_I32(a_Record, 28);
    // The styles are single bytes, 32 to 35, and end the 36-byte record.
    for (int i = 0; i < KBSP_MAX_LIGHT_STYLES; ++i)
        a_Face->LightTypes[i] = a_Record[32 + i];
}

void kyBSP_DecodeIndex(const uint8_t* a_Record, int32_t* a_Index)
{
    *a_Index = kyBSPBytes_I32(a_Record, 0);
}

void kyBSP_DecodeVert(const uint8_t* a_Record, kyVec3d* a_Vert)
{
    *a_Vert = kyBSPBytes_Vec3d(a_Record, 0);
}

void kyBSP_DecodeRGB(const uint8_t* a_Record, KBSP_RGB* a_Color)
{
    a_Color->R = kyBSPBytes_F32(a_Record, 0);
    a_Color->G = kyBSPBytes_F32(a_Record, 4);
    a_Color->B = kyBSPBytes_F32(a_Record, 8);
}

namespace
{
// The light-map size on one axis: the low 16 bits of the field, signed.
int32_t LightmapSize(int32_t a_Field)
{
    // A field of 0x00010010 gives 16, and 0x0000FFFF gives -1, which CheckLight can then refuse.
    return static_cast<int16_t>(a_Field & 0xFFFF);
}

// Styles behind the end mark do not count: {0, 5, 255, 3} gives 2. Four styles without a mark give
// 4.
int32_t LightStyleCount(const KBSP_Face& a_Face)
{
    int32_t count = 0;
    while (count < KBSP_MAX_LIGHT_STYLES && a_Face.LightTypes[count] != KBSP_LIGHT_STYLE_END)
        ++count;
    return count;
}

// A face with a light map has 1 to KBSP_MAX_LIGHTMAP_SIZE texels on each axis; its light
// data is one byte and then one map of 3-byte texels per light style.
bool CheckLight(const kyBSP* a_Data, const KBSP_Face& a_Face)
{
    const int32_t width = LightmapSize(a_Face.LightmapWidth);
    const int32_t height = LightmapSize(a_Face.LightmapHeight);
    // Indexes TexInfo unchecked, so CheckFace must have tested a_Face.TexInfo before.
    const bool lightmapped = !(a_Data->TexInfo[a_Face.TexInfo].Flags & KBSP_TEXINFO_NO_LIGHTMAP);
    if (lightmapped &&
        (width < 1 || width > KBSP_MAX_LIGHTMAP_SIZE || height < 1 || height > KBSP_MAX_LIGHTMAP_SIZE))
        return KY_BSP_ERROR("kyBSP_CheckData: a face's light map is empty or too large");
    // A face may go without light data even if its texture info asks for a light map, but its size
    // has been checked by then.
    if (a_Face.LightOfs == -1)
        return true;
    // Two styles of 16 x 16 texels take 1 + 2 * 16 * 16 * 3 = 1537 bytes. It is computed in 64
    // bits because a face without a light map skips the limit above, and its sides can reach
    // 32767.
    const int64_t size = 1 + static_cast<int64_t>(LightStyleCount(a_Face)) * width * height * 3;
    // Two negative sides would multiply to a plausible positive size, so the signs are tested
    // separately.
    if (a_Face.LightOfs < 0 || width < 0 || height < 0 || a_Face.LightOfs + size > a_Data->LightDataSize)
        return KY_BSP_ERROR("kyBSP_CheckData: a face's light maps lie outside the light data");
    return true;
}

// The light check comes last because it reads the texture info whose index is tested here.
bool CheckFace(const kyBSP* a_Data, const KBSP_Face& a_Face)
{
    if (!kyBSPCheck_Range(a_Face.FirstVert, a_Face.NumVerts, a_Data->NumVertIndex))
        return KY_BSP_ERROR("kyBSP_CheckData: a face's vertices lie outside the vertex indices");
    if (!kyBSPCheck_Index(a_Face.PlaneNum, a_Data->NumPlanes))
        return KY_BSP_ERROR("kyBSP_CheckData: a face names a plane that is not in the file");
    if (!kyBSPCheck_Index(a_Face.TexInfo, a_Data->NumTexInfo))
        return KY_BSP_ERROR("kyBSP_CheckData: a face names a texture info that is not in the file");
    return CheckLight(a_Data, a_Face);
}

// True for an empty array. It logs nothing, so the caller reports which array was wrong.
bool IndicesIn(const int32_t* a_Indices, int32_t a_Count, int32_t a_Limit)
{
    for (int32_t i = 0; i < a_Count; ++i)
        if (!kyBSPCheck_Index(a_Indices[i], a_Limit))
            return false;
    return true;
}
} // namespace

// Stops at the first refusal. CheckFace has already logged its own, so the loop only passes the
// false on.
bool kyBSPCheck_Faces(const kyBSP* a_Data)
{
    for (int32_t i = 0; i < a_Data->NumFaces; ++i)
        if (!CheckFace(a_Data, a_Data->Faces[i]))
            return false;
    if (!IndicesIn(a_Data->LeafFaces, a_Data->NumLeafFaces, a_Data->NumFaces))
        return KY_BSP_ERROR("kyBSP_CheckData: a leaf face is not in the faces");
    // Together with the range test in CheckFace this makes each corner of a face lead to an
    // existing vertex.
    if (!IndicesIn(a_Data->VertIndex, a_Data->NumVertIndex, a_Data->NumVerts))
        return KY_BSP_ERROR("kyBSP_CheckData: a vertex index is not in the vertices");
    // Colours belong to face corners, not to vertices: one position in VertIndex also selects the
    // colour, and faces that share a vertex can colour it differently.
    if (a_Data->NumRGBVerts != a_Data->NumVertIndex)
        return KY_BSP_ERROR("kyBSP_CheckData: the vertex colours do not match the vertex indices");
    return true;
}
