/*
 * Holds the table of functions and shared values through which the engine and the driver talk.
 * DriverHook gives the engine the table's address, and the driver's own code reaches the same
 * object through GDriver_GetTable to publish errors and counters and to find the engine's
 * callbacks. Nothing is copied, so a change by one side is seen by the other.
 */
#include "GDriver.h"

#include "GError.h"
#include "GFog.h"
#include "GMain.h"
#include "GRender.h"
#include "GScreenShot.h"
#include "GTexMemory.h"
#include "GTHandle.h"

namespace
{
// Static because the table keeps a pointer to it after DriverHook returns.
kyDriver_EngineSettings MODULE_EngineSettings;

// Null entries are functions the driver does not offer or values filled in later; SetupLightmap,
// for one, is tested for null before it is called. Init goes to GLIDE_RasterStart, which reads the
// toggle keys before GLIDE_RasterInit runs.
kyDriverTable MODULE_Table = {
    .Name = "Glide driver. v100.3. Textures in fixed-size cache slots.",
    .VersionMajor = KY_DRIVER_VERSION_MAJOR,
    .VersionMinor = KY_DRIVER_VERSION_MINOR,
    .LastError = 0,
    .LastErrorStr = nullptr,
    .EnumSubDrivers = GLIDE_EnumSubDrivers,
    .EnumModes = GLIDE_EnumModes,
    .EnumPixelFormats = GLIDE_EnumPixelFormats,
    .Init = GLIDE_RasterStart,
    .Shutdown = GLIDE_RasterShutdown,
    .Reset = GLIDE_RasterReset,
    .UpdateWindow = GLIDE_UpdateWindow,
    .SetActive = GLIDE_SetActive,
    .THandle_Create = GLIDE_CreateTexture,
    .THandle_Destroy = GLIDE_DestroyTexture,
    .THandle_Lock = GLIDE_LockTextureHandle,
    .THandle_UnLock = GLIDE_UnLockTextureHandle,
    .THandle_SetPalette = GLIDE_SetPalette,
    .THandle_GetPalette = GLIDE_GetPalette,
    .THandle_SetAlpha = nullptr,
    .THandle_GetAlpha = nullptr,
    .THandle_GetInfo = GLIDE_GetTextureInfo,
    .BeginScene = GLIDE_BeginScene,
    .EndScene = GLIDE_EndScene,
    .BeginWorld = GLIDE_BeginWorld,
    .EndWorld = GLIDE_EndWorld,
    .BeginMeshes = GLIDE_BeginMeshes,
    .EndMeshes = GLIDE_EndMeshes,
    .BeginModels = GLIDE_BeginModels,
    .EndModels = GLIDE_EndMeshes,
    .RenderGouraudPoly = GLIDE_RenderGouraudPoly,
    .RenderWorldPoly = GLIDE_RenderWorldPoly,
    .RenderMiscTexturePoly = GLIDE_RenderMiscTexturePoly,
    .DrawDecal = GLIDE_BlitDecal,
    .WorldCount1 = 0,
    .WorldCount2 = 0,
    .NumRenderedPolys = 0,
    .CacheInfo = &GTexMemory_CacheInfo(),
    .ScreenShot = GLIDE_ScreenShot,
    .SetGamma = GLIDE_SetGamma,
    .GetGamma = GLIDE_GetGamma,
    .SetFogEnable = GLIDE_SetFog,
    .EngineSettings = nullptr,
    .SetupLightmap = nullptr,
    .FaceInfo = nullptr,
    .GetTextureUploadBytes = GLIDE_GetTextureUploadBytes,
};
} // namespace

kyDriverTable& GDriver_GetTable()
{
    return MODULE_Table;
}

// C linkage and default visibility keep the plain name findable by symbol lookup. a_Table must not
// be null, and a repeated call hands out the same table.
extern "C" __attribute__((visibility("default"))) kyDriver_Bool DriverHook(kyDriverTable** a_Table)
{
    MODULE_EngineSettings = {3, 0}; // no hardware gamma (bit 0x4), no preferences
    MODULE_Table.EngineSettings = &MODULE_EngineSettings;
    *a_Table = &MODULE_Table;
    // Replaces the initial null LastErrorStr, so the engine has a readable string from here on.
    GLIDE_SetLastError(GLIDE_ERROR_NONE, "FXRASTER:  No error.");
    return true;
}
