// A line of text as the engine's fonts print it: one decal blit a glyph from a glyph
// sheet, on a scene with depth buffering on. Odd and even passes print the line in two
// colours, so that every pass changes the glyphs' pixels.

#include "StartedDriver.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{
using fxraster_bench::StartedDriver;

constexpr kyDriver_PixelFormat kDecal565 = {KY_PIXELFORMAT_16BIT_565_RGB,
                                            KY_DRIVER_PF_2DTEXTURE | KY_DRIVER_PF_COLORKEY};
constexpr uint16_t kColorKey = 1;
constexpr int kSheetSize = 256;
constexpr int kGlyphWidth = 16;
constexpr int kGlyphHeight = 32;
constexpr int kGlyphsInLine = 24;

// A sheet with two rows of glyph cells, white and yellow: a filled box with a keyed
// border, like an antialiased letter on its transparent ground.
kyDriver_THandle CreateGlyphSheet(kyDriverTable& a_Table)
{
    kyDriver_THandle sheet = a_Table.THandle_Create(kSheetSize, kSheetSize, 1, &kDecal565);
    void* data = nullptr;
    if (!sheet || !a_Table.THandle_Lock(sheet, 0, &data))
    {
        return nullptr;
    }
    auto* texels = static_cast<uint16_t*>(data);
    for (int y = 0; y < kSheetSize; ++y)
    {
        for (int x = 0; x < kSheetSize; ++x)
        {
            const int cellX = x % kGlyphWidth;
            const int cellY = y % kGlyphHeight;
            const bool inked =
                cellX >= 3 && cellX < kGlyphWidth - 3 && cellY >= 4 && cellY < kGlyphHeight - 6;
            const uint16_t ink = y < kGlyphHeight ? 0xFFFF : 0xFFE0;
            texels[y * kSheetSize + x] = inked ? ink : kColorKey;
        }
    }
    return a_Table.THandle_UnLock(sheet, 0) ? sheet : nullptr;
}

void BM_DrawTextLineAsDecals(benchmark::State& a_State)
{
    StartedDriver driver;
    kyDriver_THandle sheet = driver.IsStarted() ? CreateGlyphSheet(driver.Table()) : nullptr;
    if (!sheet)
    {
        a_State.SkipWithError("driver did not start");
        return;
    }
    int pass = 0;
    for (auto _ : a_State)
    {
        const int sheetTop = (pass & 1) * kGlyphHeight;
        for (int glyph = 0; glyph < kGlyphsInLine; ++glyph)
        {
            const int sheetLeft = (glyph * kGlyphWidth) % kSheetSize;
            const RECT source = {sheetLeft, sheetTop, sheetLeft + kGlyphWidth, sheetTop + kGlyphHeight};
            benchmark::DoNotOptimize(
                driver.Table().DrawDecal(sheet, &source, 128 + glyph * kGlyphWidth, 224));
        }
        ++pass;
    }
    a_State.SetItemsProcessed(a_State.iterations() * kGlyphsInLine);
}
BENCHMARK(BM_DrawTextLineAsDecals);
} // namespace
