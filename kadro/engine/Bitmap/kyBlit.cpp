// The blit's dispatch: checks, palettes for palettised targets, alpha maps, and the
// choice of pixel loop.
#include "Bitmap/kyBlit.h"

#include "Bitmap/kyBitmapError.h"
#include "Bitmap/kyBitmapRecord.h"
#include "Bitmap/kyBlitJob.h"
#include "Bitmap/kyPalette.h"
#include "Bitmap/kyPaletteCreate.h"
#include "Bitmap/kyPaletteRecord.h"

namespace
{
// Returns false so that a caller can write "return Fail(...)", or put it behind || after a step
// that has already failed.
bool Fail(const char* a_Text)
{
    KY_BITMAP_ERROR(KY_SOURCE_BLIT, a_Text);
    return false;
}

// A lock view is judged by the bitmap it was locked from: the Driver looked at is that of its
// LockParent, not its own.
bool IsAttached(const kyBitmap* a_Bitmap)
{
    const kyBitmap* owner = kyBitmap_IsView(a_Bitmap) ? a_Bitmap->LockParent : a_Bitmap;
    return owner->Driver != nullptr;
}

// The open alpha map of a lock view at the pixel a_Pixels points to, or null. An alpha
// map that is not "8bit gray" or does not cover the rectangle is refused.
bool OpenAlphaMap(kyBitmap* a_Bitmap, const void* a_Pixels, const kyPixelFormatInfo& a_Format, int a_Width,
                  int a_Height, kyBlitSide& a_Side)
{
    // Cleared first, because a true result with Alpha still null means "no alpha map to use",
    // while false means the blit must stop.
    a_Side.Alpha = nullptr;
    // An alpha map that is not itself a lock view counts as not open and is passed over without an
    // error.
    if (!a_Bitmap || !a_Bitmap->Alpha || !kyBitmap_IsView(a_Bitmap->Alpha))
        return true;
    const kyBitmap* map = a_Bitmap->Alpha;
    if (map->Info.Format != KY_PIXELFORMAT_8BIT_GRAY || !map->Data[0] || !a_Bitmap->Data[0])
        return Fail("kyBitmap_BlitData: alpha map is not 8bit gray");
    // The caller gives only a pixel pointer, so the rectangle's position is worked out from its
    // distance to the view's first pixel. With a stride of 64 pixels of 2 bytes, a pointer 266
    // bytes in is pixel 133, which is row 2, column 5. A pointer before the view's data gives -1
    // and is refused below.
    const ptrdiff_t offset = (static_cast<const uint8_t*>(a_Pixels) - a_Bitmap->Data[0]) /
                             (a_Format.BytesPerPixel ? a_Format.BytesPerPixel : 1);
    const int stride = a_Bitmap->Info.Stride;
    const int x = offset >= 0 ? static_cast<int>(offset % stride) : -1;
    const int y = offset >= 0 ? static_cast<int>(offset / stride) : -1;
    if (x < 0 || x + a_Width > map->Info.Width || y + a_Height > map->Info.Height)
        return Fail("kyBitmap_BlitData: alpha map does not cover the rectangle");
    // The map holds one byte per pixel, so its stride in pixels is also its row length in bytes.
    a_Side.AlphaStride = static_cast<size_t>(map->Info.Stride);
    a_Side.Alpha = map->Data[0] + y * a_Side.AlphaStride + x;
    return true;
}

// A palette for a palettised target that has none, made and given to the target bitmap,
// which holds it.
kyPalette* GiveTargetPalette(kyBitmap* a_Target, int a_Format, int a_Size)
{
    if (!a_Target)
    {
        Fail("kyBitmap_BlitData: palettised target without palette");
        return nullptr;
    }
    kyPalette* palette = kyPalette_Create(a_Format, a_Size);
    if (!palette)
        return nullptr;
    const bool given = kyBitmap_SetPalette(a_Target, palette);
    // Drops this function's own reference, and frees the palette if the bitmap did not take it.
    // The call also nulls the local pointer, which is why the result is read back from the bitmap.
    kyPalette_Destroy(&palette);
    return given ? a_Target->Info.Palette : nullptr;
}

// The palette format for a target that receives a source palette's colours: a keyed
// source into an unkeyed target needs an alpha channel to keep its transparency.
int TargetPaletteFormat(int a_Format, const kyBitmap_Info& a_Source, const kyBitmap_Info& a_Target)
{
    if (kyPixelFormat_GetAlphaMask(a_Format) == 0 && a_Source.HasColorKey && !a_Target.HasColorKey)
        return KY_PIXELFORMAT_32BIT_ARGB;
    return a_Format;
}

// Runs for a target in a palettised format, before any pixel is copied. It leaves the source's
// colours in the target's palette, so that indices can then be copied unchanged. A palette the
// target already has is overwritten, not replaced.
bool CopySourcePalette(kyBlitSide& a_Source, kyBlitSide& a_Target, kyBitmap_Info* a_TargetInfo,
                       kyBitmap* a_TargetBitmap)
{
    if (!a_Target.Palette)
    {
        const int format =
            TargetPaletteFormat(kyPalette_GetFormat(a_Source.Palette), *a_Source.Info, *a_TargetInfo);
        a_Target.Palette = GiveTargetPalette(a_TargetBitmap, format, kyPalette_GetSize(a_Source.Palette));
        if (!a_Target.Palette)
            return Fail("kyBitmap_BlitData: no palette for the target");
    }
    // The caller's record learns the palette even when it came from the target bitmap.
    a_TargetInfo->Palette = a_Target.Palette;
    // Both sides may share one palette object; there is then nothing to copy, and the key entry is
    // left alone too.
    if (a_Target.Palette == a_Source.Palette)
        return true;
    if (!kyPalette_Copy(a_Source.Palette, a_Target.Palette))
        return false;
    // The source's key is taken here as an entry number, and that entry becomes black with alpha
    // 0. This has to follow the copy, which would otherwise overwrite it. The raw write is used
    // because kyPalette_SetEntry leaves a palette's own key entry untouched.
    if (a_Source.HasKey() && a_Source.Key() < static_cast<uint32_t>(kyPalette_GetSize(a_Target.Palette)))
        kyPalette_WriteEntryRaw(
            a_Target.Palette, static_cast<int>(a_Source.Key()),
            kyPixelFormat_ComposePixel(kyPalette_GetFormat(a_Target.Palette), 0, 0, 0, 0));
    return true;
}

// Colour into palette indices: a target without palette gets one from the source's or
// target bitmap's palette, or one made from the source pixels.
bool BlitColorToPalette(kyBlitJob& a_Job, kyBitmap_Info* a_TargetInfo, kyBitmap* a_SourceBitmap,
                        kyBitmap* a_TargetBitmap)
{
    kyBlitSide& source = a_Job.Source;
    kyBlitSide& target = a_Job.Target;
    if (!a_TargetInfo->Palette && target.Palette)
        a_TargetInfo->Palette = target.Palette;
    if (!a_TargetInfo->Palette)
    {
        const bool attached = a_TargetBitmap && IsAttached(a_TargetBitmap);
        int format = KY_PIXELFORMAT_24BIT_RGB;
        if (attached)
            format = TargetPaletteFormat(source.Palette ? kyPalette_GetFormat(source.Palette)
                                                        : KY_PIXELFORMAT_32BIT_XRGB,
                                         *source.Info, *a_TargetInfo);
        // 256 is the largest size kyPalette_Create accepts, so kyPalette_Copy, which refuses a
        // target smaller than its source, cannot fail for want of entries.
        kyPalette* palette = GiveTargetPalette(a_TargetBitmap, format, 256);
        if (!palette)
            return false;
        a_TargetInfo->Palette = target.Palette = palette;
        if (source.Palette)
        {
            if (!kyPalette_Copy(source.Palette, palette))
                return false;
        }
        else
        {
            // The record is narrowed to the rectangle, so that the palette is made from the pixels
            // being blitted; the stride stays, since the rows are still as far apart as before.
            kyBitmap_Info region = *source.Info;
            region.Width = a_Job.Width, region.Height = a_Job.Height;
            kyPalette* made = kyPalette_CreateFunction(&region, source.Pixels);
            const bool copied = made && kyPalette_Copy(made, palette);
            // When the rectangle covers more than a quarter of the source bitmap, the bitmap is
            // given the new palette too, and a later blit from it can find it through PaletteOf.
            // For a 100 x 100 bitmap, 64 x 64 pixels qualify (16384 > 10000), while 50 x 50 do not
            // (10000 is not greater). The products are 64-bit so that large pictures do not
            // overflow.
            if (copied && a_SourceBitmap &&
                int64_t{a_Job.Width} * a_Job.Height * 4 >
                    int64_t{a_SourceBitmap->Info.Width} * a_SourceBitmap->Info.Height)
                kyBitmap_SetPalette(a_SourceBitmap, made);
            kyPalette_Destroy(&made);
            if (!copied)
                return Fail("kyBitmap_BlitData: cannot make a palette for the target");
        }
    }
    return kyBitmap_MapToPalette(source.Info, source.Pixels, a_TargetInfo, target.Pixels, a_Job.Width,
                                 a_Job.Height);
}

// The record's palette wins over the bitmap's, so a caller can blit with other colours than the
// bitmap holds.
kyPalette* PaletteOf(const kyBitmap_Info* a_Info, const kyBitmap* a_Bitmap)
{
    if (a_Info->Palette)
        return a_Info->Palette;
    return a_Bitmap ? a_Bitmap->Info.Palette : nullptr;
}

// The pixel loops call ReadPixel without testing it, so a format that lacks it has to be stopped
// here.
bool HasPixels(const kyPixelFormatInfo* a_Format)
{
    return a_Format && a_Format->BytesPerPixel > 0 && a_Format->ReadPixel;
}
} // namespace

// The order matters: palettes are settled first, then alpha maps, and the pixel loop is chosen
// last, because the loops rely on both. Both records must be non-null, as they are read before any
// check. A width or height of 0 is accepted and moves no pixels, though a palette may still be
// given to the target.
bool kyBitmap_BlitData(const kyBitmap_Info* a_SourceInfo, const void* a_SourcePixels,
                       kyBitmap* a_SourceBitmap, kyBitmap_Info* a_TargetInfo, void* a_TargetPixels,
                       kyBitmap* a_TargetBitmap, int a_Width, int a_Height)
{
    const kyPixelFormatInfo* sourceFormat = kyPixelFormat_GetInfo(a_SourceInfo->Format);
    const kyPixelFormatInfo* targetFormat = kyPixelFormat_GetInfo(a_TargetInfo->Format);
    // Only the size is compared with the records. The pixel pointers already stand at the
    // rectangle's first pixel, and the caller must see to it that the rectangle fits from there.
    if (a_Width < 0 || a_Height < 0 || a_Width > a_SourceInfo->Width || a_Width > a_TargetInfo->Width ||
        a_Height > a_SourceInfo->Height || a_Height > a_TargetInfo->Height || !sourceFormat || !targetFormat)
        return Fail("kyBitmap_BlitData: rectangle larger than a bitmap, or bad format");
    if (!HasPixels(sourceFormat) || !HasPixels(targetFormat) || !a_SourcePixels || !a_TargetPixels)
        return Fail("kyBitmap_BlitData: format without pixels");

    // The const_cast lets both sides share one struct; the pixel loops read the source through
    // pointers to const.
    kyBlitJob job{{a_SourceInfo, static_cast<uint8_t*>(const_cast<void*>(a_SourcePixels)), sourceFormat,
                   PaletteOf(a_SourceInfo, a_SourceBitmap), nullptr, 0},
                  {a_TargetInfo, static_cast<uint8_t*>(a_TargetPixels), targetFormat,
                   PaletteOf(a_TargetInfo, a_TargetBitmap), nullptr, 0},
                  a_Width,
                  a_Height};
    kyBlitSide& source = job.Source;
    kyBlitSide& target = job.Target;

    // A source in a colour format may carry a palette as well; a palettised target then takes that
    // palette instead of having one made from the pixels.
    if (sourceFormat->HasPalette || source.Palette)
    {
        if (!source.Palette)
            return Fail("kyBitmap_BlitData: palettised source without palette");
        if (targetFormat->HasPalette && !CopySourcePalette(source, target, a_TargetInfo, a_TargetBitmap))
            return false;
    }

    if (!OpenAlphaMap(a_SourceBitmap, a_SourcePixels, *sourceFormat, a_Width, a_Height, source) ||
        !OpenAlphaMap(a_TargetBitmap, a_TargetPixels, *targetFormat, a_Width, a_Height, target))
        return false;
    // With a map on both sides the alpha travels as a blit of its own, and the colours follow in
    // the ordinary loops below. Passing null bitmaps ends the recursion, since no further alpha
    // map can be found. The target map's record is copied because the blit may write to the record
    // it is given.
    if (source.Alpha && target.Alpha)
    {
        const kyBitmap* sourceMap = a_SourceBitmap->Alpha;
        kyBitmap* targetMap = a_TargetBitmap->Alpha;
        kyBitmap_Info mapInfo = targetMap->Info;
        if (!kyBitmap_BlitData(&sourceMap->Info, source.Alpha, nullptr, &mapInfo, target.Alpha, nullptr,
                               a_Width, a_Height))
            return false;
    }
    else if (source.Alpha && (target.HasAlpha() || target.HasKey()))
        return kyBlit_FromAlphaMap(job) || Fail("kyBitmap_BlitData: BlitFromAlphaMap failed");
    else if (target.Alpha && source.HasAlpha())
        return kyBlit_ToAlphaMap(job) || Fail("kyBitmap_BlitData: BlitToAlphaMap failed");

    if (a_SourceInfo->Format == KY_PIXELFORMAT_WAVELET || a_TargetInfo->Format == KY_PIXELFORMAT_WAVELET)
        return Fail("kyBitmap_BlitData: wavelet format");
    // This also covers two bitmaps of the same palettised format. Their indices can be copied as
    // they are only because CopySourcePalette has already brought the colours across.
    if (a_SourceInfo->Format == a_TargetInfo->Format)
        return kyBlit_Copy(job);
    if (!sourceFormat->HasPalette && !targetFormat->HasPalette)
        return kyBlit_Convert(job);
    if (sourceFormat->HasPalette && targetFormat->HasPalette)
        return Fail("kyBitmap_BlitData: between two palettised formats");
    if (sourceFormat->HasPalette)
        return kyBlit_PaletteToColor(job) || Fail("kyBitmap_BlitData: BlitPaletteToColor failed");
    return BlitColorToPalette(job, a_TargetInfo, a_SourceBitmap, a_TargetBitmap) ||
           Fail("kyBitmap_BlitData: BlitColorToPalette failed");
}
