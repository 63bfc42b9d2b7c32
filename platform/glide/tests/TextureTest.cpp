/*
 * Checks texturing from the bytes of a texel to the pixel on the screen. Decoding, memory sizes
 * and the cache of decoded chains are called directly, without opening a display; the other tests
 * draw on the board that the fixture opens afresh for each. They load texels whose colours tell
 * which one was read, draw a rectangle or quad with them and read pixels back. Most select decal
 * texturing, so that a 565 texel reaches the buffer unchanged and can be compared exactly.
 */
#include "GlideTestBoard.h"

#include "glide/Pipeline.h"
#include "glide/TexelFormats.h"
#include "glide/TextureCache.h"

#include <cmath>

namespace glide_testing
{
namespace
{

using TextureTest = GlideTestBoard;

TEST(TexelFormatTest, EveryFormatDecodesToArgb)
{
    uint32_t palette[256] = {};
    // The top byte of the entry must not reach the result: the P_8 texel 0x02 decodes to an opaque
    // 0xFF123456, and the AP_88 texel 0x8002 takes its alpha 0x80 from its own upper byte.
    palette[2] = 0xAB123456;
    struct Case
    {
        GrTextureFormat_t m_Format;
        uint16_t m_Texel;
        uint32_t m_Argb;
    };
    // Short channels are widened to eight bits. In 565 the top bits are repeated below: red 16
    // gives 128 + 4 = 0x84 and green 32 gives 128 + 2 = 0x82. The 332 values follow a scaling
    // rounded down instead: red 2 gives 2 * 255 / 7 = 72 = 0x48, where repeated bits would give
    // 0x49.
    const Case cases[] = {
        {GR_TEXFMT_RGB_565, 0xF800, 0xFFFF0000},   {GR_TEXFMT_RGB_565, 0x07E0, 0xFF00FF00},
        {GR_TEXFMT_RGB_565, 0x001F, 0xFF0000FF},   {GR_TEXFMT_RGB_565, 0x8410, 0xFF848284},
        {GR_TEXFMT_ARGB_1555, 0x7C00, 0x00FF0000}, {GR_TEXFMT_ARGB_1555, 0x83E0, 0xFF00FF00},
        {GR_TEXFMT_ARGB_4444, 0x8F40, 0x88FF4400}, {GR_TEXFMT_P_8, 0x02, 0xFF123456},
        {GR_TEXFMT_AP_88, 0x8002, 0x80123456},     {GR_TEXFMT_RGB_332, 0xE3, 0xFFFF00FF},
        {GR_TEXFMT_RGB_332, 0x49, 0xFF484855},     {GR_TEXFMT_ALPHA_8, 0x40, 0x40FFFFFF},
        {GR_TEXFMT_INTENSITY_8, 0x40, 0xFF404040}, {GR_TEXFMT_ALPHA_INTENSITY_44, 0x3C, 0x33CCCCCC},
        {GR_TEXFMT_ARGB_8332, 0x80E3, 0x80FF00FF}, {GR_TEXFMT_ALPHA_INTENSITY_88, 0x8040, 0x80404040},
    };
    for (const Case& test : cases)
    {
        const uint8_t bytes[2] = {static_cast<uint8_t>(test.m_Texel),
                                  static_cast<uint8_t>(test.m_Texel >> 8)};
        uint32_t argb = 0;
        glide::DecodeTexels(test.m_Format, bytes, 1, palette, &argb);
        EXPECT_EQ(argb, test.m_Argb) << test.m_Format << " " << test.m_Texel;
    }
    // A row: each texel from its own bytes, behind a blank one (texel 0 of the format).
    for (const Case& test : cases)
    {
        const int size = glide::BytesPerTexel(test.m_Format);
        uint8_t bytes[6] = {};
        for (int i = 1; i < 3; ++i)
        {
            // In a two-byte format the low byte goes to i * 2 and the high one to i * 2 + 1. In a
            // one-byte format both lines write the same byte, the second with a shift of 0, so the
            // value stands.
            bytes[i * size] = static_cast<uint8_t>(test.m_Texel);
            bytes[i * size + size - 1] = static_cast<uint8_t>(test.m_Texel >> (8 * (size - 1)));
        }
        // Texel 0 is not the same colour in every format: P_8 gives palette entry 0 made opaque,
        // ARGB_4444 gives clear black. Decoding it alone supplies the value to expect in the row.
        uint32_t blank = 0;
        glide::DecodeTexels(test.m_Format, bytes, 1, palette, &blank);
        uint32_t row[3] = {};
        glide::DecodeTexels(test.m_Format, bytes, 3, palette, row);
        EXPECT_EQ(row[0], blank) << test.m_Format;
        EXPECT_EQ(row[1], test.m_Argb) << test.m_Format << " " << test.m_Texel;
        EXPECT_EQ(row[2], test.m_Argb) << test.m_Format << " " << test.m_Texel;
    }
}

TEST(TexelFormatTest, MemoryRequiredCountsTheChosenLevelsPaddedToEightBytes)
{
    struct Case
    {
        GrTexInfo m_Info;
        FxU32 m_EvenOdd;
        FxU32 m_Bytes;
    };
    // The padding applies to the sum of the chain. 256 down to 1 in 565 is 87381 texels, 174762
    // bytes, hence 174768. In the 8x1 chain the short side stops at 1, and 21854 bytes become
    // 21856; padding each level would give 21864. EVEN takes the levels 256, 64, 16, 4 and 1. A
    // reversed range, format 6 and an empty mask need 0 bytes.
    const Case cases[] = {
        {{GR_LOD_1, GR_LOD_256, GR_ASPECT_1x1, GR_TEXFMT_RGB_565, nullptr}, GR_MIPMAPLEVELMASK_BOTH, 174768},
        {{GR_LOD_256, GR_LOD_256, GR_ASPECT_1x1, GR_TEXFMT_RGB_565, nullptr},
         GR_MIPMAPLEVELMASK_BOTH,
         131072},
        {{GR_LOD_128, GR_LOD_128, GR_ASPECT_4x1, GR_TEXFMT_RGB_565, nullptr}, GR_MIPMAPLEVELMASK_BOTH, 8192},
        {{GR_LOD_1, GR_LOD_64, GR_ASPECT_1x1, GR_TEXFMT_P_8, nullptr}, GR_MIPMAPLEVELMASK_BOTH, 5464},
        {{GR_LOD_1, GR_LOD_256, GR_ASPECT_1x1, GR_TEXFMT_RGB_565, nullptr}, GR_MIPMAPLEVELMASK_EVEN, 139816},
        {{GR_LOD_1, GR_LOD_256, GR_ASPECT_1x1, GR_TEXFMT_RGB_565, nullptr}, GR_MIPMAPLEVELMASK_ODD, 34952},
        {{GR_LOD_1, GR_LOD_256, GR_ASPECT_8x1, GR_TEXFMT_ARGB_4444, nullptr}, GR_MIPMAPLEVELMASK_BOTH, 21856},
        {{GR_LOD_256, GR_LOD_1, GR_ASPECT_1x1, GR_TEXFMT_RGB_565, nullptr}, GR_MIPMAPLEVELMASK_BOTH, 0},
        {{GR_LOD_8, GR_LOD_8, GR_ASPECT_1x1, 6, nullptr}, GR_MIPMAPLEVELMASK_BOTH, 0},
        {{GR_LOD_8, GR_LOD_8, GR_ASPECT_1x1, GR_TEXFMT_RGB_565, nullptr}, 0, 0},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(grTexTextureMemRequired(test.m_EvenOdd, &test.m_Info), test.m_Bytes)
            << test.m_Info.largeLod << "-" << test.m_Info.smallLod << " " << test.m_Info.format;
    }
}

// Two palettised chains drawn with a table each, in turn, as a driver downloads the table
// of each texture it binds: the tables' downloads do not make either chain decode again.
TEST(TextureCacheTest, APalettisedChainIsDecodedAgainOnlyWhenItsTableChanges)
{
    const GrTexInfo info{GR_LOD_8, GR_LOD_8, GR_ASPECT_1x1, GR_TEXFMT_P_8, nullptr};
    std::vector<uint8_t> memory(8192, 7);
    uint32_t red[glide::kPaletteEntries] = {}, blue[glide::kPaletteEntries] = {};
    red[7] = 0x00FF0000;
    blue[7] = 0x000000FF;
    glide::TextureCache cache;
    uint32_t serial = 0;
    // Stands for binding a texture. The pair tells whether the same decoded entry came back and
    // which colour it holds; one texel is enough, as the memory is filled with index 7.
    const auto source = [&](FxU32 a_Start, const uint32_t* a_Palette, uint32_t a_Serial)
    {
        const glide::DecodedTexture& texture =
            cache.Get(memory, a_Start, GR_MIPMAPLEVELMASK_BOTH, info, a_Palette, a_Serial);
        return std::make_pair(&texture, texture.m_Levels[0].m_Texels[0]);
    };
    const auto first = source(0, red, ++serial);
    EXPECT_EQ(first.second, 0xFFFF0000u);
    EXPECT_EQ(source(4096, blue, ++serial).second, 0xFF0000FFu);
    uint32_t redAgain[glide::kPaletteEntries] = {};
    std::copy(std::begin(red), std::end(red), redAgain);
    // The same colours at another address and under a new serial: the chain must be matched by the
    // table's contents, and nothing counts as stale.
    EXPECT_EQ(source(0, redAgain, ++serial), first);
    EXPECT_EQ(cache.StaleCount(), 0u);

    // Another table: the chain's colours follow it.
    const auto changed = source(0, blue, ++serial);
    EXPECT_EQ(changed.second, 0xFF0000FFu);
    EXPECT_EQ(source(0, blue, serial), changed);
    EXPECT_EQ(cache.StaleCount(), 1u);
}

// One clear texel among opaque ones makes the texture one that is blended.
TEST_F(TextureTest, ATextureWithClearTexelsAmongOpaqueOnesIsBlended)
{
    guColorCombineFunction(GR_COLORCOMBINE_DECAL_TEXTURE);
    grAlphaCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_LOCAL_ALPHA, GR_COMBINE_LOCAL_ITERATED,
                   GR_COMBINE_OTHER_TEXTURE, FXFALSE);
    grAlphaBlendFunction(GR_BLEND_SRC_ALPHA, GR_BLEND_ONE_MINUS_SRC_ALPHA, GR_BLEND_ONE, GR_BLEND_ZERO);
    std::vector<uint16_t> texels(64, 0xF00F);
    // Row 4, column 6 keeps the blue of its neighbours but has alpha 0. Were blending skipped,
    // blue would show at (6, 4) instead of the cleared red.
    texels[8 * 4 + 6] = 0x000F;
    LoadTexture16(GR_TMU0, GR_LOD_8, GR_ASPECT_1x1, GR_TEXFMT_ARGB_4444, texels);
    grBufferClear(0x00FF0000, 0, 0);
    DrawRectangle(0, 0, 8, 8, Vertex(0, 0), 256, 256);
    EXPECT_EQ(Pixel(1, 1), Rgb565(0, 0, 255));
    EXPECT_EQ(Pixel(6, 4), Rgb565(255, 0, 0));
}

TEST_F(TextureTest, DownloadsLandAtTheirAddressAndSourcesReadFromThere)
{
    UseDecalTexture();
    const GrTexInfo red{GR_LOD_8, GR_LOD_8, GR_ASPECT_1x1, GR_TEXFMT_RGB_565, nullptr};
    std::vector<uint16_t> reds(64, 0xF800), greens(64, 0x07E0), blues(64, 0x001F);
    GrTexInfo info = red;
    info.data = reds.data();
    grTexDownloadMipMap(GR_TMU0, 0, GR_MIPMAPLEVELMASK_BOTH, &info);
    info.data = greens.data();
    grTexDownloadMipMap(GR_TMU0, 4096, GR_MIPMAPLEVELMASK_BOTH, &info);

    grTexSource(GR_TMU0, 4096, GR_MIPMAPLEVELMASK_BOTH, &info);
    DrawRectangle(0, 0, 8, 8, Vertex(0, 0), 256, 256);
    EXPECT_EQ(Pixel(3, 3), 0x07E0);
    // info still points at the greens, yet red must appear: grTexSource takes the address and the
    // description of the chain, and the texels come from texture memory.
    grTexSource(GR_TMU0, 0, GR_MIPMAPLEVELMASK_BOTH, &info);
    DrawRectangle(0, 0, 8, 8, Vertex(0, 0), 256, 256);
    EXPECT_EQ(Pixel(3, 3), 0xF800);

    // Memory being read is downloaded again.
    info.data = blues.data();
    // No grTexSource follows, so the download itself must make the next draw give up what was
    // decoded from this memory.
    grTexDownloadMipMap(GR_TMU0, 0, GR_MIPMAPLEVELMASK_BOTH, &info);
    DrawRectangle(0, 0, 8, 8, Vertex(0, 0), 256, 256);
    EXPECT_EQ(Pixel(3, 3), 0x001F);

    // A chain that would run past the end of texture memory is not downloaded; reading
    // beyond the end gives transparent black.
    const FxU32 last = grTexMaxAddress(GR_TMU0) - 100;
    // The chain takes 8 * 8 * 2 = 128 bytes but starts 100 below the greatest address. The buffer
    // holds blue and the texels are green, so a 0 can come only from black being drawn.
    info.data = greens.data();
    grTexDownloadMipMap(GR_TMU0, last, GR_MIPMAPLEVELMASK_BOTH, &info);
    grTexSource(GR_TMU0, last, GR_MIPMAPLEVELMASK_BOTH, &info);
    DrawRectangle(0, 0, 8, 8, Vertex(0, 0), 256, 256);
    EXPECT_EQ(Pixel(3, 3), 0);
}

TEST_F(TextureTest, PalettesColourPalettisedTexturesAndChangesShowAtOnce)
{
    UseDecalTexture();
    std::vector<uint8_t> indices(64, 7);
    const GrTexInfo info{GR_LOD_8, GR_LOD_8, GR_ASPECT_1x1, GR_TEXFMT_P_8, indices.data()};
    GuTexPalette palette{};
    palette.data[7] = 0x00FF0000;
    grTexDownloadTable(GR_TMU0, GR_TEXTABLE_PALETTE, &palette);
    grTexDownloadMipMap(GR_TMU0, 0, GR_MIPMAPLEVELMASK_BOTH, &info);
    grTexSource(GR_TMU0, 0, GR_MIPMAPLEVELMASK_BOTH, &info);
    DrawRectangle(0, 0, 8, 8, Vertex(0, 0), 256, 256);
    EXPECT_EQ(Pixel(3, 3), 0xF800);

    palette.data[7] = 0x000000FF;
    // Only the table is loaded again; neither the indices nor the source are touched, so colours
    // decoded under the old table must not be used any more.
    grTexDownloadTable(GR_TMU0, GR_TEXTABLE_PALETTE, &palette);
    DrawRectangle(0, 0, 8, 8, Vertex(0, 0), 256, 256);
    EXPECT_EQ(Pixel(3, 3), 0x001F);
}

TEST_F(TextureTest, MipMappingPicksTheNearestLevelWithItsBias)
{
    UseDecalTexture();
    // 64 x 64 down to 8 x 8, each level one colour.
    const uint16_t colors[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    std::vector<uint16_t> texels;
    for (int level = 0; level < 4; ++level)
    {
        texels.insert(texels.end(), static_cast<size_t>((64 >> level) * (64 >> level)), colors[level]);
    }
    const GrTexInfo info{GR_LOD_8, GR_LOD_64, GR_ASPECT_1x1, GR_TEXFMT_RGB_565, texels.data()};
    grTexDownloadMipMap(GR_TMU0, 0, GR_MIPMAPLEVELMASK_BOTH, &info);
    grTexSource(GR_TMU0, 0, GR_MIPMAPLEVELMASK_BOTH, &info);
    grTexMipMapMode(GR_TMU0, GR_MIPMAP_NEAREST, FXFALSE);
    struct Case
    {
        float m_Width; // Pixels the whole texture covers across and down.
        float m_Height;
        float m_Bias;
        uint16_t m_Color;
    };
    // A texture squeezed one way takes the level of its larger step, along the row or
    // down the column.
    const Case cases[] = {
        {128, 128, 0, colors[0]}, {64, 64, 0, colors[0]}, {32, 32, 0, colors[1]},  {16, 16, 0, colors[2]},
        {8, 8, 0, colors[3]},     {4, 4, 0, colors[3]},   {16, 16, -1, colors[1]}, {64, 64, 1, colors[1]},
        {16, 64, 0, colors[2]},   {64, 16, 0, colors[2]}, {32, 128, 0, colors[1]}, {128, 32, 0, colors[1]},
    };
    // The level is the base-2 logarithm of the texels stepped per pixel, plus the bias, held
    // within 0 to 3. At 16 pixels the step is 64 / 16 = 4, level 2, and a bias of -1 makes it 1.
    // At 4 pixels the step of 16 would be level 4 and stops at 3.
    for (const Case& test : cases)
    {
        grTexLodBiasValue(GR_TMU0, test.m_Bias);
        DrawRectangle(0, 0, test.m_Width, test.m_Height, Vertex(0, 0), 256, 256);
        EXPECT_EQ(Pixel(1, 1), test.m_Color) << test.m_Width << " x " << test.m_Height << " " << test.m_Bias;
    }
    grTexLodBiasValue(GR_TMU0, 0);
    grTexMipMapMode(GR_TMU0, GR_MIPMAP_DISABLE, FXFALSE);
    DrawRectangle(0, 0, 8, 8, Vertex(0, 0), 256, 256);
    EXPECT_EQ(Pixel(1, 1), colors[0]);
}

TEST_F(TextureTest, ClampHoldsTheEdgeTexelAndWrapRepeats)
{
    UseDecalTexture();
    const uint16_t columns[4] = {0xF800, 0x07E0, 0x001F, 0xFFE0};
    std::vector<uint16_t> texels;
    for (int y = 0; y < 4; ++y)
    {
        texels.insert(texels.end(), std::begin(columns), std::end(columns));
    }
    LoadTexture16(GR_TMU0, GR_LOD_4, GR_ASPECT_1x1, GR_TEXFMT_RGB_565, texels);
    for (const bool clamp : {false, true})
    {
        const GrTextureClampMode_t mode = clamp ? GR_TEXTURECLAMP_CLAMP : GR_TEXTURECLAMP_WRAP;
        grTexClampMode(GR_TMU0, mode, mode);
        // Two widths of the texture over 32 pixels, four pixels a texel.
        DrawRectangle(0, 0, 32, 4, Vertex(0, 0), 512, 256);
        for (int x = 0; x < 32; ++x)
        {
            // At x = 20 the texel is 20 / 4 = 5: wrapping gives 5 % 4 = 1, green, and clamping
            // holds 3, yellow.
            const int texel = clamp ? std::min(x / 4, 3) : (x / 4) % 4;
            EXPECT_EQ(Pixel(x, 1), columns[texel]) << clamp << " " << x;
        }
    }
}

TEST_F(TextureTest, CoordinatesFarOutsideTheTextureHoldTheEdge)
{
    UseDecalTexture();
    const uint16_t columns[4] = {0xF800, 0x07E0, 0x001F, 0xFFE0};
    std::vector<uint16_t> texels;
    for (int y = 0; y < 4; ++y)
    {
        texels.insert(texels.end(), std::begin(columns), std::end(columns));
    }
    LoadTexture16(GR_TMU0, GR_LOD_4, GR_ASPECT_1x1, GR_TEXFMT_RGB_565, texels);
    grTexClampMode(GR_TMU0, GR_TEXTURECLAMP_CLAMP, GR_TEXTURECLAMP_CLAMP);
    // Far beyond what texel coordinates hold: bounded, and stepped without overflow, by
    // the general stages and the fused kernel alike.
    for (const bool fast : {false, true})
    {
        glide::EnableFastSpans(fast);
        for (const float s : {1e12f, -1e12f})
        {
            DrawRectangle(0, 0, 64, 4, Vertex(0, 0), s, 1.0f);
            for (int x = 1; x < 64; ++x)
            {
                EXPECT_EQ(Pixel(x, 1), columns[s > 0 ? 3 : 0]) << fast << " " << s << " " << x;
            }
        }
    }
    glide::EnableFastSpans(true);
}

TEST_F(TextureTest, BilinearFilteringWeighsTheFourNearestTexels)
{
    UseDecalTexture();
    grTexFilterMode(GR_TMU0, GR_TEXTUREFILTER_BILINEAR, GR_TEXTUREFILTER_BILINEAR);
    // Black then white, two pixels a texel.
    LoadTexture16(GR_TMU0, GR_LOD_2, GR_ASPECT_2x1, GR_TEXFMT_RGB_565, {0x0000, 0xFFFF});
    struct Case
    {
        GrTextureClampMode_t m_Mode;
        uint8_t m_Grey[4];
    };
    // Pixel centres fall at -0.25, 0.25, 0.75 and 1.25 texels from the black texel's centre.
    // Clamped, the outer two keep the edge colour and the inner two mix: 63.75 gives 63 and 191.25
    // gives 191. Wrapped, the outer pixels mix with the opposite edge, so the first is a quarter
    // white and the last a quarter black.
    const Case cases[] = {
        {GR_TEXTURECLAMP_CLAMP, {0, 63, 191, 255}},
        {GR_TEXTURECLAMP_WRAP, {63, 63, 191, 191}},
    };
    for (const Case& test : cases)
    {
        grTexClampMode(GR_TMU0, test.m_Mode, test.m_Mode);
        DrawRectangle(0, 0, 4, 2, Vertex(0, 0), 256, 128);
        for (int x = 0; x < 4; ++x)
        {
            const uint8_t grey = test.m_Grey[x];
            EXPECT_EQ(Pixel(x, 0), Rgb565(grey, grey, grey)) << test.m_Mode << " " << x;
        }
    }
}

TEST_F(TextureTest, TexturesFollowThePerspectiveOfW)
{
    UseDecalTexture();
    // 256 x 32 texels; each texel's 565 value spells its column.
    std::vector<uint16_t> texels;
    for (int y = 0; y < 32; ++y)
    {
        for (int x = 0; x < 256; ++x)
        {
            // Column 77 is 9 * 8 + 5 and is stored as 0x48A0, nine in red and five in the low bits
            // of green; the checking loop puts the two together again.
            texels.push_back(static_cast<uint16_t>(((x >> 3) << 11) | ((x & 7) << 5)));
        }
    }
    LoadTexture16(GR_TMU0, GR_LOD_256, GR_ASPECT_8x1, GR_TEXFMT_RGB_565, texels);
    // w runs from 1 on the left to 4 on the right.
    const auto corner = [](float a_X, float a_Y, float a_S, float a_Oow)
    {
        GrVertex vertex = Vertex(a_X, a_Y);
        vertex.oow = a_Oow;
        return Textured(vertex, a_S, 0);
    };
    const GrVertex quad[4] = {corner(0, 0, 0, 1), corner(100, 0, 256, 0.25f), corner(100, 4, 256, 0.25f),
                              corner(0, 4, 0, 1)};
    grDrawPolygonVertexList(4, quad);
    // Exact at every eighth pixel, linear between: each pixel shows a texel the true
    // perspective reaches within a pixel of it, and the texels never step back.
    const auto perspective = [](int a_X)
    {
        // s / w and 1 / w are what run linearly across the screen, from 0 to 64 and from 1 to
        // 0.25. Halfway this gives 32 / 0.625 = 51.2, where interpolating s itself would give 128.
        const double f = (a_X + 0.5) / 100.0;
        return (256.0 * 0.25 * f) / (1.0 - 0.75 * f);
    };
    int previous = 0;
    for (int x = 0; x < 100; ++x)
    {
        const uint16_t pixel = Pixel(x, 2);
        const int texel = ((pixel >> 11) << 3) | ((pixel >> 5) & 7);
        EXPECT_GE(texel, previous) << x;
        previous = texel;
        // The allowance is a pixel, not a number of texels, because the step grows from about 0.64
        // texels a pixel at the left to about 10 at the right.
        EXPECT_GE(texel, static_cast<int>(std::max(0.0, perspective(x - 1)))) << x;
        EXPECT_LE(texel, static_cast<int>(perspective(x + 1))) << x;
    }
    EXPECT_GT(previous, 250); // Drawn across.
}

TEST_F(TextureTest, TwoTmusMultiplyTextureAndLightmap)
{
    guColorCombineFunction(GR_COLORCOMBINE_TEXTURE_TIMES_ITRGB);
    guTexCombineFunction(GR_TMU0, GR_TEXTURECOMBINE_MULTIPLY);
    guTexCombineFunction(GR_TMU1, GR_TEXTURECOMBINE_DECAL);
    grHints(GR_HINT_STWHINT, GR_STWHINT_ST_DIFF_TMU0 | GR_STWHINT_ST_DIFF_TMU1);
    struct Case
    {
        uint16_t m_Texture;
        uint16_t m_Lightmap;
        uint16_t m_Result;
    };
    // The vertices are white, so the bare product of the two texels shows. White leaves the other
    // texel as it is, while red and green share no channel and give black.
    const Case cases[] = {
        {0xFFFF, 0x8410, 0x8410},
        {0xF800, 0xFFFF, 0xF800},
        {0xF800, 0x07E0, 0x0000},
    };
    for (const Case& test : cases)
    {
        LoadTexture16(GR_TMU0, GR_LOD_8, GR_ASPECT_1x1, GR_TEXFMT_RGB_565,
                      std::vector<uint16_t>(64, test.m_Texture));
        LoadTexture16(GR_TMU1, GR_LOD_8, GR_ASPECT_1x1, GR_TEXFMT_RGB_565,
                      std::vector<uint16_t>(64, test.m_Lightmap));
        DrawRectangle(0, 0, 8, 8, Vertex(0, 0), 256, 256);
        EXPECT_EQ(Pixel(4, 4), test.m_Result) << test.m_Texture << " x " << test.m_Lightmap;
    }
}

} // namespace
} // namespace glide_testing
