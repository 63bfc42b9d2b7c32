#pragma once
// A synthetic scene shaped like the game's (see SceneContent.h) and the render states
// the rendering driver sets for each kind of polygon. The board draws it with the
// threads and bands the scene is made with.

#include "SceneContent.h"

#include "glide/Glide.h"

#include <vector>

namespace raster_bench
{

struct SceneSetup
{
    GrScreenResolution_t m_Resolution = GR_RESOLUTION_640x480;
    int m_Threads = 1; // 0: the board's default.
    int m_BandRows = 1;

    bool operator==(const SceneSetup&) const = default;
};

enum class RenderMode
{
    Gouraud,             // Iterated colour.
    Textured,            // Texture times iterated colour, bilinear, mip-mapped.
    TexturedLightmapped, // Texture times lightmap on two units, both bilinear.
    AlphaBlended,        // Textured at half alpha over the frame.
    Fogged,              // Textured and lightmapped, with table fog.
    LightmapPass,        // One unit: the lightmap multiplied into the frame.
};

class RasterScene
{
public:
    // Opens the display and downloads the textures; the quads cover the screen alike
    // at every resolution.
    explicit RasterScene(const SceneSetup& a_Setup);
    ~RasterScene();

    void SetMode(RenderMode a_Mode);
    // Draws every quad in the current mode; the depth of each quad lies above the
    // last, so that every pixel passes the depth test.
    void DrawQuads();
    // One whole frame: clear, world, models, transparent polygons, swap.
    void DrawFrame();
    void ClearDepth();
    // Returns once the board has drawn everything submitted.
    static void Finish();
    // Shows the last frame again: the present pass alone.
    static void Present();

    double PixelsPerDraw() const { return m_Pixels; }

private:
    void BindTextures(const Quad& a_Quad);

    RenderMode m_Mode = RenderMode::Gouraud;
    std::vector<Quad> m_Quads;
    std::vector<GrTexInfo> m_Textures;
    std::vector<FxU32> m_TextureAddresses;
    std::vector<FxU32> m_LightmapAddresses;
    std::vector<FxU32> m_PassLightmapAddresses; // The lightmaps again on the texture unit.
    std::vector<std::vector<uint16_t>> m_TexelData;
    GrTexInfo m_LightmapInfo{};
    double m_Pixels = 0.0;
};

} // namespace raster_bench
