/*
 * Keeps the driver's textures, lightmaps and palettes in one fixed table; the handle given to the
 * engine is the address of a table record. GLIDE_CreateTexture picks a creation routine by the
 * format flags, and that routine checks its input, gets memory and a cache type as needed, and
 * claims the record last. The other entry points turn a handle back into a record through
 * GTHandle_FromDriver, which rejects addresses that are not live records. Pixels are edited
 * through lock and unlock, and unlocking marks the record dirty. Destroy gives back what a record
 * holds and frees its slot.
 */
#include "GTHandle.h"

#include "Engine/kyPixelFormat.h"
#include "GError.h"
#include "GTexMemory.h"

#include <bit>
#include <cstdlib>

namespace
{
GTHandle MODULE_Handles[GTHANDLE_MAX];

constexpr int MODULE_PaletteEntries = 256;
// Bounds the mip numbers so that shifting a 32-bit size by them stays defined.
constexpr int MODULE_MaxMipShift = 30;

// Does not reserve the record. It stays free until Claim, so a creation routine that fails later
// has no slot to give back.
GTHandle* FindFreeHandle()
{
    for (GTHandle& handle : MODULE_Handles)
    {
        if (!handle.InUse)
        {
            return &handle;
        }
    }
    return nullptr;
}

// The sign test comes first because the most negative int, cast to unsigned, has a single bit set
// and would pass.
bool IsPowerOfTwo(int a_Value)
{
    return a_Value > 0 && std::has_single_bit(static_cast<unsigned>(a_Value));
}

// The formats accepted for 3D textures are either 8-bit palettised or 16-bit, so two sizes are
// enough for a mip chain.
int BytesPerTexel(const GTHandle& a_Handle)
{
    return a_Handle.Format.PixelFormat == KY_PIXELFORMAT_8BIT_PAL ? 1 : 2;
}

// On an unknown format it returns false and leaves a_Format as it was.
bool GlideFormatFromKyrrexFormat(int a_PixelFormat, GrTextureFormat_t* a_Format)
{
    switch (a_PixelFormat)
    {
    case KY_PIXELFORMAT_8BIT_PAL:
        *a_Format = GR_TEXFMT_P_8;
        return true;
    case KY_PIXELFORMAT_16BIT_565_RGB:
        *a_Format = GR_TEXFMT_RGB_565;
        return true;
    case KY_PIXELFORMAT_16BIT_4444_ARGB:
        *a_Format = GR_TEXFMT_ARGB_4444;
        return true;
    case KY_PIXELFORMAT_16BIT_1555_ARGB:
        *a_Format = GR_TEXFMT_ARGB_1555;
        return true;
    default:
        return false;
    }
}

// The Glide information of a square Size x Size chain of a_NumMips levels.
bool SetupInfo(int a_Size, int a_NumMips, GrTextureFormat_t a_Format, GrTexInfo* a_Info)
{
    // The smallest level is a_Size halved a_NumMips - 1 times. Size 256 with 9 levels ends at 1;
    // with 10 levels it would end at 0, which GLIDE_GetLod refuses, so a chain that is too long
    // fails here.
    if (a_NumMips < 1 || a_NumMips > MODULE_MaxMipShift)
    {
        return false;
    }
    a_Info->aspectRatio = GR_ASPECT_1x1;
    a_Info->format = a_Format;
    a_Info->data = nullptr;
    return GLIDE_GetLod(a_Size, &a_Info->largeLod) &&
           GLIDE_GetLod(a_Size >> (a_NumMips - 1), &a_Info->smallLod);
}

// The memory is zeroed, so a texture that was never filled has defined contents. It must be
// released with std::free, as Destroy does.
uint8_t* AllocateData(uint32_t a_Size)
{
    return static_cast<uint8_t*>(std::calloc(a_Size, 1));
}

// Fills the common fields and marks the record in use.
GTHandle* Claim(GTHandle* a_Handle, GTHandleKind a_Kind, int a_Width, int a_Height, int a_NumMips,
                const kyDriver_PixelFormat& a_Format)
{
    *a_Handle = {};
    // The assignment above wipes the whole record, so callers set Size, Data, CacheType and the
    // like only after this call. It belongs after the last step that can fail, as nothing undoes
    // it.
    a_Handle->InUse = true;
    a_Handle->Kind = a_Kind;
    a_Handle->Width = a_Width;
    a_Handle->Height = a_Height;
    a_Handle->NumMips = a_NumMips;
    a_Handle->Format = a_Format;
    return a_Handle;
}

// The texture may be oblong, but Glide is given a square chain with the longer side: 64 × 32 is
// stored as size 64 with aspect 1:1. The record gets a system memory copy of the whole chain and a
// reference to a cache type.
kyDriver_THandle Create3DTexture(int a_Width, int a_Height, int a_NumMips,
                                 const kyDriver_PixelFormat& a_Format)
{
    GTHandle* handle = FindFreeHandle();
    if (!handle)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_Create3DTexture: No more handles left.");
        return nullptr;
    }
    if (a_Width > GTHANDLE_MAX_SIZE)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_Create3DTexture: Width > 256.");
        return nullptr;
    }
    if (a_Height > GTHANDLE_MAX_SIZE)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_Create3DTexture: Height > 256.");
        return nullptr;
    }
    if (!IsPowerOfTwo(a_Width) || !IsPowerOfTwo(a_Height))
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_Create3DTexture: Not a power of 2.");
        return nullptr;
    }
    GrTexInfo info = {};
    if (!GlideFormatFromKyrrexFormat(a_Format.PixelFormat, &info.format))
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER,
                           "GLIDE_RegisterMiscTexture: GlideFormatFromKyrrexFormat failed...");
        return nullptr;
    }
    const int size = a_Width > a_Height ? a_Width : a_Height;
    if (!SetupInfo(size, a_NumMips, info.format, &info))
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_RegisterMiscTexture: SetupInfo failed...");
        return nullptr;
    }
    // The mask for both even and odd levels makes Glide count every level of the chain, so the
    // buffer holds them all one after another.
    const uint32_t dataSize = grTexTextureMemRequired(GR_MIPMAPLEVELMASK_BOTH, &info);
    uint8_t* data = AllocateData(dataSize);
    if (!data)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_RegisterMiscTexture: out of memory for data.");
        return nullptr;
    }
    // Taking the reference is the last step that can fail, so the only thing to undo is the data
    // buffer.
    GCacheType* type = GCache_AddRef(&GTexMemory_TextureCache(), info, size, a_NumMips);
    if (!type)
    {
        std::free(data);
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_RegisterMiscTexture: No free cache type.");
        return nullptr;
    }
    Claim(handle, GTHandleKind::Texture3D, a_Width, a_Height, a_NumMips, a_Format);
    handle->Size = size;
    handle->Info = info;
    handle->Data = data;
    handle->DataSize = dataSize;
    // Maps a coordinate in texels to Glide's range, where the longer side spans about 256 at any
    // texture size. For size 64 the factor is 255 / 64 = 3.98, so texel 64 lands on 255.
    handle->Scale = 255.0f / static_cast<float>(size);
    handle->CacheType = type;
    GTexMemory_MarkDirty();
    return GTHandle_ToDriver(handle);
}

// Lightmaps need not be powers of two; they sit in the next larger square, so 5 × 3 uses size 8.
// No system memory copy is allocated, which is why GLIDE_LockTextureHandle refuses this kind.
kyDriver_THandle CreateLightmapTexture(int a_Width, int a_Height, int a_NumMips,
                                       const kyDriver_PixelFormat& a_Format)
{
    GTHandle* handle = FindFreeHandle();
    if (!handle)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_CreateLightmapTexture:  Max texture handles.");
        return nullptr;
    }
    if (!(a_Format.Flags & KY_DRIVER_PF_LIGHTMAP))
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_CreateLightmapTexture:  Invalid pixel format.");
        return nullptr;
    }
    if (a_Format.PixelFormat != KY_PIXELFORMAT_16BIT_565_RGB)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER,
                           "GLIDE_CreateLightmapTexture:  PixelFormat != KY_PIXELFORMAT_16BIT_565_RGB.");
        return nullptr;
    }
    if (a_Width < 1 || a_Height < 1 || a_Width > GTHANDLE_MAX_LIGHTMAP_SIZE ||
        a_Height > GTHANDLE_MAX_LIGHTMAP_SIZE)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_CreateLightmapTexture:  Invalid lightmap size.");
        return nullptr;
    }
    const int size =
        static_cast<int>(std::bit_ceil(static_cast<unsigned>(a_Width > a_Height ? a_Width : a_Height)));
    GrTexInfo info = {};
    // The Glide information describes a single level, whatever a_NumMips says.
    if (!SetupInfo(size, 1, GR_TEXFMT_RGB_565, &info))
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_RegisterMiscTexture: SetupInfo failed...");
        return nullptr;
    }
    GCacheType* type = GCache_AddRef(&GTexMemory_LightmapCache(), info, size, a_NumMips);
    if (!type)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_RegisterMiscTexture: No free cache type.");
        return nullptr;
    }
    Claim(handle, GTHandleKind::Lightmap, a_Width, a_Height, a_NumMips, a_Format);
    handle->Size = size;
    handle->Info = info;
    // The divisor is 16 times the size: for size 8 it is 128, so a coordinate of 128 maps to 255.
    handle->Scale = 255.0f / static_cast<float>(size * 16);
    handle->CacheType = type;
    GTexMemory_MarkDirty();
    return GTHandle_ToDriver(handle);
}

// These textures take no cache type and need no power of two. Pixels are counted as 2 bytes each.
kyDriver_THandle Create2DTexture(int a_Width, int a_Height, int a_NumMips,
                                 const kyDriver_PixelFormat& a_Format)
{
    GTHandle* handle = FindFreeHandle();
    if (!handle)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_CreateTexture: No more handles left.");
        return nullptr;
    }
    // The upper limit keeps the byte count within 32 bits: 0x8000 × 0x8000 × 2 is 0x80000000,
    // which still fits, while doubling one side would wrap to 0.
    if (a_Width < 1 || a_Height < 1 || a_Width > 0x8000 || a_Height > 0x8000)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_Create2DTexture: Invalid size.");
        return nullptr;
    }
    const uint32_t dataSize = static_cast<uint32_t>(a_Width) * static_cast<uint32_t>(a_Height) * 2;
    uint8_t* data = AllocateData(dataSize);
    if (!data)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_RegisterMiscTexture: out of memory for data.");
        return nullptr;
    }
    Claim(handle, GTHandleKind::Texture2D, a_Width, a_Height, a_NumMips, a_Format);
    handle->Size = a_Width;
    handle->Data = data;
    handle->DataSize = dataSize;
    return GTHandle_ToDriver(handle);
}

kyDriver_THandle CreatePalTexture(int a_Width, int a_Height, int a_NumMips,
                                  const kyDriver_PixelFormat& a_Format)
{
    GTHandle* handle = FindFreeHandle();
    if (!handle)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_CreatePalTexture: No more handles left.");
        return nullptr;
    }
    if (a_Format.PixelFormat != KY_PIXELFORMAT_32BIT_XRGB)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_CreatePalTexture: Invalid pixel format.");
        return nullptr;
    }
    // A palette takes 256 × 4 = 1024 bytes, independent of the width and height passed in.
    const uint32_t dataSize = MODULE_PaletteEntries * 4;
    uint8_t* data = AllocateData(dataSize);
    if (!data)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_RegisterMiscTexture: out of memory for data.");
        return nullptr;
    }
    Claim(handle, GTHandleKind::Palette, a_Width, a_Height, a_NumMips, a_Format);
    handle->Size = a_Width;
    handle->Data = data;
    handle->DataSize = dataSize;
    return GTHandle_ToDriver(handle);
}

// Works for all kinds: std::free accepts the null Data of a lightmap, and the cache type is
// released only where one was taken. GTexMemory_Forget is called while the record is still filled
// in; clearing it afterwards makes the slot free again.
void Destroy(GTHandle& a_Handle)
{
    std::free(a_Handle.Data);
    if (a_Handle.CacheType)
    {
        GCache_Release(a_Handle.CacheType);
        GTexMemory_MarkDirty();
    }
    GTexMemory_Forget(&a_Handle);
    a_Handle = {};
}
} // namespace

// Glide numbers its levels of detail downwards in size, so the exponent is subtracted from the
// number for size 1: a width of 64 is 2 to the 6th and gives GR_LOD_1 - 6. Widths that are not
// powers of two or exceed GTHANDLE_MAX_SIZE set the error and leave a_Lod untouched.
bool GLIDE_GetLod(int a_Width, GrLOD_t* a_Lod)
{
    if (!IsPowerOfTwo(a_Width) || a_Width > GTHANDLE_MAX_SIZE)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_GetLod: Invalid texture width.");
        return false;
    }
    *a_Lod = GR_LOD_1 - std::countr_zero(static_cast<unsigned>(a_Width));
    return true;
}

// The address must lie inside the table, at the exact start of a record, and that record must be
// in use. Null fails the range test, so callers need no check of their own; the error is set here
// as well.
GTHandle* GTHandle_FromDriver(kyDriver_THandle a_Handle)
{
    // Compared as integers, because ordering pointers that may not belong to the same array has no
    // dependable result.
    const auto address = reinterpret_cast<uintptr_t>(a_Handle);
    const auto first = reinterpret_cast<uintptr_t>(&MODULE_Handles[0]);
    const auto end = reinterpret_cast<uintptr_t>(&MODULE_Handles[GTHANDLE_MAX]);
    if (address >= first && address < end && (address - first) % sizeof(GTHandle) == 0)
    {
        GTHandle* handle = &MODULE_Handles[(address - first) / sizeof(GTHandle)];
        if (handle->InUse)
        {
            return handle;
        }
    }
    GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE: Invalid texture handle.");
    return nullptr;
}

kyDriver_THandle GTHandle_ToDriver(GTHandle* a_Handle)
{
    return reinterpret_cast<kyDriver_THandle>(a_Handle);
}

// The table itself is static, so new textures can be created afterwards.
void GTHandle_DestroyAll()
{
    for (GTHandle& handle : MODULE_Handles)
    {
        if (handle.InUse)
        {
            Destroy(handle);
        }
    }
}

kyDriver_THandle GLIDE_CreateTexture(int32_t a_Width, int32_t a_Height, int32_t a_NumMips,
                                     const kyDriver_PixelFormat* a_Format)
{
    // A null format counts as no flags, so it skips every branch that dereferences it and ends in
    // the error below. If several flags are set, the first test that matches decides.
    const uint32_t flags = a_Format ? a_Format->Flags : 0;
    if (flags & KY_DRIVER_PF_2DTEXTURE)
    {
        return Create2DTexture(a_Width, a_Height, a_NumMips, *a_Format);
    }
    if (flags & KY_DRIVER_PF_3DTEXTURE)
    {
        return Create3DTexture(a_Width, a_Height, a_NumMips, *a_Format);
    }
    if (flags & KY_DRIVER_PF_LIGHTMAP)
    {
        return CreateLightmapTexture(a_Width, a_Height, a_NumMips, *a_Format);
    }
    if (flags & KY_DRIVER_PF_PALETTE)
    {
        return CreatePalTexture(a_Width, a_Height, a_NumMips, *a_Format);
    }
    GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_CreateTexture: Invalid pixelformat.");
    return nullptr;
}

kyDriver_Bool GLIDE_DestroyTexture(kyDriver_THandle a_Handle)
{
    GTHandle* handle = GTHandle_FromDriver(a_Handle);
    if (!handle)
    {
        return false;
    }
    Destroy(*handle);
    return true;
}

// Hands out a pointer straight into the record's data, so it is valid only until the texture is
// destroyed. Locks are not counted; a second lock just sets the same bit.
kyDriver_Bool GLIDE_LockTextureHandle(kyDriver_THandle a_Handle, int32_t a_Mip, void** a_Data)
{
    GTHandle* handle = GTHandle_FromDriver(a_Handle);
    if (!handle)
    {
        return false;
    }
    if (handle->Kind == GTHandleKind::Lightmap)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER,
                           "GLIDE_LockTextureHandle:  Attempt to lock a lightmap texture.");
        return false;
    }
    uint64_t offset = 0;
    if (a_Mip >= 0 && a_Mip < MODULE_MaxMipShift)
    {
        const uint64_t levelTexels =
            static_cast<uint64_t>(handle->Size) * static_cast<uint64_t>(handle->Size);
        // Adds up the levels before the wanted one, each with a quarter of the texels of the one
        // before. With size 64 and 2 bytes per texel, mip 2 starts at 8192 + 2048 = 10240. The
        // largest shift is 56, within the 64-bit value.
        for (int level = 0; level < a_Mip; ++level)
        {
            offset += (levelTexels >> (2 * level)) * static_cast<uint64_t>(BytesPerTexel(*handle));
        }
    }
    // The range is tested again because a bad mip skipped the loop and left the offset at 0. A
    // level starting at or past the end of the data is refused too.
    if (a_Mip < 0 || a_Mip >= MODULE_MaxMipShift || offset >= handle->DataSize)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_LockTextureHandle:  Invalid mip level.");
        return false;
    }
    handle->State |= GTHANDLE_LOCKED;
    *a_Data = handle->Data + offset;
    return true;
}

// The record becomes dirty even if nothing was written, since the driver cannot see what was done
// through the pointer. The mip argument is ignored: the mark covers the whole texture.
kyDriver_Bool GLIDE_UnLockTextureHandle(kyDriver_THandle a_Handle, int32_t)
{
    GTHandle* handle = GTHandle_FromDriver(a_Handle);
    if (!handle)
    {
        return false;
    }
    handle->State = (handle->State & ~GTHANDLE_LOCKED) | GTHANDLE_DIRTY;
    return true;
}

// A null palette is allowed and detaches the current one, whereas a non-null handle must be a live
// palette record. The texture keeps a pointer to that record and not a copy of its colours.
kyDriver_Bool GLIDE_SetPalette(kyDriver_THandle a_Handle, kyDriver_THandle a_Palette)
{
    GTHandle* handle = GTHandle_FromDriver(a_Handle);
    GTHandle* palette = a_Palette ? GTHandle_FromDriver(a_Palette) : nullptr;
    if (!handle || (a_Palette && !palette))
    {
        return false;
    }
    if (palette && palette->Kind != GTHandleKind::Palette)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_SetPalette: Not a palette.");
        return false;
    }
    handle->Palette = palette;
    return true;
}

// Null means either that the handle was invalid or that no palette is attached; only the first
// sets the error.
kyDriver_THandle GLIDE_GetPalette(kyDriver_THandle a_Handle)
{
    GTHandle* handle = GTHandle_FromDriver(a_Handle);
    return handle ? GTHandle_ToDriver(handle->Palette) : nullptr;
}

kyDriver_Bool GLIDE_GetTextureInfo(kyDriver_THandle a_Handle, int32_t a_Mip, kyDriver_THandleInfo* a_Info)
{
    GTHandle* handle = GTHandle_FromDriver(a_Handle);
    if (!handle)
    {
        return false;
    }
    // Keeps the shifts below defined.
    if (a_Mip < 0 || a_Mip >= MODULE_MaxMipShift)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_GetTextureInfo:  Invalid mip level.");
        return false;
    }
    a_Info->Width = handle->Width >> a_Mip;
    a_Info->Height = handle->Height >> a_Mip;
    // The stride is in texels and comes from Size, the side of the stored square. A 32 × 64
    // texture at mip 1 reports 16 × 32 with a stride of 32, so rows must be stepped by the stride,
    // not the width.
    a_Info->Stride = handle->Size >> a_Mip;
    a_Info->PixelFormat = handle->Format;
    const bool colorKeyed = handle->Format.Flags & KY_DRIVER_PF_COLORKEY;
    a_Info->HasColorKey = colorKeyed ? 1 : 0;
    a_Info->ColorKey = !colorKeyed ? 0 : (handle->Format.Flags & KY_DRIVER_PF_PALETTE) ? 0x10000 : 1;
    return true;
}
