// Mip levels: a missing level is made from the nearest existing level below it, by
// 2x2 box averages for one step, by taking every 2^step-th pixel otherwise.
#include "Bitmap/kyBitmap.h"

#include "Bitmap/kyBitmapError.h"
#include "Bitmap/kyBitmapRecord.h"
#include "Bitmap/kyPalette.h"
#include "Bitmap/kyPaletteCreate.h"
#include "Engine/kyPixelFormat.h"
#include "Engine/kyRam.h"

namespace
{
// The four source pixels of a target pixel: top left, top right, bottom left, bottom
// right; the last row and column of an odd size are paired with themselves.
struct Quad
{
    uint32_t Pixel[4];
};

// The caller passes the top left position, which must lie inside the source. In a row of 5 pixels,
// position 4 has no right neighbour, so x1 stays 4 and that column counts twice.
Quad ReadQuad(const kyBitmap_Info& a_Info, const kyPixelFormatInfo& a_Format, const uint8_t* a_Pixels,
              int a_X, int a_Y)
{
    const int x1 = a_X + 1 < a_Info.Width ? a_X + 1 : a_X;
    const int y1 = a_Y + 1 < a_Info.Height ? a_Y + 1 : a_Y;
    const size_t row = size_t(a_Info.Stride) * a_Format.BytesPerPixel;
    const int xs[4] = {a_X, x1, a_X, x1};
    const int ys[4] = {a_Y, a_Y, y1, y1};
    Quad quad;
    for (int i = 0; i < 4; ++i)
    {
        // ReadPixel takes the address of the pointer, so each pixel gets its own cursor.
        const uint8_t* cursor = a_Pixels + ys[i] * row + xs[i] * a_Format.BytesPerPixel;
        quad.Pixel[i] = a_Format.ReadPixel(&cursor);
    }
    return quad;
}

// Colour-key rule of the box filter: a key on the main diagonal makes the target the
// key; a key on the other diagonal takes its partner's value there. Returns false when
// the target is the key.
bool ResolveKey(Quad& a_Quad, uint32_t a_Key)
{
    uint32_t* p = a_Quad.Pixel;
    if (p[0] == a_Key || p[3] == a_Key)
        return false;
    // Both flags are taken before either pixel changes, so the second replacement still knows what
    // the first one found. With key K, the pixels A K B C become A B B C, and A K K C becomes A A
    // C C.
    const bool topRight = p[1] == a_Key;
    const bool bottomLeft = p[2] == a_Key;
    if (topRight)
        p[1] = bottomLeft ? p[0] : p[2];
    if (bottomLeft)
        p[2] = topRight ? p[3] : p[1];
    return true;
}

// Copies whole pixels without decoding them, so key values and palette indices survive unchanged.
// With step 2, target pixel (3, 1) is source pixel (12, 4).
void PointSample(const kyBitmap_Info& a_SourceInfo, const uint8_t* a_Source,
                 const kyBitmap_Info& a_TargetInfo, uint8_t* a_Target, int a_Step, int a_Bytes)
{
    for (int y = 0; y < a_TargetInfo.Height; ++y)
    {
        const uint8_t* read = a_Source + size_t(y << a_Step) * a_SourceInfo.Stride * a_Bytes;
        uint8_t* write = a_Target + size_t(y) * a_TargetInfo.Stride * a_Bytes;
        for (int x = 0; x < a_TargetInfo.Width; ++x)
            for (int b = 0; b < a_Bytes; ++b)
                write[x * a_Bytes + b] = read[(x << a_Step) * a_Bytes + b];
    }
}

// Averages each channel over four pixels. Pixels replaced by ResolveKey take part with their new
// value, so the key colour never bleeds into a visible pixel.
void BoxColors(const kyBitmap_Info& a_SourceInfo, const uint8_t* a_Source, const kyBitmap_Info& a_TargetInfo,
               uint8_t* a_Target, const kyPixelFormatInfo& a_Format)
{
    const bool keyed = a_SourceInfo.HasColorKey != 0;
    const uint32_t key = a_SourceInfo.ColorKey;
    for (int y = 0; y < a_TargetInfo.Height; ++y)
    {
        uint8_t* write = a_Target + size_t(y) * a_TargetInfo.Stride * a_Format.BytesPerPixel;
        for (int x = 0; x < a_TargetInfo.Width; ++x)
        {
            Quad quad = ReadQuad(a_SourceInfo, a_Format, a_Source, x * 2, y * 2);
            uint32_t value = key;
            if (!keyed || ResolveKey(quad, key))
            {
                // Starting at 2 rounds to nearest: 10, 10, 11 and 11 add up to 44 with it, and 44
                // >> 2 is 11.
                int sum[4] = {2, 2, 2, 2};
                for (uint32_t pixel : quad.Pixel)
                {
                    int c[4];
                    a_Format.Decompose(pixel, &c[0], &c[1], &c[2], &c[3]);
                    for (int i = 0; i < 4; ++i)
                        sum[i] += c[i];
                }
                value = a_Format.Compose(sum[0] >> 2, sum[1] >> 2, sum[2] >> 2, sum[3] >> 2);
                // An average that happens to equal the key would turn a visible pixel transparent,
                // so its lowest bit is flipped.
                if (keyed && value == key)
                    value ^= 1u;
            }
            // WritePixel moves the write pointer on; nothing else in the loop does.
            a_Format.WritePixel(&write, value);
        }
    }
}

// Indices cannot be averaged themselves, so the palette colours behind them are, and the lookup
// turns the result back into an index of the same palette.
bool BoxIndices(const kyBitmap_Info& a_SourceInfo, const uint8_t* a_Source, const kyBitmap_Info& a_TargetInfo,
                uint8_t* a_Target, const kyPixelFormatInfo& a_Format)
{
    const int size = kyPalette_GetSize(a_SourceInfo.Palette);
    // Zeroed for all 256 entries, so a pixel index beyond the palette's size reads as black.
    uint8_t rgb[256 * 3] = {};
    if (!kyPalette_GetData(a_SourceInfo.Palette, rgb, KY_PIXELFORMAT_24BIT_RGB, size))
        return false;
    // Built once for the whole level and freed after the loops.
    kyPalInfo* lookup = kyPalInfo_Create(rgb, size);
    if (!lookup)
        return false;
    const bool keyed = a_SourceInfo.HasColorKey != 0;
    const uint32_t key = a_SourceInfo.ColorKey;
    for (int y = 0; y < a_TargetInfo.Height; ++y)
    {
        uint8_t* write = a_Target + size_t(y) * a_TargetInfo.Stride;
        for (int x = 0; x < a_TargetInfo.Width; ++x)
        {
            Quad quad = ReadQuad(a_SourceInfo, a_Format, a_Source, x * 2, y * 2);
            uint32_t index = key;
            if (!keyed || ResolveKey(quad, key))
            {
                int sum[3] = {2, 2, 2};
                for (uint32_t pixel : quad.Pixel)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += rgb[(pixel & 0xFF) * 3 + c];
                index =
                    static_cast<uint32_t>(kyPalInfo_Lookup(sum[0] >> 2, sum[1] >> 2, sum[2] >> 2, lookup));
                // As with colours, a visible pixel must not take the key: with key 5 the index
                // becomes 4.
                if (keyed && index == key)
                    index ^= 1u;
            }
            write[x] = static_cast<uint8_t>(index);
        }
    }
    kyPalInfo_Destroy(lookup);
    return true;
}
} // namespace

// Picks the method: palette averages for one step with a palette, channel averages for one step
// with two or more bytes per pixel, and point sampling for the rest, such as larger steps or
// one-byte pixels without a palette.
bool kyBitmap_MakeMipData(const kyBitmap_Info& a_SourceInfo, const uint8_t* a_Source,
                          const kyBitmap_Info& a_TargetInfo, uint8_t* a_Target, int a_Step)
{
    // An empty target has nothing to fill and counts as success.
    if (a_TargetInfo.Width <= 0 || a_TargetInfo.Height <= 0)
        return true;
    const kyPixelFormatInfo* format = kyPixelFormat_GetInfo(a_SourceInfo.Format);
    // The last target pixel must start inside the source. At step 1 a source 5 wide allows a
    // target 3 wide, as 2 << 1 is 4, but not 4 wide, as 3 << 1 is 6. Beyond that start, ReadQuad
    // keeps its neighbours inside.
    if (!format || format->BytesPerPixel == 0 || a_Step < 1 || a_Step >= KY_BITMAP_MAX_MIPS ||
        a_TargetInfo.Format != a_SourceInfo.Format ||
        ((a_TargetInfo.Width - 1) << a_Step) >= a_SourceInfo.Width ||
        ((a_TargetInfo.Height - 1) << a_Step) >= a_SourceInfo.Height)
    {
        KY_BITMAP_ERROR(KY_SOURCE_BITMAP, "kyBitmap mips: source too small for the step");
        return false;
    }
    if (a_Step == 1 && format->HasPalette && a_SourceInfo.Palette)
        return BoxIndices(a_SourceInfo, a_Source, a_TargetInfo, a_Target, *format);
    if (a_Step == 1 && format->BytesPerPixel >= 2)
        BoxColors(a_SourceInfo, a_Source, a_TargetInfo, a_Target, *format);
    else
        PointSample(a_SourceInfo, a_Source, a_TargetInfo, a_Target, a_Step, format->BytesPerPixel);
    return true;
}

// The target level's memory must already exist; this only fills it. If level 3 is wanted and 2 is
// missing, level 1 serves with a step of 2.
bool kyBitmap_MakeLevel(kyBitmap* a_Bitmap, int a_Level)
{
    int source = a_Level - 1;
    while (source >= 0 && !a_Bitmap->Data[source])
        --source;
    if (source < 0 || !a_Bitmap->Data[a_Level])
        return false;
    return kyBitmap_MakeMipData(kyBitmap_LevelInfo(a_Bitmap->Info, source), a_Bitmap->Data[source],
                                kyBitmap_LevelInfo(a_Bitmap->Info, a_Level), a_Bitmap->Data[a_Level],
                                a_Level - source);
}

bool kyBitmap_RefreshMips(kyBitmap* a_Bitmap)
{
    if (!a_Bitmap || kyBitmap_IsView(a_Bitmap) || a_Bitmap->LockCount < 0)
    {
        KY_BITMAP_ERROR(KY_SOURCE_BITMAP, "kyBitmap_RefreshMips: view or write-locked bitmap");
        return false;
    }
    bool all = true;
    // Going upwards matters, because each level is made from the one below, which must be up to
    // date by then. Levels written through a lock are kept, yet still serve as the source for the
    // next.
    for (int level = a_Bitmap->Info.MinimumMip + 1; level <= a_Bitmap->Info.MaximumMip; ++level)
        if (a_Bitmap->Data[level] && !a_Bitmap->LevelWritten[level])
            all = kyBitmap_MakeLevel(a_Bitmap, level) && all;
    return all;
}

bool kyBitmap_ClearMips(kyBitmap* a_Bitmap)
{
    // Read views are refused as well, since they may point straight into the levels freed here.
    if (!a_Bitmap || kyBitmap_IsView(a_Bitmap) || a_Bitmap->LockCount != 0)
    {
        KY_BITMAP_ERROR(KY_SOURCE_BITMAP, "kyBitmap_ClearMips: view or locked bitmap");
        return false;
    }
    const int kept = a_Bitmap->Info.MinimumMip;
    for (int level = kept + 1; level < KY_BITMAP_MAX_MIPS; ++level)
    {
        kyRam_Free(a_Bitmap->Data[level]);
        a_Bitmap->Data[level] = nullptr;
        // Without this, a level created again later would count as written and be skipped by
        // kyBitmap_RefreshMips.
        a_Bitmap->LevelWritten[level] = false;
    }
    a_Bitmap->Info.MaximumMip = kept;
    a_Bitmap->PreferredMipCount = 1;
    // Runs after the level range is cut down, so the new attach sees a bitmap with one level.
    return kyBitmap_ReattachToDriver(a_Bitmap);
}
