// The blit between pixel formats, colour keys, palettes and alpha maps, and clipping.
#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyBlit.h"
#include "Bitmap/kyPalette.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyPixelFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Fixture for tests that pass raw pixel rows and hand-made info records to the blit, next to some
// that go through real bitmaps. A palette made by a test must be destroyed within that test, while
// the anchor bitmap still exists.
class Blit : public testing::Test
{
protected:
    void SetUp() override
    {
        kyErrorLog_Reset();
        // The palette functions need the bitmap module's pools: one bitmap keeps them.
        m_Anchor = kyBitmap_CreateFromInfo(1, 1, 1, KY_PIXELFORMAT_8BIT_GRAY);
    }
    void TearDown() override
    {
        // The anchor is itself a live bitmap, so it has to go before the count is checked.
        kyBitmap_Destroy(&m_Anchor);
        EXPECT_EQ(kyBitmap_GetLiveCount(), 0);
    }

private:
    kyBitmap* m_Anchor = nullptr;
};

// One row of a_Width pixels.
kyBitmap_Info Info(int a_Format, int a_Width, bool a_Keyed = false, uint32_t a_Key = 0,
                   kyPalette* a_Palette = nullptr)
{
    // The fields are filled by position: width, height, stride, format, two zeros, key flag, key
    // and palette. The stride equals the width, so the rows are tightly packed.
    return kyBitmap_Info{a_Width, 1, a_Width, a_Format, 0, 0, a_Keyed ? 1 : 0, a_Key, a_Palette};
}

// The same record for several rows, with neither key nor palette.
kyBitmap_Info Rect(int a_Format, int a_Width, int a_Height)
{
    return kyBitmap_Info{a_Width, a_Height, a_Width, a_Format, 0, 0, 0, 0, nullptr};
}

// Blits one row as wide as the source. T must have the size of a target pixel, and the target
// vector needs at least that many elements. The target record is taken by value, because the blit
// may write to it and the caller's copy should stay as it was.
template <typename T>
bool BlitRow(const kyBitmap_Info& a_From, const std::vector<uint8_t>& a_Source, kyBitmap_Info a_To,
             std::vector<T>& a_Target)
{
    return kyBitmap_BlitData(&a_From, a_Source.data(), nullptr, &a_To, a_Target.data(), nullptr, a_From.Width,
                             1);
}

// Stores the low byte first, so 0x1234 becomes 34, 12. The targets are read back as uint16_t,
// which matches on a little-endian host.
std::vector<uint8_t> Bytes16(std::initializer_list<uint16_t> a_Values)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(a_Values.size() * 2);
    for (uint16_t value : a_Values)
    {
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    return bytes;
}

TEST_F(Blit, SameFormatSwapsDifferentKeys)
{
    const uint16_t K = 0x1111, L = 0x2222;
    const std::vector<uint8_t> source = Bytes16({K, L, 0x3333});
    std::vector<uint16_t> target(3);
    ASSERT_TRUE(BlitRow(Info(KY_PIXELFORMAT_16BIT_555_RGB, 3, true, K), source,
                        Info(KY_PIXELFORMAT_16BIT_555_RGB, 3, true, L), target));
    // A K pixel is transparent and becomes L, the target's key. An L pixel is an ordinary colour
    // that would turn transparent, so it takes the value K, which is free in the target.
    EXPECT_EQ(target, (std::vector<uint16_t>{L, K, 0x3333}));

    ASSERT_TRUE(BlitRow(Info(KY_PIXELFORMAT_16BIT_555_RGB, 3), source,
                        Info(KY_PIXELFORMAT_16BIT_555_RGB, 3, true, L), target));
    // Without a source key there is no value to swap with, so the pixel that collides with the
    // target key has its lowest bit flipped: 0x2222 becomes 0x2223, almost the same colour.
    EXPECT_EQ(target, (std::vector<uint16_t>{K, L ^ 1, 0x3333})) << "only the target keyed";

    ASSERT_TRUE(BlitRow(Info(KY_PIXELFORMAT_16BIT_555_RGB, 3, true, K), source,
                        Info(KY_PIXELFORMAT_16BIT_555_RGB, 3), target));
    EXPECT_EQ(target, (std::vector<uint16_t>{K, L, 0x3333})) << "an unkeyed target is a plain copy";
}

TEST_F(Blit, AlphaIntoAKeyedFormatWithoutAlpha)
{
    std::vector<uint8_t> source(12);
    uint8_t* cursor = source.data();
    // Alphas 79 and 80 lie on either side of the limit: the first white pixel becomes the key and
    // the second stays white.
    kyPixelFormat_WriteColor(KY_PIXELFORMAT_32BIT_ARGB, &cursor, 255, 255, 255, 79);
    kyPixelFormat_WriteColor(KY_PIXELFORMAT_32BIT_ARGB, &cursor, 255, 255, 255, 80);
    // Opaque black converts to 0, which is the target key here. It has to stay visible, so 1 is
    // expected in its place.
    kyPixelFormat_WriteColor(KY_PIXELFORMAT_32BIT_ARGB, &cursor, 0, 0, 0, 255);
    std::vector<uint16_t> target(3);
    ASSERT_TRUE(BlitRow(Info(KY_PIXELFORMAT_32BIT_ARGB, 3), source,
                        Info(KY_PIXELFORMAT_16BIT_565_RGB, 3, true, 0), target));
    EXPECT_EQ(target, (std::vector<uint16_t>{0, 0xFFFF, 1}));
}

TEST_F(Blit, ConvertWithKeys)
{
    // 24-bit RGB with key magenta into 565: the key becomes the target key, or
    // transparent black without one.
    const std::vector<uint8_t> source = {255, 0, 255, 8, 16, 24};
    std::vector<uint16_t> target(2);
    ASSERT_TRUE(BlitRow(Info(KY_PIXELFORMAT_24BIT_RGB, 2, true, 0xFF00FF), source,
                        Info(KY_PIXELFORMAT_16BIT_565_RGB, 2, true, 0x0883), target));
    EXPECT_EQ(target, (std::vector<uint16_t>{0x0883, 0x0882})) << "8, 16, 24 narrows to the key: moved";
    ASSERT_TRUE(BlitRow(Info(KY_PIXELFORMAT_24BIT_RGB, 2, true, 0xFF00FF), source,
                        Info(KY_PIXELFORMAT_16BIT_565_RGB, 2), target));
    EXPECT_EQ(target, (std::vector<uint16_t>{0, 0x0883}));
}

// A keyed row of 4096 colours (far more than the conversions a blit remembers, so that
// they meet in its table) converts each pixel as a blit of that pixel alone does.
TEST_F(Blit, ManyColoursConvertAsEachAlone)
{
    constexpr int width = 4096;
    std::vector<uint8_t> source;
    for (int i = 0; i < width; ++i)
        for (const int shift : {16, 8, 0})
            source.push_back(static_cast<uint8_t>((i * 40503u) >> shift));
    // Overwrites pixel 7, at bytes 21 to 23, with the source key, so that the row holds a keyed
    // pixel among the many colours.
    source[3 * 7] = 255, source[3 * 7 + 1] = 0, source[3 * 7 + 2] = 255;
    const kyBitmap_Info from = Info(KY_PIXELFORMAT_24BIT_RGB, width, true, 0xFF00FF);
    const kyBitmap_Info to = Info(KY_PIXELFORMAT_16BIT_1555_ARGB, width, true, 0x0001);
    std::vector<uint16_t> row(width);
    ASSERT_TRUE(BlitRow(from, source, to, row));
    for (int i = 0; i < width; ++i)
    {
        const std::vector<uint8_t> one(source.begin() + 3 * i, source.begin() + 3 * i + 3);
        std::vector<uint16_t> alone(1);
        kyBitmap_Info fromOne = from, toOne = to;
        // Width and stride shrink together, so that the records describe the one-pixel buffers.
        // Formats and keys stay those of the full row.
        fromOne.Width = fromOne.Stride = toOne.Width = toOne.Stride = 1;
        ASSERT_TRUE(BlitRow(fromOne, one, toOne, alone));
        // Blitting one pixel alone leaves no other colour to collide with, so a difference points
        // to a wrong reuse of a remembered conversion. ASSERT stops at the first one and prints
        // its index.
        ASSERT_EQ(row[static_cast<size_t>(i)], alone[0]) << i;
    }
    EXPECT_EQ(row[7], 0x0001) << "the source key became the target key";
}

TEST_F(Blit, PaletteToColor)
{
    kyPalette* palette = kyPalette_Create(KY_PIXELFORMAT_24BIT_RGB, 3);
    kyPalette_SetEntry(palette, 0, 0xFF0000);
    kyPalette_SetEntry(palette, 1, 0x000000);
    kyPalette_SetEntry(palette, 2, 0x0000FF);
    const std::vector<uint8_t> source = {0, 1, 2};
    std::vector<uint16_t> target(3);
    // The source key is an index, 2, while the target key is a colour, 0. Black at index 1
    // converts to exactly 0 and has to be kept apart from the keyed pixel.
    ASSERT_TRUE(BlitRow(Info(KY_PIXELFORMAT_8BIT_PAL, 3, true, 2, palette), source,
                        Info(KY_PIXELFORMAT_16BIT_565_RGB, 3, true, 0), target));
    EXPECT_EQ(target, (std::vector<uint16_t>{0xF800, 1, 0}))
        << "black moved off the key, the key entry keyed";
    ASSERT_TRUE(BlitRow(Info(KY_PIXELFORMAT_8BIT_PAL, 3, false, 0, palette), source,
                        Info(KY_PIXELFORMAT_16BIT_565_RGB, 3), target));
    EXPECT_EQ(target, (std::vector<uint16_t>{0xF800, 0, 0x001F}));
    kyPalette_Destroy(&palette);

    kyBitmap_Info noPalette = Info(KY_PIXELFORMAT_8BIT_PAL, 3);
    kyBitmap_Info to = Info(KY_PIXELFORMAT_16BIT_565_RGB, 3);
    // Indices mean nothing without a palette, so a palettised source that has none is refused.
    EXPECT_FALSE(kyBitmap_BlitData(&noPalette, source.data(), nullptr, &to, target.data(), nullptr, 3, 1));
}

TEST_F(Blit, IntoAPalettisedBitmapWithoutPaletteBuildsOne)
{
    kyBitmap* target = kyBitmap_CreateFromInfo(4, 1, 1, KY_PIXELFORMAT_8BIT_PAL);
    kyBitmap* view = nullptr;
    ASSERT_TRUE(kyBitmap_LockForWrite(target, &view, 0, 0));
    // The colours are red, blue, red, blue: equal colours must share an index and different ones
    // must not.
    const std::vector<uint8_t> source = {255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255};
    kyBitmap_Info from = Info(KY_PIXELFORMAT_24BIT_RGB, 4);
    kyBitmap_Info to{};
    kyBitmap_GetInfo(view, &to, nullptr);
    auto* indices = static_cast<uint8_t*>(kyBitmap_GetBits(view));
    // The view is passed along with its record, so the palette the blit builds reaches both: the
    // record's Palette is set, and the view holds it until the unlock.
    ASSERT_TRUE(kyBitmap_BlitData(&from, source.data(), nullptr, &to, indices, view, 4, 1));
    ASSERT_NE(to.Palette, nullptr);
    EXPECT_EQ(indices[0], indices[2]);
    EXPECT_EQ(indices[1], indices[3]);
    EXPECT_NE(indices[0], indices[1]);
    uint32_t red = 0;
    kyPalette_GetEntry(to.Palette, indices[0], &red);
    // The palette's entries may be in another format, so the entry is converted to 24-bit RGB
    // before it is compared.
    const uint32_t rgb =
        kyPixelFormat_ConvertPixel(kyPalette_GetFormat(to.Palette), red, KY_PIXELFORMAT_24BIT_RGB);
    // The limits ask for a colour close to pure red, not for an exact match.
    EXPECT_GE(rgb >> 16, 250u);
    EXPECT_LT(rgb & 0xFFFF, 0x0606u);
    kyBitmap_UnLock(view);
    EXPECT_NE(kyBitmap_GetPalette(target), nullptr) << "the view gave its palette to the bitmap";
    kyBitmap_Destroy(&target);
}

TEST_F(Blit, AlphaBitmapMergesIntoFormatsWithAlpha)
{
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(2, 1, 1, KY_PIXELFORMAT_24BIT_RGB);
    kyBitmap* alpha = kyBitmap_CreateFromInfo(2, 1, 1, KY_PIXELFORMAT_8BIT_GRAY);
    kyBitmap* view = nullptr;
    ASSERT_TRUE(kyBitmap_LockForWrite(bitmap, &view, 0, 0));
    auto* rgb = static_cast<uint8_t*>(kyBitmap_GetBits(view));
    rgb[0] = 10, rgb[1] = 20, rgb[2] = 30, rgb[3] = 40, rgb[4] = 50, rgb[5] = 60;
    kyBitmap_UnLock(view);
    ASSERT_TRUE(kyBitmap_LockForWrite(alpha, &view, 0, 0));
    auto* a = static_cast<uint8_t*>(kyBitmap_GetBits(view));
    a[0] = 100, a[1] = 250;
    kyBitmap_UnLock(view);
    ASSERT_TRUE(kyBitmap_SetAlpha(bitmap, alpha));
    // The bitmap holds its own reference to the alpha map, so the test can drop its one now.
    kyBitmap_Destroy(&alpha);

    ASSERT_TRUE(kyBitmap_LockForRead(bitmap, &view, 0, 0, KY_PIXELFORMAT_32BIT_ARGB, false, 0));
    const auto* argb = static_cast<const uint32_t*>(kyBitmap_GetBits(view));
    // The alpha map supplies the top byte: 100 is 0x64 and 250 is 0xFA. The other three bytes are
    // the RGB values unchanged.
    EXPECT_EQ(argb[0], 0x640A141Eu);
    EXPECT_EQ(argb[1], 0xFA28323Cu);
    kyBitmap_UnLock(view);

    // Into 565 with a key the alpha decides between colour and key.
    ASSERT_TRUE(kyBitmap_LockForRead(bitmap, &view, 0, 0, KY_PIXELFORMAT_16BIT_565_RGB, true, 0xFFFF));
    const auto* rgb565 = static_cast<const uint16_t*>(kyBitmap_GetBits(view));
    // Alpha 100 gives the key here, although an ARGB source pixel keeps its colour from 80 upwards
    // in the test above. The two paths have different limits.
    EXPECT_EQ(rgb565[0], 0xFFFF);
    EXPECT_EQ(rgb565[1], kyPixelFormat_ComposePixel(KY_PIXELFORMAT_16BIT_565_RGB, 40, 50, 60, 255));
    kyBitmap_UnLock(view);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(Blit, SubRectanglesTakeTheAlphaOfTheirOwnPixels)
{
    kyBitmap* source = kyBitmap_CreateFromInfo(2, 1, 1, KY_PIXELFORMAT_24BIT_RGB);
    kyBitmap* alpha = kyBitmap_CreateFromInfo(2, 1, 1, KY_PIXELFORMAT_8BIT_GRAY);
    kyBitmap* view = nullptr;
    ASSERT_TRUE(kyBitmap_LockForWrite(alpha, &view, 0, 0));
    auto* a = static_cast<uint8_t*>(kyBitmap_GetBits(view));
    a[0] = 100, a[1] = 250;
    kyBitmap_UnLock(view);
    // No pixel is written to the source, so its colours are left open and the check below looks at
    // the alpha byte alone.
    ASSERT_TRUE(kyBitmap_LockForWrite(source, &view, 0, 0));
    kyBitmap_UnLock(view);
    ASSERT_TRUE(kyBitmap_SetAlpha(source, alpha));
    kyBitmap_Destroy(&alpha);
    kyBitmap* target = kyBitmap_CreateFromInfo(1, 1, 1, KY_PIXELFORMAT_32BIT_ARGB);
    // Copies the right-hand pixel alone. Its alpha must be read at the same offset and give 250;
    // reading the alpha map from its start would give 100.
    ASSERT_TRUE(kyBitmap_Blit(source, 1, 0, target, 0, 0, 1, 1));
    ASSERT_TRUE(kyBitmap_LockForRead(target, &view, 0, 0, KY_PIXELFORMAT_32BIT_ARGB, false, 0));
    EXPECT_EQ(*static_cast<const uint32_t*>(kyBitmap_GetBits(view)) >> 24, 250u);
    kyBitmap_UnLock(view);
    kyBitmap_Destroy(&target);
    kyBitmap_Destroy(&source);
}

TEST_F(Blit, RefusesWhatDoesNotFit)
{
    const std::vector<uint8_t> source(64);
    std::vector<uint8_t> target(64);
    kyBitmap_Info from = Rect(KY_PIXELFORMAT_8BIT_GRAY, 4, 4);
    kyBitmap_Info to = Rect(KY_PIXELFORMAT_8BIT_GRAY, 2, 2);
    // BlitData does not clip: a width of 3 does not fit the 2 x 2 target and is refused, whereas
    // kyBitmap_Blit cuts the rectangle down.
    EXPECT_FALSE(kyBitmap_BlitData(&from, source.data(), nullptr, &to, target.data(), nullptr, 3, 1));
    kyBitmap_Info wavelet = Rect(KY_PIXELFORMAT_WAVELET, 4, 4);
    // The wavelet format is refused as a target, just as it is when a bitmap is created.
    EXPECT_FALSE(kyBitmap_BlitData(&from, source.data(), nullptr, &wavelet, target.data(), nullptr, 1, 1));
    // A format number that the blit does not accept has to be turned down before pixels are read,
    // since their size depends on it.
    kyBitmap_Info bad = Rect(21, 4, 4);
    EXPECT_FALSE(kyBitmap_BlitData(&bad, source.data(), nullptr, &to, target.data(), nullptr, 1, 1));
    EXPECT_GT(kyErrorLog_GetCount(), 0);
}

TEST_F(Blit, ClipRect)
{
    struct Case
    {
        kyRect Rect;
        int X, Y;
        bool Centre;
        bool Visible;
        kyRect Clipped;
        int OutX, OutY;
    };
    // Rectangles list left, right, top and bottom. In the first case x = -3 cuts three columns and
    // the output moves to 0. In the third, 635 + 10 passes 640 and 475 + 10 passes 480, which
    // leaves 5 x 5. In the fourth, centring moves the start from 2 to 2 - 5 = -3, so three are cut
    // on both axes. The last ends at -20 + 10 = -10, above the area.
    const Case cases[] = {
        {{0, 10, 0, 10}, -3, 0, false, true, {3, 10, 0, 10}, 0, 0},
        {{0, 10, 0, 10}, 700, 0, false, false, {}, 0, 0},
        {{0, 10, 0, 10}, 635, 475, false, true, {0, 5, 0, 5}, 635, 475},
        {{0, 10, 0, 10}, 2, 2, true, true, {3, 10, 3, 10}, 0, 0},
        {{5, 15, 5, 15}, 100, -20, false, false, {}, 0, 0},
    };
    for (const Case& c : cases)
    {
        // The rectangle is clipped in place, so a copy is passed and the table stays unchanged.
        kyRect rect = c.Rect;
        // Starts at -1, which no case expects, so an output that is not written shows up.
        int x = -1, y = -1;
        ASSERT_EQ(kyBitmap_ClipRect(&rect, &x, &y, c.X, c.Y, 0, 640, 0, 480, c.Centre), c.Visible) << c.X;
        // For an invisible rectangle the return value is the whole result, and the outputs are not
        // checked.
        if (!c.Visible)
            continue;
        EXPECT_EQ(rect.Left, c.Clipped.Left);
        EXPECT_EQ(rect.Right, c.Clipped.Right);
        EXPECT_EQ(rect.Top, c.Clipped.Top);
        EXPECT_EQ(rect.Bottom, c.Clipped.Bottom);
        EXPECT_EQ(x, c.OutX);
        EXPECT_EQ(y, c.OutY);
    }
}
} // namespace
