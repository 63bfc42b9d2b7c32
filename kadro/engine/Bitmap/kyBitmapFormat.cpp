// Conversion of a bitmap to another pixel format, and its colour key.
#include "Bitmap/kyBitmap.h"

#include "Bitmap/kyBitmapError.h"
#include "Bitmap/kyBitmapRecord.h"
#include "Bitmap/kyBlit.h"
#include "Bitmap/kyPalette.h"
#include "Bitmap/kyPaletteCreate.h"
#include "Engine/kyPixelFormat.h"
#include "Engine/kyRam.h"

namespace
{
bool Refuse(const char* a_Text)
{
    KY_BITMAP_ERROR(KY_SOURCE_BITMAP, a_Text);
    return false;
}

// False for an unknown format as well. kyBitmap_ConvertFormat takes a keyed source without colour
// channels as palettised and looks its key up in the palette.
bool HasColorChannels(int a_Format)
{
    const kyPixelFormatInfo* info = kyPixelFormat_GetInfo(a_Format);
    return info && (info->RedMask | info->GreenMask | info->BlueMask) != 0;
}

// Pixels of every existing level equal to the old key become the new key.
void RewriteKey(kyBitmap* a_Bitmap, uint32_t a_Old, uint32_t a_New)
{
    const int format = a_Bitmap->Info.Format;
    const int bytes = kyPixelFormat_BytesPerPixel(format);
    for (int level = 0; level < KY_BITMAP_MAX_MIPS; ++level)
    {
        if (!a_Bitmap->Data[level])
            continue;
        const kyBitmap_Info info = kyBitmap_LevelInfo(a_Bitmap->Info, level);
        for (int y = 0; y < info.Height; ++y)
        {
            // Stride counts pixels, hence the factor; padding between Width and Stride is left
            // alone.
            uint8_t* pixel = a_Bitmap->Data[level] + size_t(y) * info.Stride * bytes;
            for (int x = 0; x < info.Width; ++x)
            {
                // Reading advances a copy of the pointer. kyPixelFormat_WritePixel advances the
                // pixel pointer itself, so only the other branch has to step.
                const uint8_t* read = pixel;
                if (kyPixelFormat_ReadPixel(format, &read) == a_Old)
                    kyPixelFormat_WritePixel(format, &pixel, a_New);
                else
                    pixel += bytes;
            }
        }
    }
}

// Handles a change of key or palette that needs no pixel conversion; the levels and the driver
// attachment are kept. A palette given for a format that is not palettised is ignored.
bool SameFormat(kyBitmap* a_Bitmap, bool a_HasKey, uint32_t a_Key, kyPalette* a_Palette)
{
    kyBitmap_Info& info = a_Bitmap->Info;
    if (a_Palette && kyPixelFormat_IsPaletted(info.Format) && !kyBitmap_SetPalette(a_Bitmap, a_Palette))
        return false;
    if ((info.HasColorKey != 0) == a_HasKey && info.ColorKey == a_Key)
        return true;
    // Pixels are rewritten only when one key replaces another, so that transparent pixels stay
    // transparent. Pixels that already had the new value become transparent too. When a key is
    // added or removed, the pixels keep their values.
    if (info.HasColorKey && a_HasKey)
        RewriteKey(a_Bitmap, info.ColorKey, a_Key);
    info.HasColorKey = a_HasKey ? 1 : 0;
    info.ColorKey = a_Key;
    return !a_Bitmap->Driver || kyBitmap_Upload(a_Bitmap);
}

// Level MinimumMip converted into a new buffer, which replaces it.
bool ConvertLowestLevel(kyBitmap* a_Bitmap, const kyBitmap_Info& a_Target)
{
    // Only the lowest level is converted; kyBitmap_SetFormat has dropped the others by now and
    // rebuilds them from the result. On failure the old pixels stay in place.
    const int level = a_Bitmap->Info.MinimumMip;
    kyBitmap* source = kyBitmap_LockOwnLevel(a_Bitmap, level, true);
    if (!source)
        return false;
    kyBitmap_Info target = kyBitmap_LevelInfo(a_Target, level);
    auto* pixels = static_cast<uint8_t*>(kyRam_AllocateClear(kyBitmap_LevelBytes(a_Target, level)));
    const bool converted = pixels && kyBitmap_BlitData(&source->Info, source->Data[0], source, &target,
                                                       pixels, nullptr, target.Width, target.Height);
    // The lock has to end before the level's old buffer is freed below.
    kyBitmap_UnLock(source);
    if (!converted)
    {
        kyRam_Free(pixels);
        return Refuse("kyBitmap_SetFormat: conversion failed");
    }
    kyRam_Free(a_Bitmap->Data[level]);
    a_Bitmap->Data[level] = pixels;
    return true;
}
} // namespace

// Converts the lowest level and rebuilds the higher ones from it. The order matters: read back
// from the driver, settle the palette, detach, drop the higher levels, convert, rebuild, attach
// again. With levels 0 to 3, levels 1 to 3 are freed, level 0 is converted and 1 to 3 are made
// anew.
bool kyBitmap_SetFormat(kyBitmap* a_Bitmap, int a_Format, bool a_HasColorKey, uint32_t a_ColorKey,
                        kyPalette* a_Palette)
{
    if (!a_Bitmap || kyBitmap_IsView(a_Bitmap) || a_Bitmap->LockCount != 0 ||
        a_Format == KY_PIXELFORMAT_WAVELET || !kyPixelFormat_IsValid(a_Format) ||
        kyPixelFormat_BytesPerPixel(a_Format) == 0)
        return Refuse("kyBitmap_SetFormat: view, locked bitmap or bad format");
    // The conversion works on the bitmap's own pixels, so they must first be brought up to date
    // from the driver copy.
    if (a_Bitmap->Driver && !kyBitmap_ReadBack(a_Bitmap))
        return false;
    kyBitmap_Info& info = a_Bitmap->Info;
    if (a_Format == info.Format)
        return SameFormat(a_Bitmap, a_HasColorKey, a_ColorKey, a_Palette);

    kyPalette* palette = nullptr;
    if (kyPixelFormat_IsPaletted(a_Format))
    {
        // The caller's palette comes first, then the bitmap's own, and only without either is one
        // made from the pixels. An existing palette gets an extra reference, so that the release
        // further down is right in each case.
        palette = a_Palette ? a_Palette : info.Palette;
        if (palette)
            kyPalette_CreateRef(palette);
        else if (!(palette = kyPalette_CreateForBitmap(a_Bitmap, true)))
            return Refuse("kyBitmap_SetFormat: no palette for the palettised format");
    }

    // Driver and flags are remembered for attaching again at the end. Detaching needs no copy
    // back, as the pixels were read back above.
    kyDriverTable* driver = a_Bitmap->Driver;
    const uint32_t flags = a_Bitmap->DriverFlags;
    if (driver)
        kyBitmap_DetachDriver(a_Bitmap, false);
    const int formerMaximum = info.MaximumMip;
    for (int level = info.MinimumMip + 1; level < KY_BITMAP_MAX_MIPS; ++level)
    {
        kyRam_Free(a_Bitmap->Data[level]);
        a_Bitmap->Data[level] = nullptr;
        a_Bitmap->LevelWritten[level] = false;
    }
    info.MaximumMip = info.MinimumMip;

    kyBitmap_Info target = info;
    target.Format = a_Format;
    target.HasColorKey = a_HasColorKey ? 1 : 0;
    target.ColorKey = a_ColorKey;
    target.Palette = palette ? palette : info.Palette;
    // A bitmap without pixels at its lowest level has nothing to convert; only its description
    // changes.
    const bool converted = !a_Bitmap->Data[info.MinimumMip] || ConvertLowestLevel(a_Bitmap, target);
    if (converted)
    {
        // The description changes only after a successful conversion. After a failure it still
        // matches the old pixels, and the levels below are rebuilt in the old format.
        info.Format = a_Format;
        info.HasColorKey = target.HasColorKey;
        info.ColorKey = a_ColorKey;
        if (palette)
            kyBitmap_AssignPalette(&info.Palette, palette);
        // The new format holds alpha levels in its own pixels, so the separate alpha bitmap is
        // given up.
        if (a_Bitmap->Alpha && kyPixelFormat_HasAlphaLevels(a_Format))
            kyBitmap_Destroy(&a_Bitmap->Alpha);
    }
    // Gives back the local reference, whether or not the conversion succeeded.
    kyPalette_Destroy(&palette);

    for (int level = info.MinimumMip + 1; level <= formerMaximum; ++level)
    {
        // MaximumMip grows only after a level is made, so it names an existing level even if
        // memory runs out: when level 2 of 0 to 3 cannot be allocated, it stays at 1.
        a_Bitmap->Data[level] = static_cast<uint8_t*>(kyRam_AllocateClear(kyBitmap_LevelBytes(info, level)));
        if (!a_Bitmap->Data[level])
            break;
        kyBitmap_MakeLevel(a_Bitmap, level);
        info.MaximumMip = level;
    }
    if (driver)
        kyBitmap_AttachToDriver(a_Bitmap, driver, flags);
    return converted;
}

// Works out what the present colour key becomes in the new format and leaves the rest to
// kyBitmap_SetFormat. A bitmap without a key gets none.
bool kyBitmap_ConvertFormat(kyBitmap* a_Bitmap, int a_Format)
{
    if (!a_Bitmap)
        return false;
    const kyBitmap_Info& info = a_Bitmap->Info;
    if (!info.HasColorKey)
        return kyBitmap_SetFormat(a_Bitmap, a_Format, false, 0, nullptr);
    uint32_t key;
    // A palettised target takes the last index of a 256-entry palette as its key, and a target
    // without colour channels takes 1.
    if (kyPixelFormat_IsPaletted(a_Format))
        key = 255;
    else if (!HasColorChannels(a_Format))
        key = 1;
    else if (HasColorChannels(info.Format))
        key = kyPixelFormat_ConvertPixel(info.Format, info.ColorKey, a_Format);
    else
    {
        // The key of a palettised source is an index, so the colour of that entry is converted
        // instead. If the result is 0, the key becomes 1.
        uint32_t entry = 0;
        kyPalette* palette = info.Palette;
        if (!palette || !kyPalette_GetEntry(palette, static_cast<int>(info.ColorKey), &entry))
            return Refuse("kyBitmap_ConvertFormat: no palette entry for the colour key");
        key = kyPixelFormat_ConvertPixel(kyPalette_GetFormat(palette), entry, a_Format);
        if (key == 0)
            key = 1;
    }
    return kyBitmap_SetFormat(a_Bitmap, a_Format, true, key, nullptr);
}

// Unlike kyBitmap_SetFormat, this leaves the pixels as they are and changes only which value
// counts as transparent.
bool kyBitmap_SetColorKey(kyBitmap* a_Bitmap, bool a_HasColorKey, uint32_t a_ColorKey, bool a_OnlyIfUsed)
{
    if (!a_Bitmap || kyBitmap_IsView(a_Bitmap) || a_Bitmap->LockCount != 0)
        return Refuse("kyBitmap_SetColorKey: view or locked bitmap");
    if (a_Bitmap->Driver && !kyBitmap_ReadBack(a_Bitmap))
        return false;
    kyBitmap_Info& info = a_Bitmap->Info;
    const int bytes = kyPixelFormat_BytesPerPixel(info.Format);
    // The key must fit into one pixel. With one byte, 255 / 2 = 127 is below 128 and passes, while
    // 256 / 2 = 128 is refused. The test for 0 bytes comes first because the shift count would
    // otherwise be negative.
    if (bytes == 0 || uint64_t{a_ColorKey} / 2 >= (uint64_t{1} << (8 * bytes - 1)))
        return Refuse("kyBitmap_SetColorKey: key does not fit the format");
    // Only a warning; the key is still set.
    if (a_HasColorKey && kyPixelFormat_GetAlphaMask(info.Format) != 0)
        KY_BITMAP_ERROR(KY_SOURCE_BITMAP, "kyBitmap_SetColorKey: warning: colour key on a format with alpha");
    // The key counts as used unless a search of level 0 proves otherwise, so without level 0
    // pixels it is accepted unseen. The search stops at the first match.
    bool used = true;
    if (a_HasColorKey && a_OnlyIfUsed && a_Bitmap->Data[0])
    {
        used = false;
        const kyBitmap_Info level = kyBitmap_LevelInfo(info, 0);
        for (int y = 0; y < level.Height && !used; ++y)
        {
            const uint8_t* read = a_Bitmap->Data[0] + size_t(y) * level.Stride * bytes;
            for (int x = 0; x < level.Width && !used; ++x)
                used = kyPixelFormat_ReadPixel(info.Format, &read) == a_ColorKey;
        }
    }
    info.HasColorKey = (a_HasColorKey && used) ? 1 : 0;
    // An unused key is switched off and its value replaced by 1.
    info.ColorKey = used ? a_ColorKey : 1;
    return !a_Bitmap->Driver || kyBitmap_Upload(a_Bitmap);
}
