// End to end on the headless host: a default explosion in the box room, 300 ms after it
// went off, shows its fireball and lights the walls orange, also behind a clear glow
// nearer the camera; the frames are saved as PNG files to look at.
#include "ZephEffectsTest.h"

#include "ZephBitmapMgr.h"
#include "ZephCamera.h"
#include "ZephEffectCorona.h"
#include "ZephEngine.h"
#include "ZephExplosionA.h"
#include "ZephScreenShot.h"
#include "ZephTestPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using zeph_engine_test::BitmapFile;

struct SMODULE_Look
{
    int m_Orange = 0;
    long m_Red = 0;
    long m_Blue = 0;
};

class ZephExplosionRenderTest : public CZephEffectsTest
{
protected:
    void SetUp() override
    {
        CZephEffectsTest::SetUp();
        if (IsSkipped())
            return;
        // The fireball frames in the explosion's orange.
        for (int i = 1; i <= 8; ++i)
        {
            char name[40];
            std::snprintf(name, sizeof(name), "Bitmaps/Explosie%02d.bmp", i);
            m_Game.WriteFile(name, BitmapFile(8, 8, {255, 150, 20}));
            std::snprintf(name, sizeof(name), "Bitmaps/Explosie%02d_a.bmp", i);
            m_Game.WriteFile(name, BitmapFile(8, 8, {255, 255, 255}));
        }
        // The room's player would take its camera along in every frame.
        ZephRemovePlayerForTests(*m_SubLevel);
        m_Camera = CZephEngine::Instance()->GetCurrentCamera();
        m_Camera->SetPosition(0.0f, 0.0f, 110.0f);
        m_Camera->SetRotation(kyVec3d{0.0f, 0.0f, 0.0f});
        m_Camera->UpdateXForm();
    }
    void TearDown() override
    {
        m_Camera = nullptr;
        CZephEffectsTest::TearDown();
    }

    // Goes off a_Distance in front of the camera; the frame calls take it 300 ms on.
    void Explode(float a_Distance)
    {
        auto* explosion = new CZephExplosionA();
        explosion->SetPosition(m_Camera->GetPointInFront(a_Distance));
        explosion->SetEnabled(true);
        m_SubLevel->AddGameObject(explosion);
        for (int now = 1000; now <= 1300; now += 20)
            FrameCall(now, now == 1000 ? 0 : 20);
    }

    // One frame of the room as the game draws it: the objects' render calls, then the world.
    SMODULE_Look Render(const char* a_Png)
    {
        m_SubLevel->OnRender();
        CZephEngine* engine = CZephEngine::Instance();
        EXPECT_TRUE(engine->BeginFrame());
        EXPECT_TRUE(engine->RenderWorld(m_SubLevel));
        EXPECT_TRUE(engine->EndFrame());
        const host::HeadlessHost::Frame& frame = m_Host->GetLastFrame();
        const std::filesystem::path path = m_Game.HostPath(a_Png);
        EXPECT_TRUE(zeph_testing::WriteFramePng(frame, path));
        std::error_code error;
        std::filesystem::copy_file(path, std::filesystem::path("/tmp") / a_Png,
                                   std::filesystem::copy_options::overwrite_existing, error);
        SMODULE_Look look;
        for (uint32_t pixel : frame.Pixels)
        {
            const int red = static_cast<int>((pixel >> 16) & 0xFF);
            const int green = static_cast<int>((pixel >> 8) & 0xFF);
            const int blue = static_cast<int>(pixel & 0xFF);
            look.m_Red += red;
            look.m_Blue += blue;
            look.m_Orange += red > 200 && green > 90 && green < 200 && blue < 80 ? 1 : 0;
        }
        return look;
    }

    CZephEngine::CameraPointer m_Camera;
};
} // namespace

TEST_F(ZephExplosionRenderTest, ThreeHundredMillisecondsInTheFireballShowsAndTheWallsGlowOrange)
{
    const SMODULE_Look before = Render("effects-room.png");
    Explode(60.0f);
    const SMODULE_Look after = Render("effects-explosion.png");
    EXPECT_GT(after.m_Orange, before.m_Orange + 500) << "the fireball";
    EXPECT_GT(after.m_Red * before.m_Blue, before.m_Red * after.m_Blue) << "warmer walls";
}

// A glow is drawn over the world without a depth test; the square of its sprite, clear
// all over here, must not hide the fireball behind it.
TEST_F(ZephExplosionRenderTest, AGlowNearerTheCameraHidesNoPartOfTheFireball)
{
    m_Game.WriteFile("Bitmaps/Coreff.bmp", BitmapFile(8, 8, {255, 255, 255}));
    m_Game.WriteFile("Bitmaps/Clear_a.bmp", BitmapFile(8, 8, {0, 0, 0}));
    // Clear all over; its square, 8 units wide, lies half way between the camera and the
    // fireball.
    SZephEffectCoronaEntity entity{};
    entity.m_Name = "Glow";
    entity.m_Origin = m_Camera->GetPointInFront(30.0f);
    entity.m_Enabled = 1;
    entity.m_RadiusMin = entity.m_RadiusMax = 4.0f;
    entity.m_RadiusDistanceMin = 10.0f;
    entity.m_RadiusDistanceMax = 100.0f;
    entity.m_Color = {255.0f, 255.0f, 255.0f, 0.0f};
    entity.m_AlphaBitmap = "Clear_a.bmp";
    auto* glow = static_cast<CZephEffectCorona*>(CZephEffectCorona::CreateFromEntity(&entity));
    m_SubLevel->AddGameObject(glow);
    // A sub level puts the glows' bitmap in its world as it loads.
    ASSERT_TRUE(
        m_SubLevel->AddBitmap(CZephEngine::Instance()->GetBitmapMgr()->GetOrAddBitmapFromFile("Coreff.bmp")));
    Render("effects-room.png");
    Explode(60.0f);
    ASSERT_GT(glow->GetCorona().m_Radius, 0.0f) << "the glow is seen";
    const SMODULE_Look behindTheGlow = Render("effects-explosion-behind-a-glow.png");
    glow->SetEnabled(false);
    const SMODULE_Look alone = Render("effects-explosion-without-the-glow.png");
    EXPECT_GT(alone.m_Orange, 500) << "the fireball";
    EXPECT_EQ(behindTheGlow.m_Orange, alone.m_Orange);
}
