// The fused span kernel draws exactly what the general pipeline draws.
#include "GlideTestScene.h"

#include "glide/Pipeline.h"

#include <array>
#include <functional>
#include <random>

namespace glide_testing
{
namespace
{

class FastSpanTest : public GlideTestScene
{
protected:
    void SetUp() override
    {
        if (!glide::FastSpansAvailable())
        {
            GTEST_SKIP() << "no fused kernel on this processor";
        }
        GlideTestScene::SetUp();
    }

    void TearDown() override
    {
        glide::EnableFastSpans(true);
        GlideTestScene::TearDown();
    }

    // The colour and depth buffers after a_Draw through the general stages ([0]) and
    // through the fused kernel ([1]).
    struct Drawn
    {
        std::vector<uint16_t> m_Colors;
        std::vector<uint16_t> m_Depths;
    };

    std::array<Drawn, 2> DrawnBothWays(const std::function<void()>& a_Draw)
    {
        std::array<Drawn, 2> drawn;
        for (const bool fast : {false, true})
        {
            glide::EnableFastSpans(fast);
            a_Draw();
            drawn[fast] = {ReadBuffer(GR_BUFFER_BACKBUFFER), ReadBuffer(GR_BUFFER_AUXBUFFER)};
        }
        return drawn;
    }
};

TEST_F(FastSpanTest, DrawsTheSamePixelsAsTheGeneralPipeline)
{
    std::mt19937 random(7);
    LoadTextures(random);
    const std::array<Drawn, 2> drawn = DrawnBothWays([this] { DrawScene(); });
    EXPECT_EQ(Differences(drawn[0].m_Colors, drawn[1].m_Colors), 0);
    EXPECT_EQ(Differences(drawn[0].m_Depths, drawn[1].m_Depths), 0);
    EXPECT_NE(drawn[0].m_Colors, ReadBuffer(GR_BUFFER_FRONTBUFFER)); // Something was drawn.
}

// Triangles of one colour at every corner, its channels apart, in every mode: the fused
// kernels take each channel of a flat iterated colour as the general stages do.
TEST_F(FastSpanTest, FlatColoredTrianglesDrawTheSamePixelsAsTheGeneralPipeline)
{
    std::mt19937 random(13);
    LoadTextures(random);
    const std::array<Drawn, 2> drawn = DrawnBothWays(
        [this]
        {
            grDepthBufferMode(GR_DEPTHBUFFER_DISABLE);
            grBufferClear(0x00102030, 0, 0);
            std::mt19937 scene(3);
            for (const std::function<void()>& mode : Modes())
            {
                mode();
                for (int i = 0; i < 8; ++i)
                {
                    DrawRandomTriangle(scene, i % 2 == 0, true);
                }
            }
        });
    EXPECT_EQ(Differences(drawn[0].m_Colors, drawn[1].m_Colors), 0);
    EXPECT_NE(drawn[0].m_Colors, ReadBuffer(GR_BUFFER_FRONTBUFFER)); // Something was drawn.
}

// Spans of the iterated colour alone, shaded and flat, under every depth setting: each
// triangle is drawn over itself (so that equal depths meet) and over what lies there;
// some run past the row's ends.
TEST_F(FastSpanTest, IteratedColorSpansDrawTheSamePixelsUnderEveryDepthSetting)
{
    struct DepthSetting
    {
        GrDepthBufferMode_t m_Mode;
        GrCmpFnc_t m_Function;
        FxBool m_Write;
        FxBool m_Rgb;
    };
    const DepthSetting settings[] = {
        {GR_DEPTHBUFFER_ZBUFFER, GR_CMP_NEVER, FXTRUE, FXTRUE},
        {GR_DEPTHBUFFER_ZBUFFER, GR_CMP_LESS, FXTRUE, FXTRUE},
        {GR_DEPTHBUFFER_ZBUFFER, GR_CMP_EQUAL, FXTRUE, FXTRUE},
        {GR_DEPTHBUFFER_ZBUFFER, GR_CMP_LEQUAL, FXFALSE, FXTRUE},
        {GR_DEPTHBUFFER_ZBUFFER, GR_CMP_GREATER, FXTRUE, FXTRUE},
        {GR_DEPTHBUFFER_ZBUFFER, GR_CMP_NOTEQUAL, FXTRUE, FXTRUE},
        {GR_DEPTHBUFFER_ZBUFFER, GR_CMP_GEQUAL, FXTRUE, FXFALSE},
        {GR_DEPTHBUFFER_ZBUFFER, GR_CMP_ALWAYS, FXTRUE, FXTRUE},
        {GR_DEPTHBUFFER_DISABLE, GR_CMP_ALWAYS, FXFALSE, FXTRUE},
    };
    const std::array<Drawn, 2> drawn = DrawnBothWays(
        [&]
        {
            Modes()[0](); // The iterated colour alone.
            grBufferClear(0x00102030, 0, 0x8000);
            std::mt19937 random(3);
            std::uniform_real_distribution<float> unit(0.0f, 1.0f);
            for (const DepthSetting& setting : settings)
            {
                for (int i = 0; i < 16; ++i)
                {
                    GrVertex corners[3];
                    for (GrVertex& corner : corners)
                    {
                        corner = Colored(Vertex(unit(random) * (kWidth + 64) - 32, unit(random) * kHeight),
                                         255 * unit(random), 255 * unit(random), 255 * unit(random));
                        corner.ooz = 65535.0f * unit(random);
                        if (i % 4 == 0) // Flat.
                        {
                            corner = Colored(corner, corners[0].r, corners[0].g, corners[0].b);
                        }
                    }
                    grDepthBufferMode(GR_DEPTHBUFFER_ZBUFFER);
                    grDepthBufferFunction(GR_CMP_ALWAYS);
                    grDepthMask(FXTRUE);
                    grColorMask(FXTRUE, FXFALSE);
                    grDrawTriangle(&corners[0], &corners[1], &corners[2]);
                    grDepthBufferMode(setting.m_Mode);
                    grDepthBufferFunction(setting.m_Function);
                    grDepthMask(setting.m_Write);
                    grColorMask(setting.m_Rgb, FXFALSE);
                    for (GrVertex& corner : corners)
                    {
                        corner = Colored(corner, 255.0f - corner.r, corner.b, corner.g);
                        corner.ooz = i % 2 == 0 ? corner.ooz : 65535.0f * unit(random);
                    }
                    grDrawTriangle(&corners[0], &corners[1], &corners[2]);
                }
            }
        });
    EXPECT_EQ(Differences(drawn[0].m_Colors, drawn[1].m_Colors), 0);
    EXPECT_EQ(Differences(drawn[0].m_Depths, drawn[1].m_Depths), 0);
}

// Triangles flat on the screen, one w at every corner, in every mode: in front of the fog
// (w 1, where the table is 0) and inside it (w 12), so that a kernel chosen for a polygon
// the fog leaves alone draws what the fog stage would.
TEST_F(FastSpanTest, TrianglesAtOneWDrawTheSamePixelsInFrontOfTheFogAndInIt)
{
    std::mt19937 random(5);
    LoadTextures(random);
    const std::array<Drawn, 2> drawn = DrawnBothWays(
        [&]
        {
            grDepthBufferMode(GR_DEPTHBUFFER_DISABLE);
            grBufferClear(0x00102030, 0, 0x8000);
            std::mt19937 shapes(9);
            std::uniform_real_distribution<float> unit(0.0f, 1.0f);
            for (const std::function<void()>& mode : Modes())
            {
                mode();
                for (const float w : {1.0f, 12.0f})
                {
                    GrVertex corners[3];
                    for (GrVertex& corner : corners)
                    {
                        corner =
                            Colored(Vertex(unit(shapes) * kWidth, unit(shapes) * kHeight), 255 * unit(shapes),
                                    255 * unit(shapes), 255 * unit(shapes), 255 * unit(shapes));
                        corner.oow = 1.0f / w;
                        corner = Textured(corner, 300 * unit(shapes), 300 * unit(shapes), 0);
                        corner = Textured(corner, 100 * unit(shapes), 100 * unit(shapes), 1);
                    }
                    grDrawTriangle(&corners[0], &corners[1], &corners[2]);
                }
            }
        });
    EXPECT_EQ(Differences(drawn[0].m_Colors, drawn[1].m_Colors), 0);
}

// Blended by source alpha, steps whose alpha is 0 throughout may leave their pixels
// untouched but still write their depths: a texture clear on its left half (bilinear,
// so its edge steps mix clear and not), magnified over the drawn scene with white and
// with shaded corners, the depth written and not.
TEST_F(FastSpanTest, ClearStepsOfBlendedSpansKeepTheirPixelsAndWriteTheirDepths)
{
    std::mt19937 random(17);
    LoadTextures(random);
    std::uniform_int_distribution<int> texel(0, 0xFFFF);
    std::vector<uint16_t> halfClear(32 * 32);
    for (size_t i = 0; i < halfClear.size(); ++i)
    {
        const auto value = static_cast<uint16_t>(texel(random));
        halfClear[i] = i % 32 < 16 ? static_cast<uint16_t>(value & 0x0FFF) : value;
    }
    GrTexInfo info{GR_LOD_32, GR_LOD_32, GR_ASPECT_1x1, GR_TEXFMT_ARGB_4444, halfClear.data()};
    grTexDownloadMipMap(GR_TMU0, kSecondAddress, GR_MIPMAPLEVELMASK_BOTH, &info);
    const std::array<Drawn, 2> drawn = DrawnBothWays(
        [&]
        {
            DrawScene();
            grTexSource(GR_TMU0, kSecondAddress, GR_MIPMAPLEVELMASK_BOTH, &info);
            guTexCombineFunction(GR_TMU0, GR_TEXTURECOMBINE_DECAL);
            guTexCombineFunction(GR_TMU1, GR_TEXTURECOMBINE_ZERO);
            guColorCombineFunction(GR_COLORCOMBINE_TEXTURE_TIMES_ITRGB);
            grAlphaCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_LOCAL_ALPHA,
                           GR_COMBINE_LOCAL_ITERATED, GR_COMBINE_OTHER_TEXTURE, FXFALSE);
            grAlphaBlendFunction(GR_BLEND_SRC_ALPHA, GR_BLEND_ONE_MINUS_SRC_ALPHA, GR_BLEND_ONE,
                                 GR_BLEND_ZERO);
            grFogMode(GR_FOG_DISABLE);
            grTexFilterMode(GR_TMU0, GR_TEXTUREFILTER_BILINEAR, GR_TEXTUREFILTER_BILINEAR);
            grTexClampMode(GR_TMU0, GR_TEXTURECLAMP_CLAMP, GR_TEXTURECLAMP_CLAMP);
            grTexMipMapMode(GR_TMU0, GR_MIPMAP_DISABLE, FXFALSE);
            grDepthBufferFunction(GR_CMP_ALWAYS);
            std::mt19937 shades(3);
            std::uniform_real_distribution<float> unit(0.0f, 1.0f);
            for (const bool white : {true, false})
            {
                grDepthMask(white ? FXTRUE : FXFALSE);
                GrVertex corners[4];
                const float xs[4] = {0, kWidth, kWidth, 0};
                const float ys[4] = {0, 0, kHeight, kHeight};
                for (int i = 0; i < 4; ++i)
                {
                    corners[i] = Vertex(xs[i], ys[i]);
                    if (!white)
                    {
                        corners[i] = Colored(corners[i], 255 * unit(shades), 255 * unit(shades),
                                             255 * unit(shades), 255);
                    }
                    corners[i].ooz = 20000.0f + 30000.0f * unit(shades);
                    corners[i] = Textured(corners[i], xs[i] * 256 / kWidth, ys[i] * 256 / kHeight);
                }
                grDrawTriangle(&corners[0], &corners[1], &corners[2]);
                grDrawTriangle(&corners[0], &corners[2], &corners[3]);
            }
        });
    EXPECT_EQ(Differences(drawn[0].m_Colors, drawn[1].m_Colors), 0);
    EXPECT_EQ(Differences(drawn[0].m_Depths, drawn[1].m_Depths), 0);
}

// A new texture source keeps the stages where they still fit and has them chosen again
// where not (mip-mapping or opacity differ): triangles drawn after rebinding only come
// out as after a whole rebuild, in both paths.
TEST_F(FastSpanTest, RebindingTexturesDrawsAsRebuildingDoes)
{
    std::mt19937 random(11);
    LoadTextures(random);
    // Second textures of the noise texture's and the lightmap's kinds.
    std::uniform_int_distribution<int> texel(0, 0xFFFF);
    std::vector<uint16_t> noise(kNoiseTexels);
    std::vector<uint16_t> light(32 * 32);
    for (std::vector<uint16_t>* texels : {&noise, &light})
    {
        for (uint16_t& value : *texels)
        {
            value = static_cast<uint16_t>(texel(random));
        }
    }
    const GrTexInfo secondNoise{m_Noise.smallLod, m_Noise.largeLod, m_Noise.aspectRatio, m_Noise.format,
                                noise.data()};
    const GrTexInfo secondLightmap{m_Lightmap.smallLod, m_Lightmap.largeLod, m_Lightmap.aspectRatio,
                                   m_Lightmap.format, light.data()};
    grTexDownloadMipMap(GR_TMU0, kSecondAddress, GR_MIPMAPLEVELMASK_BOTH, &secondNoise);
    grTexDownloadMipMap(GR_TMU1, kSecondAddress, GR_MIPMAPLEVELMASK_BOTH, &secondLightmap);
    struct Source
    {
        FxU32 m_Address;
        const GrTexInfo* m_Info;
    };
    const Source firstUnit[] = {{0, &m_Noise},
                                {kSecondAddress, &secondNoise},
                                {kPalettisedAddress, &m_Palettised},
                                {kKeyedAddress, &m_Keyed}};
    const Source secondUnit[] = {{0, &m_Lightmap},
                                 {kSecondAddress, &secondLightmap},
                                 {kKeyedAddress, &m_Keyed},
                                 {kNoiseAddress, &m_Noise}};
    std::vector<uint16_t> drawn[2][2]; // By rebuilding, then by path.
    for (const bool rebuild : {false, true})
    {
        for (const bool fast : {false, true})
        {
            glide::EnableFastSpans(fast);
            Modes()[3](); // Texture times lightmap, blended by alpha.
            grBufferClear(0x00102030, 0, 0);
            std::mt19937 scene(5);
            for (int i = 0; i < 96; ++i)
            {
                const Source& first = firstUnit[scene() % std::size(firstUnit)];
                const Source& second = secondUnit[scene() % std::size(secondUnit)];
                grTexSource(GR_TMU0, first.m_Address, GR_MIPMAPLEVELMASK_BOTH, first.m_Info);
                grTexSource(GR_TMU1, second.m_Address, GR_MIPMAPLEVELMASK_BOTH, second.m_Info);
                if (rebuild)
                {
                    grTexLodBiasValue(GR_TMU0, -1.0f); // As set: only has the stages chosen again.
                }
                DrawRandomTriangle(scene, i % 3 == 0);
            }
            drawn[rebuild][fast] = ReadBuffer(GR_BUFFER_BACKBUFFER);
        }
    }
    for (const bool fast : {false, true})
    {
        EXPECT_EQ(Differences(drawn[false][fast], drawn[true][fast]), 0) << fast;
    }
    EXPECT_EQ(Differences(drawn[false][false], drawn[false][true]), 0);
}

} // namespace
} // namespace glide_testing
