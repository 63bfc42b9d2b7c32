// The blend of a picture onto a 32-bit paint buffer: copies, keyed copies, alpha and
// translucency, and the cases it declines.

#include "DIBUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace
{
using Pixel = std::array<uint8_t, 4>; // blue, green, red, alpha

// Copies as many bytes as the depth needs, so a 24-bit picture drops the alpha. The depth must be
// a whole number of bytes and at most 32 bits, as a_Pixel holds four bytes.
void Fill(vcl::TDIB& a_Dib, int a_X, int a_Y, const Pixel& a_Pixel)
{
    const int size = a_Dib.BitCount() / 8;
    std::copy_n(a_Pixel.begin(), size, a_Dib.ScanLine(a_Y) + a_X * size);
}

// Steps four bytes per pixel, so the picture must be 32-bit.
Pixel At(const vcl::TDIB& a_Dib, int a_X, int a_Y)
{
    const uint8_t* p = a_Dib.ScanLine(a_Y) + a_X * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A 3 x 3 paint buffer of one grey, alpha 7.
void MakeBuffer(vcl::TDIB& a_Buffer)
{
    a_Buffer.SetSize(3, 3, 32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            Fill(a_Buffer, x, y, {100, 100, 100, 7});
}

// A 2 x 1 source: a coloured pixel and, at the bottom left, a key-coloured one.
void MakeSource(vcl::TDIB& a_Source, int a_Depth, const Pixel& a_Colour, bool a_Transparent)
{
    a_Source.SetSize(2, 1, a_Depth);
    // At height 1 the top row is also the bottom one, so (0, 0) is the bottom-left pixel that
    // supplies the key colour.
    Fill(a_Source, 0, 0, {255, 0, 255, 255});
    Fill(a_Source, 1, 0, a_Colour);
    a_Source.SetTransparent(a_Transparent);
}

TEST(BlendTest, EachCaseDrawsByItsRule)
{
    struct Case
    {
        const char* What;
        int Depth;
        bool Translucent;
        bool Transparent;
        uint8_t Factor;
        Pixel Source;
        // Grey here means the key pixel was skipped. "32 alpha 0" expects 254, 0, 254 despite its
        // transparent flag: a translucent 32-bit source goes by its alpha and is not keyed.
        Pixel KeyPixelResult;
        Pixel ColourResult;
    };
    const Pixel grey{100, 100, 100, 7};
    // With alpha 255, source 200 over 100 gives 100 + floor(100 * 255 / 256) = 199, and 0 over 100
    // gives 100 + floor(-99.6) = 0. With factor 128 as well, 200 gives (127 * 200 + 129 * 100) >>
    // 8 = 149. A 24-bit source has no alpha, so its weight is the factor itself: (64 * 200 + 192 *
    // 100) >> 8 = 125.
    const Case cases[] = {
        {"32 copy", 32, false, false, 255, {10, 20, 30, 40}, {255, 0, 255, 255}, {10, 20, 30, 40}},
        {"32 keyed copy", 32, false, true, 255, {10, 20, 30, 40}, grey, {10, 20, 30, 40}},
        {"24 copy", 24, false, false, 255, {10, 20, 30, 0}, {255, 0, 255, 255}, {10, 20, 30, 255}},
        {"24 keyed copy", 24, false, true, 255, {10, 20, 30, 0}, grey, {10, 20, 30, 255}},
        // d + floor((s - d) * a / 256): one step short of s when s > d.
        {"32 alpha 255", 32, true, false, 255, {200, 0, 100, 255}, {254, 0, 254, 7}, {199, 0, 100, 7}},
        {"32 alpha 0", 32, true, true, 255, {200, 0, 100, 0}, {254, 0, 254, 7}, grey},
        // w = a * f >> 8 = 127; d = (w s + (256 - w) d) >> 8.
        {"32 alpha and factor",
         32,
         true,
         false,
         128,
         {200, 0, 100, 255},
         {176, 50, 176, 7},
         {149, 50, 100, 7}},
        {"24 translucent", 24, true, false, 64, {200, 0, 100, 0}, {138, 75, 138, 7}, {125, 75, 100, 7}},
        {"24 translucent keyed", 24, true, true, 64, {200, 0, 100, 0}, grey, {125, 75, 100, 7}},
    };
    for (const Case& c : cases)
    {
        vcl::TDIB buffer;
        MakeBuffer(buffer);
        vcl::TDIB source;
        MakeSource(source, c.Depth, c.Source, c.Transparent);
        EXPECT_TRUE(BlendDIB(buffer, source, c.Translucent, c.Factor)) << c.What;
        EXPECT_EQ(At(buffer, 0, 0), c.KeyPixelResult) << c.What;
        EXPECT_EQ(At(buffer, 1, 0), c.ColourResult) << c.What;
        // The source covers (0, 0) and (1, 0), so the neighbours to the right and below must keep
        // the buffer's grey.
        EXPECT_EQ(At(buffer, 2, 0), grey) << c.What;
        EXPECT_EQ(At(buffer, 0, 1), grey) << c.What;
    }
}

TEST(BlendTest, FixedKeyColourIsRedGreenBlue)
{
    vcl::TDIB buffer;
    MakeBuffer(buffer);
    vcl::TDIB source;
    MakeSource(source, 24, {10, 20, 30, 0}, true);
    source.SetTransparentMode(vcl::TTransparentMode::tmFixed);
    // Red is the low byte here, the reverse of the blue-first pixel {10, 20, 30}. The fixed colour
    // takes over from the bottom-left one as key, so the magenta pixel is drawn and the second one
    // skipped.
    source.SetTransparentColor(30 + 20 * 256 + 10 * 65536); // the second pixel's colour
    EXPECT_TRUE(BlendDIB(buffer, source, false, 255));
    EXPECT_EQ(At(buffer, 0, 0), (Pixel{255, 0, 255, 255}));
    EXPECT_EQ(At(buffer, 1, 0), (Pixel{100, 100, 100, 7}));
}

// The source is one pixel wide and the buffer three, so their row lengths differ; using one
// image's step for both would misplace the second row.
TEST(BlendTest, RowsFollowEachImagesOwnStep)
{
    vcl::TDIB buffer;
    MakeBuffer(buffer);
    vcl::TDIB source;
    source.SetSize(1, 2, 24);
    Fill(source, 0, 0, {1, 2, 3, 0});
    Fill(source, 0, 1, {4, 5, 6, 0});
    EXPECT_TRUE(BlendDIB(buffer, source, false, 255));
    EXPECT_EQ(At(buffer, 0, 0), (Pixel{1, 2, 3, 255}));
    EXPECT_EQ(At(buffer, 0, 1), (Pixel{4, 5, 6, 255}));
    EXPECT_EQ(At(buffer, 0, 2), (Pixel{100, 100, 100, 7}));
}

TEST(BlendTest, DeclinesShallowImagesAndRefusesSmallDestinations)
{
    vcl::TDIB buffer;
    buffer.SetSize(3, 3, 16);
    vcl::TDIB source;
    MakeSource(source, 24, {1, 2, 3, 0}, false);
    EXPECT_FALSE(BlendDIB(buffer, source, false, 255));
    MakeBuffer(buffer);
    // 2 x 2 fits in the 3 x 3 buffer, so it is the depth of 8 that makes the blend decline.
    source.SetSize(2, 2, 8);
    EXPECT_FALSE(BlendDIB(buffer, source, true, 255));

    // Four pixels do not fit a width of three. This raises an exception, unlike the depths above,
    // which return false.
    source.SetSize(4, 1, 32);
    try
    {
        BlendDIB(buffer, source, false, 255);
        FAIL() << "drew a larger source";
    }
    catch (const vcl::EAssertionFailed& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("Assertion failure", 0), 0u);
    }
}
} // namespace
