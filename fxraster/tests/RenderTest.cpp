/*
 * Draws small scenes through the driver's table on the emulated board and compares the pixels that
 * come back. A typical test starts the board, creates and fills textures, begins a scene, draws,
 * and then reads Back() at y * kWidth + x; Front() shows the image once EndScene has run.
 * BeginBlackScene clears the buffer, so calling it again separates two steps of a test. The
 * lightmap tests share SetupGradientLightmap and its global texels, because the driver's callback
 * carries no context. The wireframe tests post keys to the host, which take effect when a scene
 * begins.
 */
#include "FxrasterTest.h"

#include "GRenderState.h"
#include "GScreenShot.h"
#include "GVertex.h"
#include "win32/Message.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using namespace fxraster_test;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kScanControl = 0x1D;
constexpr int kScanF8 = 0x42;

struct Color
{
    int Red;
    int Green;
    int Blue;
};

Color Expand(uint16_t a_Pixel)
{
    // Scales each channel to 0 to 255 with integer division: 0xCB26 holds 25, 25, 6 and gives 205,
    // 101, 49.
    return {(a_Pixel >> 11) * 255 / 31, ((a_Pixel >> 5) & 0x3F) * 255 / 63, (a_Pixel & 0x1F) * 255 / 31};
}

class RenderTest : public FxrasterTest
{
protected:
    void StartBoard(int a_TextureUnits)
    {
        UseBoard(4, a_TextureUnits);
        // Mode 1 is 640 x 480, which kWidth and kHeight must match.
        ASSERT_TRUE(Start(1));
    }

    std::vector<uint16_t> Back() { return ReadBuffer(GR_BUFFER_BACKBUFFER, kWidth, kHeight); }
    std::vector<uint16_t> Front() { return ReadBuffer(GR_BUFFER_FRONTBUFFER, kWidth, kHeight); }

    // Black only while fog is off, because the scene is cleared to the fog colour otherwise.
    void BeginBlackScene() { ASSERT_TRUE(m_Table->BeginScene(true, true, nullptr)); }

    // Expects exactly the pixels a_Inside selects to be a_Pixel, all others black.
    template <typename Predicate>
    void ExpectCoverage(const std::vector<uint16_t>& a_Pixels, uint16_t a_Pixel, Predicate a_Inside)
    {
        int mismatches = 0;
        // Checks the top left 32 x 32 pixels, so shapes tested here must lie within them.
        for (int y = 0; y < 32; ++y)
        {
            for (int x = 0; x < 32; ++x)
            {
                const uint16_t expected = a_Inside(x + 0.5f, y + 0.5f) ? a_Pixel : 0;
                // Every mismatch is counted, but only the first four are printed.
                if (a_Pixels[y * kWidth + x] != expected && ++mismatches < 5)
                {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << a_Pixels[y * kWidth + x];
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
};

TEST_F(RenderTest, VerticesAreSnappedToSixteenthsWithDepthFromZ)
{
    const kyTLVertex in[] = {{10.97f, -3.03f, 2.0f, 0, 0, 10, 20, 30, 128},
                             {1, 2, 4.0f, 0, 0, 1, 2, 3, 7},
                             {5, 6, 1.0f, 0, 0, 4, 5, 6, 9}};
    GrVertex out[3];
    GVertex_Convert(in, 3, out);
    EXPECT_FLOAT_EQ(out[0].x, 10.9375f);
    // Cut toward zero, not down: -48.48 sixteenths become -48, so y is -3 and not -3.0625.
    EXPECT_FLOAT_EQ(out[0].y, -3.0f);
    EXPECT_FLOAT_EQ(out[0].oow, 0.5f);
    EXPECT_FLOAT_EQ(out[0].ooz, 32767.5f);
    EXPECT_FLOAT_EQ(out[0].tmuvtx[0].oow, 0.5f);
    EXPECT_FLOAT_EQ(out[0].tmuvtx[1].oow, 0.5f);
    EXPECT_FLOAT_EQ(out[1].r, 1.0f);
    // Alpha comes from the first vertex for the whole polygon, while red above stayed the vertex's
    // own.
    for (const GrVertex& vertex : out)
    {
        EXPECT_FLOAT_EQ(vertex.a, 128.0f);
    }
}

TEST_F(RenderTest, BeginSceneClearsToTheFogColour)
{
    StartBoard(2);
    EXPECT_TRUE(m_Table->SetFogEnable(true, 255.0f, 128.0f, 0.0f, 10.0f, 100.0f));
    ASSERT_TRUE(m_Table->BeginScene(true, true, nullptr));
    ASSERT_TRUE(m_Table->EndScene());
    const std::vector<uint16_t> front = Front();
    EXPECT_EQ(front[0], Rgb565(255, 128, 0));
    EXPECT_EQ(front[kWidth * kHeight - 1], Rgb565(255, 128, 0));

    const host::HeadlessHost::Frame& shown = m_Host->GetLastFrame();
    ASSERT_EQ(shown.Width, kWidth);
    ASSERT_EQ(shown.Height, kHeight);
    // Five bits of full red are at least 248 in eight, whether the low bits are filled or left 0.
    EXPECT_GE((shown.Pixels[0] >> 16) & 0xFF, 248u);
    EXPECT_EQ(shown.Pixels[0] & 0xFF, 0u);

    EXPECT_TRUE(m_Table->SetFogEnable(false, 255.0f, 128.0f, 0.0f, 10.0f, 100.0f));
    ASSERT_TRUE(m_Table->BeginScene(true, true, nullptr));
    // With fog off the colour passed along is ignored and the scene starts black.
    EXPECT_EQ(Back()[0], 0);
}

TEST_F(RenderTest, PolygonsBeyondTheFogEndTakeTheFogColour)
{
    StartBoard(2);
    BeginBlackScene();
    // Fog goes on after the clear, so the background stays black and can be told from the fogged
    // polygon.
    EXPECT_TRUE(m_Table->SetFogEnable(true, 255.0f, 128.0f, 0.0f, 10.0f, 100.0f));
    // Black vertices at Z 1000, far past the fog end of 100, so any colour seen comes from the fog
    // alone.
    const kyTLVertex far[] = {{0, 0, 1000.0f, 0, 0, 0, 0, 0, 255},
                              {16, 0, 1000.0f, 0, 0, 0, 0, 0, 255},
                              {0, 16, 1000.0f, 0, 0, 0, 0, 0, 255}};
    EXPECT_TRUE(m_Table->RenderGouraudPoly(far, 3, 0));
    const std::vector<uint16_t> back = Back();
    EXPECT_EQ(back[2 * kWidth + 2], Rgb565(255, 128, 0));
    EXPECT_EQ(back[20 * kWidth + 20], 0);
}

TEST_F(RenderTest, GouraudTriangleFollowsTheTopLeftFillRule)
{
    StartBoard(2);
    BeginBlackScene();
    // Top and left edges run through pixel centres and are drawn; the diagonal is not.
    const kyTLVertex edges[] = {Vertex(2.5f, 2.5f), Vertex(10.5f, 2.5f), Vertex(2.5f, 10.5f)};
    EXPECT_TRUE(m_Table->RenderGouraudPoly(edges, 3, 0));
    // The slanted edge joins points with X + Y = 13; a centre such as 6.5, 6.5 lies on it and
    // stays undrawn.
    ExpectCoverage(Back(), 0xFFFF,
                   [](float a_X, float a_Y) { return a_X >= 2.5f && a_Y >= 2.5f && a_X + a_Y < 13.0f; });
    EXPECT_EQ(m_Table->NumRenderedPolys, 1);

    BeginBlackScene();
    // The coordinates are whole sixteenths, so snapping leaves them alone and the reference edges
    // are exact.
    const kyTLVertex general[] = {Vertex(3.25f, 1.75f), Vertex(27.125f, 9.3125f), Vertex(8.0625f, 29.4375f)};
    EXPECT_TRUE(m_Table->RenderGouraudPoly(general, 3, 0));
    // Cross product of the edge and the way to the point; with this order of vertices it is
    // positive on the inner side of all three edges.
    const auto edge = [](const kyTLVertex& a_From, const kyTLVertex& a_To, float a_X, float a_Y)
    { return (a_To.X - a_From.X) * (a_Y - a_From.Y) - (a_To.Y - a_From.Y) * (a_X - a_From.X); };
    ExpectCoverage(Back(), 0xFFFF,
                   [&](float a_X, float a_Y)
                   {
                       return edge(general[0], general[1], a_X, a_Y) > 0 &&
                              edge(general[1], general[2], a_X, a_Y) > 0 &&
                              edge(general[2], general[0], a_X, a_Y) > 0;
                   });
}

TEST_F(RenderTest, FirstVertexAlphaBlendsTheWholePolygon)
{
    StartBoard(2);
    kyDriver_THandle texture = Create(8, 8, 1, kTexture565);
    Fill(texture, 0xFFFF);
    const kyDriver_TexInfo texInfo = {0, 0, 1, 1};
    struct Case
    {
        uint32_t Flags;
        int MinRed;
        int MaxRed;
    };
    // With blending, 128 of 255 white over black gives a red near 128; without the flag alpha is
    // ignored and white stays.
    for (const Case& test : {Case{0, 250, 255}, Case{KY_RENDER_BLEND, 115, 140}})
    {
        SCOPED_TRACE(test.Flags);
        BeginBlackScene();
        // The alphas differ between corners, so interpolating them would make the pixels tested
        // near three corners differ as well.
        const kyTLVertex quad[] = {Vertex(0, 0, 1, 0, 0, 128), Vertex(16, 0, 1, 8, 0, 0),
                                   Vertex(16, 16, 1, 8, 8, 0), Vertex(0, 16, 1, 0, 8, 255)};
        EXPECT_TRUE(m_Table->RenderWorldPoly(quad, 4, texture, &texInfo, nullptr, test.Flags));
        const std::vector<uint16_t> back = Back();
        for (const int pixel : {1 * kWidth + 1, 14 * kWidth + 14, 2 * kWidth + 13})
        {
            const int red = Expand(back[pixel]).Red;
            EXPECT_GE(red, test.MinRed) << pixel;
            EXPECT_LE(red, test.MaxRed) << pixel;
        }
    }
}

// The light of one lightmap column: 40, 90, 140, 190, 240.
uint8_t Light(int a_Column)
{
    return static_cast<uint8_t>(40 + 50 * a_Column);
}

uint8_t g_LightTexels[5 * 5 * 3];
uint8_t g_FogTexels[5 * 5 * 3];
int g_LightmapCalls = 0;

void SetupGradientLightmap(kyDriver_LInfo* a_LInfo, kyDriver_Bool* a_Dynamic)
{
    ++g_LightmapCalls;
    for (int i = 0; i < 25; ++i)
    {
        // The column is i % 5, so the pattern fits a lightmap 5 wide; the 2 x 2 lightmaps take the
        // first four values, 40 to 190, as their texels.
        g_LightTexels[3 * i] = g_LightTexels[3 * i + 1] = g_LightTexels[3 * i + 2] = Light(i % 5);
    }
    // The driver reads these texels after the callback returns, so they must outlive it.
    a_LInfo->RGBLight[0] = g_LightTexels;
    if (a_Dynamic)
    {
        *a_Dynamic = false;
    }
}

struct LightmapCase
{
    const char* Name;
    int TextureUnits;
    bool Fog;
    // Largest difference allowed in a channel, on the scale of 0 to 255.
    int Tolerance;
};

class LightmapTest : public RenderTest, public ::testing::WithParamInterface<LightmapCase>
{
};

// A 64 x 64 quad of one texture colour, lit by a 5 x 5 lightmap whose columns
// grow brighter to the right, against a reference of texture x bilinear light.
TEST_P(LightmapTest, TexturedLightmappedQuadMatchesTheReference)
{
    const LightmapCase& test = GetParam();
    StartBoard(test.TextureUnits);
    kyDriver_THandle texture = Create(64, 64, 1, kTexture565);
    Fill(texture, Rgb565(200, 100, 50));
    kyDriver_THandle lightmap = Create(5, 5, 1, kLightmap565);
    ASSERT_NE(lightmap, nullptr);
    m_Table->SetupLightmap = SetupGradientLightmap;
    g_LightmapCalls = 0;
    for (uint8_t& fog : g_FogTexels)
    {
        fog = 40;
    }

    // The first texel pointer stays null until the callback sets it; the second is the fog map,
    // null in cases without fog.
    kyDriver_LInfo lInfo = {5, 5, 0, 0, {nullptr, test.Fog ? g_FogTexels : nullptr}, 0, lightmap};
    const kyDriver_TexInfo texInfo = {0, 0, 1, 1};
    const kyTLVertex quad[] = {Vertex(0, 0, 1, 0, 0), Vertex(64, 0, 1, 64, 0), Vertex(64, 64, 1, 64, 64),
                               Vertex(0, 64, 1, 0, 64)};
    BeginBlackScene();
    EXPECT_TRUE(m_Table->RenderWorldPoly(quad, 4, texture, &texInfo, &lInfo, 0));
    EXPECT_EQ(g_LightmapCalls, 1);
    // The first use of the lightmap has to take a slot, which counts as one miss.
    EXPECT_EQ(m_Table->CacheInfo->LMiss, 1);

    const std::vector<uint16_t> back = Back();
    // Sent through 565 and back, so the texture's own rounding is in the reference as well.
    const Color texel = Expand(Rgb565(200, 100, 50));
    int worst = 0;
    // The light changes from column to column only, so every third row is enough.
    for (int y = 0; y < 64; y += 3)
    {
        for (int x = 0; x < 64; ++x)
        {
            // Lightmap texel centres lie 16 units apart, the first at U = 0.
            const float position = (x + 0.5f) / 16.0f;
            // Held to 3 so that column + 1 stays within the five columns. At x = 24, position 1.53
            // lies between 90 and 140 and gives light 116.6, so without fog red 205 becomes 93.
            const int column = std::min(static_cast<int>(position), 3);
            const float blend = position - static_cast<float>(column);
            const float light = Light(column) * (1.0f - blend) + Light(column + 1) * blend;
            const float fog = test.Fog ? 40.0f : 0.0f;
            const Color expected = {static_cast<int>(texel.Red * light / 255.0f + fog),
                                    static_cast<int>(texel.Green * light / 255.0f + fog),
                                    static_cast<int>(texel.Blue * light / 255.0f + fog)};
            const Color actual = Expand(back[y * kWidth + x]);
            worst =
                std::max({worst, std::abs(actual.Red - expected.Red), std::abs(actual.Green - expected.Green),
                          std::abs(actual.Blue - expected.Blue)});
        }
    }
    EXPECT_LE(worst, test.Tolerance);
}

INSTANTIATE_TEST_SUITE_P(Boards, LightmapTest,
                         ::testing::Values(LightmapCase{"TwoUnits", 2, false, 10},
                                           LightmapCase{"OneUnit", 1, false, 14},
                                           LightmapCase{"TwoUnitsWithFogMap", 2, true, 12},
                                           LightmapCase{"OneUnitWithFogMap", 1, true, 16}),
                         [](const ::testing::TestParamInfo<LightmapCase>& a_Info)
                         { return a_Info.param.Name; });

TEST_F(RenderTest, OneUnitLightmapPassLeavesClampingOnUntilTheFlagsChange)
{
    StartBoard(1);
    kyDriver_THandle texture = Create(8, 8, 1, kTexture565);
    kyDriver_THandle lightmap = Create(2, 2, 1, kLightmap565);
    m_Table->SetupLightmap = SetupGradientLightmap;
    kyDriver_LInfo lInfo = {2, 2, 0, 0, {nullptr, nullptr}, 0, lightmap};
    const kyDriver_TexInfo texInfo = {0, 0, 1, 1};
    const kyTLVertex triangle[] = {Vertex(0, 0), Vertex(8, 0), Vertex(0, 8)};
    BeginBlackScene();
    EXPECT_TRUE(m_Table->RenderWorldPoly(triangle, 3, texture, &texInfo, &lInfo, 0));
    EXPECT_EQ(GRenderState_GetMode(), GMODE_LIGHTMAP);
    // The light is drawn as a second pass that clamps its coordinates, and the state is not put
    // back afterwards.
    EXPECT_TRUE(GRenderState_GetFlags() & KY_RENDER_CLAMP_UV);
    EXPECT_TRUE(m_Table->RenderGouraudPoly(triangle, 3, 0));
    EXPECT_FALSE(GRenderState_GetFlags() & KY_RENDER_CLAMP_UV);
}

TEST_F(RenderTest, OneUnitTextureAfterALightmapPassIsReadAgain)
{
    StartBoard(1);
    kyDriver_THandle texture = Create(8, 8, 1, kTexture565);
    Fill(texture, Rgb565(0, 0, 255));
    kyDriver_THandle lightmap = Create(2, 2, 1, kLightmap565);
    m_Table->SetupLightmap = SetupGradientLightmap;
    kyDriver_LInfo lInfo = {2, 2, 0, 0, {nullptr, nullptr}, 0, lightmap};
    const kyDriver_TexInfo texInfo = {0, 0, 1, 1};
    const kyTLVertex left[] = {Vertex(0, 0), Vertex(8, 0), Vertex(8, 8), Vertex(0, 8)};
    const kyTLVertex right[] = {Vertex(16, 0), Vertex(24, 0), Vertex(24, 8), Vertex(16, 8)};
    BeginBlackScene();
    EXPECT_TRUE(m_Table->RenderWorldPoly(left, 4, texture, &texInfo, &lInfo, 0));
    // With one unit, texture and lightmap share it; drawing the same texture again must point the
    // unit back, or the quad would show the light's grey.
    EXPECT_TRUE(m_Table->RenderWorldPoly(right, 4, texture, &texInfo, nullptr, 0));
    EXPECT_EQ(Back()[4 * kWidth + 20], Rgb565(0, 0, 255));
}

TEST_F(RenderTest, LightmapsThatDoNotFitAreRefused)
{
    StartBoard(2);
    kyDriver_THandle texture = Create(8, 8, 1, kTexture565);
    kyDriver_THandle lightmap = Create(5, 5, 1, kLightmap565);
    m_Table->SetupLightmap = SetupGradientLightmap;
    struct Case
    {
        int16_t Width;
        kyDriver_THandle Lightmap;
        const char* Text;
    };
    // The 5 x 5 lightmap has Size 8, so light 9 wide fails at the download; a 3D texture given as
    // lightmap is refused by the render call itself, with another text.
    for (const Case& test : {Case{9, lightmap, "GTHandle_DownloadLightTexels: Invalid lightmap."},
                             Case{5, texture, "GLIDE_RenderWorldPoly: Not a lightmap."}})
    {
        SCOPED_TRACE(test.Text);
        kyDriver_LInfo lInfo = {test.Width, 5, 0, 0, {nullptr, nullptr}, 0, test.Lightmap};
        const kyDriver_TexInfo texInfo = {0, 0, 1, 1};
        const kyTLVertex triangle[] = {Vertex(0, 0), Vertex(8, 0), Vertex(0, 8)};
        BeginBlackScene();
        EXPECT_FALSE(m_Table->RenderWorldPoly(triangle, 3, texture, &texInfo, &lInfo, 0));
        ExpectError(7, test.Text);
    }
}

// Each texel of an 8 x 8 texture tells its column in red and its row in blue; the world
// quad maps one texel to a pixel, moved by the face's own shifts: U by ShiftU, V by ShiftV.
TEST_F(RenderTest, AWorldTextureIsMovedByItsShiftInUAndItsShiftInV)
{
    StartBoard(2);
    kyDriver_THandle texture = Create(8, 8, 1, kTexture565);
    kyDriver_THandleInfo info = {};
    ASSERT_TRUE(m_Table->THandle_GetInfo(texture, 0, &info));
    void* data = nullptr;
    ASSERT_TRUE(m_Table->THandle_Lock(texture, 0, &data));
    // Steps of 32 stay distinct in five bits, 0, 4, 8 up to 28, so a pixel names its texel
    // exactly.
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            static_cast<uint16_t*>(data)[row * info.Stride + column] = Rgb565(column * 32, 0, row * 32);
    ASSERT_TRUE(m_Table->THandle_UnLock(texture, 0));
    // The two shifts differ, so mixing up U and V would show.
    const kyDriver_TexInfo texInfo = {2, 5, 1, 1};
    const kyTLVertex quad[] = {Vertex(0, 0, 1, 0, 0), Vertex(8, 0, 1, 8, 0), Vertex(8, 8, 1, 8, 8),
                               Vertex(0, 8, 1, 0, 8)};
    BeginBlackScene();
    EXPECT_TRUE(m_Table->RenderWorldPoly(quad, 4, texture, &texInfo, nullptr, 0));
    const std::vector<uint16_t> back = Back();
    // x + 2 and y + 5 reach 7 at most, so no pixel depends on how the texture wraps.
    for (const int x : {0, 1, 5})
        for (const int y : {0, 2})
            EXPECT_EQ(back[y * kWidth + x], Rgb565((x + 2) * 32, 0, (y + 5) * 32)) << x << "," << y;
}

TEST_F(RenderTest, PalettisedTextureDrawsThroughItsPalette)
{
    StartBoard(2);
    kyDriver_THandle texture = Create(8, 8, 1, {KY_PIXELFORMAT_8BIT_PAL, KY_DRIVER_PF_3DTEXTURE});
    kyDriver_THandle palette = Create(256, 1, 1, kPalette);
    ASSERT_TRUE(m_Table->THandle_SetPalette(texture, palette));
    void* data = nullptr;
    ASSERT_TRUE(m_Table->THandle_Lock(texture, 0, &data));
    // Every texel of the 8 x 8 texture points at entry 3, the one changed below.
    std::memset(data, 3, 64);
    ASSERT_TRUE(m_Table->THandle_UnLock(texture, 0));
    const kyTLVertex quad[] = {Vertex(0, 0, 1, 0, 0), Vertex(8, 0, 1, 1, 0), Vertex(8, 8, 1, 1, 1),
                               Vertex(0, 8, 1, 0, 1)};
    // The second round changes the palette already in the unit, so it passes only if locking and
    // unlocking lead to another download.
    for (const uint32_t entry : {0x00FF0000u, 0x0000FF00u})
    {
        ASSERT_TRUE(m_Table->THandle_Lock(palette, 0, &data));
        static_cast<uint32_t*>(data)[3] = entry;
        ASSERT_TRUE(m_Table->THandle_UnLock(palette, 0));
        BeginBlackScene();
        EXPECT_TRUE(m_Table->RenderMiscTexturePoly(quad, 4, texture, 0));
        EXPECT_EQ(Back()[4 * kWidth + 4], Rgb565((entry >> 16) & 0xFF, (entry >> 8) & 0xFF, entry & 0xFF));
    }
}

TEST_F(RenderTest, PolygonsOutsideTheVertexBufferAreRefused)
{
    StartBoard(2);
    BeginBlackScene();
    // One more than GVERTEX_MAX, the size of the stack buffer polygons are converted into.
    std::vector<kyTLVertex> vertices(65, Vertex(1, 1));
    EXPECT_FALSE(m_Table->RenderGouraudPoly(vertices.data(), 65, 0));
    ExpectError(7, "GLIDE_Render: Polygon needs 3 to 64 vertices.");
    EXPECT_FALSE(m_Table->RenderGouraudPoly(vertices.data(), 2, 0));
    // The limit itself is accepted, even though the 64 points coincide and cover nothing.
    EXPECT_TRUE(m_Table->RenderGouraudPoly(vertices.data(), 64, 0));
}

TEST_F(RenderTest, DecalsAreClippedAndSkipTheColourKey)
{
    StartBoard(2);
    kyDriver_THandle decal = Create(32, 4, 1, kDecal565);
    void* data = nullptr;
    ASSERT_TRUE(m_Table->THandle_Lock(decal, 0, &data));
    auto* texels = static_cast<uint16_t*>(data);
    for (int i = 0; i < 32 * 4; ++i)
    {
        // A texel holds its column plus 2, from 2 to 33, so none equals the key 1 by chance.
        texels[i] = static_cast<uint16_t>(i % 32 + 2);
    }
    texels[12] = 1; // the colour key, in row 0
    ASSERT_TRUE(m_Table->THandle_UnLock(decal, 0));

    BeginBlackScene();
    // Ten columns fall off the left, so x = 0 shows texel 10 with value 12, x = 2 falls on the key
    // and 22 columns remain.
    EXPECT_TRUE(m_Table->DrawDecal(decal, nullptr, -10, 0));
    EXPECT_TRUE(m_Table->DrawDecal(decal, nullptr, kWidth, 0));
    // Two of its four rows fit; the last screen row shows row 1.
    EXPECT_TRUE(m_Table->DrawDecal(decal, nullptr, 0, kHeight - 2));
    // Starts 5 left of and above the decal, so texel 0, 0 lands at 105, 105 and column 31 at 136.
    const RECT outside = {-5, -5, 100, 100};
    EXPECT_TRUE(m_Table->DrawDecal(decal, &outside, 100, 100));

    const std::vector<uint16_t> back = Back();
    for (int x = 0; x < 22; ++x)
    {
        EXPECT_EQ(back[x], x == 2 ? 0 : x + 12) << x;
    }
    EXPECT_EQ(back[22], 0);
    EXPECT_EQ(back[(kHeight - 1) * kWidth + 31], 33);
    EXPECT_EQ(back[105 * kWidth + 136], 33);
    EXPECT_EQ(back[105 * kWidth + 137], 0);
}

// Decals take the frame buffer's constant depth: the driver's lie nearest of all, one
// given a farther depth is hidden behind a nearer polygon and drawn beside it.
TEST_F(RenderTest, DecalsMeetTheDepthOfNearerPolygons)
{
    StartBoard(2);
    kyDriver_THandle decal = Create(16, 16, 1, kDecal565);
    Fill(decal, 0xFFFF);
    BeginBlackScene();
    std::vector<kyTLVertex> square = {Vertex(0, 0, 2.0f), Vertex(32, 0, 2.0f), Vertex(32, 32, 2.0f),
                                      Vertex(0, 32, 2.0f)};
    for (kyTLVertex& vertex : square)
    {
        vertex.G = vertex.B = 0.0f;
    }
    ASSERT_TRUE(m_Table->RenderGouraudPoly(square.data(), 4, 0));
    const uint16_t red = Rgb565(255, 0, 0);
    ASSERT_EQ(Back()[12 * kWidth + 28], red);

    EXPECT_TRUE(m_Table->DrawDecal(decal, nullptr, 0, 0));
    grLfbConstantDepth(0x1000); // Farther than the square's 0x7FFF.
    // Covers x 24 to 39 and y 8 to 23: inside the square, up to x 31, it is hidden, and beyond it
    // is drawn. This relies on DrawDecal keeping the depth just set.
    EXPECT_TRUE(m_Table->DrawDecal(decal, nullptr, 24, 8));

    const std::vector<uint16_t> back = Back();
    EXPECT_EQ(back[4 * kWidth + 4], 0xFFFF);
    EXPECT_EQ(back[12 * kWidth + 28], red);
    EXPECT_EQ(back[12 * kWidth + 36], 0xFFFF);
    EXPECT_EQ(back[30 * kWidth + 30], red);
}

TEST_F(RenderTest, ScreenShotIsA24BitBottomUpBitmap)
{
    StartBoard(2);
    kyDriver_THandle decal = Create(1, 1, 1, kDecal565);
    Fill(decal, 0xFFFF);
    kyDriver_THandle red = Create(1, 1, 1, kDecal565);
    Fill(red, Rgb565(255, 0, 0));
    BeginBlackScene();
    EXPECT_TRUE(m_Table->DrawDecal(decal, nullptr, 0, 0));
    EXPECT_TRUE(m_Table->DrawDecal(red, nullptr, kWidth - 1, kHeight - 1));
    ASSERT_TRUE(m_Table->EndScene());

    // The second shot has to replace the file left by the first.
    for (int shot = 0; shot < 2; ++shot)
    {
        ASSERT_TRUE(m_Table->ScreenShot("shot.bmp"));
    }
    std::ifstream file(m_Game.HostPath("shot.bmp"), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    // 54 bytes of headers and 640 x 480 pixels of 3 bytes.
    ASSERT_EQ(bytes.size(), 921654u);
    const auto word = [&](size_t a_At)
    { return bytes[a_At] | bytes[a_At + 1] << 8 | bytes[a_At + 2] << 16 | bytes[a_At + 3] << 24; };
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(word(2), 921654);
    EXPECT_EQ(word(10), 54);
    EXPECT_EQ(word(14), 40);
    EXPECT_EQ(word(18), 640);
    EXPECT_EQ(word(22), 480);
    EXPECT_EQ(bytes[28], 24);
    // Rows are stored from the bottom, so the top one is last, after 479 rows of 1920 bytes; 640 x
    // 3 needs no padding to a multiple of 4.
    const size_t topLeft = 54 + 479 * 1920;
    // White reads 248, 252, 248 because the low bits lost in 565 are left 0.
    EXPECT_EQ((std::vector<int>{bytes[topLeft], bytes[topLeft + 1], bytes[topLeft + 2]}),
              (std::vector<int>{248, 252, 248}));
    const size_t bottomRight = 54 + 639 * 3;
    // Red comes last, as the bytes run blue, green, red.
    EXPECT_EQ((std::vector<int>{bytes[bottomRight], bytes[bottomRight + 1], bytes[bottomRight + 2]}),
              (std::vector<int>{0, 0, 248}));
    EXPECT_FALSE(m_Game.Exists("shot.bmp.new"));
}

TEST_F(RenderTest, FailedScreenShotIsReported)
{
    StartBoard(2);
    EXPECT_FALSE(m_Table->ScreenShot("NoSuchFolder\\shot.bmp"));
    ExpectError(7, "GLIDE: Could not save BMP.");
    m_Table->Shutdown();
    // With the display closed there is nothing to save, and the same error is given.
    EXPECT_FALSE(m_Table->ScreenShot("shot.bmp"));
    ExpectError(7, "GLIDE: Could not save BMP.");
}

TEST_F(RenderTest, ControlF8TogglesTheWireframeOncePerPress)
{
    StartBoard(2);
    const auto frame = [this]
    {
        EXPECT_TRUE(m_Table->BeginScene(true, true, nullptr));
        EXPECT_TRUE(m_Table->EndScene());
        return GRender_IsWireframe();
    };
    EXPECT_FALSE(frame());
    m_Host->PostKey(kScanControl, true);
    EXPECT_FALSE(frame());
    m_Host->PostKey(kScanF8, true);
    EXPECT_TRUE(frame());
    // F8 is still down, and a key held over several frames must not flip the view again.
    EXPECT_TRUE(frame());
    m_Host->PostKey(kScanF8, false);
    EXPECT_TRUE(frame());
    m_Host->PostKey(kScanF8, true);
    EXPECT_FALSE(frame());
    m_Host->PostKey(kScanF8, false);
    m_Host->PostKey(kScanControl, false);
    EXPECT_FALSE(frame());
    // F8 alone does nothing.
    m_Host->PostKey(kScanF8, true);
    EXPECT_FALSE(frame());
}

// A tap of F8 that starts and ends between two frames, with Ctrl held, still
// flips the view once.
TEST_F(RenderTest, ControlF8TappedBetweenFramesTogglesTheWireframe)
{
    StartBoard(2);
    // As in the game's loop: the messages of the frame are taken, then it is drawn.
    const auto frame = [this]
    {
        MSG message;
        // Empties the queue before the scene starts; F8 is up again by then, so a tap shows only
        // if the press was remembered.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
        }
        EXPECT_TRUE(m_Table->BeginScene(true, true, nullptr));
        EXPECT_TRUE(m_Table->EndScene());
        return GRender_IsWireframe();
    };
    const auto tapF8 = [this]
    {
        m_Host->PostKey(kScanF8, true);
        m_Host->PostKey(kScanF8, false);
    };
    m_Host->PostKey(kScanControl, true);
    EXPECT_FALSE(frame());
    tapF8();
    EXPECT_TRUE(frame());
    EXPECT_TRUE(frame());
    tapF8();
    EXPECT_FALSE(frame());
    // Ctrl and F8 tapped together also count.
    m_Host->PostKey(kScanControl, false);
    EXPECT_FALSE(frame());
    m_Host->PostKey(kScanControl, true);
    tapF8();
    m_Host->PostKey(kScanControl, false);
    // Both keys are up before the frame begins, so Ctrl has to be judged at the moment of the
    // press.
    EXPECT_TRUE(frame());
    EXPECT_TRUE(frame());
}

TEST_F(RenderTest, WireframeDrawsOutlinesOfWorldPolygons)
{
    StartBoard(2);
    kyDriver_THandle texture = Create(8, 8, 1, kTexture565);
    Fill(texture, Rgb565(0, 0, 255));
    BeginBlackScene();
    m_Host->PostKey(kScanControl, true);
    m_Host->PostKey(kScanF8, true);
    // A scene has to begin after the keys are posted, because that is when the view is switched.
    BeginBlackScene();
    ASSERT_TRUE(GRender_IsWireframe());
    const kyDriver_TexInfo texInfo = {0, 0, 1, 1};
    // Half coordinates run the outline through pixel centres, so its top and left sides light row
    // 4 and column 4.
    const kyTLVertex quad[] = {Vertex(4.5f, 4.5f, 1, 0, 0), Vertex(20.5f, 4.5f, 1, 8, 0),
                               Vertex(20.5f, 20.5f, 1, 8, 8), Vertex(4.5f, 20.5f, 1, 0, 8)};
    EXPECT_TRUE(m_Table->RenderWorldPoly(quad, 4, texture, &texInfo, nullptr, 0));
    EXPECT_EQ(m_Table->NumRenderedPolys, 1);
    const std::vector<uint16_t> back = Back();
    // The inside stays black: the blue texture is not drawn, just the white outline.
    EXPECT_EQ(back[12 * kWidth + 12], 0);
    EXPECT_EQ(back[4 * kWidth + 12], 0xFFFF);
    EXPECT_EQ(back[12 * kWidth + 4], 0xFFFF);
}
} // namespace
