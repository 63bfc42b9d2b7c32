/*
 * Generates the scene's textures, lightmaps and quads from a single random generator with a fixed
 * seed. MakeSceneContent passes that generator through its helpers in turn, so adding, removing or
 * reordering a draw changes everything generated after it. Quad sizes follow the screen size, and
 * their areas are summed as the pixel count of one draw.
 */
#include "SceneContent.h"

#include <cmath>
#include <numbers>
#include <random>

namespace raster_bench
{
namespace
{

// At most 655 fit: MakeQuad raises ooz by 100 a quad, reaching 60000 here, and the depth range
// ends at 65535.
constexpr int kQuadCount = 600;
constexpr int kTextureCount = 8;
constexpr int kLightmapCount = 64;

// A 565 texture of noise with its whole mip chain, size 256 >> a_LargeLod.
std::vector<uint16_t> NoiseTexels(std::mt19937& a_Random, GrLOD_t a_LargeLod)
{
    std::uniform_int_distribution<int> texel(0, 0xFFFF);
    std::vector<uint16_t> texels;
    // Levels follow one another down to 1 x 1, as the download expects. GR_LOD_128 is 1, so the
    // sides run 128, 64 and so on to 1, 21845 texels together.
    for (int side = 256 >> a_LargeLod; side >= 1; side /= 2)
    {
        for (int i = 0; i < side * side; ++i)
        {
            texels.push_back(static_cast<uint16_t>(texel(a_Random)));
        }
    }
    return texels;
}

// Shoelace formula; the modulo closes the outline, and the absolute value makes the winding
// irrelevant.
double Area(const Quad& a_Quad)
{
    double twice = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        const GrVertex& a = a_Quad.m_Vertices[i];
        const GrVertex& b = a_Quad.m_Vertices[(i + 1) % 4];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0;
}

// A quad of about a_Area pixels in perspective: w grows across it from a_W to a_W *
// a_Depth, and its texture shows about a_Density texels per pixel on the near side.
Quad MakeQuad(std::mt19937& a_Random, double a_Area, int a_Index, int a_ScreenWidth, int a_ScreenHeight)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double aspect = 0.5 + 1.5 * unit(a_Random);
    // Keeps width times height at a_Area and their ratio at aspect: area 800 with aspect 2 gives
    // 40 by 20.
    const double width = std::sqrt(a_Area * aspect);
    const double height = a_Area / width;
    const double angle = 2.0 * std::numbers::pi * unit(a_Random);
    const double centreX = width / 2 + unit(a_Random) * (a_ScreenWidth - width);
    const double centreY = height / 2 + unit(a_Random) * (a_ScreenHeight - height);
    const double nearW = 1.0 + 30.0 * unit(a_Random);
    const double farW = nearW * (1.0 + 2.0 * unit(a_Random));
    const double texels = (0.5 + 1.5 * unit(a_Random)) * width; // Across the near side.
    const double lightmapTexels = 4.0 + 26.0 * unit(a_Random);
    const double corners[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    Quad quad{};
    for (int i = 0; i < 4; ++i)
    {
        const double x = corners[i][0] * width;
        const double y = corners[i][1] * height;
        GrVertex& vertex = quad.m_Vertices[i];
        vertex.x = static_cast<float>(centreX + x * std::cos(angle) - y * std::sin(angle));
        vertex.y = static_cast<float>(centreY + x * std::sin(angle) + y * std::cos(angle));
        const double w = corners[i][0] < 0 ? nearW : farW;
        vertex.oow = static_cast<float>(1.0 / w);
        // One depth for the whole quad, independent of w, so that draw order alone decides what
        // covers what.
        vertex.ooz = static_cast<float>(a_Index + 1) * 100.0f;
        vertex.r = 200.0f + 55.0f * static_cast<float>(unit(a_Random));
        vertex.g = 200.0f + 55.0f * static_cast<float>(unit(a_Random));
        vertex.b = 200.0f + 55.0f * static_cast<float>(unit(a_Random));
        vertex.a = 255.0f;
        // Glide counts 256 units across a texture of any size, so 40 texels of a 128-wide one are
        // 80 units. Larger values repeat by wrapping.
        const double s = (corners[i][0] + 0.5) * texels * 256.0 / 128.0;
        const double t = (corners[i][1] + 0.5) * texels / aspect * 256.0 / 128.0;
        // Glide interpolates s/w, t/w and 1/w linearly and divides per pixel, which gives the
        // perspective.
        vertex.tmuvtx[0] = {static_cast<float>(s / w), static_cast<float>(t / w), vertex.oow};
        // A lightmap texel is 256 / 32 = 8 units, and 4 is the centre of the first. The largest
        // span, 30 texels, ends at 244, still inside the map.
        const double lightS = (corners[i][0] + 0.5) * lightmapTexels * 8.0 + 4.0;
        const double lightT = (corners[i][1] + 0.5) * lightmapTexels * 8.0 + 4.0;
        vertex.tmuvtx[1] = {static_cast<float>(lightS / w), static_cast<float>(lightT / w), vertex.oow};
    }
    quad.m_Texture = a_Index % kTextureCount;
    quad.m_Lightmap = a_Index % kLightmapCount;
    return quad;
}

} // namespace

SceneContent MakeSceneContent(int a_Width, int a_Height)
{
    SceneContent content;
    std::mt19937 random(1998);
    for (int i = 0; i < kTextureCount; ++i)
    {
        const GrLOD_t largeLod = i % 2 == 0 ? GR_LOD_128 : GR_LOD_256;
        content.m_Textures.push_back({largeLod, NoiseTexels(random, largeLod)});
    }
    std::uniform_int_distribution<int> light(0, 31);
    for (int i = 0; i < kLightmapCount; ++i)
    {
        std::vector<uint16_t> texels(kLightmapSide * kLightmapSide);
        for (uint16_t& texel : texels)
        {
            // Gives 8 to 31, so no texel is black; doubled for green, it still fits six bits.
            const int level = 8 + light(random) % 24;
            texel = static_cast<uint16_t>((level << 11) | ((level * 2) << 5) | level);
        }
        content.m_Lightmaps.push_back(std::move(texels));
    }
    // Areas spread evenly in logarithm from 16 to 8000 pixels at 640 x 480, in
    // proportion at other sizes.
    const double scale = a_Width * a_Height / (640.0 * 480.0);
    // Each doubling of area is equally likely, so small quads are as common as large ones. At 320
    // x 240 the range is 4 to 2000 pixels.
    std::uniform_real_distribution<double> logArea(std::log(16.0 * scale), std::log(8000.0 * scale));
    for (int i = 0; i < kQuadCount; ++i)
    {
        content.m_Quads.push_back(MakeQuad(random, std::exp(logArea(random)), i, a_Width, a_Height));
        // Overlaps count again for each quad, since the later one is drawn over the earlier.
        content.m_Pixels += Area(content.m_Quads.back());
    }
    return content;
}

} // namespace raster_bench
