// Palette creation, colour lookup, mapping to palette indices and palette optimisation.
#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyPalette.h"
#include "Bitmap/kyPaletteCreate.h"
#include "Bitmap/kyYUV.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyPixelFormat.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
// Both services must run before a palette is built or looked up. They are stopped in the reverse
// order of their start. A failed start is fatal, so the test body is then skipped.
class PaletteCreate : public testing::Test
{
protected:
    void SetUp() override
    {
        kyErrorLog_Reset();
        ASSERT_TRUE(kyPalCreate_Start());
        ASSERT_TRUE(kyPalInfo_Start());
    }
    void TearDown() override
    {
        kyPalInfo_Stop();
        kyPalCreate_Stop();
    }
};

// Describes a 24-bit image without a colour key or palette. The stride counts pixels, not bytes,
// so it equals the width. The pixels themselves are passed to the calls separately.
kyBitmap_Info RgbImage(int a_Width, int a_Height)
{
    return kyBitmap_Info{a_Width, a_Height, a_Width, KY_PIXELFORMAT_24BIT_RGB, 0, 0, 0, 0, nullptr};
}

// Reads the palette as RGB bytes and packs each entry as 0xRRGGBB, so (200, 100, 50) becomes
// 0xC86432. One number per entry makes it easy to count distinct colours in a set.
std::vector<uint32_t> EntriesOf(kyPalette* a_Palette)
{
    std::vector<uint8_t> rgb(size_t(kyPalette_GetSize(a_Palette)) * 3);
    EXPECT_TRUE(
        kyPalette_GetData(a_Palette, rgb.data(), KY_PIXELFORMAT_24BIT_RGB, kyPalette_GetSize(a_Palette)));
    std::vector<uint32_t> entries;
    for (size_t i = 0; i < rgb.size(); i += 3)
        entries.push_back(uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2]);
    return entries;
}

TEST_F(PaletteCreate, YUV)
{
    const uint8_t zero[3] = {0, 0, 0};
    uint8_t rgb[3] = {};
    kyYUV_ToRGB(zero, rgb, 1);
    // All zeros is not black in this YUV: red comes out as 178 while green and blue end at 0.
    EXPECT_EQ(rgb[0], 178);
    EXPECT_EQ(rgb[1], 0);
    EXPECT_EQ(rgb[2], 0);
    int y, u, v;
    kyYUV_FromRGB(255, 255, 255, &y, &u, &v);
    uint8_t yuv[3] = {uint8_t(y), uint8_t(u), uint8_t(v)};
    // Source and target are the same buffer, so the conversion must read all three bytes of a
    // pixel before it writes any. White has to survive the round trip exactly.
    kyYUV_ToRGB(yuv, yuv, 1);
    EXPECT_EQ(yuv[0], 255);
    EXPECT_EQ(yuv[1], 255);
    EXPECT_EQ(yuv[2], 255);
    const uint8_t green[3] = {0, 255, 0};
    kyYUV_FromRGBBytes(green, &y, &u, &v);
    EXPECT_GT(v, 127) << "V grows towards green";
}

// The palette always has 256 entries, even for a single colour; the spare ones must repeat it
// rather than hold leftovers. Only their equality is checked, not the exact value.
TEST_F(PaletteCreate, OneColourGivesEqualEntries)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 64; ++i)
        pixels.insert(pixels.end(), {200, 100, 50});
    const kyBitmap_Info info = RgbImage(8, 8);
    kyPalette* palette = createPalGood(&info, pixels.data());
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(kyPalette_GetFormat(palette), KY_PIXELFORMAT_24BIT_RGB);
    const std::vector<uint32_t> entries = EntriesOf(palette);
    ASSERT_EQ(entries.size(), 256u);
    EXPECT_EQ(std::set<uint32_t>(entries.begin(), entries.end()).size(), 1u);
    kyPalette_Destroy(&palette);
}

// Six colours repeated ten times fill the 6 by 10 image. With far fewer colours than entries, none
// may be merged into another.
TEST_F(PaletteCreate, FewColoursAreAllKept)
{
    const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
    std::vector<uint8_t> pixels;
    for (int repeat = 0; repeat < 10; ++repeat)
        for (uint32_t c : colours)
            pixels.insert(pixels.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    const kyBitmap_Info info = RgbImage(6, 10);
    kyPalette* palette = createPalGood(&info, pixels.data());
    ASSERT_NE(palette, nullptr);
    const std::vector<uint32_t> entries = EntriesOf(palette);
    // Each colour has an entry within the quantiser's rounding.
    for (uint32_t c : colours)
    {
        bool found = false;
        for (uint32_t e : entries)
        {
            // The distance is the largest difference in any one channel. With a limit of 3, the
            // gray level 128 may come back as anything from 125 to 131.
            int d = 0;
            for (int shift : {16, 8, 0})
                d = std::max(d, std::abs(int((c >> shift) & 0xFF) - int((e >> shift) & 0xFF)));
            found = found || d <= 3;
        }
        EXPECT_TRUE(found) << std::hex << c;
    }
    kyPalette_Destroy(&palette);
}

// Red follows x and green follows y, so all 4096 pixels differ and the palette can't hold them
// all. The bound of 100 distinct entries leaves the quantiser room to repeat some, but catches a
// collapse to a few colours.
TEST_F(PaletteCreate, ManyColoursAreReducedTo256)
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pixels.insert(pixels.end(), {uint8_t(x * 4), uint8_t(y * 4), uint8_t((x ^ y) * 4)});
    const kyBitmap_Info info = RgbImage(64, 64);
    kyPalette* palette = createPalGood(&info, pixels.data());
    ASSERT_NE(palette, nullptr);
    const std::vector<uint32_t> entries = EntriesOf(palette);
    EXPECT_GT(std::set<uint32_t>(entries.begin(), entries.end()).size(), 100u);
    kyPalette_Destroy(&palette);
}

// Entry i is the red (i, 0, 0), apart from entry 5, which also gets green 200. Each colour
// therefore has one clear best match.
TEST_F(PaletteCreate, LookupFindsExactAndNearColours)
{
    uint8_t rgb[256 * 3] = {};
    for (int i = 0; i < 256; ++i)
        rgb[i * 3] = uint8_t(i), rgb[i * 3 + 1] = 0, rgb[i * 3 + 2] = 0;
    rgb[5 * 3 + 1] = 200; // entry 5: (5, 200, 0)
    kyPalInfo* lookup = kyPalInfo_Create(rgb, 256);
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(kyPalInfo_Lookup(5, 200, 0, lookup), 5);
    EXPECT_EQ(kyPalInfo_Lookup(77, 0, 0, lookup), 77);
    EXPECT_EQ(kyPalInfo_Lookup(77, 3, 2, lookup), 77) << "near colour from its bucket";
    // Nothing near (0, 0, 255): the full search, then the answer is remembered.
    const int far = kyPalInfo_Lookup(0, 0, 255, lookup);
    // Blue is equally far from all the pure reds, so more red only adds distance and entry 0 wins.
    // Asking again must give the same index from the remembered answer.
    EXPECT_EQ(far, 0);
    EXPECT_EQ(kyPalInfo_Lookup(0, 0, 255, lookup), far);
    kyPalInfo_Destroy(lookup);
}

// The palette is black, white, red and green; the pixels are black, near white, the source key
// 0xFF00FF and near green. Index 0 is the target's key, so an opaque pixel that matches it must
// move to another index, or it would turn transparent.
TEST_F(PaletteCreate, MappingWithAKeyNeverWritesTheKey)
{
    kyPalette* palette = kyPalette_Create(KY_PIXELFORMAT_24BIT_RGB, 4);
    kyPalette_SetEntry(palette, 0, 0x000000);
    kyPalette_SetEntry(palette, 1, 0xFFFFFF);
    kyPalette_SetEntry(palette, 2, 0xFF0000);
    kyPalette_SetEntry(palette, 3, 0x00FF00);
    const std::vector<uint8_t> pixels = {0, 0, 0, 250, 250, 250, 255, 0, 255, 0, 240, 10};
    const kyBitmap_Info source{4, 1, 4, KY_PIXELFORMAT_24BIT_RGB, 0, 0, 1, 0xFF00FF, nullptr};
    kyBitmap_Info keyed{4, 1, 4, KY_PIXELFORMAT_8BIT_PAL, 0, 0, 1, 0, palette};
    // 9 is no valid index in a palette of four, so a pixel left unwritten would show.
    uint8_t indices[4] = {9, 9, 9, 9};
    ASSERT_TRUE(kyBitmap_MapToPalette(&source, pixels.data(), &keyed, indices, 4, 1));
    EXPECT_EQ(indices[0], 1) << "black looks up 0, the key: bit 0 flipped";
    EXPECT_EQ(indices[1], 1);
    EXPECT_EQ(indices[2], 0) << "the source key becomes the target key";
    EXPECT_EQ(indices[3], 3);
    // Without a target key, black may keep index 0, its exact match.
    kyBitmap_Info plain{4, 1, 4, KY_PIXELFORMAT_8BIT_PAL, 0, 0, 0, 0, palette};
    ASSERT_TRUE(kyBitmap_MapToPalette(&source, pixels.data(), &plain, indices, 4, 1));
    EXPECT_EQ(indices[0], 0);
    // An 8-bit target without a palette has nothing to map to, so the call fails.
    kyBitmap_Info none{4, 1, 4, KY_PIXELFORMAT_8BIT_PAL, 0, 0, 0, 0, nullptr};
    EXPECT_FALSE(kyBitmap_MapToPalette(&source, pixels.data(), &none, indices, 4, 1));
    kyPalette_Destroy(&palette);
}

TEST_F(PaletteCreate, OptimiseMovesEntriesToTheirMeans)
{
    // Two colour clusters; the palette starts off-centre and ends at the means.
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 4096; ++i)
    {
        // The jitter runs through 0, 1 and 2 evenly, which puts the mean of the bright channel at
        // 201.
        const uint8_t jitter = uint8_t(i % 3);
        if (i % 2)
            pixels.insert(pixels.end(), {uint8_t(200 + jitter), 20, 20});
        else
            pixels.insert(pixels.end(), {20, 20, uint8_t(200 + jitter)});
    }
    const kyBitmap_Info info = RgbImage(64, 64);
    // Entry 0 starts near the red cluster and entry 1 near the blue one, so each attracts its own
    // half of the pixels. Only these two are in use.
    uint8_t palette[256 * 3] = {170, 40, 40, 40, 40, 170};
    palOptimize(&info, pixels.data(), palette, 2, 0);
    EXPECT_NEAR(palette[0], 201, 2);
    EXPECT_NEAR(palette[1], 20, 2);
    EXPECT_NEAR(palette[5], 201, 2);
    EXPECT_EQ(palette[255 * 3 + 2], 170) << "entries past Count hold copies of the last one as it was";

    // A palette already at the means stays.
    uint8_t settled[256 * 3];
    std::copy(std::begin(palette), std::end(palette), settled);
    palOptimize(&info, pixels.data(), settled, 2, 0);
    // Only the six bytes of the two used entries are compared. The later ones are refilled from
    // the last entry as it stood before the run, which is now about 201 instead of 170.
    EXPECT_TRUE(std::equal(std::begin(palette), std::begin(palette) + 6, settled));
}

TEST_F(PaletteCreate, PaletteForBitmap)
{
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(16, 16, 1, KY_PIXELFORMAT_16BIT_565_RGB);
    kyBitmap* view = nullptr;
    ASSERT_TRUE(kyBitmap_LockForWrite(bitmap, &view, 0, 0));
    auto* pixels = static_cast<uint16_t*>(kyBitmap_GetBits(view));
    for (int i = 0; i < 256; ++i)
        pixels[i] = i < 128 ? 0xF800 : 0x07E0;
    kyBitmap_UnLock(view);
    kyPalette* palette = kyPalette_CreateForBitmap(bitmap, true);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(kyPalette_GetSize(palette), 256);
    kyPalette_Destroy(&palette);

    // A gray image gets a fixed ramp, whatever its pixels hold: they are all 0 here, yet entry 77
    // is level 77. The entry reads as the bare level, not as 0x4D4D4D.
    const kyBitmap_Info gray{4, 1, 4, KY_PIXELFORMAT_8BIT_GRAY, 0, 0, 0, 0, nullptr};
    const uint8_t levels[4] = {};
    kyPalette* ramp = kyPalette_CreateForData(&gray, levels);
    uint32_t entry = 0;
    ASSERT_TRUE(kyPalette_GetEntry(ramp, 77, &entry));
    EXPECT_EQ(entry, 77u);
    kyPalette_Destroy(&ramp);
    kyBitmap_Destroy(&bitmap);
}
} // namespace
