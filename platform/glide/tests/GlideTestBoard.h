#pragma once
// A fresh emulated board with an open 320 x 240 display per test, and helpers to
// draw and read pixels.

#include "glide/Glide.h"
#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace glide_testing
{

class GlideTestBoard : public ::testing::Test
{
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override { Open(glide::EmulatedBoard{}); }

    void TearDown() override
    {
        glide::ResetForTests();
        host::ResetHost();
    }

    // Opens the display of a board with these settings.
    void Open(const glide::EmulatedBoard& a_Board)
    {
        glide::ResetForTests();
        glide::SetEmulatedBoard(a_Board);
        grGlideInit();
        ASSERT_TRUE(grSstWinOpen(nullptr, GR_RESOLUTION_320x240, GR_REFRESH_60Hz, GR_COLORFORMAT_ARGB,
                                 GR_ORIGIN_UPPER_LEFT, 2, 1));
    }

    // An opaque white vertex at depth 0 with w 1.
    static GrVertex Vertex(float a_X, float a_Y)
    {
        GrVertex vertex{};
        vertex.x = a_X;
        vertex.y = a_Y;
        vertex.r = vertex.g = vertex.b = vertex.a = 255.0f;
        vertex.oow = 1.0f;
        for (GrTmuVertex& tmu : vertex.tmuvtx)
        {
            tmu.oow = 1.0f;
        }
        return vertex;
    }

    static GrVertex Colored(GrVertex a_Vertex, float a_R, float a_G, float a_B, float a_A = 255.0f)
    {
        a_Vertex.r = a_R;
        a_Vertex.g = a_G;
        a_Vertex.b = a_B;
        a_Vertex.a = a_A;
        return a_Vertex;
    }

    // Texture coordinates s, t (0..256 across the texture) on a TMU, at w = 1 / a_Oow.
    static GrVertex Textured(GrVertex a_Vertex, float a_S, float a_T, int a_Tmu = 0)
    {
        a_Vertex.tmuvtx[a_Tmu].sow = a_S * a_Vertex.oow;
        a_Vertex.tmuvtx[a_Tmu].tow = a_T * a_Vertex.oow;
        return a_Vertex;
    }

    // A rectangle as two triangles; s and t run 0..a_S and 0..a_T across it.
    static void DrawRectangle(float a_X0, float a_Y0, float a_X1, float a_Y1, GrVertex a_Base = Vertex(0, 0),
                              float a_S = 0.0f, float a_T = 0.0f)
    {
        const auto corner = [&](float a_X, float a_Y, float a_CornerS, float a_CornerT)
        {
            GrVertex vertex = a_Base;
            vertex.x = a_X;
            vertex.y = a_Y;
            for (GrTmuVertex& tmu : vertex.tmuvtx)
            {
                tmu.sow = a_CornerS * vertex.oow;
                tmu.tow = a_CornerT * vertex.oow;
            }
            return vertex;
        };
        const GrVertex quad[4] = {corner(a_X0, a_Y0, 0, 0), corner(a_X1, a_Y0, a_S, 0),
                                  corner(a_X1, a_Y1, a_S, a_T), corner(a_X0, a_Y1, 0, a_T)};
        grDrawPolygonVertexList(4, quad);
    }

    static std::vector<uint16_t> ReadBuffer(GrBuffer_t a_Buffer = GR_BUFFER_BACKBUFFER)
    {
        std::vector<uint16_t> pixels(static_cast<size_t>(kWidth * kHeight));
        EXPECT_TRUE(grLfbReadRegion(a_Buffer, 0, 0, kWidth, kHeight, kWidth * 2, pixels.data()));
        return pixels;
    }

    static uint16_t Pixel(int a_X, int a_Y, GrBuffer_t a_Buffer = GR_BUFFER_BACKBUFFER)
    {
        uint16_t pixel = 0;
        EXPECT_TRUE(grLfbReadRegion(a_Buffer, a_X, a_Y, 1, 1, 2, &pixel));
        return pixel;
    }

    // Downloads a single-level texture of 16-bit texels and makes the TMU read it.
    static void LoadTexture16(GrChipID_t a_Tmu, GrLOD_t a_Lod, GrAspectRatio_t a_Aspect,
                              GrTextureFormat_t a_Format, std::vector<uint16_t> a_Texels, FxU32 a_Start = 0)
    {
        GrTexInfo info{a_Lod, a_Lod, a_Aspect, a_Format, a_Texels.data()};
        grTexDownloadMipMap(a_Tmu, a_Start, GR_MIPMAPLEVELMASK_BOTH, &info);
        grTexSource(a_Tmu, a_Start, GR_MIPMAPLEVELMASK_BOTH, &info);
    }

    // Colour decal from TMU 0, no blending.
    static void UseDecalTexture()
    {
        guColorCombineFunction(GR_COLORCOMBINE_DECAL_TEXTURE);
        grAlphaCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_ONE, GR_COMBINE_LOCAL_NONE,
                       GR_COMBINE_OTHER_TEXTURE, FXFALSE);
        guTexCombineFunction(GR_TMU0, GR_TEXTURECOMBINE_DECAL);
    }
};

constexpr uint16_t Rgb565(uint32_t a_R, uint32_t a_G, uint32_t a_B)
{
    return static_cast<uint16_t>(((a_R >> 3) << 11) | ((a_G >> 2) << 5) | (a_B >> 3));
}

} // namespace glide_testing
