// Frames of the engine on the Glide driver library, drawn on the headless screen.
#include "Bitmap/kyBitmap.h"
#include "Camera/kyCamera.h"
#include "Engine/kyPixelFormat.h"
#include "EngineFixture.h"
#include "World/kyTrace.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"
#include "World/kyWorldRender.h"

#include <string>
#include <vector>

namespace
{
using engine_test::EngineTest;
using engine_test::ErrorLogMentions;

// Makes a bitmap with one mip level and a single colour. The value is given in the bitmap's own
// format, such as 0x8410 for 565. The caller owns the result and destroys it.
kyBitmap* Filled(int a_Width, int a_Height, int a_Format, uint32_t a_Value)
{
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(a_Width, a_Height, 1, a_Format);
    kyBitmap* view = nullptr;
    EXPECT_TRUE(kyBitmap_LockForWrite(bitmap, &view, 0, 0));
    auto* cursor = static_cast<uint8_t*>(kyBitmap_GetBits(view));
    // Each write moves the cursor on by one pixel, and the rows are filled as one run without gaps
    // between them.
    for (int i = 0; i < a_Width * a_Height; ++i)
        kyPixelFormat_WritePixel(a_Format, &cursor, a_Value);
    kyBitmap_UnLock(view);
    return bitmap;
}

// Puts the row in front of each text, so that one string comparison checks both position and
// content.
std::vector<std::string> QueuedTexts(const kyEngine* a_Engine)
{
    std::vector<std::string> texts;
    for (int i = 0; i < a_Engine->NumTexts; ++i)
        texts.push_back(std::to_string(a_Engine->Texts[i].Y) + " " + a_Engine->Texts[i].Text);
    return texts;
}

class EngineFrameTest : public EngineTest
{
protected:
    // A skip or a failed assertion inside StartGlide only leaves that helper, but as it happens
    // during SetUp the test body is not run either.
    void SetUp() override { StartGlide(); }
};

// The lines are queued when a frame ends and reach the screen with the following frame, so the
// picture lags one frame behind the numbers.
TEST_F(EngineFrameTest, StatisticsAreQueuedAtAFrameEndAndDrawnAtTheNext)
{
    Frame();
    const std::vector<std::string> texts = QueuedTexts(m_Engine);
    ASSERT_EQ(texts.size(), 6u);
    // The frame rate depends on the machine, so only the start of this line is compared. Rows go
    // down in steps of 14, the glyph height, from 114 to 170.
    EXPECT_EQ(texts[0].rfind("114 Fps   : ", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1], "128 Polys : (t)   0 (s)   0 (r)   0 (trans:   0) (user:   0,   0)");
    EXPECT_EQ(texts[2], "142 Mirrors:   0");
    EXPECT_EQ(texts[3], "142 Cache:  Full    0/Remove    0/Flush    0/TMiss    0/Lmiss    0");
    EXPECT_EQ(texts[4], "156 Actors :   0 (polys:    0), Models:   0");
    EXPECT_EQ(texts[5], "170 DLights:   0  Fog:   0  LMap1/2:   0 /  0");
    // "Mirrors:   0" has 12 characters of 8 pixels. The cache line starts two cells after it, at
    // 14 * 8 = 112 pixels.
    EXPECT_EQ(m_Engine->Texts[3].X, m_Engine->Texts[2].X + 14 * 8) << "the cache line beside the mirrors";
    EXPECT_EQ(LitPixels(0, 100, 640, 130), 0) << "nothing was queued before the first frame";

    // Switching the statistics off stops new lines from being queued but keeps those already
    // waiting: the second frame still draws them and the third is black.
    ASSERT_TRUE(kyEngine_ShowFrameStats(m_Engine, false));
    Frame();
    EXPECT_GT(LitPixels(2, 114, 200, 70), 0) << "the first frame's statistics";
    EXPECT_EQ(m_Engine->NumTexts, 0);
    Frame();
    EXPECT_EQ(LitPixels(0, 100, 640, 130), 0);
}

TEST_F(EngineFrameTest, TextIsDrawnGlyphByGlyphFromTheCharacterSet)
{
    // With the statistics on, their own text would light pixels outside the two glyphs and upset
    // the counts below.
    kyEngine_ShowFrameStats(m_Engine, false);
    ASSERT_TRUE(kyEngine_Printf(m_Engine, 100, 200, "%s", "AI"));
    Frame();
    // 'A' starts with the row ".###." one column in and three rows down in its cell.
    const int top = 200 + 3;
    // The cell of 'A' begins at column 100, so its row covers 101 to 105 and is lit from 102 to
    // 104.
    EXPECT_EQ(ScreenPixel(101, top), 0u);
    EXPECT_NE(ScreenPixel(102, top), 0u);
    EXPECT_NE(ScreenPixel(104, top), 0u);
    EXPECT_EQ(ScreenPixel(105, top), 0u);
    // 'I' is drawn eight pixels on: ".###." as well.
    EXPECT_NE(ScreenPixel(110, top), 0u);
    // The cell of 'I' begins at column 108, so its row covers 109 to 113 and is lit from 110 to
    // 112.
    EXPECT_EQ(ScreenPixel(113, top), 0u);
    EXPECT_EQ(LitPixels(100, 200, 16, 14), 18 + 11) << "'A' has 18 lit pixels, 'I' 11";
    // The bands above row 200 and from row 214 down hold nothing, since the text is just one cell
    // of 14 rows high.
    EXPECT_EQ(LitPixels(0, 0, 640, 200) + LitPixels(0, 214, 640, 266), 0);

    Frame();
    EXPECT_EQ(LitPixels(100, 200, 16, 14), 0) << "the queue is emptied by drawing it";
}

TEST_F(EngineFrameTest, WorldStatisticsAppearWithAFrameWorldAndAreCleared)
{
    kyWorld* world = kyWorld_Create(nullptr);
    ASSERT_TRUE(kyEngine_AddWorld(m_Engine, world));
    *kyWorld_GetRenderStats(world) = {1, 2, 3, 4, 5, 6};
    *kyTrace_GetCounters() = {7, 8, 9};
    // The counters were given the different values 1 to 9, so a number printed in the wrong column
    // shows up. They are set before the frame because its end turns them into text.
    Frame();
    const std::vector<std::string> texts = QueuedTexts(m_Engine);
    // The six usual lines come first; the three for the world and the texture cache continue below
    // them, at rows 184, 198 and 212.
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[6], "184 Nodes:   1/  2, Leafs:   3/  4, Userp:   5/  6");
    EXPECT_EQ(texts[7], "198 Cast:   7/  8, GetC:   9");
    EXPECT_EQ(texts[8].rfind("212 Texture cache used: ", 0), 0u) << texts[8];
    // Printing the counters also zeroes them, so the next frame counts from the start.
    EXPECT_EQ(kyWorld_GetRenderStats(world)->UserPolys, 0);
    EXPECT_EQ(kyTrace_GetCounters()->GetContents, 0);
    kyWorld_Free(world);
}

TEST_F(EngineFrameTest, FogIsPassedToTheDriverAndAgainAfterARestart)
{
    kyEngine_ShowFrameStats(m_Engine, false);
    ASSERT_TRUE(kyEngine_SetFog(m_Engine, true, 255, 0, 0, 10, 100));
    Frame();
    // The mask keeps the upper four bits of each channel, so a small loss of colour precision does
    // not matter: 255 becomes 0xF0.
    EXPECT_EQ(ScreenPixel(320, 240) & 0xF0F0F0, 0xF00000u) << "the screen is cleared to the fog colour";

    ASSERT_TRUE(kyEngine_ShutdownDriver(m_Engine));
    // The fog is changed while no driver runs. The engine has to keep it and hand it to the driver
    // at the restart, which the blue screen proves.
    ASSERT_TRUE(kyEngine_SetFog(m_Engine, true, 0, 0, 255, 10, 100));
    ASSERT_TRUE(kyEngine_SetDriverAndMode(m_Engine, m_Engine->Driver, m_Engine->Mode));
    Frame();
    EXPECT_EQ(ScreenPixel(320, 240) & 0xF0F0F0, 0x0000F0u);

    // With fog off, the screen is cleared to black even though a blue fog colour is still passed.
    ASSERT_TRUE(kyEngine_SetFog(m_Engine, false, 0, 0, 255, 10, 100));
    Frame();
    EXPECT_EQ(ScreenPixel(320, 240), 0u);
}

// Adding a bitmap counts its uses and touches no driver texture. The upload waits for the start of
// a frame, while the last removal detaches the bitmap at once.
TEST_F(EngineFrameTest, BitmapsAreUploadedAtTheNextFrameStartAndDetachedAtTheirLastRemoval)
{
    kyBitmap* bitmap = Filled(16, 16, KY_PIXELFORMAT_24BIT_RGB, 0x00FF00);
    ASSERT_TRUE(kyEngine_AddBitmap(m_Engine, bitmap));
    ASSERT_TRUE(kyEngine_AddBitmap(m_Engine, bitmap));
    EXPECT_EQ(kyBitmap_GetDriverHandle(bitmap), nullptr);
    ASSERT_TRUE(kyEngine_BeginFrame(m_Engine, nullptr, true));
    EXPECT_NE(kyBitmap_GetDriverHandle(bitmap), nullptr);
    // Rectangles are given as left, right, top, bottom. This one is 8 pixels wide and 16 high.
    const kyRect half = {0, 8, 0, 16};
    EXPECT_TRUE(kyEngine_DrawBitmap(m_Engine, bitmap, &half, 50, 60));
    ASSERT_TRUE(kyEngine_EndFrame(m_Engine));
    EXPECT_EQ(ScreenPixel(50, 60) & 0xF0F0F0, 0x00F000u);
    // The area searched surrounds the whole 16 x 16 bitmap, so a ninth column would raise the
    // count above 128.
    EXPECT_EQ(LitPixels(40, 50, 40, 40), 8 * 16) << "the rectangle's right edge is exclusive";

    EXPECT_TRUE(kyEngine_RemoveBitmap(m_Engine, bitmap));
    EXPECT_NE(kyBitmap_GetDriverHandle(bitmap), nullptr) << "one use is left";
    EXPECT_TRUE(kyEngine_RemoveBitmap(m_Engine, bitmap));
    EXPECT_EQ(kyBitmap_GetDriverHandle(bitmap), nullptr);
    // Two additions allow two removals, and a third is an error.
    EXPECT_FALSE(kyEngine_RemoveBitmap(m_Engine, bitmap));
    EXPECT_TRUE(ErrorLogMentions("not in the engine's list"));
    kyBitmap_Destroy(&bitmap);
}

TEST_F(EngineFrameTest, WorldBitmapsFollowTheWorldInAndOutOfTheDriver)
{
    kyWorld* world = kyWorld_Create(nullptr);
    kyBitmap* texture = Filled(64, 64, KY_PIXELFORMAT_16BIT_565_RGB, 0x8410);
    ASSERT_TRUE(kyWorld_AddBitmap(world, texture));
    ASSERT_TRUE(kyEngine_AddWorld(m_Engine, world));
    Frame();
    EXPECT_NE(kyBitmap_GetDriverHandle(texture), nullptr);
    // The frame has taken up the world's bitmaps, so the mark that they changed is down again.
    EXPECT_FALSE(kyWorld_GetBitmapsChanged(world));

    // A bitmap that enters the world later is uploaded at the next frame.
    kyBitmap* later = Filled(32, 32, KY_PIXELFORMAT_16BIT_565_RGB, 0x1234);
    ASSERT_TRUE(kyWorld_AddBitmap(world, later));
    Frame();
    EXPECT_NE(kyBitmap_GetDriverHandle(later), nullptr);

    // Leaving the engine detaches the world's bitmaps at once, without waiting for a frame. They
    // still exist and stay with the test to destroy.
    ASSERT_TRUE(kyEngine_RemoveWorld(m_Engine, world));
    EXPECT_EQ(kyBitmap_GetDriverHandle(texture), nullptr);
    EXPECT_EQ(kyBitmap_GetDriverHandle(later), nullptr);
    Frame();
    kyBitmap_Destroy(&texture);
    kyBitmap_Destroy(&later);
    kyWorld_Free(world);
}

// Two thresholds are at work. From 1.0, a change of 0.005 is ignored altogether and one of 0.05 is
// stored but leaves the bitmaps as they are. The 0.2 to 1.2 is enough to correct them.
TEST_F(EngineFrameTest, GammaReachesTheBitmapsOnlyInStepsOfATenth)
{
    kyEngine_ShowFrameStats(m_Engine, false);
    kyBitmap* grey = Filled(8, 8, KY_PIXELFORMAT_24BIT_RGB, 0x808080);
    ASSERT_TRUE(kyEngine_AddBitmap(m_Engine, grey));
    // Draws the grey bitmap in a frame of its own and returns a pixel inside it. A corrected
    // bitmap is visible only after such a new frame.
    auto drawn = [&]
    {
        EXPECT_TRUE(kyEngine_BeginFrame(m_Engine, nullptr, true));
        EXPECT_TRUE(kyEngine_DrawBitmap(m_Engine, grey, nullptr, 0, 0));
        EXPECT_TRUE(kyEngine_EndFrame(m_Engine));
        return ScreenPixel(4, 4);
    };
    const uint32_t plain = drawn();
    ASSERT_NE(plain, 0u);

    struct Step
    {
        float Set;
        float Stored;
        bool Brighter;
    };
    for (const Step& step : {Step{1.005f, 1.0f, false}, Step{1.05f, 1.05f, false}, Step{1.2f, 1.2f, true}})
    {
        ASSERT_TRUE(kyEngine_SetGamma(m_Engine, step.Set));
        float gamma = 0.0f;
        kyEngine_GetGamma(m_Engine, &gamma);
        EXPECT_FLOAT_EQ(gamma, step.Stored) << step.Set;
        // All three channels of a grey rise together, so comparing the whole pixel values as
        // numbers tells which is brighter.
        EXPECT_EQ(drawn() > plain, step.Brighter) << step.Set;
    }
    // Zero is not stored as given: the gamma is raised to the smallest value, 0.01.
    ASSERT_TRUE(kyEngine_SetGamma(m_Engine, 0.0f));
    float gamma = 0.0f;
    kyEngine_GetGamma(m_Engine, &gamma);
    EXPECT_FLOAT_EQ(gamma, 0.01f);
    kyBitmap_Destroy(&grey);
}

TEST_F(EngineFrameTest, PolygonsAreDrawnGouraudOrTextured)
{
    kyEngine_ShowFrameStats(m_Engine, false);
    // Polygons take 3D textures, such as a world's bitmaps.
    kyWorld* world = kyWorld_Create(nullptr);
    kyBitmap* blue = Filled(16, 16, KY_PIXELFORMAT_24BIT_RGB, 0x0000FF);
    ASSERT_TRUE(kyWorld_AddBitmap(world, blue));
    // The world has to be in the engine before the frame begins, because its bitmaps are uploaded
    // at the frame start and the textured polygon needs one.
    ASSERT_TRUE(kyEngine_AddWorld(m_Engine, world));
    const kyTLVertex left[3] = {{10, 10, 1, 0, 0, 255, 0, 0, 255},
                                {100, 10, 1, 1, 0, 255, 0, 0, 255},
                                {10, 100, 1, 0, 1, 255, 0, 0, 255}};
    kyTLVertex right[3];
    for (int i = 0; i < 3; ++i)
    {
        right[i] = left[i];
        right[i].X += 300;
        // White vertices leave the texture's colour unchanged, so the second triangle comes out
        // blue. The first has no bitmap and shows its red vertex colour.
        right[i].R = right[i].G = right[i].B = 255;
    }
    ASSERT_TRUE(kyEngine_BeginFrame(m_Engine, nullptr, true));
    EXPECT_TRUE(kyEngine_RenderPoly(m_Engine, left, 3, nullptr, 0));
    EXPECT_TRUE(kyEngine_RenderPoly(m_Engine, right, 3, blue, 0));
    ASSERT_TRUE(kyEngine_EndFrame(m_Engine));
    // (30, 30) lies well inside the triangle with corners (10, 10), (100, 10) and (10, 100). The
    // textured one is moved 300 pixels to the right, hence 330.
    EXPECT_EQ(ScreenPixel(30, 30) & 0xF0F0F0, 0xF00000u);
    EXPECT_EQ(ScreenPixel(330, 30) & 0xF0F0F0, 0x0000F0u);
    kyBitmap_Destroy(&blue);
    kyWorld_Free(world);
}

TEST_F(EngineFrameTest, ACameraLargerThanTheModeIsRefusedUnlessTheModeHasNoSize)
{
    kyWorld* world = kyWorld_Create(nullptr);
    // The edges of a camera's rectangle are inclusive, unlike those of a drawn bitmap: 0 to 639 is
    // 640 pixels wide.
    const kyRect full = {0, 639, 0, 479};
    kyCamera* camera = kyCamera_Create(1.36f, &full);
    ASSERT_TRUE(kyEngine_ShutdownDriver(m_Engine));
    kyDriver_Mode* small = FindMode(512, 384);
    ASSERT_NE(small, nullptr);
    ASSERT_TRUE(kyEngine_SetDriverAndMode(m_Engine, m_Engine->Driver, small));

    // The frame itself starts with the oversized camera. Only rendering a world with it is
    // refused.
    ASSERT_TRUE(kyEngine_BeginFrame(m_Engine, camera, true));
    EXPECT_FALSE(kyEngine_RenderWorld(m_Engine, world, camera));
    EXPECT_TRUE(ErrorLogMentions("larger than the display"));
    EXPECT_FALSE(kyEngine_RenderWorld(m_Engine, nullptr, camera));
    EXPECT_FALSE(kyEngine_RenderWorld(m_Engine, world, nullptr));
    // Refused calls return before the world's frame number is raised.
    EXPECT_EQ(world->RenderFrame, 0);

    const int width = small->Width;
    const int height = small->Height;
    // The mode is the driver list's own record, so it is changed in place and its size must be put
    // back before the next check. A size of -1 switches the comparison off, and the 640 x 480
    // camera passes.
    small->Width = small->Height = -1;
    EXPECT_TRUE(kyEngine_RenderWorld(m_Engine, world, camera));
    small->Width = width;
    small->Height = height;
    // With inclusive edges this is exactly 512 x 384, the largest camera the mode takes.
    const kyRect fits = {0, 511, 0, 383};
    kyCamera_SetFovAndRect(camera, 1.36f, &fits);
    EXPECT_TRUE(kyEngine_RenderWorld(m_Engine, world, camera));
    // Only the two accepted calls counted. The last of them also made this world, its BSP and the
    // engine the current ones.
    EXPECT_EQ(world->RenderFrame, 2);
    EXPECT_EQ(kyWorld_GetCurrentWorld(), world);
    EXPECT_EQ(kyWorld_GetCurrentEngine(), m_Engine);
    EXPECT_EQ(kyWorld_GetCurrentBSP(), world->BSP);
    ASSERT_TRUE(kyEngine_EndFrame(m_Engine));
    kyCamera_Destroy(&camera);
    kyWorld_Free(world);
    EXPECT_EQ(kyWorld_GetCurrentWorld(), nullptr) << "a freed world leaves no context behind";
    EXPECT_EQ(kyWorld_GetCurrentBSP(), nullptr);
}

// The callback is a lambda without captures, so it can count only in a global.
int g_MirrorCalls = 0;

TEST_F(EngineFrameTest, AFrameStartZeroesTheCountersAndCallsTheMirrorCallback)
{
    g_MirrorCalls = 0;
    kyWorld_SetMirrorCallback([] { ++g_MirrorCalls; });
    // The counters get values other than zero first, so that the zeros found after the frame start
    // prove a reset.
    kyWorld_GetRenderCounters()->MirrorViews = 5;
    kyEngine_GetFrameCounters(m_Engine)->Polys = 7;
    kyEngine_GetFrameCounters(m_Engine)->Lightmaps2 = 3;
    ASSERT_TRUE(kyEngine_BeginFrame(m_Engine, nullptr, false));
    EXPECT_EQ(g_MirrorCalls, 1);
    EXPECT_EQ(kyWorld_GetRenderCounters()->MirrorViews, 0);
    EXPECT_EQ(kyEngine_GetFrameCounters(m_Engine)->Polys, 0);
    EXPECT_EQ(kyEngine_GetFrameCounters(m_Engine)->Lightmaps2, 0);
    ASSERT_TRUE(kyEngine_EndFrame(m_Engine));
    // The callback belongs to the process and not to an engine, so it is taken out before the test
    // ends.
    kyWorld_SetMirrorCallback(nullptr);
}

// A wave moves by 14 each frame and stands still for the one frame in which it turns, as another
// step would leave the range.
TEST_F(EngineFrameTest, WavesSwingBetween50And255By14PerFrame)
{
    std::vector<int> previous;
    for (int i = 0; i < KY_ENGINE_WAVE_COUNT; ++i)
        previous.push_back(kyEngine_GetWave(m_Engine, i));
    std::vector<bool> turned(KY_ENGINE_WAVE_COUNT, false);
    // From 50 upwards a wave reaches 246 after 14 frames and turns in the next, since 260 is over
    // 255. Each wave thus turns within 15 frames, and 40 are plenty.
    for (int frame = 0; frame < 40; ++frame)
    {
        Frame(false);
        for (int i = 0; i < KY_ENGINE_WAVE_COUNT; ++i)
        {
            const int value = kyEngine_GetWave(m_Engine, i);
            EXPECT_GE(value, 50);
            EXPECT_LE(value, 255);
            const int step = value - previous[i];
            EXPECT_TRUE(step == 14 || step == -14 || step == 0) << i << ": " << step;
            // A step of zero is the sign of a turn and is remembered for each wave, as the waves
            // start at different values and turn in different frames.
            turned[i] = turned[i] || step == 0;
            previous[i] = value;
        }
    }
    EXPECT_EQ(turned, std::vector<bool>(KY_ENGINE_WAVE_COUNT, true));
}

TEST_F(EngineFrameTest, ShutdownDetachesEverythingAndARestartUploadsItAgain)
{
    Frame();
    ASSERT_NE(kyBitmap_GetDriverHandle(m_Engine->CharSet), nullptr);
    EXPECT_TRUE(kyEngine_Activate(m_Engine, true));
    ASSERT_TRUE(kyEngine_ShutdownDriver(m_Engine));
    EXPECT_EQ(kyEngine_GetDriver(m_Engine), nullptr);
    EXPECT_EQ(kyBitmap_GetDriverHandle(m_Engine->CharSet), nullptr);
    EXPECT_FALSE(kyEngine_BeginFrame(m_Engine, nullptr, true));

    // The engine still holds the last driver and mode after the shutdown, although
    // kyEngine_GetDriver returns null, so they can be used to start again.
    ASSERT_TRUE(kyEngine_SetDriverAndMode(m_Engine, m_Engine->Driver, m_Engine->Mode));
    ASSERT_TRUE(kyEngine_Printf(m_Engine, 0, 0, "X"));
    Frame();
    EXPECT_NE(kyBitmap_GetDriverHandle(m_Engine->CharSet), nullptr);
    // The lit pixels show that the character set was really uploaded anew and not merely given a
    // handle. The statistics lie lower on the screen and cannot cause them.
    EXPECT_GT(LitPixels(0, 0, 8, 14), 0);
}

TEST_F(EngineFrameTest, ScreenShotsAreWrittenByTheDriver)
{
    Frame();
    // The relative name ends up in the game folder of the test.
    EXPECT_TRUE(kyEngine_ScreenShot(m_Engine, "shot.bmp"));
    EXPECT_TRUE(m_Game.Exists("shot.bmp"));
    EXPECT_GE(kyEngine_GetTextureUploadPercent(m_Engine), 0);
}

// The choice was already made when the driver was started in SetUp, so the test only reads the
// result. Lightmap and palette each have a record with exactly their own flag.
TEST_F(EngineFrameTest, TheEngineChoosesTheDriversRecordsForItsOwnTextureKinds)
{
    const kyEngine_TextureFormat* kinds = m_Engine->TextureFormats;
    EXPECT_TRUE(kinds[KY_TEXTUREKIND_LIGHTMAP].Available);
    EXPECT_EQ(kinds[KY_TEXTUREKIND_LIGHTMAP].Format.Flags, KY_DRIVER_PF_LIGHTMAP);
    EXPECT_TRUE(kinds[KY_TEXTUREKIND_PALETTE].Available);
    EXPECT_EQ(kinds[KY_TEXTUREKIND_PALETTE].Format.Flags, KY_DRIVER_PF_PALETTE);
    EXPECT_FALSE(kinds[KY_TEXTUREKIND_ALPHAMAP].Available) << "the driver has no alpha-map record";
}
} // namespace
