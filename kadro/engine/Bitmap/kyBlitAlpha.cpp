// Blits that take alpha from, or give alpha to, a separate 8-bit alpha map.
#include "Bitmap/kyBitmapError.h"
#include "Bitmap/kyBlitJob.h"
#include "Bitmap/kyPalette.h"

namespace
{
// Palette indices with the alpha map deciding which are transparent.
void IndicesFromAlphaMap(const kyBlitJob& a_Job)
{
    // Alpha 79 gives the target's key index and alpha 80 keeps the source index. The palette is
    // not consulted, so this works only between equal index formats.
    for (int y = 0; y < a_Job.Height; ++y)
    {
        const uint8_t* read = a_Job.Source.Row(y);
        const uint8_t* alpha = a_Job.Source.AlphaRow(y);
        uint8_t* write = a_Job.Target.Row(y);
        for (int x = 0; x < a_Job.Width; ++x)
            write[x] = alpha[x] >= 80 ? read[x] : static_cast<uint8_t>(a_Job.Target.Key());
    }
}

// A colour with its alpha byte, as the target takes it.
uint32_t ColorWithAlpha(const kyBlitSide& a_Target, int a_R, int a_G, int a_B, int a_Alpha)
{
    // A target with alpha keeps the full value from the map, and AvoidKey stops a visible colour
    // from turning into the key.
    if (a_Target.HasAlpha())
        return a_Target.AvoidKey(a_Target.Format->Compose(a_R, a_G, a_B, a_Alpha));
    // A key can only say visible or not, so alpha is cut in the middle: 127 becomes the key and
    // 128 becomes the colour, composed as fully opaque.
    if (a_Target.HasKey())
        return a_Alpha >= 128 ? a_Target.AvoidKey(a_Target.Format->Compose(a_R, a_G, a_B, 255))
                              : a_Target.Key();
    return a_Target.Format->Compose(a_R, a_G, a_B, a_Alpha);
}

// Converts the palette once and then looks each pixel up in it. The source's colour key plays no
// part here; the alpha map alone decides what is transparent.
bool PaletteColorsFromAlphaMap(const kyBlitJob& a_Job)
{
    // Zeroed because kyPalette_GetData fills no more entries than the palette has; an index beyond
    // them then reads as black instead of stray memory.
    uint8_t rgb[256 * 3] = {};
    if (!kyPalette_GetData(a_Job.Source.Palette, rgb, KY_PIXELFORMAT_24BIT_RGB, 256))
        return false;
    for (int y = 0; y < a_Job.Height; ++y)
    {
        const uint8_t* read = a_Job.Source.Row(y);
        const uint8_t* alpha = a_Job.Source.AlphaRow(y);
        uint8_t* write = a_Job.Target.Row(y);
        for (int x = 0; x < a_Job.Width; ++x)
        {
            const uint8_t* color = rgb + read[x] * 3;
            a_Job.Target.Format->WritePixel(
                &write, ColorWithAlpha(a_Job.Target, color[0], color[1], color[2], alpha[x]));
        }
    }
    return true;
}

// The alpha inside the source pixel is read but dropped; the value from the map takes its place.
void ColorsFromAlphaMap(const kyBlitJob& a_Job)
{
    const kyBlitSide& source = a_Job.Source;
    const kyBlitSide& target = a_Job.Target;
    for (int y = 0; y < a_Job.Height; ++y)
    {
        const uint8_t* read = source.Row(y);
        const uint8_t* alpha = source.AlphaRow(y);
        uint8_t* write = target.Row(y);
        for (int x = 0; x < a_Job.Width; ++x)
        {
            const uint32_t pixel = source.Format->ReadPixel(&read);
            uint32_t value;
            // For a target with alpha, a keyed source pixel stays transparent whatever the map
            // says. A target that has only a key takes the other branch, where the map decides.
            if (target.HasAlpha() && source.HasKey() && pixel == source.Key())
                value = target.KeyOrClear();
            else
            {
                int r, g, b, a;
                source.Format->Decompose(pixel, &r, &g, &b, &a);
                value = target.HasAlpha() ? target.AvoidKey(target.Format->Compose(r, g, b, alpha[x]))
                                          : ColorWithAlpha(target, r, g, b, alpha[x]);
            }
            target.Format->WritePixel(&write, value);
        }
    }
}
} // namespace

// The order of the tests decides: equal palettised formats keep their indices, 8-bit indices
// become colours, and any other pairing that involves a palettised format is refused. What is left
// is colour to colour.
bool kyBlit_FromAlphaMap(const kyBlitJob& a_Job)
{
    const bool sourcePaletted = a_Job.Source.Format->HasPalette;
    const bool targetPaletted = a_Job.Target.Format->HasPalette;
    if (sourcePaletted && a_Job.Source.Info->Format == a_Job.Target.Info->Format)
    {
        IndicesFromAlphaMap(a_Job);
        return true;
    }
    // The format is checked because the loop reads one byte per index.
    if (sourcePaletted && !targetPaletted && a_Job.Source.Info->Format == KY_PIXELFORMAT_8BIT_PAL)
        return PaletteColorsFromAlphaMap(a_Job);
    if (sourcePaletted || targetPaletted)
    {
        KY_BITMAP_ERROR(KY_SOURCE_BLIT, "BlitFromAlphaMap: cannot map alpha into a palettised target");
        return false;
    }
    ColorsFromAlphaMap(a_Job);
    return true;
}

// Splits each source pixel: its alpha goes to the target's map and its colour to the target's
// pixels. A source pixel with alpha 128 puts 128 in the map and leaves an opaque colour behind.
bool kyBlit_ToAlphaMap(const kyBlitJob& a_Job)
{
    const kyBlitSide& source = a_Job.Source;
    const kyBlitSide& target = a_Job.Target;
    if (target.Format->HasPalette)
    {
        KY_BITMAP_ERROR(KY_SOURCE_BLIT, "BlitToAlphaMap: palettised target");
        return false;
    }
    for (int y = 0; y < a_Job.Height; ++y)
    {
        const uint8_t* read = source.Row(y);
        uint8_t* write = target.Row(y);
        uint8_t* alpha = target.AlphaRow(y);
        for (int x = 0; x < a_Job.Width; ++x)
        {
            const uint32_t pixel = source.Format->ReadPixel(&read);
            // The test uses the raw pixel value, before it is decomposed. The pixel is made
            // transparent in both places, in the map with 0 and in the colours with the key or
            // clear black.
            if (source.HasKey() && pixel == source.Key())
            {
                alpha[x] = 0;
                target.Format->WritePixel(&write, target.KeyOrClear());
                continue;
            }
            int r, g, b, a;
            source.Format->Decompose(pixel, &r, &g, &b, &a);
            alpha[x] = static_cast<uint8_t>(a);
            // Composed with alpha 255 because the real alpha now lives in the map; AvoidKey keeps
            // the colour from being mistaken for a transparent pixel.
            target.Format->WritePixel(&write, target.AvoidKey(target.Format->Compose(r, g, b, 255)));
        }
    }
    return true;
}
