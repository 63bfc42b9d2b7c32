/*
 * Loads four random textures into the two texture units of a test board and draws random triangles
 * through a list of render settings, so that frames drawn in different ways can be compared.
 * LoadTextures has to run first, since it fills the GrTexInfo members, the palette, the fog table
 * and the constant colour that the settings from Modes rely on; DrawScene does not call it.
 * DrawScene runs each mode in turn and gives it a batch from DrawRandomTriangle. Two frames read
 * back are then counted against each other by Differences.
 */
#pragma once
// A test board with textures of every kind the driver uses, the driver's render
// settings and a few more, and random triangles drawn through them all.

#include "GlideTestBoard.h"

#include <functional>
#include <random>
#include <vector>

namespace glide_testing
{

class GlideTestScene : public GlideTestBoard
{
protected:
    // Textures: a mip-mapped 565 noise texture large enough to be read in 565 (on both
    // units), a 32 x 32 lightmap, a keyed texture with alpha (on both units), a
    // palettised one.
    void LoadTextures(std::mt19937& a_Random)
    {
        // All the textures draw from the caller's generator, so equal seeds fill them alike. An
        // added or moved draw shifts every value after it.
        std::uniform_int_distribution<int> texel(0, 0xFFFF);
        std::vector<uint16_t> noise(kNoiseTexels);
        for (uint16_t& value : noise)
        {
            value = static_cast<uint16_t>(texel(a_Random));
        }
        // The infos stay behind as members for grTexSource, which needs the levels, aspect and
        // format. Their data pointers refer to vectors local to this method, so nothing may
        // download through them once it has returned.
        m_Noise = {GR_LOD_1, GR_LOD_128, GR_ASPECT_1x1, GR_TEXFMT_RGB_565, noise.data()};
        grTexDownloadMipMap(GR_TMU0, 0, GR_MIPMAPLEVELMASK_BOTH, &m_Noise);
        grTexDownloadMipMap(GR_TMU1, kNoiseAddress, GR_MIPMAPLEVELMASK_BOTH, &m_Noise);
        std::vector<uint16_t> light(32 * 32);
        for (uint16_t& value : light)
        {
            value = static_cast<uint16_t>(texel(a_Random));
        }
        m_Lightmap = {GR_LOD_32, GR_LOD_32, GR_ASPECT_1x1, GR_TEXFMT_RGB_565, light.data()};
        grTexDownloadMipMap(GR_TMU1, 0, GR_MIPMAPLEVELMASK_BOTH, &m_Lightmap);
        std::vector<uint16_t> keyed(32 * 16);
        for (uint16_t& value : keyed)
        {
            // About a third of the texels become 0, the value the chroma key mode looks for; the
            // others keep a random alpha in their top four bits. The generator is called once for
            // such a zero and twice otherwise.
            value = texel(a_Random) % 3 == 0 ? 0x0000 : static_cast<uint16_t>(texel(a_Random));
        }
        m_Keyed = {GR_LOD_32, GR_LOD_32, GR_ASPECT_2x1, GR_TEXFMT_ARGB_4444, keyed.data()};
        grTexDownloadMipMap(GR_TMU0, kKeyedAddress, GR_MIPMAPLEVELMASK_BOTH, &m_Keyed);
        grTexDownloadMipMap(GR_TMU1, kKeyedAddress, GR_MIPMAPLEVELMASK_BOTH, &m_Keyed);
        std::vector<uint8_t> indices(16 * 16);
        for (uint8_t& value : indices)
        {
            value = static_cast<uint8_t>(texel(a_Random));
        }
        m_Palettised = {GR_LOD_16, GR_LOD_16, GR_ASPECT_1x1, GR_TEXFMT_P_8, indices.data()};
        grTexDownloadMipMap(GR_TMU0, kPalettisedAddress, GR_MIPMAPLEVELMASK_BOTH, &m_Palettised);
        GuTexPalette palette{};
        for (FxU32& entry : palette.data)
        {
            entry = static_cast<FxU32>(texel(a_Random)) * 0x10001u;
        }
        grTexDownloadTable(GR_TMU0, GR_TEXTABLE_PALETTE, &palette);
        GrFog_t fog[GR_FOG_TABLE_SIZE];
        guFogGenerateLinear(fog, 2.0f, 40.0f);
        grFogTable(fog);
        grFogColorValue(0x00406080);
        grConstantColorValue(0x80C04020);
        grHints(GR_HINT_STWHINT, GR_STWHINT_ST_DIFF_TMU0 | GR_STWHINT_ST_DIFF_TMU1);
    }

    // Settings like the rendering driver's, and a few more.
    std::vector<std::function<void()>> Modes() const
    {
        // Each mode but the first starts from this, directly or through lightmapped, and changes
        // some state afterwards. It therefore sets again whatever an earlier mode may have left
        // behind: the hints, the filter, the blending, the fog and the chroma key. A new mode that
        // touches another state needs that state reset here too.
        const auto world = [this](GrTextureClampMode_t a_Clamp, GrTextureFilterMode_t a_Filter)
        {
            grHints(GR_HINT_STWHINT, GR_STWHINT_ST_DIFF_TMU0 | GR_STWHINT_ST_DIFF_TMU1);
            guColorCombineFunction(GR_COLORCOMBINE_TEXTURE_TIMES_ITRGB);
            grAlphaCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_LOCAL_ALPHA,
                           GR_COMBINE_LOCAL_ITERATED, GR_COMBINE_OTHER_TEXTURE, FXFALSE);
            guTexCombineFunction(GR_TMU0, GR_TEXTURECOMBINE_DECAL);
            grTexSource(GR_TMU0, 0, GR_MIPMAPLEVELMASK_BOTH, &m_Noise);
            grTexMipMapMode(GR_TMU0, GR_MIPMAP_NEAREST, FXFALSE);
            grTexLodBiasValue(GR_TMU0, -1.0f);
            grTexFilterMode(GR_TMU0, a_Filter, a_Filter);
            grTexClampMode(GR_TMU0, a_Clamp, GR_TEXTURECLAMP_WRAP);
            grAlphaBlendFunction(GR_BLEND_SRC_ALPHA, GR_BLEND_ONE_MINUS_SRC_ALPHA, GR_BLEND_ONE,
                                 GR_BLEND_ZERO);
            grFogMode(GR_FOG_DISABLE);
            grChromakeyMode(GR_CHROMAKEY_DISABLE);
        };
        // TMU 0 multiplies its texel by what TMU 1 passes on, and TMU 1 passes on its own texel.
        // The call to world comes first because it sets TMU 0 to decal, which would cut the
        // lightmap out.
        const auto lightmapped = [this, world](GrFogMode_t a_Fog)
        {
            world(GR_TEXTURECLAMP_WRAP, GR_TEXTUREFILTER_BILINEAR);
            guTexCombineFunction(GR_TMU0, GR_TEXTURECOMBINE_MULTIPLY);
            guTexCombineFunction(GR_TMU1, GR_TEXTURECOMBINE_DECAL);
            grTexSource(GR_TMU1, 0, GR_MIPMAPLEVELMASK_BOTH, &m_Lightmap);
            grTexFilterMode(GR_TMU1, GR_TEXTUREFILTER_BILINEAR, GR_TEXTUREFILTER_BILINEAR);
            grTexClampMode(GR_TMU1, GR_TEXTURECLAMP_CLAMP, GR_TEXTURECLAMP_CLAMP);
            grFogMode(a_Fog);
        };
        // The closures hold world and lightmapped by value, as both are gone when this returns,
        // but they reach the textures through the fixture, so none may be called after it has
        // ended.
        return {
            []
            {
                guColorCombineFunction(GR_COLORCOMBINE_ITRGB);
                grAlphaCombine(GR_COMBINE_FUNCTION_LOCAL, GR_COMBINE_FACTOR_NONE, GR_COMBINE_LOCAL_ITERATED,
                               GR_COMBINE_OTHER_NONE, FXFALSE);
                grAlphaBlendFunction(GR_BLEND_SRC_ALPHA, GR_BLEND_ONE_MINUS_SRC_ALPHA, GR_BLEND_ONE,
                                     GR_BLEND_ZERO);
                grFogMode(GR_FOG_DISABLE);
                grChromakeyMode(GR_CHROMAKEY_DISABLE);
            },
            [world] { world(GR_TEXTURECLAMP_WRAP, GR_TEXTUREFILTER_BILINEAR); },
            [world] { world(GR_TEXTURECLAMP_CLAMP, GR_TEXTUREFILTER_POINT_SAMPLED); },
            [lightmapped] { lightmapped(GR_FOG_DISABLE); },
            [lightmapped] { lightmapped(GR_FOG_WITH_TABLE); },
            [world]
            {
                world(GR_TEXTURECLAMP_CLAMP, GR_TEXTUREFILTER_BILINEAR);
                grFogMode(GR_FOG_WITH_TABLE | GR_FOG_ADD2);
            },
            [world]
            {
                world(GR_TEXTURECLAMP_CLAMP, GR_TEXTUREFILTER_BILINEAR);
                grFogMode(GR_FOG_WITH_TABLE | GR_FOG_MULT2);
                grAlphaBlendFunction(GR_BLEND_ONE, GR_BLEND_PREFOG_COLOR, GR_BLEND_ONE, GR_BLEND_ZERO);
            },
            [world]
            {
                world(GR_TEXTURECLAMP_WRAP, GR_TEXTUREFILTER_BILINEAR);
                grAlphaBlendFunction(GR_BLEND_DST_COLOR, GR_BLEND_ZERO, GR_BLEND_ONE, GR_BLEND_ZERO);
            },
            [world]
            {
                world(GR_TEXTURECLAMP_WRAP, GR_TEXTUREFILTER_BILINEAR);
                grAlphaBlendFunction(GR_BLEND_ONE, GR_BLEND_ONE, GR_BLEND_ONE, GR_BLEND_ZERO);
            },
            [this, world]
            {
                // Point sampling passes the texels on unmixed, so the zero ones match the key
                // exactly; filtered ones would take in colour from their neighbours.
                world(GR_TEXTURECLAMP_WRAP, GR_TEXTUREFILTER_POINT_SAMPLED);
                grTexSource(GR_TMU0, kKeyedAddress, GR_MIPMAPLEVELMASK_BOTH, &m_Keyed);
                guColorCombineFunction(GR_COLORCOMBINE_DECAL_TEXTURE);
                grChromakeyValue(0x00000000);
                grChromakeyMode(GR_CHROMAKEY_ENABLE);
            },
            [this, world]
            {
                world(GR_TEXTURECLAMP_CLAMP, GR_TEXTUREFILTER_BILINEAR);
                grTexSource(GR_TMU0, kPalettisedAddress, GR_MIPMAPLEVELMASK_BOTH, &m_Palettised);
                guColorCombineFunction(GR_COLORCOMBINE_TEXTURE_TIMES_CCRGB);
            },
            // Units whose texels are held in different forms: 565 and 32-bit.
            [this, lightmapped]
            {
                lightmapped(GR_FOG_DISABLE);
                grTexSource(GR_TMU0, kPalettisedAddress, GR_MIPMAPLEVELMASK_BOTH, &m_Palettised);
                grTexSource(GR_TMU1, kNoiseAddress, GR_MIPMAPLEVELMASK_BOTH, &m_Noise);
            },
            [this, lightmapped]
            {
                lightmapped(GR_FOG_WITH_TABLE);
                grTexSource(GR_TMU1, kNoiseAddress, GR_MIPMAPLEVELMASK_BOTH, &m_Noise);
            },
            [this, lightmapped]
            {
                lightmapped(GR_FOG_DISABLE);
                grTexSource(GR_TMU1, kKeyedAddress, GR_MIPMAPLEVELMASK_BOTH, &m_Keyed);
                grTexFilterMode(GR_TMU0, GR_TEXTUREFILTER_POINT_SAMPLED, GR_TEXTUREFILTER_POINT_SAMPLED);
            },
            // The second unit divides by a w of its own.
            [lightmapped]
            {
                // lightmapped resets the hints through world, so the extra one must follow it.
                // Only in this mode do the second unit's own oow values from DrawRandomTriangle
                // count.
                lightmapped(GR_FOG_WITH_TABLE);
                grHints(GR_HINT_STWHINT,
                        GR_STWHINT_ST_DIFF_TMU0 | GR_STWHINT_ST_DIFF_TMU1 | GR_STWHINT_W_DIFF_TMU1);
            },
        };
    }

    // A triangle anywhere on the screen with random colours (a_Flat: one colour at every
    // corner), depth, w and coordinates of both units, and a w of each unit's own.
    static void DrawRandomTriangle(std::mt19937& a_Random, bool a_Opaque, bool a_Flat = false)
    {
        // The number of draws depends on the arguments: an opaque corner takes one fewer, a flat
        // triangle four more. The order of the draws inside the nested call below is up to the
        // compiler, so equal seeds give equal triangles within one build, but not necessarily in
        // another.
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        float flat[4] = {};
        if (a_Flat)
        {
            for (float& channel : flat)
            {
                channel = 255 * unit(a_Random);
            }
        }
        GrVertex corners[3];
        for (GrVertex& corner : corners)
        {
            const float w = 1.0f + 30.0f * unit(a_Random);
            corner =
                Colored(Vertex(unit(a_Random) * kWidth, unit(a_Random) * kHeight), 255 * unit(a_Random),
                        255 * unit(a_Random), 255 * unit(a_Random), a_Opaque ? 255.0f : 255 * unit(a_Random));
            if (a_Flat)
            {
                corner = Colored(corner, flat[0], flat[1], flat[2], a_Opaque ? 255.0f : flat[3]);
            }
            // Must precede Textured, which multiplies the coordinates by this value: at w 2, an s
            // of 100 is stored as 50. The first unit's coordinates run from -100 to 500 where a
            // texture spans 256, so both clamping and wrapping come into play.
            corner.oow = 1.0f / w;
            corner.ooz = 65535.0f * unit(a_Random);
            corner = Textured(corner, 600 * unit(a_Random) - 100, 600 * unit(a_Random) - 100, 0);
            corner = Textured(corner, 300 * unit(a_Random) - 20, 300 * unit(a_Random) - 20, 1);
            for (GrTmuVertex& tmu : corner.tmuvtx)
            {
                tmu.oow = 1.0f / (1.0f + 30.0f * unit(a_Random));
            }
        }
        grDrawTriangle(&corners[0], &corners[1], &corners[2]);
    }

    static int Differences(const std::vector<uint16_t>& a_A, const std::vector<uint16_t>& a_B)
    {
        int differences = 0;
        for (size_t i = 0; i < a_A.size() && i < a_B.size(); ++i)
        {
            differences += a_A[i] != a_B[i];
        }
        return differences;
    }

    // Every mode over the same random triangles, with a few depth settings.
    void DrawScene()
    {
        grDepthBufferMode(GR_DEPTHBUFFER_ZBUFFER);
        grDepthMask(FXTRUE); // The clear writes depths only with the mask on.
        grBufferClear(0x00102030, 0, 0x8000);
        std::mt19937 random(42);
        const GrCmpFnc_t functions[] = {GR_CMP_GEQUAL, GR_CMP_LESS, GR_CMP_ALWAYS};
        int drawn = 0;
        for (const std::function<void()>& mode : Modes())
        {
            mode();
            for (int i = 0; i < 24; ++i, ++drawn)
            {
                // The count runs on across the modes. The depth function repeats every 3
                // triangles, the mask every 5 and opacity every 2, so the pattern takes 30
                // triangles to come round, more than the 24 of one mode.
                grDepthBufferFunction(functions[drawn % 3]);
                grDepthMask(drawn % 5 != 0 ? FXTRUE : FXFALSE);
                DrawRandomTriangle(random, i % 2 == 0);
            }
        }
    }

    // 21845 texels, or 43690 bytes at 16 bits each. That ends below kKeyedAddress, so the noise at
    // address 0 and the keyed texture both fit on the first unit.
    static constexpr int kNoiseTexels = 128 * 128 + 64 * 64 + 32 * 32 + 16 * 16 + 8 * 8 + 4 * 4 + 2 * 2 + 1;
    static constexpr FxU32 kNoiseAddress = 262144; // On the second unit.
    static constexpr FxU32 kKeyedAddress = 65536;
    static constexpr FxU32 kPalettisedAddress = 131072;
    static constexpr FxU32 kSecondAddress = 196608;
    GrTexInfo m_Noise{}, m_Lightmap{}, m_Keyed{}, m_Palettised{};
};

} // namespace glide_testing
