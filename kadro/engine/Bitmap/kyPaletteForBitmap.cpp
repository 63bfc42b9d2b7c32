// Palettes for a bitmap's pixels.
#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyBitmapError.h"
#include "Bitmap/kyPalette.h"
#include "Bitmap/kyPaletteCreate.h"
#include "Engine/kyPixelFormat.h"

kyPalette* kyPalette_CreateForData(const kyBitmap_Info* a_Info, const void* a_Pixels)
{
    if (!a_Info)
        return nullptr;
    // The caller gets a reference of its own, so it drops this shared palette with
    // kyPalette_Destroy just like a newly made one.
    if (a_Info->Format == KY_PIXELFORMAT_8BIT_PAL)
        return kyPalette_CreateRef(a_Info->Palette) ? a_Info->Palette : nullptr;
    if (a_Info->Format == KY_PIXELFORMAT_8BIT_GRAY)
    {
        kyPalette* ramp = kyPalette_Create(KY_PIXELFORMAT_8BIT_GRAY, 256);
        // The ramp test in the condition skips the fill when creation failed, so null is returned
        // as it is.
        for (int i = 0; ramp && i < 256; ++i)
            kyPalette_SetEntry(ramp, i, static_cast<uint32_t>(i));
        return ramp;
    }
    return kyPalette_CreateFunction(a_Info, a_Pixels);
}

kyPalette* kyPalette_CreateForBitmap(kyBitmap* a_Bitmap, bool a_Optimise)
{
    kyBitmap* view = nullptr;
    if (!kyBitmap_LockForRead(a_Bitmap, &view, 0, 0, KY_PIXELFORMAT_24BIT_RGB, false, 0))
        return nullptr;
    kyBitmap_Info info{};
    kyBitmap_GetInfo(view, &info, nullptr);
    const void* pixels = kyBitmap_GetBits(view);
    kyPalette* palette = pixels ? kyPalette_CreateForData(&info, pixels) : nullptr;
    if (palette && a_Optimise)
    {
        // The buffer holds all 256 triples even for a smaller palette, because palOptimize pads
        // the entries after size; only the first size entries are written back.
        uint8_t rgb[256 * 3] = {};
        const int size = kyPalette_GetSize(palette);
        if (kyPalette_GetData(palette, rgb, KY_PIXELFORMAT_24BIT_RGB, size))
        {
            palOptimize(&info, pixels, rgb, size, 0);
            kyPalette_SetData(palette, rgb, KY_PIXELFORMAT_24BIT_RGB, size);
        }
    }
    // The view stays locked until here because palette creation and palOptimize read its pixels in
    // place.
    kyBitmap_UnLock(view);
    if (!palette)
        KY_BITMAP_ERROR(KY_SOURCE_PALCREATE, "kyPalette_CreateForBitmap: no palette made");
    return palette;
}
