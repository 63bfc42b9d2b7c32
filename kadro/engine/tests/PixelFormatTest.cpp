/*
 * Pins down the pixel-format functions with tables of worked values: packing components into a
 * pixel, unpacking them, the byte order in memory, the properties of each format and conversion
 * between two formats. Packing drops low bits and unpacking adds half a step back, so a round trip
 * through a narrow format is close but not exact. Reads and writes move a cursor by the pixel's
 * size, which lets callers walk along a row.
 */
#include "Engine/kyPixelFormat.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
// The defaulted comparison lets EXPECT_EQ compare all four components at once.
struct Components
{
    int R, G, B, A;
    bool operator==(const Components&) const = default;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Components;
// failures then show the numbers instead of raw bytes.
void PrintTo(const Components& a_C, std::ostream* a_Out)
{
    *a_Out << "(" << a_C.R << ", " << a_C.G << ", " << a_C.B << ", " << a_C.A << ")";
}

// Starts from zeros, which are also the expected result for a format number that doesn't exist.
Components Decompose(int a_Format, uint32_t a_Pixel)
{
    Components c{};
    kyPixelFormat_DecomposePixel(a_Format, a_Pixel, &c.R, &c.G, &c.B, &c.A);
    return c;
}

TEST(PixelFormat, ComposeNarrowsEachComponentToItsField)
{
    struct Case
    {
        int Format;
        Components In;
        uint32_t Pixel;
    };
    // Narrowing keeps the top bits. In 555, (8, 16, 24) becomes 1, 2 and 3, and RGB order packs
    // them as 1 * 1024 + 2 * 32 + 3. The single alpha bit of 1555 is set from 128 upwards, gray
    // takes the green component alone, and an X byte is written as 0.
    const Case cases[] = {
        {KY_PIXELFORMAT_16BIT_555_RGB, {255, 255, 255, 255}, 32767},
        {KY_PIXELFORMAT_16BIT_555_RGB, {8, 16, 24, 0}, 1024 + 64 + 3},
        {KY_PIXELFORMAT_16BIT_555_BGR, {8, 16, 24, 0}, 3 * 1024 + 64 + 1},
        {KY_PIXELFORMAT_16BIT_565_RGB, {255, 0, 0, 0}, 63488},
        {KY_PIXELFORMAT_16BIT_565_BGR, {0, 0, 255, 0}, 63488},
        {KY_PIXELFORMAT_16BIT_4444_ARGB, {0x10, 0x20, 0x30, 0xF0}, 0xF123},
        {KY_PIXELFORMAT_16BIT_1555_ARGB, {0, 0, 0, 128}, 32768},
        {KY_PIXELFORMAT_16BIT_1555_ARGB, {0, 0, 0, 127}, 0},
        {KY_PIXELFORMAT_8BIT_GRAY, {10, 200, 30, 0}, 200},
        {KY_PIXELFORMAT_24BIT_RGB, {1, 2, 3, 4}, 0x010203},
        {KY_PIXELFORMAT_24BIT_BGR, {1, 2, 3, 4}, 0x030201},
        {KY_PIXELFORMAT_24BIT_YUV, {1, 2, 3, 4}, 0x010203},
        {KY_PIXELFORMAT_32BIT_RGBX, {1, 2, 3, 4}, 0x01020300},
        {KY_PIXELFORMAT_32BIT_XRGB, {1, 2, 3, 4}, 0x00010203},
        {KY_PIXELFORMAT_32BIT_BGRX, {1, 2, 3, 4}, 0x03020100},
        {KY_PIXELFORMAT_32BIT_XBGR, {1, 2, 3, 4}, 0x00030201},
        {KY_PIXELFORMAT_32BIT_RGBA, {1, 2, 3, 4}, 0x01020304},
        {KY_PIXELFORMAT_32BIT_ARGB, {1, 2, 3, 4}, 0x04010203},
        {KY_PIXELFORMAT_32BIT_BGRA, {1, 2, 3, 4}, 0x03020104},
        {KY_PIXELFORMAT_32BIT_ABGR, {1, 2, 3, 4}, 0x04030201},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kyPixelFormat_ComposePixel(c.Format, c.In.R, c.In.G, c.In.B, c.In.A), c.Pixel)
            << kyPixelFormat_GetDescription(c.Format);
}

// A narrowed component is widened to the middle of the range it stands for. Five bits add 4, so 31
// gives 248 + 4 = 252 and 0 gives 4; six bits add 2 and four bits add 8. Alpha gets no half step:
// 0xF in 4444 gives 240 and the bit in 1555 gives 128. Formats without alpha report 255.
TEST(PixelFormat, DecomposeWidensWithHalfSteps)
{
    struct Case
    {
        int Format;
        uint32_t Pixel;
        Components Out;
    };
    const Case cases[] = {
        {KY_PIXELFORMAT_16BIT_555_RGB, 32767, {252, 252, 252, 255}},
        {KY_PIXELFORMAT_16BIT_565_RGB, 63488, {252, 2, 4, 255}},
        {KY_PIXELFORMAT_16BIT_565_BGR, 63488, {4, 2, 252, 255}},
        {KY_PIXELFORMAT_16BIT_4444_ARGB, 0xF123, {0x18, 0x28, 0x38, 240}},
        {KY_PIXELFORMAT_16BIT_1555_ARGB, 32768, {4, 4, 4, 128}},
        {KY_PIXELFORMAT_8BIT_GRAY, 200, {200, 200, 200, 255}},
        {KY_PIXELFORMAT_24BIT_BGR, 0x030201, {1, 2, 3, 255}},
        {KY_PIXELFORMAT_32BIT_RGBX, 0x010203FF, {1, 2, 3, 255}},
        {KY_PIXELFORMAT_32BIT_BGRA, 0x03020104, {1, 2, 3, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decompose(c.Format, c.Pixel), c.Out) << kyPixelFormat_GetDescription(c.Format);
}

TEST(PixelFormat, PixelsLieInMemoryInTheirByteOrder)
{
    const std::array<uint8_t, 4> bytes = {1, 2, 3, 4};
    struct Case
    {
        int Format;
        uint32_t Pixel;
    };
    // The 16 and 32 bit formats are read with the low byte first, so bytes 1, 2 give 0x0201. The
    // 24 bit ones put the first byte highest, in BGR as well as RGB, and both give 0x010203.
    const Case cases[] = {
        {KY_PIXELFORMAT_8BIT_PAL, 1},
        {KY_PIXELFORMAT_16BIT_565_RGB, 0x0201},
        {KY_PIXELFORMAT_24BIT_RGB, 1 * 65536 + 2 * 256 + 3},
        {KY_PIXELFORMAT_24BIT_BGR, 1 * 65536 + 2 * 256 + 3},
        {KY_PIXELFORMAT_32BIT_XRGB, 4u * 16777216 + 3 * 65536 + 2 * 256 + 1},
    };
    for (const Case& c : cases)
    {
        const uint8_t* cursor = bytes.data();
        EXPECT_EQ(kyPixelFormat_ReadPixel(c.Format, &cursor), c.Pixel);
        // The cursor must advance by exactly one pixel, for reading and for writing.
        EXPECT_EQ(cursor - bytes.data(), kyPixelFormat_BytesPerPixel(c.Format));

        std::array<uint8_t, 4> written{};
        uint8_t* out = written.data();
        kyPixelFormat_WritePixel(c.Format, &out, c.Pixel);
        EXPECT_EQ(out - written.data(), kyPixelFormat_BytesPerPixel(c.Format));
        // Only the bytes actually written are compared, as a pixel may be shorter than the
        // four-byte array.
        EXPECT_TRUE(std::equal(written.data(), out, bytes.data())) << kyPixelFormat_GetDescription(c.Format);
    }

    const uint8_t* cursor = bytes.data();
    Components c{};
    kyPixelFormat_GetInfo(KY_PIXELFORMAT_32BIT_XRGB)->ReadColor(&cursor, &c.R, &c.G, &c.B, &c.A);
    // Bytes 1, 2, 3, 4 form the pixel 0x04030201. The 4 is the X byte and is ignored, so alpha
    // comes out as 255.
    EXPECT_EQ(c, (Components{3, 2, 1, 255}));
}

// Unlike ComposePixel, which gives an X byte of 0, WriteColor leaves the byte already in memory
// untouched but still steps over it.
TEST(PixelFormat, WriteColorKeepsTheXByte)
{
    std::array<uint8_t, 4> pixel = {0xAA, 0xAA, 0xAA, 0xAA};
    uint8_t* cursor = pixel.data();
    kyPixelFormat_WriteColor(KY_PIXELFORMAT_32BIT_XRGB, &cursor, 1, 2, 3, 0);
    EXPECT_EQ(pixel, (std::array<uint8_t, 4>{3, 2, 1, 0xAA}));
    EXPECT_EQ(cursor, pixel.data() + 4);

    cursor = pixel.data();
    kyPixelFormat_WriteColor(KY_PIXELFORMAT_32BIT_RGBX, &cursor, 1, 2, 3, 0);
    // In RGBX the X byte comes first in memory. It still holds the 3 from the write above, and the
    // colour follows as blue, green, red.
    EXPECT_EQ(pixel, (std::array<uint8_t, 4>{3, 3, 2, 1}));
}

TEST(PixelFormat, TableProperties)
{
    EXPECT_EQ(kyPixelFormat_GetInfo(21), nullptr);
    EXPECT_EQ(kyPixelFormat_GetInfo(-1), nullptr);
    EXPECT_FALSE(kyPixelFormat_IsValid(21));
    for (int format = 0; format < KY_PIXELFORMAT_COUNT; ++format)
    {
        // The expected properties are worked out from the format number, so a new format joins the
        // loop by itself and needs these conditions extended if it is paletted, has alpha levels
        // or lacks operations.
        const bool paletted = format == KY_PIXELFORMAT_8BIT_PAL;
        // The range test relies on the four 32 bit alpha formats being numbered in a row. 1555 is
        // left out: its one bit is a mask, not a set of levels.
        const bool alphaLevels = format == KY_PIXELFORMAT_16BIT_4444_ARGB ||
                                 (format >= KY_PIXELFORMAT_32BIT_RGBA && format <= KY_PIXELFORMAT_32BIT_ABGR);
        const bool operations = format != KY_PIXELFORMAT_INVALID && format != KY_PIXELFORMAT_8BIT_PAL &&
                                format != KY_PIXELFORMAT_WAVELET;
        EXPECT_EQ(kyPixelFormat_IsPaletted(format), paletted) << format;
        EXPECT_EQ(kyPixelFormat_HasAlphaLevels(format), alphaLevels) << format;
        EXPECT_EQ(kyPixelFormat_HasOperations(format), operations) << format;
    }
    EXPECT_STREQ(kyPixelFormat_GetDescription(KY_PIXELFORMAT_32BIT_RGBX), "32 bit RGBX");
    EXPECT_EQ(kyPixelFormat_GetAlphaMask(KY_PIXELFORMAT_16BIT_1555_ARGB), 0x8000u);
    EXPECT_EQ(kyPixelFormat_BytesPerPixel(KY_PIXELFORMAT_24BIT_YUV), 3);
}

TEST(PixelFormat, ConvertPixelGoesThroughComponents)
{
    // 32767 widens to 252 in each colour with alpha 255, which gives 0xFFFCFCFC.
    EXPECT_EQ(kyPixelFormat_ConvertPixel(KY_PIXELFORMAT_16BIT_555_RGB, 32767, KY_PIXELFORMAT_32BIT_ARGB),
              0xFFFCFCFCu);
    // Alpha 0x80 just reaches the limit and sets 0x8000; red 255 narrows to 31, or 0x7C00, and the
    // two make 0xFC00.
    EXPECT_EQ(
        kyPixelFormat_ConvertPixel(KY_PIXELFORMAT_32BIT_ARGB, 0x80FF0000, KY_PIXELFORMAT_16BIT_1555_ARGB),
        0xFC00u);
    // Formats without operations give 0 rather than failing.
    EXPECT_EQ(kyPixelFormat_ComposePixel(KY_PIXELFORMAT_WAVELET, 1, 2, 3, 4), 0u);
    EXPECT_EQ(Decompose(99, 5), (Components{0, 0, 0, 0}));
}
} // namespace
