#pragma once
// The rendering-driver interface: the table of operations a driver library hands
// out through its one export `DriverHook`, and the records that cross the library
// boundary. Shared by the engine and every driver library; nothing here allocates.
//
// Slot order, names and meaning are fixed; pointers are native, so only the order
// of the fields is checked below, not their byte offsets.

#include "win32/Rect.h"
#include "win32/Types.h"

#include <cstddef>
#include <cstdint>

// Interface version a driver must report in its table.
constexpr int32_t KY_DRIVER_VERSION_MAJOR = 100;
constexpr int32_t KY_DRIVER_VERSION_MINOR = 3;

// Booleans crossing the boundary are 32-bit integers, non-zero meaning true.
using kyDriver_Bool = int32_t;

// A driver's texture handle; opaque to the engine.
struct kyDriver_THandleRecord;
using kyDriver_THandle = kyDriver_THandleRecord*;

// The world renderer's current-face record; no driver of this system reads it.
struct kyDriver_FaceInfo;

// Flags of kyDriver_PixelFormat.
constexpr uint32_t KY_DRIVER_PF_2DTEXTURE = 0x1;
constexpr uint32_t KY_DRIVER_PF_3DTEXTURE = 0x2;
constexpr uint32_t KY_DRIVER_PF_LIGHTMAP = 0x4;
constexpr uint32_t KY_DRIVER_PF_PALETTE = 0x8;
constexpr uint32_t KY_DRIVER_PF_ALPHAMAP = 0x10;
constexpr uint32_t KY_DRIVER_PF_NEEDS_ALPHA_HANDLE = 0x10000;
constexpr uint32_t KY_DRIVER_PF_COLORKEY = 0x20000;
constexpr uint32_t KY_DRIVER_PF_PREFERRED = 0x40000;

// Render flags of the three polygon operations; other bits pass through.
constexpr uint32_t KY_RENDER_BLEND = 0x1;
constexpr uint32_t KY_RENDER_NO_ZTEST = 0x4;
constexpr uint32_t KY_RENDER_NO_ZWRITE = 0x8;
constexpr uint32_t KY_RENDER_CLAMP_UV = 0x10;

// Bits of kyDriver_EngineSettings.
constexpr uint32_t KY_DRIVER_CAN_GAMMA = 0x4;

struct kyDriver_PixelFormat
{
    int32_t PixelFormat; // the engine's pixel-format number
    uint32_t Flags;      // KY_DRIVER_PF_...
};

// What THandle_GetInfo reports for one mip level.
struct kyDriver_THandleInfo
{
    int32_t Width;
    int32_t Height;
    int32_t Stride; // pixels per row
    int32_t ColorKey;
    int32_t HasColorKey;
    kyDriver_PixelFormat PixelFormat;
};

// Screen-space vertex: X, Y in pixels, Z the view depth (larger is farther, > 0),
// U, V texture coordinates, colour and alpha 0 to 255.
struct kyTLVertex
{
    float X;
    float Y;
    float Z;
    float U;
    float V;
    float R;
    float G;
    float B;
    float A;
};

// Texel coordinate of a world vertex: U / DrawScaleU + ShiftU, V / DrawScaleV + ShiftV.
struct kyDriver_TexInfo
{
    float ShiftU;
    float ShiftV;
    float DrawScaleU;
    float DrawScaleV;
};

// Head of a face's surface record: its lightmap. One texel covers 16 units of
// texture space; RGBLight[0] holds Width x Height RGB triples of light,
// RGBLight[1] additive fog triples or null.
struct kyDriver_LInfo
{
    int16_t Width;
    int16_t Height;
    int32_t MinU;
    int32_t MinV;
    uint8_t* RGBLight[2];
    int32_t Face;
    kyDriver_THandle THandle;
};

struct kyDriver_EngineSettings
{
    uint32_t CanSupportFlags; // KY_DRIVER_CAN_GAMMA
    uint32_t PreferenceFlags;
};

// Per-frame texture cache counters; the driver zeroes them at BeginScene.
struct kyDriver_CacheInfo
{
    int32_t Full;
    int32_t Remove;
    int32_t Flush;
    int32_t TMiss;
    int32_t LMiss;
};

// Built by the engine for Init; the driver copies what it needs.
struct kyDriverInit
{
    char AppName[512];
    int32_t DriverId;
    char DriverName[512];
    int32_t ModeId;
    char ModeName[512];
    int32_t Width;
    int32_t Height;
    HWND hWnd;
};

// Callbacks one side hands the other. A false result stops an enumeration.
using kyDriver_EnumSubDriversCallback = kyDriver_Bool (*)(int32_t a_Id, const char* a_Name, void* a_Context);
using kyDriver_EnumModesCallback = kyDriver_Bool (*)(int32_t a_Id, const char* a_Name, int32_t a_Width,
                                                     int32_t a_Height, void* a_Context);
using kyDriver_EnumPixelFormatsCallback = kyDriver_Bool (*)(const kyDriver_PixelFormat* a_Format,
                                                            void* a_Context);

// The lightmap callback, written into the table by the engine and called by the
// driver, synchronously, for every lightmapped world polygon before it decides
// whether to upload: it sets RGBLight[0] to this frame's light texels and
// RGBLight[1] to fog texels or null, and stores into *a_Dynamic (which may be
// null) true when the texels were computed this frame and must be uploaded
// again, false when they are the face's static lightmap.
using kyDriver_SetupLightmapCallback = void (*)(kyDriver_LInfo* a_LInfo, kyDriver_Bool* a_Dynamic);

struct kyDriverTable
{
    const char* Name;
    int32_t VersionMajor;
    int32_t VersionMinor;
    int32_t LastError;
    const char* LastErrorStr;

    kyDriver_Bool (*EnumSubDrivers)(kyDriver_EnumSubDriversCallback a_Callback, void* a_Context);
    kyDriver_Bool (*EnumModes)(int32_t a_DriverId, const char* a_DriverName,
                               kyDriver_EnumModesCallback a_Callback, void* a_Context);
    kyDriver_Bool (*EnumPixelFormats)(kyDriver_EnumPixelFormatsCallback a_Callback, void* a_Context);
    kyDriver_Bool (*Init)(const kyDriverInit* a_Init);
    kyDriver_Bool (*Shutdown)();
    kyDriver_Bool (*Reset)();
    kyDriver_Bool (*UpdateWindow)();
    kyDriver_Bool (*SetActive)(kyDriver_Bool a_Active);

    kyDriver_THandle (*THandle_Create)(int32_t a_Width, int32_t a_Height, int32_t a_NumMips,
                                       const kyDriver_PixelFormat* a_Format);
    kyDriver_Bool (*THandle_Destroy)(kyDriver_THandle a_Handle);
    kyDriver_Bool (*THandle_Lock)(kyDriver_THandle a_Handle, int32_t a_Mip, void** a_Data);
    kyDriver_Bool (*THandle_UnLock)(kyDriver_THandle a_Handle, int32_t a_Mip);
    kyDriver_Bool (*THandle_SetPalette)(kyDriver_THandle a_Handle, kyDriver_THandle a_Palette);
    kyDriver_THandle (*THandle_GetPalette)(kyDriver_THandle a_Handle);
    kyDriver_Bool (*THandle_SetAlpha)(kyDriver_THandle a_Handle, kyDriver_THandle a_Alpha);
    kyDriver_THandle (*THandle_GetAlpha)(kyDriver_THandle a_Handle);
    kyDriver_Bool (*THandle_GetInfo)(kyDriver_THandle a_Handle, int32_t a_Mip, kyDriver_THandleInfo* a_Info);

    kyDriver_Bool (*BeginScene)(kyDriver_Bool a_ClearScreen, kyDriver_Bool a_ClearDepth, const RECT* a_Clip);
    kyDriver_Bool (*EndScene)();
    kyDriver_Bool (*BeginWorld)();
    kyDriver_Bool (*EndWorld)();
    kyDriver_Bool (*BeginMeshes)();
    kyDriver_Bool (*EndMeshes)();
    kyDriver_Bool (*BeginModels)();
    kyDriver_Bool (*EndModels)();
    kyDriver_Bool (*RenderGouraudPoly)(const kyTLVertex* a_Vertices, int32_t a_NumVertices, uint32_t a_Flags);
    kyDriver_Bool (*RenderWorldPoly)(const kyTLVertex* a_Vertices, int32_t a_NumVertices,
                                     kyDriver_THandle a_Texture, const kyDriver_TexInfo* a_TexInfo,
                                     kyDriver_LInfo* a_LInfo, uint32_t a_Flags);
    kyDriver_Bool (*RenderMiscTexturePoly)(const kyTLVertex* a_Vertices, int32_t a_NumVertices,
                                           kyDriver_THandle a_Texture, uint32_t a_Flags);
    kyDriver_Bool (*DrawDecal)(kyDriver_THandle a_Texture, const RECT* a_Source, int32_t a_X, int32_t a_Y);

    int32_t WorldCount1;
    int32_t WorldCount2;
    int32_t NumRenderedPolys;
    kyDriver_CacheInfo* CacheInfo;

    kyDriver_Bool (*ScreenShot)(const char* a_FileName);
    kyDriver_Bool (*SetGamma)(float a_Gamma);
    kyDriver_Bool (*GetGamma)(float* a_Gamma);
    kyDriver_Bool (*SetFogEnable)(kyDriver_Bool a_Enable, float a_Red, float a_Green, float a_Blue,
                                  float a_Start, float a_End);
    kyDriver_EngineSettings* EngineSettings;

    kyDriver_SetupLightmapCallback SetupLightmap;
    kyDriver_FaceInfo* FaceInfo;
    uint32_t (*GetTextureUploadBytes)();
};

// The driver library's one export: stores the address of its table through
// a_Table and returns true.
using kyDriver_HookFunction = kyDriver_Bool (*)(kyDriverTable** a_Table);
constexpr const char* KY_DRIVER_HOOK_NAME = "DriverHook";

namespace kyDriverLayout
{
// True when the offsets strictly increase: the fields lie in the listed order.
template <typename... Offsets> constexpr bool IsAscending(Offsets... a_Offsets)
{
    const size_t offsets[] = {a_Offsets...};
    for (size_t i = 1; i < sizeof...(a_Offsets); ++i)
    {
        if (offsets[i] <= offsets[i - 1])
        {
            return false;
        }
    }
    return true;
}
} // namespace kyDriverLayout

#define KY_DRIVER_OFFSET_(field) offsetof(kyDriverTable, field)
static_assert(
    kyDriverLayout::IsAscending(
        KY_DRIVER_OFFSET_(Name), KY_DRIVER_OFFSET_(VersionMajor), KY_DRIVER_OFFSET_(VersionMinor),
        KY_DRIVER_OFFSET_(LastError), KY_DRIVER_OFFSET_(LastErrorStr), KY_DRIVER_OFFSET_(EnumSubDrivers),
        KY_DRIVER_OFFSET_(EnumModes), KY_DRIVER_OFFSET_(EnumPixelFormats), KY_DRIVER_OFFSET_(Init),
        KY_DRIVER_OFFSET_(Shutdown), KY_DRIVER_OFFSET_(Reset), KY_DRIVER_OFFSET_(UpdateWindow),
        KY_DRIVER_OFFSET_(SetActive), KY_DRIVER_OFFSET_(THandle_Create), KY_DRIVER_OFFSET_(THandle_Destroy),
        KY_DRIVER_OFFSET_(THandle_Lock), KY_DRIVER_OFFSET_(THandle_UnLock),
        KY_DRIVER_OFFSET_(THandle_SetPalette), KY_DRIVER_OFFSET_(THandle_GetPalette),
        KY_DRIVER_OFFSET_(THandle_SetAlpha), KY_DRIVER_OFFSET_(THandle_GetAlpha),
        KY_DRIVER_OFFSET_(THandle_GetInfo), KY_DRIVER_OFFSET_(BeginScene), KY_DRIVER_OFFSET_(EndScene),
        KY_DRIVER_OFFSET_(BeginWorld), KY_DRIVER_OFFSET_(EndWorld), KY_DRIVER_OFFSET_(BeginMeshes),
        KY_DRIVER_OFFSET_(EndMeshes), KY_DRIVER_OFFSET_(BeginModels), KY_DRIVER_OFFSET_(EndModels),
        KY_DRIVER_OFFSET_(RenderGouraudPoly), KY_DRIVER_OFFSET_(RenderWorldPoly),
        KY_DRIVER_OFFSET_(RenderMiscTexturePoly), KY_DRIVER_OFFSET_(DrawDecal),
        KY_DRIVER_OFFSET_(WorldCount1), KY_DRIVER_OFFSET_(WorldCount2), KY_DRIVER_OFFSET_(NumRenderedPolys),
        KY_DRIVER_OFFSET_(CacheInfo), KY_DRIVER_OFFSET_(ScreenShot), KY_DRIVER_OFFSET_(SetGamma),
        KY_DRIVER_OFFSET_(GetGamma), KY_DRIVER_OFFSET_(SetFogEnable), KY_DRIVER_OFFSET_(EngineSettings),
        KY_DRIVER_OFFSET_(SetupLightmap), KY_DRIVER_OFFSET_(FaceInfo),
        KY_DRIVER_OFFSET_(GetTextureUploadBytes)),
    "kyDriverTable slots out of order");
static_assert(offsetof(kyDriverTable, GetTextureUploadBytes) + sizeof(void*) == sizeof(kyDriverTable),
              "kyDriverTable has 46 slots and nothing behind the last");
#undef KY_DRIVER_OFFSET_

static_assert(kyDriverLayout::IsAscending(offsetof(kyDriverInit, AppName), offsetof(kyDriverInit, DriverId),
                                          offsetof(kyDriverInit, DriverName), offsetof(kyDriverInit, ModeId),
                                          offsetof(kyDriverInit, ModeName), offsetof(kyDriverInit, Width),
                                          offsetof(kyDriverInit, Height), offsetof(kyDriverInit, hWnd)),
              "kyDriverInit fields out of order");
static_assert(kyDriverLayout::IsAscending(offsetof(kyDriver_LInfo, Width), offsetof(kyDriver_LInfo, Height),
                                          offsetof(kyDriver_LInfo, MinU), offsetof(kyDriver_LInfo, MinV),
                                          offsetof(kyDriver_LInfo, RGBLight), offsetof(kyDriver_LInfo, Face),
                                          offsetof(kyDriver_LInfo, THandle)),
              "kyDriver_LInfo fields out of order");
static_assert(sizeof(kyDriver_PixelFormat) == 8 && sizeof(kyDriver_THandleInfo) == 7 * 4 &&
                  sizeof(kyTLVertex) == 36 && sizeof(kyDriver_TexInfo) == 16 &&
                  sizeof(kyDriver_EngineSettings) == 8 && sizeof(kyDriver_CacheInfo) == 5 * 4,
              "pointer-free driver records keep their sizes");
