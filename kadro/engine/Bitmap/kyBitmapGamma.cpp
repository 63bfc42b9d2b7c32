// Gamma on a bitmap's driver copy: the bitmap's own pixels stay as loaded, the driver
// receives them corrected, once.
#include "Bitmap/kyBitmap.h"

#include "Bitmap/kyBitmapError.h"
#include "Bitmap/kyBitmapRecord.h"
#include "Bitmap/kyGamma.h"
#include "Bitmap/kyPalette.h"
#include "Bitmap/kyPaletteRecord.h"
#include "Engine/kyPixelFormat.h"

namespace
{
// Describes the locked entries as a bitmap as wide as the palette, so that the pixel routine can
// correct them. The lock is released whether or not that succeeds.
bool CorrectPalette(kyPalette* a_Palette, bool a_Undo)
{
    void* entries = nullptr;
    int format = 0, size = 0;
    if (!kyPalette_Lock(a_Palette, &entries, &format, &size))
        return false;
    kyBitmap_Info info{};
    kyPalette_GetInfo(a_Palette, &info);
    info.Format = format;
    info.Width = info.Stride = size;
    const bool done = kyGamma_CorrectData(entries, &info, a_Undo);
    kyPalette_UnLock(a_Palette);
    return done;
}

// Goes by the driver's own level count and layout, which may differ from the bitmap's. A failure
// stops the loop, and the levels before it stay corrected.
bool CorrectDriverLevels(kyBitmap* a_Bitmap, bool a_Undo)
{
    kyDriverTable* driver = a_Bitmap->Driver;
    for (int level = 0; level <= a_Bitmap->DriverInfo.MaximumMip; ++level)
    {
        kyDriver_THandleInfo levelInfo{};
        void* bits = nullptr;
        if (!driver->THandle_GetInfo(a_Bitmap->DriverHandle, level, &levelInfo) ||
            !driver->THandle_Lock(a_Bitmap->DriverHandle, level, &bits) || !bits)
            return false;
        const kyBitmap_Info info = kyBitmap_DriverLevelInfo(a_Bitmap, levelInfo);
        const bool done = kyGamma_CorrectData(bits, &info, a_Undo);
        driver->THandle_UnLock(a_Bitmap->DriverHandle, level);
        if (!done)
            return false;
    }
    return true;
}
} // namespace

// Keeps no record of having run, so a second call without fresh pixels or an undo in between
// corrects again.
bool kyBitmap_GammaCorrect(kyBitmap* a_Bitmap, bool a_Undo)
{
    if (!a_Bitmap)
        return false;
    // A view has no driver copy of its own to correct; its parent is used.
    kyBitmap* bitmap = kyBitmap_IsView(a_Bitmap) ? a_Bitmap->LockParent : a_Bitmap;
    const float gamma = bitmap->GammaInEffect;
    // A gamma up to 0.1, or within 0.1 of 1, counts as nothing to do: 1.05 returns here, 1.2 goes
    // on. This comes before the lock test, so a locked bitmap succeeds in that case.
    if (gamma <= 0.1f || (gamma - 1.0f < 0.1f && 1.0f - gamma < 0.1f))
        return true;
    if (bitmap->LockCount != 0)
    {
        KY_BITMAP_ERROR(KY_SOURCE_GAMMA, "kyBitmap_GammaCorrect: bitmap is locked");
        return false;
    }
    if (!bitmap->DriverHandle)
        return true;
    // The tables hold one gamma at a time and are rebuilt only when this bitmap needs another.
    if (kyGamma_TableGamma() != gamma)
        kyGamma_BuildTables(gamma);
    // Palettised pixels are indices, so their palette is corrected instead; without a driver
    // palette there is nothing to do.
    const bool done = kyPixelFormat_IsPaletted(bitmap->DriverInfo.Format)
                          ? (!bitmap->DriverPalette || CorrectPalette(bitmap->DriverPalette, a_Undo))
                          : CorrectDriverLevels(bitmap, a_Undo);
    if (!done)
        KY_BITMAP_ERROR(KY_SOURCE_GAMMA, "kyBitmap_GammaCorrect: cannot correct the driver copy");
    return done;
}
