// Blit throughput for the format pairs the game uses (textures uploaded to the Glide
// driver's formats, palettised decals, colour into palette indices), and the time to
// make an optimised palette for a 256 x 256 image.
#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyBlit.h"
#include "Bitmap/kyPalette.h"
#include "Bitmap/kyPaletteCreate.h"
#include "Engine/kyPixelFormat.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
// Times pixel blits and palette creation on one generated square picture. BlitPair prepares its
// source pixels, palettes and target buffer first and then times only the blit, which writes over
// the same target in each iteration. OptimisedPalette fills a bitmap through a lock and times
// making and destroying a palette for it. Both create a PoolAnchor before anything else, so that
// it is destroyed after the palettes they make.
constexpr int MODULE_Size = 256;

// Keeps the bitmap module's pools alive for the palette functions.
class PoolAnchor
{
public:
    PoolAnchor() : m_Bitmap(kyBitmap_CreateFromInfo(1, 1, 1, KY_PIXELFORMAT_8BIT_GRAY)) {}
    ~PoolAnchor() { kyBitmap_Destroy(&m_Bitmap); }

private:
    kyBitmap* m_Bitmap;
};

// A colourful test picture: smooth gradients with some hard edges.
std::vector<uint8_t> Picture(int a_Format)
{
    const int bytes = kyPixelFormat_BytesPerPixel(a_Format);
    std::vector<uint8_t> pixels(size_t(MODULE_Size) * MODULE_Size * bytes);
    uint8_t* cursor = pixels.data();
    for (int y = 0; y < MODULE_Size; ++y)
        for (int x = 0; x < MODULE_Size; ++x)
        {
            // Palette indices stay within 0 to 63 and form 4 x 4 blocks: the pixel at (20, 8) gets
            // 5 ^ 2 = 7. The colour values fit a byte, as (255 * 255) >> 8 is 254 and (255 + 255)
            // >> 1 is 255. The loop does not move the cursor for colours, so it relies on the
            // write call to advance it by one pixel.
            if (a_Format == KY_PIXELFORMAT_8BIT_PAL)
                *cursor++ = uint8_t((x / 4) ^ (y / 4));
            else
                kyPixelFormat_WriteColor(a_Format, &cursor, x, y, (x * y) >> 8, (x + y) >> 1);
        }
    return pixels;
}

kyBitmap_Info InfoOf(int a_Format, bool a_Keyed, uint32_t a_Key, kyPalette* a_Palette)
{
    return kyBitmap_Info{MODULE_Size, MODULE_Size,     MODULE_Size, a_Format, 0,
                         0,           a_Keyed ? 1 : 0, a_Key,       a_Palette};
}

kyPalette* GreyRamp()
{
    kyPalette* palette = kyPalette_Create(KY_PIXELFORMAT_32BIT_XRGB, 256);
    // The factor repeats the index in three bytes: entry 128 becomes 0x808080.
    for (int i = 0; i < 256; ++i)
        kyPalette_SetEntry(palette, i, uint32_t(i) * 0x010101);
    return palette;
}

void BlitPair(benchmark::State& a_State, int a_From, int a_To, bool a_Keyed)
{
    PoolAnchor anchor;
    kyPalette* sourcePalette = a_From == KY_PIXELFORMAT_8BIT_PAL ? GreyRamp() : nullptr;
    const std::vector<uint8_t> source = Picture(a_From);
    // Key 0 does occur in the palettised picture: x / 4 equals y / 4 in 64 blocks of 16 pixels, so
    // a keyed run meets 1024 keyed pixels among 65536.
    const kyBitmap_Info from = InfoOf(a_From, a_Keyed, 0, sourcePalette);
    // Colour into indices maps to a palette made for the picture, as loading does.
    kyPalette* targetPalette = nullptr;
    if (a_To == KY_PIXELFORMAT_8BIT_PAL)
        targetPalette = a_From == KY_PIXELFORMAT_8BIT_PAL ? GreyRamp() : createPalGood(&from, source.data());
    std::vector<uint8_t> target(size_t(MODULE_Size) * MODULE_Size * kyPixelFormat_BytesPerPixel(a_To));
    kyBitmap_Info to = InfoOf(a_To, a_Keyed, a_To == KY_PIXELFORMAT_8BIT_PAL ? 0 : 1, targetPalette);
    for (auto _ : a_State)
    {
        // SkipWithError does not leave the loop body; it only keeps further iterations from
        // starting.
        if (!kyBitmap_BlitData(&from, source.data(), nullptr, &to, target.data(), nullptr, MODULE_Size,
                               MODULE_Size))
            a_State.SkipWithError("blit failed");
        benchmark::DoNotOptimize(target.data());
    }
    // Counts pixels, 65536 per iteration, so that pairs with different pixel sizes can be
    // compared.
    a_State.SetItemsProcessed(a_State.iterations() * MODULE_Size * MODULE_Size);
    kyPalette_Destroy(&sourcePalette);
    kyPalette_Destroy(&targetPalette);
}

void OptimisedPalette(benchmark::State& a_State)
{
    PoolAnchor anchor;
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(MODULE_Size, MODULE_Size, 1, KY_PIXELFORMAT_24BIT_RGB);
    kyBitmap* view = nullptr;
    kyBitmap_LockForWrite(bitmap, &view, 0, 0);
    const std::vector<uint8_t> picture = Picture(KY_PIXELFORMAT_24BIT_RGB);
    // One run of 196608 bytes (256 x 256 x 3), which relies on the locked rows lying back to back.
    std::copy(picture.begin(), picture.end(), static_cast<uint8_t*>(kyBitmap_GetBits(view)));
    kyBitmap_UnLock(view);
    for (auto _ : a_State)
    {
        kyPalette* palette = kyPalette_CreateForBitmap(bitmap, a_State.range(0) != 0);
        if (!palette)
            a_State.SkipWithError("no palette");
        // Destroyed inside the loop so that palettes do not pile up; the measured time includes
        // it.
        kyPalette_Destroy(&palette);
    }
    kyBitmap_Destroy(&bitmap);
}
} // namespace

BENCHMARK_CAPTURE(BlitPair, Bgr24To565, KY_PIXELFORMAT_24BIT_BGR, KY_PIXELFORMAT_16BIT_565_RGB, false);
BENCHMARK_CAPTURE(BlitPair, Rgb555To565, KY_PIXELFORMAT_16BIT_555_RGB, KY_PIXELFORMAT_16BIT_565_RGB, false);
BENCHMARK_CAPTURE(BlitPair, Argb32To4444, KY_PIXELFORMAT_32BIT_ARGB, KY_PIXELFORMAT_16BIT_4444_ARGB, false);
BENCHMARK_CAPTURE(BlitPair, Argb32To1555, KY_PIXELFORMAT_32BIT_ARGB, KY_PIXELFORMAT_16BIT_1555_ARGB, false);
BENCHMARK_CAPTURE(BlitPair, Pal8To565, KY_PIXELFORMAT_8BIT_PAL, KY_PIXELFORMAT_16BIT_565_RGB, false);
BENCHMARK_CAPTURE(BlitPair, Pal8KeyedTo565Keyed, KY_PIXELFORMAT_8BIT_PAL, KY_PIXELFORMAT_16BIT_565_RGB, true);
BENCHMARK_CAPTURE(BlitPair, Pal8ToPal8, KY_PIXELFORMAT_8BIT_PAL, KY_PIXELFORMAT_8BIT_PAL, false);
BENCHMARK_CAPTURE(BlitPair, Rgb565Copy, KY_PIXELFORMAT_16BIT_565_RGB, KY_PIXELFORMAT_16BIT_565_RGB, false);
BENCHMARK_CAPTURE(BlitPair, Rgb24ToPal8, KY_PIXELFORMAT_24BIT_RGB, KY_PIXELFORMAT_8BIT_PAL, false);
BENCHMARK(OptimisedPalette)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
