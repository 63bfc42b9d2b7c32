#pragma once
// A synthetic scene at 640 x 480 shaped like the game's: quads of many small to mid
// sizes in perspective, textured with mip-mapped 565 textures and lightmapped, and
// the render states the rendering driver sets for each kind of polygon.

#include "glide/Glide.h"

#include <vector>

namespace raster_bench
{

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

enum class RenderMode
{
    Gouraud,             // Iterated colour.
    Textured,            // Texture times iterated colour, bilinear, mip-mapped.
    TexturedLightmapped, // Texture times lightmap on two units, both bilinear.
    AlphaBlended,        // Textured at half alpha over the frame.
    Fogged,              // Textured and lightmapped, with table fog.
    LightmapPass,        // One unit: the lightmap multiplied into the frame.
};

struct Quad
{
    GrVertex m_Vertices[4];
    int m_Texture;
    int m_Lightmap;
};

class RasterScene
{
public:
    // Opens the 640 x 480 display and downloads the textures.
    RasterScene();
    ~RasterScene();

    void SetMode(RenderMode a_Mode);
    // Draws every quad in the current mode; the depth of each quad lies above the
    // last, so that every pixel passes the depth test.
    void DrawQuads();
    // One whole frame: clear, world, models, transparent polygons, swap.
    void DrawFrame();
    void ClearDepth();

    double PixelsPerDraw() const { return m_Pixels; }

private:
    void BindTextures(const Quad& a_Quad);

    RenderMode m_Mode = RenderMode::Gouraud;
    std::vector<Quad> m_Quads;
    std::vector<GrTexInfo> m_Textures;
    std::vector<FxU32> m_TextureAddresses;
    std::vector<FxU32> m_LightmapAddresses;
    std::vector<std::vector<uint16_t>> m_TexelData;
    GrTexInfo m_LightmapInfo{};
    double m_Pixels = 0.0;
};

} // namespace raster_bench
