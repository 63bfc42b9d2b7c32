/*
 * Drives a Glide board through a fixed scene of textured quads. The constructor opens the board,
 * sets the state the modes share and downloads textures and lightmaps, keeping their addresses.
 * SetMode then chooses combine, blend and fog state and stores the mode, which BindTextures and
 * DrawQuads read, so it has to run before them. DrawQuads leaves clearing the depth to its caller,
 * while DrawFrame clears, sets its own modes and swaps.
 */
#include "RasterScene.h"

#include <cstddef>

namespace raster_bench
{
namespace
{

constexpr GrChipID_t kTextureTmu = GR_TMU0;
constexpr GrChipID_t kLightmapTmu = GR_TMU1;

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
    // A larger ooz wins, so a buffer cleared to 0 lets the first quad through and later quads,
    // whose ooz is higher, cover earlier ones.
    grDepthBufferFunction(GR_CMP_GEQUAL);
    grDepthMask(FXTRUE);
    // Alpha is texture alpha times iterated alpha. The 565 textures carry no alpha and read as
    // opaque, so the vertex alpha decides.
    grAlphaCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_LOCAL_ALPHA, GR_COMBINE_LOCAL_ITERATED,
                   GR_COMBINE_OTHER_TEXTURE, FXFALSE);
    // Makes unit 1 take its own s and t from tmuvtx[1]; without its flag Glide would reuse those
    // of unit 0.
    grHints(GR_HINT_STWHINT, GR_STWHINT_ST_DIFF_TMU0 | GR_STWHINT_ST_DIFF_TMU1);
    GrFog_t fog[GR_FOG_TABLE_SIZE];
    guFogGenerateLinear(fog, 5.0f, 60.0f);
    grFogTable(fog);
    grFogColorValue(0x00406080);

    const SceneContent content = MakeSceneContent(width, height);
    FxU32 address = grTexMinAddress(kTextureTmu);
    for (const SceneTexture& texture : content.m_Textures)
    {
        // The copy keeps the texels alive for the data pointer in m_Textures. When m_TexelData
        // grows, the inner vectors move with their buffers, so earlier pointers stay valid.
        m_TexelData.push_back(texture.m_Texels);
        const GrTexInfo info{GR_LOD_1, texture.m_LargeLod, GR_ASPECT_1x1, GR_TEXFMT_RGB_565,
                             m_TexelData.back().data()};
        grTexDownloadMipMap(kTextureTmu, address, GR_MIPMAPLEVELMASK_BOTH, &info);
        m_Textures.push_back(info);
        m_TextureAddresses.push_back(address);
        address += grTexTextureMemRequired(GR_MIPMAPLEVELMASK_BOTH, &info);
    }
    // Describes any of the lightmaps for grTexSource, which needs the layout but not the texels.
    // The null data means no pointer into the local content is kept.
    m_LightmapInfo = {GR_LOD_32, GR_LOD_32, GR_ASPECT_1x1, GR_TEXFMT_RGB_565, nullptr};
    FxU32 passAddress = address;
    address = grTexMinAddress(kLightmapTmu);
    for (const std::vector<uint16_t>& texels : content.m_Lightmaps)
    {
        GrTexInfo info = m_LightmapInfo;
        info.data = const_cast<uint16_t*>(texels.data());
        grTexDownloadMipMap(kLightmapTmu, address, GR_MIPMAPLEVELMASK_BOTH, &info);
        m_LightmapAddresses.push_back(address);
        address += grTexTextureMemRequired(GR_MIPMAPLEVELMASK_BOTH, &info);
        // The one-unit lightmap pass reads them from the texture unit.
        grTexDownloadMipMap(kTextureTmu, passAddress, GR_MIPMAPLEVELMASK_BOTH, &info);
        m_PassLightmapAddresses.push_back(passAddress);
        passAddress += grTexTextureMemRequired(GR_MIPMAPLEVELMASK_BOTH, &info);
    }
    m_Quads = content.m_Quads;
    m_Pixels = content.m_Pixels;
}

RasterScene::~RasterScene()
{
    grGlideShutdown();
}

// Sets defaults for fog, blending and the lightmap unit first and lets the mode override them, so
// that none of these carry over from the mode before.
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
        // The alpha combine still multiplies by texture alpha, so the unit gives out ones and the
        // iterated alpha passes unchanged.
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
        // Unit 1 feeds unit 0: the lightmap passes through unit 1 unchanged and is multiplied by
        // the texture here.
        guTexCombineFunction(kTextureTmu, GR_TEXTURECOMBINE_MULTIPLY);
        guTexCombineFunction(kLightmapTmu, GR_TEXTURECOMBINE_DECAL);
        grFogMode(a_Mode == RenderMode::Fogged ? GR_FOG_WITH_TABLE : GR_FOG_DISABLE);
        break;
    case RenderMode::LightmapPass:
        guColorCombineFunction(GR_COLORCOMBINE_TEXTURE_TIMES_ITRGB);
        grTexMipMapMode(kTextureTmu, GR_MIPMAP_DISABLE, FXFALSE);
        grTexClampMode(kTextureTmu, GR_TEXTURECLAMP_CLAMP, GR_TEXTURECLAMP_CLAMP);
        // The frame is scaled by the source: 0.5 over a frame value of 0.8 leaves 0.4.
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
                // 128 of 255 blends at about one half; the lightmap pass blends by colour, so
                // alpha has no effect there.
                vertex.a = 128.0f;
                // The lightmap pass samples on unit 0, which therefore needs the lightmap's
                // coordinates.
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
    // grBufferClear writes colour as well as depth, so colour is masked off to keep the picture.
    // Depth writes must be on for the clear to work, as the constructor leaves them.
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
    // The scene is left in AlphaBlended at the end, so SetMode has to be called again before
    // DrawQuads in another mode.
    SetMode(RenderMode::Fogged);
    // With 600 quads, 0 to 479 are drawn Fogged, 480 to 539 Gouraud and 540 to 599 AlphaBlended.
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
