// Block transfers: every raster operation as the truth table of pattern, source and
// destination, monochrome masks, stretching and mirroring, clipping, DIB sources and
// pattern brushes.

#include "GdiCanvas.h"

#include "win32/GdiBlit.h"
#include "win32/GdiPaint.h"
#include "win32/GdiState.h"

#include <gtest/gtest.h>

namespace
{
using win32_test::Canvas;

// Resets the layer's state on both sides of a test, so none depends on brushes, colours or
// contexts that an earlier one left behind.
class GdiBlitTest : public ::testing::Test
{
protected:
    void SetUp() override { win32::gdi::Reset(); }
    void TearDown() override { win32::gdi::Reset(); }
};

// The three colours are 0xRRGGBB and chosen bit by bit: in the red byte, pattern F0, source AA and
// destination 3C run through all eight combinations of three bits, and so do the blue bytes. One
// pixel therefore exercises the whole truth table of an operation. Changing a value can make two
// operations give the same result.
constexpr uint32_t kPattern = 0xF0CC0F;
constexpr uint32_t kSource = 0xAA5533;
constexpr uint32_t kDestination = 0x3C9966;

// COLORREF keeps red in the lowest byte, so the order is turned round: 0xF0CC0F becomes 0x0FCCF0.
COLORREF AsColorRef(uint32_t a_Rgb)
{
    return RGB(static_cast<BYTE>(a_Rgb >> 16), static_cast<BYTE>(a_Rgb >> 8), static_cast<BYTE>(a_Rgb));
}

TEST_F(GdiBlitTest, RasterOperationsCombinePatternSourceAndDestination)
{
    // Expected values are cut to 24 bits because Canvas::At returns no fourth byte; the inverted
    // source is 0x55AACC. For the last entry the red byte is (AA & F0) | (55 & 3C) = A0 | 14 = B4,
    // the pattern where source bits are set and the destination elsewhere.
    const struct
    {
        DWORD Rop;
        uint32_t Expected;
    } cases[] = {
        {SRCCOPY, kSource},
        {PATCOPY, kPattern},
        {SRCAND, kSource & kDestination},
        {SRCPAINT, kSource | kDestination},
        {SRCINVERT, kSource ^ kDestination},
        {NOTSRCCOPY, ~kSource & 0xFFFFFF},
        {DSTINVERT, ~kDestination & 0xFFFFFF},
        {PATINVERT, kPattern ^ kDestination},
        {MERGECOPY, kPattern & kSource},
        {BLACKNESS, 0},
        {WHITENESS, 0xFFFFFF},
        {ROP_PATTERN_WHERE_SOURCE, (kSource & kPattern) | (~kSource & kDestination & 0xFFFFFF)},
    };
    Canvas source(1, 1);
    source.Set(0, 0, kSource);
    const HBRUSH brush = CreateSolidBrush(AsColorRef(kPattern));
    for (const auto& entry : cases)
    {
        // Each case needs a fresh target, since an operation overwrites the destination that the
        // next one would combine with.
        Canvas target(1, 1);
        target.Set(0, 0, kDestination);
        // The pattern comes from the brush selected in the target's context, not in the source's.
        SelectObject(target.Dc(), brush);
        EXPECT_TRUE(BitBlt(target.Dc(), 0, 0, 1, 1, source.Dc(), 0, 0, entry.Rop));
        EXPECT_EQ(target.At(0, 0), entry.Expected) << std::hex << entry.Rop;
    }
}

TEST_F(GdiBlitTest, SourceCopyBetween32BitPicturesKeepsTheFourthByte)
{
    Canvas source(2, 1);
    source.Set(0, 0, 0x102030, 0x80);
    source.Set(1, 0, 0x405060, 0x40);
    // The 24-bit target has no room for a fourth byte, so only its colours are checked; it shows
    // that four-byte pixels are repacked into three.
    Canvas target(2, 1, 24);
    Canvas target32(2, 1);
    ASSERT_TRUE(BitBlt(target32.Dc(), 0, 0, 2, 1, source.Dc(), 0, 0, SRCCOPY));
    ASSERT_TRUE(BitBlt(target.Dc(), 0, 0, 2, 1, source.Dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(target32.At(1, 0), 0x405060u);
    EXPECT_EQ(target32.Alpha(0, 0), 0x80);
    EXPECT_EQ(target.At(0, 0), 0x102030u);
}

TEST_F(GdiBlitTest, MonochromeMasksTakeTheContextsColours)
{
    // Row: black, white, white, black.
    const BYTE bits[] = {0x60, 0x00};
    // The highest bit is the leftmost pixel: 0x60 is 0110 0000, which gives 0 1 1 0. The second
    // byte only pads the row to the 16 bits that CreateBitmap expects.
    const HBITMAP mask = CreateBitmap(4, 1, 1, 1, bits);
    ASSERT_NE(mask, nullptr);
    const HDC maskContext = CreateCompatibleDC(nullptr);
    SelectObject(maskContext, mask);

    Canvas copied(4, 1);
    // The colours are set on the destination context, which is where the transfer looks them up: 0
    // bits become the text colour, here red, and 1 bits the background colour, here blue.
    SetTextColor(copied.Dc(), RGB(255, 0, 0));
    SetBkColor(copied.Dc(), RGB(0, 0, 255));
    ASSERT_TRUE(BitBlt(copied.Dc(), 0, 0, 4, 1, maskContext, 0, 0, SRCCOPY));
    EXPECT_EQ(copied.At(0, 0), 0xFF0000u);
    EXPECT_EQ(copied.At(1, 0), 0x0000FFu);

    // Brush copy: the brush where the mask is white, the destination where it is black.
    Canvas painted(4, 1);
    painted.Fill(kDestination, 1);
    // Black and white turn mask bits into 0x000000 and 0xFFFFFF, so the bitwise choice takes a
    // whole pixel from either the destination or the brush. Other colours would mix the two.
    SetTextColor(painted.Dc(), RGB(0, 0, 0));
    SetBkColor(painted.Dc(), RGB(255, 255, 255));
    SelectObject(painted.Dc(), CreateSolidBrush(AsColorRef(kPattern)));
    ASSERT_TRUE(BitBlt(painted.Dc(), 0, 0, 4, 1, maskContext, 0, 0, ROP_PATTERN_WHERE_SOURCE));
    EXPECT_EQ(painted.At(0, 0), kDestination);
    EXPECT_EQ(painted.At(1, 0), kPattern);
    EXPECT_EQ(painted.At(2, 0), kPattern);
    EXPECT_EQ(painted.At(3, 0), kDestination);
    DeleteDC(maskContext);
}

TEST_F(GdiBlitTest, StretchingTakesTheNearestPixelAndNegativeExtentsMirror)
{
    Canvas source(2, 2);
    source.Set(0, 0, 0x000001);
    source.Set(1, 0, 0x000002);
    source.Set(0, 1, 0x000003);
    source.Set(1, 1, 0x000004);
    Canvas doubled(4, 4);
    // At twice the size each source pixel fills a block of 2 by 2, without blending between
    // neighbours.
    ASSERT_TRUE(StretchBlt(doubled.Dc(), 0, 0, 4, 4, source.Dc(), 0, 0, 2, 2, SRCCOPY));
    const uint32_t expected[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            EXPECT_EQ(doubled.At(x, y), expected[y][x]) << x << "," << y;
        }
    }
    Canvas mirrored(2, 2);
    // A width of -2 from x = 1 covers columns 1 and 0, so source column 0 lands in column 1 and
    // source column 1 in column 0. Rows keep their order because the height is positive.
    ASSERT_TRUE(StretchBlt(mirrored.Dc(), 1, 0, -2, 2, source.Dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(mirrored.At(0, 0), 2u);
    EXPECT_EQ(mirrored.At(1, 0), 1u);
    EXPECT_EQ(mirrored.At(0, 1), 4u);
}

TEST_F(GdiBlitTest, TransfersAreCutToBothPictures)
{
    Canvas source(2, 2);
    source.Fill(0x112233, 2);
    Canvas target(4, 4);
    target.Fill(0x999999, 4);
    // Source from (1, 1): only its one pixel there exists; the rest stays.
    ASSERT_TRUE(BitBlt(target.Dc(), 2, 2, 4, 4, source.Dc(), 1, 1, SRCCOPY));
    // Target (3, 2) would need source column 2 and target (2, 3) source row 2, neither of which
    // exists, so both keep the fill colour.
    EXPECT_EQ(target.At(2, 2), 0x112233u);
    EXPECT_EQ(target.At(3, 2), 0x999999u);
    EXPECT_EQ(target.At(2, 3), 0x999999u);
    // Both origins are moved by the same -10, so target (x, y) still takes source (x, y). What is
    // left after cutting is the 2 by 2 square at the origin.
    ASSERT_TRUE(BitBlt(target.Dc(), -10, -10, 100, 100, source.Dc(), -10, -10, SRCCOPY));
    EXPECT_EQ(target.At(0, 0), 0x112233u);
    EXPECT_EQ(target.At(2, 0), 0x999999u);
    // SRCCOPY reads a source, so it fails without a source context, and PatBlt refuses it because
    // it has none to offer.
    EXPECT_FALSE(BitBlt(target.Dc(), 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(PatBlt(target.Dc(), 0, 0, 1, 1, SRCCOPY));
}

TEST_F(GdiBlitTest, DibBitsOfEveryDepthStretchOntoTheTarget)
{
    // The colour table has to follow the header directly, because the struct is passed as a
    // BITMAPINFO. RGBQUAD starts with blue, so entry 0 is red and entry 1 is green.
    struct
    {
        BITMAPINFOHEADER Header;
        RGBQUAD Colors[2];
    } mono{{sizeof(BITMAPINFOHEADER), 2, 2, 1, 1, BI_RGB, 0, 0, 0, 2, 0}, {{0, 0, 255, 0}, {0, 255, 0, 0}}};
    // Bottom-up: the first row is the bottom one. Bottom: 0 1, top: 1 0.
    const BYTE monoBits[] = {0x40, 0, 0, 0, 0x80, 0, 0, 0};
    Canvas target(2, 2);
    EXPECT_EQ(StretchDIBits(target.Dc(), 0, 0, 2, 2, 0, 0, 2, 2, monoBits,
                            reinterpret_cast<const BITMAPINFO*>(&mono), DIB_RGB_COLORS, SRCCOPY),
              2);
    EXPECT_EQ(target.At(0, 0), 0x00FF00u);
    EXPECT_EQ(target.At(1, 0), 0xFF0000u);
    EXPECT_EQ(target.At(1, 1), 0x00FF00u);

    BITMAPINFO colour{};
    // The height of -1 makes the picture top-down. Its three bytes are blue, green and red, padded
    // to four, so 30 20 10 reads as 0x102030.
    colour.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, -1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const BYTE colourBits[] = {0x30, 0x20, 0x10, 0};
    // The result counts source lines, so it is 1 although two target rows are filled.
    EXPECT_EQ(
        StretchDIBits(target.Dc(), 0, 0, 2, 2, 0, 0, 1, 1, colourBits, &colour, DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(target.At(1, 1), 0x102030u);
    // No DIB has 7 bits per pixel, so the call reports 0 lines.
    colour.bmiHeader.biBitCount = 7;
    EXPECT_EQ(
        StretchDIBits(target.Dc(), 0, 0, 2, 2, 0, 0, 1, 1, colourBits, &colour, DIB_RGB_COLORS, SRCCOPY), 0);
}

TEST_F(GdiBlitTest, PatternBrushesTileFromTheOrigin)
{
    Canvas tile(2, 1);
    tile.Set(0, 0, 0x0000AA);
    tile.Set(1, 0, 0x00AA00);
    const HBRUSH brush = CreatePatternBrush(tile.Bitmap());
    ASSERT_NE(brush, nullptr);
    Canvas target(5, 2);
    SelectObject(target.Dc(), brush);
    // The tile is laid from the target's origin, not from the rectangle's left edge: column 1
    // takes tile column 1 % 2 = 1, and column 2 takes tile column 0. The single tile row repeats
    // for row 1.
    ASSERT_TRUE(PatBlt(target.Dc(), 1, 0, 4, 2, PATCOPY));
    // Column 0 lies left of the rectangle and keeps the zero of a new section.
    EXPECT_EQ(target.At(0, 0), 0u);
    EXPECT_EQ(target.At(1, 0), 0x00AA00u);
    EXPECT_EQ(target.At(2, 1), 0x0000AAu);
    SelectObject(target.Dc(), GetStockObject(NULL_BRUSH));
    // BLACKNESS uses no pattern, so it works with the null brush and clears the green pixel left
    // by the fill before.
    ASSERT_TRUE(PatBlt(target.Dc(), 0, 0, 5, 2, BLACKNESS));
    EXPECT_EQ(target.At(1, 0), 0u);
}
} // namespace
