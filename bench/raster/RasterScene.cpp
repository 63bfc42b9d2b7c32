#include "RasterScene.h"

#include <cmath>
#include <numbers>
#include <random>

namespace raster_bench
{
namespace
{

constexpr int kQuadCount = 600;
constexpr int kTextureCount = 8;
constexpr int kLightmapCount = 64;
constexpr GrChipID_t kTextureTmu = GR_TMU0;
constexpr GrChipID_t kLightmapTmu = GR_TMU1;

// A 565 texture of noise with its whole mip chain, size 256 >> a_LargeLod.
std::vector<uint16_t> NoiseTexels(std::mt19937& a_Random, GrLOD_t a_LargeLod)
{
    std::uniform_int_distribution<int> texel(0, 0xFFFF);
    std::vector<uint16_t> texels;
    for (int side = 256 >> a_LargeLod; side >= 1; side /= 2)
    {
        for (int i = 0; i < side * side; ++i)
        {
            texels.push_back(static_cast<uint16_t>(texel(a_Random)));
        }
    }
    return texels;
}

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
        vertex.ooz = static_cast<float>(a_Index + 1) * 100.0f;
        vertex.r = 200.0f + 55.0f * static_cast<float>(unit(a_Random));
        vertex.g = 200.0f + 55.0f * static_cast<float>(unit(a_Random));
        vertex.b = 200.0f + 55.0f * static_cast<float>(unit(a_Random));
        vertex.a = 255.0f;
        const double s = (corners[i][0] + 0.5) * texels * 256.0 / 128.0;
        const double t = (corners[i][1] + 0.5) * texels / aspect * 256.0 / 128.0;
        vertex.tmuvtx[0] = {static_cast<float>(s / w), static_cast<float>(t / w), vertex.oow};
        const double lightS = (corners[i][0] + 0.5) * lightmapTexels * 8.0 + 4.0;
        const double lightT = (corners[i][1] + 0.5) * lightmapTexels * 8.0 + 4.0;
        vertex.tmuvtx[1] = {static_cast<float>(lightS / w), static_cast<float>(lightT / w), vertex.oow};
    }
    quad.m_Texture = a_Index % kTextureCount;
    quad.m_Lightmap = a_Index % kLightmapCount;
    return quad;
}

void SetWorldTexture()
{
    guColorCombineFunction(GR_COLORCOMBINE_TEXTURE_TIMES_ITRGB);
    grTexMipMapMode(kTextureTmu, GR_MIPMAP_NEAREST, FXFALSE);
    grTexFilterMode(kTextureTmu, GR_TEXTUREFILTER_BILINEAR, GR_TEXTUREFILTER_BILINEAR);
    grTexClampMode(kTextureTmu, GR_TEXTURECLAMP_WRAP, GR_TEXTURECLAMP_WRAP);
    grTexLodBiasValue(kTextureTmu, -1.0f);
}

} // namespace

RasterScene::RasterScene(const SceneSetup& a_Setup)
{
    glide::EmulatedBoard board;
    board.m_FrameBufferMegabytes = 8;
    board.m_DrawThreads = a_Setup.m_Threads;
    board.m_DrawBandRows = a_Setup.m_BandRows;
    glide::SetEmulatedBoard(board);
    grGlideInit();
    grSstSelect(0);
    grSstWinOpen(nullptr, a_Setup.m_Resolution, GR_REFRESH_60Hz, GR_COLORFORMAT_ABGR, GR_ORIGIN_UPPER_LEFT, 2,
                 1);
    const int width = static_cast<int>(grSstScreenWidth());
    const int height = static_cast<int>(grSstScreenHeight());
    grDepthBufferMode(GR_DEPTHBUFFER_ZBUFFER);
    grDepthBufferFunction(GR_CMP_GEQUAL);
    grDepthMask(FXTRUE);
    grAlphaCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_LOCAL_ALPHA, GR_COMBINE_LOCAL_ITERATED,
                   GR_COMBINE_OTHER_TEXTURE, FXFALSE);
    grHints(GR_HINT_STWHINT, GR_STWHINT_ST_DIFF_TMU0 | GR_STWHINT_ST_DIFF_TMU1);
    GrFog_t fog[GR_FOG_TABLE_SIZE];
    guFogGenerateLinear(fog, 5.0f, 60.0f);
    grFogTable(fog);
    grFogColorValue(0x00406080);

    std::mt19937 random(1998);
    FxU32 address = grTexMinAddress(kTextureTmu);
    for (int i = 0; i < kTextureCount; ++i)
    {
        const GrLOD_t largeLod = i % 2 == 0 ? GR_LOD_128 : GR_LOD_256;
        m_TexelData.push_back(NoiseTexels(random, largeLod));
        const GrTexInfo info{GR_LOD_1, largeLod, GR_ASPECT_1x1, GR_TEXFMT_RGB_565, m_TexelData.back().data()};
        grTexDownloadMipMap(kTextureTmu, address, GR_MIPMAPLEVELMASK_BOTH, &info);
        m_Textures.push_back(info);
        m_TextureAddresses.push_back(address);
        address += grTexTextureMemRequired(GR_MIPMAPLEVELMASK_BOTH, &info);
    }
    std::uniform_int_distribution<int> light(0, 31);
    m_LightmapInfo = {GR_LOD_32, GR_LOD_32, GR_ASPECT_1x1, GR_TEXFMT_RGB_565, nullptr};
    FxU32 passAddress = address;
    address = grTexMinAddress(kLightmapTmu);
    for (int i = 0; i < kLightmapCount; ++i)
    {
        std::vector<uint16_t> texels(32 * 32);
        for (uint16_t& texel : texels)
        {
            const int level = 8 + light(random) % 24;
            texel = static_cast<uint16_t>((level << 11) | ((level * 2) << 5) | level);
        }
        GrTexInfo info = m_LightmapInfo;
        info.data = texels.data();
        grTexDownloadMipMap(kLightmapTmu, address, GR_MIPMAPLEVELMASK_BOTH, &info);
        m_LightmapAddresses.push_back(address);
        address += grTexTextureMemRequired(GR_MIPMAPLEVELMASK_BOTH, &info);
        // The one-unit lightmap pass reads them from the texture unit.
        grTexDownloadMipMap(kTextureTmu, passAddress, GR_MIPMAPLEVELMASK_BOTH, &info);
        m_PassLightmapAddresses.push_back(passAddress);
        passAddress += grTexTextureMemRequired(GR_MIPMAPLEVELMASK_BOTH, &info);
    }

    // Areas spread evenly in logarithm from 16 to 8000 pixels at 640 x 480, in
    // proportion at other sizes.
    const double scale = width * height / (640.0 * 480.0);
    std::uniform_real_distribution<double> logArea(std::log(16.0 * scale), std::log(8000.0 * scale));
    for (int i = 0; i < kQuadCount; ++i)
    {
        m_Quads.push_back(MakeQuad(random, std::exp(logArea(random)), i, width, height));
        m_Pixels += Area(m_Quads.back());
    }
}

RasterScene::~RasterScene()
{
    grGlideShutdown();
}

void RasterScene::SetMode(RenderMode a_Mode)
{
    m_Mode = a_Mode;
    grFogMode(GR_FOG_DISABLE);
    grAlphaBlendFunction(GR_BLEND_SRC_ALPHA, GR_BLEND_ONE_MINUS_SRC_ALPHA, GR_BLEND_ONE, GR_BLEND_ZERO);
    guTexCombineFunction(kTextureTmu, GR_TEXTURECOMBINE_DECAL);
    guTexCombineFunction(kLightmapTmu, GR_TEXTURECOMBINE_ZERO);
    grTexMipMapMode(kLightmapTmu, GR_MIPMAP_DISABLE, FXFALSE);
    grTexFilterMode(kLightmapTmu, GR_TEXTUREFILTER_BILINEAR, GR_TEXTUREFILTER_BILINEAR);
    grTexClampMode(kLightmapTmu, GR_TEXTURECLAMP_CLAMP, GR_TEXTURECLAMP_CLAMP);
    switch (a_Mode)
    {
    case RenderMode::Gouraud:
        guColorCombineFunction(GR_COLORCOMBINE_ITRGB);
        guTexCombineFunction(kTextureTmu, GR_TEXTURECOMBINE_ONE);
        break;
    case RenderMode::Textured:
        SetWorldTexture();
        grAlphaBlendFunction(GR_BLEND_ONE, GR_BLEND_ZERO, GR_BLEND_ONE, GR_BLEND_ZERO);
        break;
    case RenderMode::AlphaBlended:
        SetWorldTexture();
        break;
    case RenderMode::TexturedLightmapped:
    case RenderMode::Fogged:
        SetWorldTexture();
        guTexCombineFunction(kTextureTmu, GR_TEXTURECOMBINE_MULTIPLY);
        guTexCombineFunction(kLightmapTmu, GR_TEXTURECOMBINE_DECAL);
        grFogMode(a_Mode == RenderMode::Fogged ? GR_FOG_WITH_TABLE : GR_FOG_DISABLE);
        break;
    case RenderMode::LightmapPass:
        guColorCombineFunction(GR_COLORCOMBINE_TEXTURE_TIMES_ITRGB);
        grTexMipMapMode(kTextureTmu, GR_MIPMAP_DISABLE, FXFALSE);
        grTexClampMode(kTextureTmu, GR_TEXTURECLAMP_CLAMP, GR_TEXTURECLAMP_CLAMP);
        grAlphaBlendFunction(GR_BLEND_DST_COLOR, GR_BLEND_ZERO, GR_BLEND_ONE, GR_BLEND_ZERO);
        break;
    }
}

void RasterScene::BindTextures(const Quad& a_Quad)
{
    switch (m_Mode)
    {
    case RenderMode::Gouraud:
        break;
    case RenderMode::LightmapPass:
        grTexSource(kTextureTmu, m_PassLightmapAddresses[a_Quad.m_Lightmap], GR_MIPMAPLEVELMASK_BOTH,
                    &m_LightmapInfo);
        break;
    case RenderMode::TexturedLightmapped:
    case RenderMode::Fogged:
        grTexSource(kLightmapTmu, m_LightmapAddresses[a_Quad.m_Lightmap], GR_MIPMAPLEVELMASK_BOTH,
                    &m_LightmapInfo);
        [[fallthrough]];
    default:
        grTexSource(kTextureTmu, m_TextureAddresses[a_Quad.m_Texture], GR_MIPMAPLEVELMASK_BOTH,
                    &m_Textures[a_Quad.m_Texture]);
        break;
    }
}

void RasterScene::DrawQuads()
{
    for (const Quad& quad : m_Quads)
    {
        BindTextures(quad);
        if (m_Mode == RenderMode::AlphaBlended || m_Mode == RenderMode::LightmapPass)
        {
            Quad copy = quad;
            for (GrVertex& vertex : copy.m_Vertices)
            {
                vertex.a = 128.0f;
                vertex.tmuvtx[0] = vertex.tmuvtx[1];
            }
            grDrawPolygonVertexList(4, copy.m_Vertices);
            continue;
        }
        grDrawPolygonVertexList(4, quad.m_Vertices);
    }
}

void RasterScene::ClearDepth()
{
    grColorMask(FXFALSE, FXFALSE);
    grBufferClear(0, 0, 0);
    grColorMask(FXTRUE, FXFALSE);
}

void RasterScene::Finish()
{
    uint16_t pixel = 0;
    grLfbReadRegion(GR_BUFFER_BACKBUFFER, 0, 0, 1, 1, sizeof(pixel), &pixel);
}

void RasterScene::Present()
{
    grBufferSwap(0);
}

void RasterScene::DrawFrame()
{
    grBufferClear(0x00806040, 0, 0);
    SetMode(RenderMode::Fogged);
    const size_t world = m_Quads.size() * 8 / 10;
    const size_t models = m_Quads.size() * 9 / 10;
    for (size_t i = 0; i < m_Quads.size(); ++i)
    {
        if (i == world)
        {
            SetMode(RenderMode::Gouraud);
        }
        if (i == models)
        {
            SetMode(RenderMode::AlphaBlended);
        }
        BindTextures(m_Quads[i]);
        grDrawPolygonVertexList(4, m_Quads[i].m_Vertices);
    }
    grBufferSwap(1);
}

} // namespace raster_bench
