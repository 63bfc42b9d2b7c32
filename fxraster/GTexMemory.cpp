/*
 * Gives texture handles slots of texture memory and tells the Glide units which slot to read.
 * GTHandle_Bind replans the caches if they are marked dirty, gets a slot, downloads dirty texels,
 * counts the slot for the frame and points the unit at it. Lightmaps take two calls:
 * GTHandle_BindLightmap fills the slot, then GTHandle_SourceLightmap points the unit.
 * MODULE_Sources and MODULE_LastPalette mirror what the board was last told, so they must be
 * cleared whenever a plan or a palette goes away.
 */
#include "GTexMemory.h"

#include "Engine/kyPixelFormat.h"
#include "GError.h"
#include "GTHandle.h"

namespace
{
struct TmuSource
{
    // False until the unit is pointed at a slot, which makes the next SetSource call Glide
    // whatever the address.
    bool Valid;
    uint32_t Address;
    GrTexInfo Info;
};

int MODULE_NumTmus = 0;
int MODULE_TextureTmu = GR_TMU0;
int MODULE_LightmapTmu = GR_TMU0;
GMem MODULE_TextureMem;
GMem MODULE_LightmapMem;
GCache MODULE_TextureCache;
GCache MODULE_LightmapCache;
bool MODULE_CachesDirty = false;

uint32_t MODULE_Frame = 0;
uint32_t MODULE_UploadBytes = 0;
uint32_t MODULE_UploadFrame = 0;
const GTHandle* MODULE_LastPalette = nullptr;
TmuSource MODULE_Sources[GLIDE_NUM_TMU];
kyDriver_CacheInfo MODULE_CacheInfo;

// The 565 pixels of a lightmap, rows of Size texels.
uint16_t MODULE_LightTexels[GTHANDLE_MAX_LIGHTMAP_SIZE * GTHANDLE_MAX_LIGHTMAP_SIZE];

void ForgetSources()
{
    for (TmuSource& source : MODULE_Sources)
    {
        source = {};
    }
}

// The data pointer is left out: it matters to a download, not to what the unit reads.
bool IsSameSource(const TmuSource& a_Source, uint32_t a_Address, const GrTexInfo& a_Info)
{
    return a_Source.Valid && a_Source.Address == a_Address && a_Source.Info.smallLod == a_Info.smallLod &&
           a_Source.Info.largeLod == a_Info.largeLod && a_Source.Info.aspectRatio == a_Info.aspectRatio &&
           a_Source.Info.format == a_Info.format;
}

// Points the unit at a slot, unless it reads that slot already.
void SetSource(int a_Tmu, uint32_t a_Address, const GrTexInfo& a_Info)
{
    TmuSource& source = MODULE_Sources[a_Tmu];
    if (IsSameSource(source, a_Address, a_Info))
    {
        return;
    }
    grTexSource(a_Tmu, a_Address, GR_MIPMAPLEVELMASK_BOTH, &a_Info);
    source = {true, a_Address, a_Info};
}

// Gives the handle a slot of its type when it has none or lost it to another.
bool EnsureSlot(GTHandle& a_Handle, int32_t& a_MissCounter)
{
    // The pointer alone proves nothing, because the slot may have passed to another handle; its
    // Owner must point back.
    if (a_Handle.Slot && a_Handle.Slot->Owner == &a_Handle)
    {
        return true;
    }
    a_Handle.Slot = GCache_TakeSlot(a_Handle.CacheType, &a_Handle);
    if (!a_Handle.Slot)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GTHandle_Bind: No cache slot for the texture.");
        return false;
    }
    // The new slot does not hold this handle's texels yet, so the bind has to download them.
    a_Handle.State |= GTHANDLE_DIRTY;
    ++a_MissCounter;
    return true;
}

// Adds the full slot size once per slot and frame, downloaded or not: a 64 x 64 texture of 16 bits
// counts 8192 bytes however often the frame draws it.
void Touch(GCacheSlot& a_Slot)
{
    if (a_Slot.LastUse == MODULE_Frame)
    {
        return;
    }
    // The first slot touched in a new frame restarts the sum, so GTexMemory_BeginFrame need not
    // clear it.
    if (MODULE_UploadFrame != MODULE_Frame)
    {
        MODULE_UploadFrame = MODULE_Frame;
        MODULE_UploadBytes = 0;
    }
    MODULE_UploadBytes += GCache_TypeBytes(*a_Slot.Type);
    a_Slot.LastUse = MODULE_Frame;
}

// A palette destroyed after it was attached leaves the unit's table as it is.
void DownloadPalette(GTHandle& a_Handle)
{
    GTHandle* palette = a_Handle.Palette;
    // One palette is remembered, so textures of two palettes drawn in turn download at each
    // change; a dirty palette is sent again even if it was the last.
    if (!palette || !palette->InUse || palette->Kind != GTHandleKind::Palette ||
        (palette == MODULE_LastPalette && !(palette->State & GTHANDLE_DIRTY)))
    {
        return;
    }
    grTexDownloadTable(MODULE_TextureTmu, GR_TEXTABLE_PALETTE, palette->Data);
    MODULE_LastPalette = palette;
    palette->State &= ~GTHANDLE_DIRTY;
}

void Download(const GTHandle& a_Handle, const GCache& a_Cache, void* a_Texels)
{
    // Works on a copy because a lightmap's texels come from the conversion buffer, not from the
    // handle's record.
    GrTexInfo info = a_Handle.Info;
    info.data = a_Texels;
    grTexDownloadMipMap(a_Cache.Mem->Tmu, a_Handle.Slot->Address, GR_MIPMAPLEVELMASK_BOTH, &info);
}

// Keeps the conversion inside rows of Size texels: a 5 x 5 lightmap, held in Size 8, takes light
// up to 8 wide and refuses 9.
bool IsLightmapFor(const GTHandle& a_Handle, const kyDriver_LInfo& a_LInfo)
{
    return a_Handle.Kind == GTHandleKind::Lightmap && a_LInfo.Width >= 1 && a_LInfo.Height >= 1 &&
           a_LInfo.Width <= a_Handle.Size && a_LInfo.Height <= a_Handle.Size;
}
} // namespace

bool GTHandle_Startup(int a_NumTmus)
{
    if (a_NumTmus < 1)
    {
        return false;
    }
    MODULE_NumTmus = a_NumTmus;
    MODULE_TextureTmu = GR_TMU0;
    MODULE_LightmapTmu = a_NumTmus >= 2 ? GR_TMU1 : GR_TMU0;
    const uint32_t start = grTexMinAddress(GR_TMU0);
    const uint32_t end = grTexMaxAddress(GR_TMU0);
    if (a_NumTmus >= 2)
    {
        GMem_Init(&MODULE_TextureMem, GR_TMU0, start, end);
        GMem_Init(&MODULE_LightmapMem, GR_TMU1, grTexMinAddress(GR_TMU1), grTexMaxAddress(GR_TMU1));
    }
    else
    {
        // Three quarters go to textures: a range of 0 to 4000 splits at 3000 and the lightmaps
        // begin at 3001.
        const uint32_t split = start + static_cast<uint32_t>(0.75 * static_cast<double>(end - start));
        GMem_Init(&MODULE_TextureMem, GR_TMU0, start, split);
        GMem_Init(&MODULE_LightmapMem, GR_TMU0, split + 1, end);
    }
    GCache_Init(&MODULE_TextureCache, "Texture Cache", &MODULE_TextureMem);
    GCache_Init(&MODULE_LightmapCache, "Lightmap Cache", &MODULE_LightmapMem);
    MODULE_CachesDirty = false;
    MODULE_LastPalette = nullptr;
    ForgetSources();
    return true;
}

void GTHandle_Shutdown()
{
    GTHandle_DestroyAll();
    GCache_Free(&MODULE_TextureCache);
    GCache_Free(&MODULE_LightmapCache);
    MODULE_TextureMem = {};
    MODULE_LightmapMem = {};
    MODULE_CachesDirty = false;
    MODULE_LastPalette = nullptr;
    ForgetSources();
}

int GTexMemory_TextureTmu()
{
    return MODULE_TextureTmu;
}

int GTexMemory_LightmapTmu()
{
    return MODULE_LightmapTmu;
}

int GTexMemory_NumTmus()
{
    return MODULE_NumTmus;
}

GCache& GTexMemory_TextureCache()
{
    return MODULE_TextureCache;
}

GCache& GTexMemory_LightmapCache()
{
    return MODULE_LightmapCache;
}

const GMem& GTexMemory_TextureMem()
{
    return MODULE_TextureMem;
}

const GMem& GTexMemory_LightmapMem()
{
    return MODULE_LightmapMem;
}

void GTexMemory_MarkDirty()
{
    MODULE_CachesDirty = true;
}

// Matches by address, so a later palette in the same record is not taken for the one downloaded.
void GTexMemory_Forget(const GTHandle* a_Handle)
{
    if (MODULE_LastPalette == a_Handle)
    {
        MODULE_LastPalette = nullptr;
    }
}

bool GTHandle_CheckTextures()
{
    if (!MODULE_CachesDirty)
    {
        return true;
    }
    if (!GCache_AdjustSlots(&MODULE_TextureCache))
    {
        GLIDE_SetLastError(GLIDE_ERROR_CACHE, "GTHandle_CheckTextures: GCache_AdjustSlots for textures.");
        return false;
    }
    // The units read no slot of the old plan any more.
    ForgetSources();
    if (!GCache_AdjustSlots(&MODULE_LightmapCache))
    {
        GLIDE_SetLastError(GLIDE_ERROR_CACHE, "GTHandle_CheckTextures: GCache_AdjustSlots for lightmaps.");
        return false;
    }
    // Reached only when both plans succeeded; after a failure the flag stays set and the next bind
    // plans both again.
    MODULE_CachesDirty = false;
    return true;
}

bool GTHandle_Bind(GTHandle* a_Handle)
{
    if (a_Handle->Kind != GTHandleKind::Texture3D)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GTHandle_Bind: Not a 3D texture.");
        return false;
    }
    if (!GTHandle_CheckTextures())
    {
        return false;
    }
    if (a_Handle->Format.PixelFormat == KY_PIXELFORMAT_8BIT_PAL)
    {
        DownloadPalette(*a_Handle);
    }
    if (!EnsureSlot(*a_Handle, MODULE_CacheInfo.TMiss))
    {
        return false;
    }
    if (a_Handle->State & GTHANDLE_DIRTY)
    {
        Download(*a_Handle, MODULE_TextureCache, a_Handle->Data);
        a_Handle->State &= ~GTHANDLE_DIRTY;
    }
    Touch(*a_Handle->Slot);
    SetSource(MODULE_TextureTmu, a_Handle->Slot->Address, a_Handle->Info);
    return true;
}

bool GTHandle_BindLightmap(GTHandle* a_Handle, const kyDriver_LInfo* a_LInfo, bool a_Dynamic)
{
    if (!GTHandle_CheckTextures())
    {
        return false;
    }
    if (a_Dynamic)
    {
        a_Handle->State |= GTHANDLE_DIRTY;
    }
    if (!EnsureSlot(*a_Handle, MODULE_CacheInfo.LMiss))
    {
        return false;
    }
    if ((a_Handle->State & GTHANDLE_DIRTY) &&
        !GTHandle_DownloadLightTexels(a_Handle, a_LInfo, a_LInfo->RGBLight[0]))
    {
        return false;
    }
    // A dynamic lightmap stays dirty, so the first static bind after it downloads again and
    // replaces the last dynamic light.
    if (!a_Dynamic)
    {
        a_Handle->State &= ~GTHANDLE_DIRTY;
    }
    Touch(*a_Handle->Slot);
    return true;
}

bool GTHandle_DownloadLightTexels(GTHandle* a_Handle, const kyDriver_LInfo* a_LInfo, const uint8_t* a_Texels)
{
    if (!a_Texels || !a_Handle->Slot || !IsLightmapFor(*a_Handle, *a_LInfo))
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GTHandle_DownloadLightTexels: Invalid lightmap.");
        return false;
    }
    const int stride = a_Handle->Size;
    for (int y = 0; y < a_LInfo->Height; ++y)
    {
        // The source is packed and the buffer is not: with Width 5 and Size 8, row 1 starts at
        // texel 8 here but at byte 15 of a_Texels.
        uint16_t* row = MODULE_LightTexels + y * stride;
        for (int x = 0; x < a_LInfo->Width; ++x, a_Texels += 3)
        {
            // Drops the low bits of each channel: 200, 100, 50 becomes 25, 25, 6 and so 0xCB26.
            row[x] = static_cast<uint16_t>(((a_Texels[0] >> 3) << 11) + ((a_Texels[1] >> 2) << 5) +
                                           (a_Texels[2] >> 3));
        }
    }
    Download(*a_Handle, MODULE_LightmapCache, MODULE_LightTexels);
    return true;
}

// Needs a slot, so GTHandle_BindLightmap must have succeeded first. With one unit this replaces
// the texture as the recorded source, and the next GTHandle_Bind points the unit back.
void GTHandle_SourceLightmap(const GTHandle* a_Handle)
{
    SetSource(MODULE_LightmapTmu, a_Handle->Slot->Address, a_Handle->Info);
}

void GTexMemory_BeginFrame()
{
    ++MODULE_Frame;
}

void GTexMemory_ResetFrames()
{
    MODULE_Frame = 0;
    MODULE_UploadFrame = 0;
    MODULE_UploadBytes = 0;
}

kyDriver_CacheInfo& GTexMemory_CacheInfo()
{
    return MODULE_CacheInfo;
}

uint32_t GLIDE_GetTextureUploadBytes()
{
    return MODULE_UploadFrame == MODULE_Frame ? MODULE_UploadBytes : 0;
}
