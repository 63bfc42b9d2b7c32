// The palette of a bitmap and of its driver texture.
#include "Bitmap/kyBitmap.h"

#include "Bitmap/kyBitmapError.h"
#include "Bitmap/kyBitmapRecord.h"
#include "Bitmap/kyPalette.h"
#include "Bitmap/kyPaletteRecord.h"
#include "Engine/kyPixelFormat.h"

namespace
{
// A palette on a driver is copied into the bitmap's own palette; one in memory
// replaces it.
bool SetOwnPalette(kyBitmap* a_Bitmap, kyPalette* a_Palette)
{
    kyPalette*& own = a_Bitmap->Info.Palette;
    // A null palette takes this path too and leaves the bitmap without one.
    if (!a_Palette || !a_Palette->Driver)
    {
        kyBitmap_AssignPalette(&own, a_Palette);
        return true;
    }
    // The present palette is reused only if it is in memory and large enough: one of 16 entries
    // cannot take 256, so a new one is made.
    if (!own || own->Size < a_Palette->Size || own->Driver)
    {
        kyPalette* copy = kyPalette_Create(a_Palette->Format, a_Palette->Size);
        if (!copy)
            return false;
        kyBitmap_AssignPalette(&own, copy);
        // The slot now holds its own reference, so the one from creation is given back.
        kyPalette_Destroy(&copy);
    }
    return kyPalette_Copy(a_Palette, own);
}

// A palettised driver format takes a palette of its driver with the same key entry as
// it is, any other as a copy into the driver palette.
bool SetDriverPalette(kyBitmap* a_Bitmap, kyPalette* a_Palette)
{
    kyPalette*& driverPalette = a_Bitmap->DriverPalette;
    const bool sameDriver = a_Palette->Driver == a_Bitmap->Driver &&
                            (!driverPalette || a_Palette->ColorKeyIndex == driverPalette->ColorKeyIndex);
    if (sameDriver)
        kyBitmap_AssignPalette(&driverPalette, a_Palette);
    else
    {
        if (!driverPalette &&
            !(driverPalette = kyPalette_CreateForDriver(a_Bitmap->Driver, a_Palette->Format, 256)))
            return false;
        if (!kyPalette_Copy(a_Palette, driverPalette))
            return false;
    }
    // DriverInfo holds no reference of its own, so it must follow DriverPalette whenever that
    // changes.
    a_Bitmap->DriverInfo.Palette = driverPalette;
    kyDriverTable* driver = a_Bitmap->Driver;
    if (driver->THandle_GetPalette(a_Bitmap->DriverHandle) != driverPalette->Handle &&
        !driver->THandle_SetPalette(a_Bitmap->DriverHandle, driverPalette->Handle))
    {
        KY_BITMAP_ERROR(KY_SOURCE_BITMAP, "kyBitmap_SetPalette: THandle_SetPalette failed");
        return false;
    }
    return true;
}
} // namespace

bool kyBitmap_SetPalette(kyBitmap* a_Bitmap, kyPalette* a_Palette)
{
    if (!a_Bitmap)
        return false;
    if (kyBitmap_IsView(a_Bitmap))
    {
        // On a view the change stays local; kyBitmap_UnLock passes it to the parent when a write
        // view ends.
        kyBitmap_AssignPalette(&a_Bitmap->Info.Palette, a_Palette);
        return true;
    }
    if (!SetOwnPalette(a_Bitmap, a_Palette))
    {
        KY_BITMAP_ERROR(KY_SOURCE_BITMAP, "kyBitmap_SetPalette: cannot copy the palette");
        return false;
    }
    if (!a_Bitmap->Driver)
        return true;
    const bool ownPaletted = kyPixelFormat_IsPaletted(a_Bitmap->Info.Format);
    const bool driverPaletted = kyPixelFormat_IsPaletted(a_Bitmap->DriverInfo.Format);
    if (driverPaletted && a_Palette && !SetDriverPalette(a_Bitmap, a_Palette))
        return false;
    // The texture holds colours already looked up through the old palette, so it has to be
    // converted again. When both sides are palettised, the indices stay valid and no upload is
    // needed.
    if (ownPaletted && !driverPaletted)
        return kyBitmap_Upload(a_Bitmap);
    // Here the bitmap's own pixels are colours and only the texture uses the palette, so the
    // change shows in the driver copy alone.
    if (!ownPaletted && driverPaletted)
        a_Bitmap->DriverCopyNewer = true;
    return true;
}

// The driver palette wins for an attached bitmap. No reference is taken for the caller.
kyPalette* kyBitmap_GetPalette(const kyBitmap* a_Bitmap)
{
    if (!a_Bitmap)
        return nullptr;
    if (!kyBitmap_IsView(a_Bitmap) && a_Bitmap->Driver && a_Bitmap->DriverPalette)
        return a_Bitmap->DriverPalette;
    return a_Bitmap->Info.Palette;
}
