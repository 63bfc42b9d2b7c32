// Building the surfaces of a world's faces and the texture vertices of their corners.
#include "World/kySurface.h"

#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "World/kyBSPRecord.h"
#include "World/kySurfaceTables.h"

#include <cmath>

namespace
{
// Bounds start from here and shrink to the face's corners.
constexpr float MODULE_BoundsStart = 99999.0f;
// Fixed-point one of the light steps.
constexpr float MODULE_FixedOne = 1024.0f;
// Lightmaps of this many texels on an axis or more are refused.
constexpr float MODULE_TooManyTexels = 19.0f;
// Lightmap origins, in texels, that keep the origin in texture units inside 32 bits.
constexpr float MODULE_MaxTexelOrigin = 1 << 26;

// The memory comes cleared, which the build relies on: flags are only ever or-ed in, and corners
// without a colour stay 0. The count is widened before multiplying so that the byte size does not
// overflow 32 bits.
template <typename T> T* AllocateArray(int32_t a_Count)
{
    return static_cast<T*>(kyRam_AllocateClear(static_cast<size_t>(a_Count) * sizeof(T)));
}

// The smallest and largest texture coordinate of a face on one axis.
struct Extent
{
    // Starts inverted, so the first value added becomes both ends.
    float Min = MODULE_BoundsStart;
    float Max = -MODULE_BoundsStart;

    // Adding 12 and then -5 gives -5 to 12. A NaN is passed over, as fmin and fmax return the
    // other operand.
    void Add(float a_Value)
    {
        Min = std::fmin(Min, a_Value);
        Max = std::fmax(Max, a_Value);
    }
};

// Texture vertices run parallel to VertIndex, one per face corner rather than per vertex, because
// faces sharing a vertex can have different texture axes. The coordinates are plain projections,
// without shift or draw scale.
void ComputeTexVerts(const kyBSP* a_Data, kySurface_Set* a_Set)
{
    for (int32_t i = 0; i < a_Data->NumFaces; ++i)
    {
        const KBSP_Face& face = a_Data->Faces[i];
        const KBSP_TexInfo& info = a_Data->TexInfo[face.TexInfo];
        for (int32_t corner = face.FirstVert; corner < face.FirstVert + face.NumVerts; ++corner)
        {
            const kyVec3d& point = a_Data->Verts[a_Data->VertIndex[corner]];
            a_Set->TexVerts[corner].U = kyVec3d_DotProduct(&point, &info.VecU);
            a_Set->TexVerts[corner].V = kyVec3d_DotProduct(&point, &info.VecV);
        }
    }
}

// The styles before the list's end; a_Styled tells whether one is not style 0.
int32_t CountStyles(const KBSP_Face& a_Face, bool* a_Styled)
{
    // The list {0, 3, end} gives 2 and styled; {0, end} gives 1 and not styled. A full list has no
    // end mark, so the bound is tested before the entry is read.
    int32_t count = 0;
    *a_Styled = false;
    for (; count < KBSP_MAX_LIGHT_STYLES && a_Face.LightTypes[count] != KBSP_LIGHT_STYLE_END; ++count)
        *a_Styled = *a_Styled || a_Face.LightTypes[count] != 0;
    return count;
}

// a_Units texture units along a_Axis in world units, fixed point; false when that does
// not fit (an axis of length 0 or nearly).
bool FixedStep(float a_Units, const kyVec3d& a_Axis, int32_t* a_Step)
{
    // One unit along an axis of length 0.5 is 2 world units, stored as 2048.
    const float step = a_Units / kyVec3d_Length(&a_Axis) * MODULE_FixedOne;
    // The limit is 2^31, the first value the cast cannot hold. The negated comparison also refuses
    // a NaN, and a zero axis gives infinity.
    if (!(step < 2147483648.0f))
        return false;
    *a_Step = static_cast<int32_t>(step);
    return true;
}

// The 16 steps cover one lightmap texel, the other two a single texture unit. The chain stops at
// the first axis that fails.
bool SetUpSteps(const KBSP_TexInfo& a_Info, kySurface* a_Surface)
{
    const float texel = KY_SURFACE_LIGHTMAP_TEXEL;
    return FixedStep(texel, a_Info.VecU, &a_Surface->StepU16) &&
           FixedStep(texel, a_Info.VecV, &a_Surface->StepV16) &&
           FixedStep(1.0f, a_Info.VecU, &a_Surface->StepU) && FixedStep(1.0f, a_Info.VecV, &a_Surface->StepV);
}

// Bounds of the face's own corners, in the space of the file's vertices. A face without corners
// keeps Mins above Maxs.
void SetUpBounds(const kyBSP* a_Data, const KBSP_Face& a_Face, kySurface* a_Surface)
{
    a_Surface->Mins = {MODULE_BoundsStart, MODULE_BoundsStart, MODULE_BoundsStart};
    a_Surface->Maxs = {-MODULE_BoundsStart, -MODULE_BoundsStart, -MODULE_BoundsStart};
    for (int32_t corner = a_Face.FirstVert; corner < a_Face.FirstVert + a_Face.NumVerts; ++corner)
    {
        const kyVec3d& point = a_Data->Verts[a_Data->VertIndex[corner]];
        a_Surface->Mins = {std::fmin(a_Surface->Mins.X, point.X), std::fmin(a_Surface->Mins.Y, point.Y),
                           std::fmin(a_Surface->Mins.Z, point.Z)};
        a_Surface->Maxs = {std::fmax(a_Surface->Maxs.X, point.X), std::fmax(a_Surface->Maxs.Y, point.Y),
                           std::fmax(a_Surface->Maxs.Z, point.Z)};
    }
}

// The shift less whole texture sizes, so that the face's texture coordinates start in
// the first texture; a shift that does not reduce (no size, no scale) stays.
float ReducedShift(float a_Shift, float a_MinCoord, float a_DrawScale, int32_t a_Size)
{
    // Coordinate 300 at scale 1 with shift 20 and size 128 starts 2.5 textures in; dropping 2
    // leaves shift -236 and a start of 64, the same place in the repeating texture. Truncation
    // goes toward zero, so a negative start stays negative, less than one texture away.
    const float textures = (a_MinCoord / a_DrawScale + a_Shift) / static_cast<float>(a_Size);
    // A size or scale of 0 can end in infinity or NaN, which must not get into the shift.
    if (!std::isfinite(textures))
        return a_Shift;
    return a_Shift - static_cast<float>(a_Size) * std::trunc(textures);
}

// The first lightmap texel on one axis of the face's texture extent.
bool FirstTexel(const Extent& a_Extent, int32_t* a_First)
{
    // Rounded outward to cover the whole face: 1.5 to 4.2 texels gives first 1 and last 5, which
    // makes 5 texels.
    const float first = std::floor(a_Extent.Min / KY_SURFACE_LIGHTMAP_TEXEL);
    const float last = std::ceil(a_Extent.Max / KY_SURFACE_LIGHTMAP_TEXEL);
    // 18 texels is the most that passes; written negated so that a NaN fails too.
    if (!(last - first + 1.0f < MODULE_TooManyTexels))
        return kySurface_LogError(__LINE__, "kySurface_Build: a face's lightmap is too large");
    // Keeps both the cast below and the multiplication in SetUpLightmap within range.
    if (!(std::fabs(first) < MODULE_MaxTexelOrigin))
        return kySurface_LogError(__LINE__, "kySurface_Build: texture coordinates out of range");
    *a_First = static_cast<int32_t>(first);
    return true;
}

bool SetUpLightmap(const KBSP_Face& a_Face, int32_t a_FaceIndex, const Extent& a_U, const Extent& a_V,
                   kySurface* a_Surface)
{
    int32_t firstU = 0;
    int32_t firstV = 0;
    // Both axes are checked before anything is written, so a refused face gets neither a lightmap
    // record nor the flag.
    if (!FirstTexel(a_U, &firstU) || !FirstTexel(a_V, &firstV))
        return false;
    kyDriver_LInfo& lightmap = a_Surface->LInfo;
    // Only the low 16 bits of the sizes count.
    lightmap.Width = static_cast<int16_t>(a_Face.LightmapWidth);
    lightmap.Height = static_cast<int16_t>(a_Face.LightmapHeight);
    // Back in texture units, now rounded down to a whole texel. The extent serves only for this
    // origin and the size check; width and height come from the file.
    lightmap.MinU = firstU * KY_SURFACE_LIGHTMAP_TEXEL;
    lightmap.MinV = firstV * KY_SURFACE_LIGHTMAP_TEXEL;
    lightmap.Face = a_FaceIndex;
    a_Surface->Flags |= KY_SURFACE_LIGHTMAP;
    return true;
}

// Needs a cleared surface and the face's texture vertices already computed. One refused face fails
// the whole build.
bool BuildSurface(const kyBSP* a_Data, int32_t a_FaceIndex, kySurface_Set* a_Set)
{
    const KBSP_Face& face = a_Data->Faces[a_FaceIndex];
    const KBSP_TexInfo& info = a_Data->TexInfo[face.TexInfo];
    kySurface* surface = &a_Set->Surfaces[a_FaceIndex];

    bool styled = false;
    surface->NumStyles = CountStyles(face, &styled);
    if (styled)
        surface->Flags |= KY_SURFACE_STYLED;
    surface->TexInfo = face.TexInfo;
    if (info.Flags & KBSP_TEXINFO_TRANSPARENT)
        surface->Flags |= KY_SURFACE_TRANSPARENT;
    if (!SetUpSteps(info, surface))
        return kySurface_LogError(__LINE__, "kySurface_Build: a texture axis is too short");
    SetUpBounds(a_Data, face, surface);

    Extent u;
    Extent v;
    for (int32_t corner = face.FirstVert; corner < face.FirstVert + face.NumVerts; ++corner)
    {
        // Taken before shift and draw scale, so the lightmap's layout does not depend on how the
        // texture is scaled or moved.
        u.Add(a_Set->TexVerts[corner].U);
        v.Add(a_Set->TexVerts[corner].V);
    }
    const KBSP_Texture& texture = a_Data->Textures[info.Texture];
    surface->ShiftU = ReducedShift(info.ShiftU, u.Min, info.DrawScaleU, texture.Width);
    surface->ShiftV = ReducedShift(info.ShiftV, v.Min, info.DrawScaleV, texture.Height);
    // Leaves LInfo cleared. The texel limit is not applied, so a face without a lightmap may be
    // larger.
    if (info.Flags & KBSP_TEXINFO_NO_LIGHTMAP)
        return true;
    return SetUpLightmap(face, a_FaceIndex, u, v, surface);
}

// The faces of leaves whose contents wave.
void MarkWaves(const kyBSP* a_Data, kySurface_Set* a_Set)
{
    // Leaves name their faces through LeafFaces, and a face listed by several leaves is simply
    // marked again. LoadFace reads the flag to move the points.
    for (int32_t i = 0; i < a_Data->NumLeaves; ++i)
    {
        const KBSP_Leaf& leaf = a_Data->Leaves[i];
        if (!(leaf.Contents & KBSP_CONTENTS_WAVY))
            continue;
        for (int32_t entry = leaf.FirstFace; entry < leaf.FirstFace + leaf.NumFaces; ++entry)
            a_Set->Surfaces[a_Data->LeafFaces[entry]].Flags |= KY_SURFACE_WAVES;
    }
}

// File colours are matched to corners by index, up to the shorter of the two arrays; corners
// beyond that stay 0.
void ColourTexVerts(const kyBSP* a_Data, kySurface_Set* a_Set)
{
    for (int32_t i = 0; i < a_Set->NumTexVerts && i < a_Data->NumRGBVerts; ++i)
    {
        a_Set->TexVerts[i].R = a_Data->RGBVerts[i].R;
        a_Set->TexVerts[i].G = a_Data->RGBVerts[i].G;
        a_Set->TexVerts[i].B = a_Data->RGBVerts[i].B;
    }
}
} // namespace

// Returns false so that a caller can log and fail in one statement.
bool kySurface_LogError(int a_Line, const char* a_Text)
{
    kyErrorLog_Add(-1, "", "World\\Surface", a_Line, a_Text, nullptr);
    return false;
}

// Frees the set's earlier contents first, so a_Set must be default-initialised or hold a previous
// build. On failure, what was already allocated stays in the set until kySurface_Free or the next
// build.
bool kySurface_Build(const kyBSP* a_Data, kySurface_Set* a_Set)
{
    kySurface_Free(a_Set);
    if (a_Data->NumVertIndex > 0)
    {
        a_Set->TexVerts = AllocateArray<kySurface_TexVert>(a_Data->NumVertIndex);
        if (!a_Set->TexVerts)
            return kySurface_LogError(__LINE__, "kySurface_Build: out of memory");
        // Set only once the array exists, so a failed allocation leaves the count at 0.
        a_Set->NumTexVerts = a_Data->NumVertIndex;
    }
    if (a_Data->NumFaces > 0)
    {
        a_Set->Surfaces = AllocateArray<kySurface>(a_Data->NumFaces);
        if (!a_Set->Surfaces)
            return kySurface_LogError(__LINE__, "kySurface_Build: out of memory");
        a_Set->NumSurfaces = a_Data->NumFaces;
    }
    // Comes before the surfaces, whose shifts and lightmap origins are derived from these
    // coordinates.
    ComputeTexVerts(a_Data, a_Set);
    for (int32_t i = 0; i < a_Data->NumFaces; ++i)
        if (!BuildSurface(a_Data, i, a_Set))
            return false;
    MarkWaves(a_Data, a_Set);
    ColourTexVerts(a_Data, a_Set);
    kySurface_SetUpAxes(a_Data, a_Set);
    return true;
}

// Resetting the whole set also clears the counts, so none outlives its array.
void kySurface_Free(kySurface_Set* a_Set)
{
    kyRam_Free(a_Set->Surfaces);
    kyRam_Free(a_Set->TexVerts);
    *a_Set = kySurface_Set{};
}

// Hands out the world's own array, indexed by face, not a copy; a rebuild replaces it. A world
// without tables gives null and a count of 0.
kySurface* kyWorld_GetSurfaces(kyWorld* a_World, int* a_Count)
{
    kyWorld_Tables* tables = kyWorld_GetTables(a_World);
    *a_Count = tables ? tables->Surfaces.NumSurfaces : 0;
    return tables ? tables->Surfaces.Surfaces : nullptr;
}

// Indexed by face corner, FirstVert + i, like VertIndex; null and 0 without tables.
kySurface_TexVert* kyWorld_GetTexVerts(kyWorld* a_World, int* a_Count)
{
    kyWorld_Tables* tables = kyWorld_GetTables(a_World);
    *a_Count = tables ? tables->Surfaces.NumTexVerts : 0;
    return tables ? tables->Surfaces.TexVerts : nullptr;
}
