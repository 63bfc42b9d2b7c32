// Screen bitmaps: the quad of a bitmap, its clipping with the texture cut in proportion,
// and quads drawn on the screen of the Glide driver.
#include "ZephScreenBitmap.h"

#include "ZephBitmap.h"
#include "ZephBitmapMgr.h"
#include "ZephEngineTest.h"

#include <gmock/gmock.h>

namespace
{
using zeph_engine_test::BitmapFile;
using zeph_engine_test::IsColor;
using zeph_engine_test::SColor;

// The alpha test below works from these values: at half alpha they come out as 20, 20, 100.
constexpr SColor QUAD_COLOR{40, 40, 200};
const kyRect SCREEN{0, 640, 0, 480};
const kyRect LEFT_HALF{0, 32, 0, 64};

// A quad of pixel edges over the whole texture.
SZephScreenQuad Quad(float a_Left, float a_Right, float a_Top, float a_Bottom)
{
    // The scale of 1 leaves the edges as pixels, and with no source rectangle the quad covers the
    // whole 64 by 64 texture.
    return ZephMakeScreenQuad(a_Left, a_Right, a_Top, a_Bottom, 1.0f, 1.0f, nullptr, 64, 64);
}

TEST(ZephScreenQuadTest, QuadsWhollyOutsideTheClipRectangleDrawNothing)
{
    // Each quad has one edge lying exactly on the screen's border: right at 0, bottom at 0, left
    // at 640, top at 480. Touching the border is therefore already outside.
    const SZephScreenQuad outside[] = {Quad(-100, 0, 10, 20), Quad(10, 20, -50, 0), Quad(640, 700, 10, 20),
                                       Quad(10, 20, 480, 500)};
    for (SZephScreenQuad quad : outside)
        EXPECT_FALSE(ZephClipScreenQuad(quad, SCREEN)) << quad.Left << "," << quad.Top;
}

TEST(ZephScreenQuadTest, AFullScreenQuadIsNotClipped)
{
    // Here the edges are fractions, scaled by 640 and 480. A right edge of exactly 640 stays 640;
    // the step back to 639 happens to a quad that reaches beyond it.
    SZephScreenQuad quad = ZephMakeScreenQuad(0.0f, 1.0f, 0.0f, 1.0f, 640.0f, 480.0f, nullptr, 64, 64);
    ASSERT_TRUE(ZephClipScreenQuad(quad, SCREEN));
    EXPECT_EQ(quad.Right, 640.0f);
    EXPECT_EQ(quad.Bottom, 480.0f);
    EXPECT_EQ(quad.UMax, 1.0f);
    EXPECT_EQ(quad.VMax, 1.0f);
}

TEST(ZephScreenQuadTest, AnOverhangLosesItsShareOfTheTexture)
{
    struct Row
    {
        SZephScreenQuad quad;
        float left, right, top, bottom;
        float uMin, uMax, vMin, vMax;
    };
    // The texture is cut by the real overhang, not by the pixel taken off the edge: 550 to 650
    // keeps 90 of 100 pixels, so UMax is 0.9 although Right becomes 639. Left and top cuts land on
    // 0 without that pixel. In the last row the source ends at 32 of 64 texels, so UMax is 0.5,
    // and V runs to 0.5 because 50 of 100 rows remain.
    const Row rows[] = {
        // 10 of 100 pixels beyond the right edge: ends one pixel inside, a tenth of the texture gone.
        {Quad(550, 650, 0, 100), 550, 639, 0, 100, 0.0f, 0.9f, 0.0f, 1.0f},
        // 20 of 100 pixels above the top.
        {Quad(0, 100, -20, 80), 0, 100, 0, 80, 0.0f, 1.0f, 0.2f, 1.0f},
        // Beyond both sides: one texture-per-pixel ratio on both.
        {Quad(-80, 720, 0, 100), 0, 639, 0, 100, 0.1f, 0.9f, 0.0f, 1.0f},
        // Beyond the bottom, with a source rectangle of the left half.
        {ZephMakeScreenQuad(0, 100, 430, 530, 1.0f, 1.0f, &LEFT_HALF, 64, 64), 0, 100, 430, 479, 0.0f, 0.5f,
         0.0f, 0.5f},
    };
    for (const Row& row : rows)
    {
        SZephScreenQuad quad = row.quad;
        ASSERT_TRUE(ZephClipScreenQuad(quad, SCREEN));
        EXPECT_FLOAT_EQ(quad.Left, row.left);
        EXPECT_FLOAT_EQ(quad.Right, row.right);
        EXPECT_FLOAT_EQ(quad.Top, row.top);
        EXPECT_FLOAT_EQ(quad.Bottom, row.bottom);
        EXPECT_NEAR(quad.UMin, row.uMin, 1e-6f);
        EXPECT_NEAR(quad.UMax, row.uMax, 1e-6f);
        EXPECT_NEAR(quad.VMin, row.vMin, 1e-6f);
        EXPECT_NEAR(quad.VMax, row.vMax, 1e-6f);
    }
}

class ZephScreenBitmapTest : public zeph_engine_test::CZephEngineTest
{
protected:
    // Needs a started engine. The bitmap goes both into the engine's list and into the sub level,
    // which the fixture keeps for the rest of the test.
    CZephEngine::BitmapPointer DrawableBitmap()
    {
        m_Game.WriteFile("Bitmaps/quad.bmp", BitmapFile(16, 16, QUAD_COLOR));
        CZephEngine::BitmapPointer bitmap = m_Engine->GetBitmapMgr()->GetOrAddBitmapFromFile("quad.bmp");
        EXPECT_TRUE(m_Engine->AddBitmap(bitmap));
        m_SubLevel = EnterBoxRoom();
        m_SubLevel->AddBitmap(bitmap);
        return bitmap;
    }

    void TearDown() override
    {
        // The fixture lets go of the sub level first, so that its reference does not outlast the
        // base's teardown.
        m_SubLevel = CZephEngine::SubLevelPointer();
        CZephEngineTest::TearDown();
    }

    CZephEngine::SubLevelPointer m_SubLevel;

    // The quad's columns and rows on the screen, as [first, last] pixels.
    void ExpectQuadOnScreen(int a_Left, int a_Right, int a_Top, int a_Bottom)
    {
        const host::HeadlessHost::Frame& frame = m_Host->GetLastFrame();
        // The bounds start inverted, so the first matching pixel sets all four. If none matches
        // they stay at the frame size and -1, and the comparison fails.
        int left = frame.Width, right = -1, top = frame.Height, bottom = -1;
        for (int y = 0; y < frame.Height; ++y)
            for (int x = 0; x < frame.Width; ++x)
                if (IsColor(ScreenPixel(x, y), QUAD_COLOR))
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_EQ(left, a_Left);
        EXPECT_EQ(right, a_Right);
        EXPECT_EQ(top, a_Top);
        EXPECT_EQ(bottom, a_Bottom);
    }
};

TEST_F(ZephScreenBitmapTest, ALayoutFor640By480FillsAnyMode)
{
    StartEngine("800x600");
    CZephEngine::BitmapPointer bitmap = DrawableBitmap();
    ASSERT_TRUE(m_Engine->BeginFrame());
    EXPECT_TRUE(m_Engine->DrawBitmapScaled(bitmap, 0.0f, 640.0f, 0.0f, 480.0f));
    ASSERT_TRUE(m_Engine->EndFrame());
    ExpectQuadOnScreen(0, 799, 0, 599);
}

TEST_F(ZephScreenBitmapTest, QuadsAreCutToTheClipCameraAndTheScreen)
{
    StartEngine();
    CZephEngine::BitmapPointer bitmap = DrawableBitmap();
    CZephEngine::CameraPointer camera = m_Engine->GetPlayerCamera();
    // The lower half starts at row 240. The quad spans columns 160 to 320 and rows 120 to 360, so
    // the camera cuts its upper part and rows 240 to 359 remain.
    camera->SetLowerHalfView(true);
    ASSERT_TRUE(m_Engine->BeginFrame());
    EXPECT_TRUE(
        m_Engine->DrawBitmap(bitmap, 0.25f, 0.5f, 0.25f, 0.75f, nullptr, 255.0f, camera->GetCamera()));
    ASSERT_TRUE(m_Engine->EndFrame());
    ExpectQuadOnScreen(160, 319, 240, 359);

    ASSERT_TRUE(m_Engine->BeginFrame());
    // Without a camera the whole screen clips, although the lower half view is still set. The left
    // edge is 0.9 * 640 = 576; the right edge, at 768, is pulled back to 639, so 638 is the last
    // column drawn. The bottom edge at 48 ends on row 47.
    EXPECT_TRUE(m_Engine->DrawBitmap(bitmap, 0.9f, 1.2f, -0.5f, 0.1f));
    EXPECT_TRUE(m_Engine->DrawBitmap(bitmap, 1.5f, 2.0f, 0.0f, 1.0f)) << "nothing drawn is no failure";
    ASSERT_TRUE(m_Engine->EndFrame());
    ExpectQuadOnScreen(576, 638, 0, 47);
    camera->SetLowerHalfView(false);
}

TEST_F(ZephScreenBitmapTest, OnlyAnOpaqueAlphaDrawsWithoutBlending)
{
    StartEngine();
    CZephEngine::BitmapPointer bitmap = DrawableBitmap();
    ASSERT_TRUE(m_Engine->BeginFrame());
    EXPECT_TRUE(m_Engine->DrawBitmap(bitmap, 0.0f, 0.25f, 0.0f, 0.25f, nullptr, 255.0f));
    // Half of 255, so the colour arrives halved over the dark background: 40 becomes 20 and 200
    // becomes 100.
    EXPECT_TRUE(m_Engine->DrawBitmap(bitmap, 0.5f, 0.75f, 0.0f, 0.25f, nullptr, 127.5f));
    ASSERT_TRUE(m_Engine->EndFrame());
    EXPECT_TRUE(IsColor(ScreenPixel(80, 60), QUAD_COLOR));
    EXPECT_TRUE(IsColor(ScreenPixel(400, 60), SColor{20, 20, 100})) << std::hex << ScreenPixel(400, 60);
}

TEST_F(ZephScreenBitmapTest, RemovingAllBitmapsEmptiesTheEngineList)
{
    StartEngine();
    CZephEngine::BitmapPointer bitmap = DrawableBitmap();
    EXPECT_EQ(m_Engine->GetBitmapCount(), 2);
    m_Engine->RemoveAllBitmaps();
    EXPECT_EQ(m_Engine->GetBitmapCount(), 0);
    EXPECT_FALSE(bitmap->GetIsAddedToEngine());
    EXPECT_EQ(bitmap->GetUseCount(), 3) << "the manager's, the sub level's and ours";
}
} // namespace
