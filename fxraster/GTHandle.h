#pragma once
// Texture handles: every texture the engine gives the driver, kept in system
// memory. 3D textures and lightmaps own a slot of texture memory while in use
// (GTexMemory.h); 2D textures (decals) and palettes never enter it.

#include "Engine/kyDriver.h"
#include "glide/Glide.h"

#include <cstdint>

struct GCacheType;
struct GCacheSlot;

constexpr int GTHANDLE_MAX = 20000;
constexpr int GTHANDLE_MAX_SIZE = 256;
constexpr int GTHANDLE_MAX_LIGHTMAP_SIZE = 32;

constexpr uint32_t GTHANDLE_DIRTY = 0x1; // texels must be downloaded before use
constexpr uint32_t GTHANDLE_LOCKED = 0x2;

enum class GTHandleKind : uint8_t
{
    Texture2D,
    Texture3D,
    Lightmap,
    Palette,
};

struct GTHandle
{
    bool InUse;
    GTHandleKind Kind;
    GTHandle* Palette;
    int Width;
    int Height;
    int Size; // 3D textures and lightmaps: the power of two that holds both sides
    int NumMips;
    float Scale; // texel coordinate to Glide s and t
    kyDriver_PixelFormat Format;
    uint8_t* Data;
    uint32_t DataSize;
    GrTexInfo Info;
    GCacheType* CacheType;
    GCacheSlot* Slot;
    uint32_t State;
};

// Driver table slots.
kyDriver_THandle GLIDE_CreateTexture(int32_t a_Width, int32_t a_Height, int32_t a_NumMips,
                                     const kyDriver_PixelFormat* a_Format);
kyDriver_Bool GLIDE_DestroyTexture(kyDriver_THandle a_Handle);
kyDriver_Bool GLIDE_LockTextureHandle(kyDriver_THandle a_Handle, int32_t a_Mip, void** a_Data);
kyDriver_Bool GLIDE_UnLockTextureHandle(kyDriver_THandle a_Handle, int32_t a_Mip);
kyDriver_Bool GLIDE_SetPalette(kyDriver_THandle a_Handle, kyDriver_THandle a_Palette);
kyDriver_THandle GLIDE_GetPalette(kyDriver_THandle a_Handle);
kyDriver_Bool GLIDE_GetTextureInfo(kyDriver_THandle a_Handle, int32_t a_Mip, kyDriver_THandleInfo* a_Info);

// The live record behind a driver handle; null with error 7 for anything else.
GTHandle* GTHandle_FromDriver(kyDriver_THandle a_Handle);
kyDriver_THandle GTHandle_ToDriver(GTHandle* a_Handle);

// Frees every handle.
void GTHandle_DestroyAll();

// Glide level of detail of a side of 1 to 256 texels; false (with the error text)
// for any other width.
bool GLIDE_GetLod(int a_Width, GrLOD_t* a_Lod);
