/*
 * Draws small rectangles through the texture, colour, alpha, chroma key and fog stages and
 * compares one or two resulting pixels with values worked out by hand. Texels and vertex colours
 * are uniform in nearly every test, so the exact sampling position does not matter. The fixtures
 * build on each other: the board is set up first, then the texture unit, then the fog state.
 * Combine and blend settings persist between draws, so each test sets the ones it depends on
 * before drawing.
 */
#include "GlideTestBoard.h"

namespace glide_testing
{
namespace
{

class CombineTest : public GlideTestBoard
{
protected:
    void SetUp() override
    {
        GlideTestBoard::SetUp();
        grBufferClear(0, 0, 0);
        // Makes the first unit hand on its own texel unchanged, so the colour combine tests see
        // exactly what UseTexel loaded.
        guTexCombineFunction(GR_TMU0, GR_TEXTURECOMBINE_DECAL);
    }

    static void UseTexel(uint16_t a_Texel)
    {
        // An 8x8 texture has 64 texels; a different level size or aspect would need another count.
        LoadTexture16(GR_TMU0, GR_LOD_8, GR_ASPECT_1x1, GR_TEXFMT_RGB_565,
                      std::vector<uint16_t>(64, a_Texel));
    }
};

TEST_F(CombineTest, ColourCombineFunctionsMixTextureIteratedAndConstant)
{
    grConstantColorValue(0x00103050);
    struct Case
    {
        GrColorCombineFnc_t m_Function;
        uint16_t m_Texel;
        // 0x8410 widens to (132, 130, 132). Adding the iterated 100 gives (232, 230, 232) and
        // subtracting it (32, 30, 32); alpha 128 halves the texel to (66, 65, 66). Sums above 255
        // and differences below 0 are clamped, as the 0xFFFF and 0x0000 texels show.
        uint16_t m_Result;
    };
    // Iterated colour (100, 100, 100) with alpha 128.
    const Case cases[] = {
        {GR_COLORCOMBINE_ZERO, 0x8410, Rgb565(0, 0, 0)},
        {GR_COLORCOMBINE_CCRGB, 0x8410, Rgb565(0x10, 0x30, 0x50)},
        {GR_COLORCOMBINE_ITRGB, 0x8410, Rgb565(100, 100, 100)},
        {GR_COLORCOMBINE_DECAL_TEXTURE, 0x8410, 0x8410},
        {GR_COLORCOMBINE_TEXTURE_TIMES_ITRGB, 0xFFFF, Rgb565(100, 100, 100)},
        {GR_COLORCOMBINE_TEXTURE_TIMES_ITRGB, 0x0000, Rgb565(0, 0, 0)},
        {GR_COLORCOMBINE_TEXTURE_TIMES_CCRGB, 0xFFFF, Rgb565(0x10, 0x30, 0x50)},
        {GR_COLORCOMBINE_TEXTURE_TIMES_ALPHA, 0x8410, Rgb565(66, 65, 66)},
        {GR_COLORCOMBINE_TEXTURE_ADD_ITRGB, 0x8410, Rgb565(232, 230, 232)},
        {GR_COLORCOMBINE_TEXTURE_ADD_ITRGB, 0xFFFF, Rgb565(255, 255, 255)},
        {GR_COLORCOMBINE_TEXTURE_SUB_ITRGB, 0x8410, Rgb565(32, 30, 32)},
        {GR_COLORCOMBINE_TEXTURE_SUB_ITRGB, 0x0000, Rgb565(0, 0, 0)},
        {GR_COLORCOMBINE_ONE, 0x0000, Rgb565(255, 255, 255)},
    };
    for (const Case& test : cases)
    {
        UseTexel(test.m_Texel);
        guColorCombineFunction(test.m_Function);
        DrawRectangle(0, 0, 8, 8, Colored(Vertex(0, 0), 100, 100, 100, 128), 256, 256);
        EXPECT_EQ(Pixel(4, 4), test.m_Result) << test.m_Function << " " << test.m_Texel;
    }
}

TEST_F(CombineTest, TextureCombineFunctionsOfOneUnit)
{
    // Passes the texture units' result straight to the pixel, so the pixel read shows the texture
    // combine alone.
    guColorCombineFunction(GR_COLORCOMBINE_DECAL_TEXTURE);
    UseTexel(0x8410);
    struct Case
    {
        GrTextureCombineFnc_t m_Function;
        uint16_t m_Result;
    };
    // The second unit is not read by these; its output would be black.
    const Case cases[] = {
        {GR_TEXTURECOMBINE_ZERO, 0x0000},  {GR_TEXTURECOMBINE_ONE, 0xFFFF},
        {GR_TEXTURECOMBINE_DECAL, 0x8410}, {GR_TEXTURECOMBINE_ADD, 0x8410},
        {GR_TEXTURECOMBINE_OTHER, 0x0000},
    };
    // Black from the second unit fixes the results that involve it: ADD leaves 0x8410 as it is and
    // OTHER gives 0x0000.
    guTexCombineFunction(GR_TMU1, GR_TEXTURECOMBINE_ZERO);
    for (const Case& test : cases)
    {
        guTexCombineFunction(GR_TMU0, test.m_Function);
        DrawRectangle(0, 0, 8, 8, Vertex(0, 0), 256, 256);
        EXPECT_EQ(Pixel(4, 4), test.m_Result) << test.m_Function;
    }
}

TEST_F(CombineTest, AlphaBlendingUsesTheSourceAlpha)
{
    guColorCombineFunction(GR_COLORCOMBINE_ITRGB);
    // The source alpha is taken from the vertices, which lets the cases below set it through
    // Colored.
    grAlphaCombine(GR_COMBINE_FUNCTION_LOCAL, GR_COMBINE_FACTOR_NONE, GR_COMBINE_LOCAL_ITERATED,
                   GR_COMBINE_OTHER_NONE, FXFALSE);
    grAlphaBlendFunction(GR_BLEND_SRC_ALPHA, GR_BLEND_ONE_MINUS_SRC_ALPHA, GR_BLEND_ONE, GR_BLEND_ZERO);
    struct Case
    {
        float m_Alpha;
        uint16_t m_Result;
    };
    // Alpha 128 weighs the blue source by 128/255 and the red destination by 127/255, giving (127,
    // 0, 128).
    const Case cases[] = {{0, Rgb565(255, 0, 0)}, {128, Rgb565(127, 0, 128)}, {255, Rgb565(0, 0, 255)}};
    for (const Case& test : cases)
    {
        // Blending reads the destination, so red has to be restored or the previous case's result
        // would enter this one.
        grBufferClear(0x00FF0000, 0, 0);
        DrawRectangle(0, 0, 8, 8, Colored(Vertex(0, 0), 0, 0, 255, test.m_Alpha));
        EXPECT_EQ(Pixel(4, 4), test.m_Result) << test.m_Alpha;
    }

    // Alpha from the texture, times the iterated alpha.
    grAlphaCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_LOCAL_ALPHA, GR_COMBINE_LOCAL_ITERATED,
                   GR_COMBINE_OTHER_TEXTURE, FXFALSE);
    guColorCombineFunction(GR_COLORCOMBINE_DECAL_TEXTURE);
    // 0x000F is full blue with alpha 0, so the red below stays. 0xF00F is the same blue with full
    // alpha and replaces it, without a clear in between.
    LoadTexture16(GR_TMU0, GR_LOD_8, GR_ASPECT_1x1, GR_TEXFMT_ARGB_4444, std::vector<uint16_t>(64, 0x000F));
    grBufferClear(0x00FF0000, 0, 0);
    DrawRectangle(0, 0, 8, 8, Vertex(0, 0), 256, 256);
    EXPECT_EQ(Pixel(4, 4), Rgb565(255, 0, 0));
    LoadTexture16(GR_TMU0, GR_LOD_8, GR_ASPECT_1x1, GR_TEXFMT_ARGB_4444, std::vector<uint16_t>(64, 0xF00F));
    DrawRectangle(0, 0, 8, 8, Vertex(0, 0), 256, 256);
    EXPECT_EQ(Pixel(4, 4), Rgb565(0, 0, 255));
}

TEST_F(CombineTest, BlendFactorsWithTheDestination)
{
    guColorCombineFunction(GR_COLORCOMBINE_ITRGB);
    struct Case
    {
        GrAlphaBlendFnc_t m_Source;
        GrAlphaBlendFnc_t m_Destination;
        uint16_t m_Result; // (100, 100, 100) drawn over (200, 100, 0), which reads (206, 101, 0).
    };
    // The destination is the value read back from 565, not the one cleared to: 200 keeps five
    // bits, 25, which widen to 206. ONE with ONE gives 100 + 206, clamped to 255. The two product
    // cases reach 100 * 206 / 255 = 81 from opposite sides, and the inverse factor gives 100 * 49
    // / 255 = 19.
    const Case cases[] = {
        {GR_BLEND_ONE, GR_BLEND_ZERO, Rgb565(100, 100, 100)},
        {GR_BLEND_ONE, GR_BLEND_ONE, Rgb565(255, 201, 100)},
        {GR_BLEND_DST_COLOR, GR_BLEND_ZERO, Rgb565(81, 40, 0)},
        {GR_BLEND_ZERO, GR_BLEND_SRC_COLOR, Rgb565(81, 40, 0)},
        {GR_BLEND_ZERO, GR_BLEND_ONE, Rgb565(206, 101, 0)},
        {GR_BLEND_ONE_MINUS_DST_COLOR, GR_BLEND_ZERO, Rgb565(19, 60, 100)},
    };
    for (const Case& test : cases)
    {
        grBufferClear(0x00C86400, 0, 0);
        grAlphaBlendFunction(test.m_Source, test.m_Destination, GR_BLEND_ONE, GR_BLEND_ZERO);
        DrawRectangle(0, 0, 8, 8, Colored(Vertex(0, 0), 100, 100, 100));
        EXPECT_EQ(Pixel(4, 4), test.m_Result) << test.m_Source << " " << test.m_Destination;
    }
}

TEST_F(CombineTest, ChromaKeyDropsPixelsOfTheKeyColour)
{
    guColorCombineFunction(GR_COLORCOMBINE_DECAL_TEXTURE);
    // Left half black (the key), right half red.
    std::vector<uint16_t> texels;
    for (int i = 0; i < 64; ++i)
    {
        texels.push_back(i % 8 < 4 ? 0x0000 : 0xF800);
    }
    // The rectangle is eight pixels wide and its coordinates span the whole texture, so pixel 1
    // falls in the black half and pixel 6 in the red half.
    LoadTexture16(GR_TMU0, GR_LOD_8, GR_ASPECT_1x1, GR_TEXFMT_RGB_565, texels);
    grBufferClear(0x000000FF, 0, 0);
    grChromakeyValue(0x00000000);
    grChromakeyMode(GR_CHROMAKEY_ENABLE);
    DrawRectangle(0, 0, 8, 8, Vertex(0, 0), 256, 256);
    EXPECT_EQ(Pixel(1, 1), 0x001F);
    EXPECT_EQ(Pixel(6, 1), 0xF800);

    // Without the key the same draw writes its black texels over the blue that was kept before.
    grChromakeyMode(GR_CHROMAKEY_DISABLE);
    DrawRectangle(0, 0, 8, 8, Vertex(0, 0), 256, 256);
    EXPECT_EQ(Pixel(1, 1), 0x0000);
}

TEST_F(CombineTest, ColourValuesFollowTheColourFormat)
{
    // The colour format is chosen when the window opens, so the fixture's display has to be closed
    // and opened anew.
    grSstWinClose();
    ASSERT_TRUE(grSstWinOpen(nullptr, GR_RESOLUTION_320x240, GR_REFRESH_60Hz, GR_COLORFORMAT_ABGR,
                             GR_ORIGIN_UPPER_LEFT, 2, 1));
    // In ABGR order red is the lowest byte: 0xFF is red, 0x80 green and 0x00 blue.
    grBufferClear(0x000080FF, 0, 0);
    EXPECT_EQ(Pixel(0, 0), Rgb565(255, 128, 0));
}

class FogTest : public CombineTest
{
protected:
    void SetUp() override
    {
        CombineTest::SetUp();
        // No fog up to w 10, full fog from w 100. The table stays in a member because the tests
        // derive expected values from its entries.
        guFogGenerateLinear(m_Table, 10.0f, 100.0f);
        grFogTable(m_Table);
        grFogColorValue(0x00FFFFFF);
        guColorCombineFunction(GR_COLORCOMBINE_ITRGB);
    }

    // A rectangle of one colour at w.
    static void DrawAtW(float a_W, float a_R, float a_G, float a_B)
    {
        GrVertex base = Colored(Vertex(0, 0), a_R, a_G, a_B);
        // Fog takes its depth from oow; one value at all corners gives the whole rectangle a
        // single fog level.
        base.oow = 1.0f / a_W;
        DrawRectangle(0, 0, 8, 8, base);
    }

    GrFog_t m_Table[GR_FOG_TABLE_SIZE] = {};
};

TEST_F(FogTest, LinearTableRisesFromNearToFar)
{
    EXPECT_EQ(guFogTableIndexToW(0), 1.0f);
    // The w values double every four entries, with even quarter steps between: entry 22 is 2^5 *
    // 1.5 = 48 and entry 63 is 2^15 * 1.75 = 57344.
    EXPECT_EQ(guFogTableIndexToW(22), 48.0f);
    EXPECT_EQ(guFogTableIndexToW(63), 57344.0f);
    EXPECT_EQ(m_Table[0], 0);
    EXPECT_EQ(m_Table[22], 108); // (48 - 10) / 90 of 255.
    EXPECT_EQ(m_Table[30], 255); // w 224.
}

TEST_F(FogTest, FogBlendsTowardTheFogColourByW)
{
    struct Case
    {
        GrFogMode_t m_Mode;
        float m_W;
        uint16_t m_Result; // Red drawn, white fog.
    };
    const int between = (m_Table[22] + m_Table[23]) / 2; // w 52 lies halfway.
    // Entry 22 holds 108, so white fog adds (255 * 108) >> 8 = 107 to each channel. MULT2 keeps
    // only that fog term; ADD2 leaves it out and keeps the dimmed red, 255 * 148 / 256 = 147. At w
    // 52 the level is (108 + 130) / 2 = 119, which gives 118.
    const Case cases[] = {
        {GR_FOG_DISABLE, 48, Rgb565(255, 0, 0)},
        {GR_FOG_WITH_TABLE, 5, Rgb565(255, 0, 0)},
        {GR_FOG_WITH_TABLE, 48, Rgb565(255, 107, 107)},
        {GR_FOG_WITH_TABLE, 52, Rgb565(255, (255 * between) >> 8, (255 * between) >> 8)},
        {GR_FOG_WITH_TABLE, 1000, Rgb565(255, 255, 255)},
        {GR_FOG_WITH_TABLE | GR_FOG_MULT2, 48, Rgb565(107, 107, 107)},
        {GR_FOG_WITH_TABLE | GR_FOG_ADD2, 48, Rgb565(147, 0, 0)},
    };
    for (const Case& test : cases)
    {
        grFogMode(test.m_Mode);
        DrawAtW(test.m_W, 255, 0, 0);
        EXPECT_EQ(Pixel(4, 4), test.m_Result) << test.m_Mode << " " << test.m_W;
    }
}

TEST_F(FogTest, PrefogColourBlendMultipliesTheUnfoggedSource)
{
    // The fog-only term plus the unfogged colour times the destination.
    grFogMode(GR_FOG_WITH_TABLE | GR_FOG_MULT2);
    // The two draws separate the terms. At w 5 there is no fog, so the source is black and the
    // white destination times the unfogged 128 gives 128; a fogged factor would give 0. At w 48
    // the black destination adds nothing and the fog term 107 remains.
    grAlphaBlendFunction(GR_BLEND_ONE, GR_BLEND_PREFOG_COLOR, GR_BLEND_ONE, GR_BLEND_ZERO);
    grBufferClear(0x00FFFFFF, 0, 0);
    DrawAtW(5, 128, 128, 128);
    EXPECT_EQ(Pixel(4, 4), Rgb565(128, 128, 128));
    grBufferClear(0x00000000, 0, 0);
    DrawAtW(48, 128, 128, 128);
    EXPECT_EQ(Pixel(4, 4), Rgb565(107, 107, 107));
}

} // namespace
} // namespace glide_testing
