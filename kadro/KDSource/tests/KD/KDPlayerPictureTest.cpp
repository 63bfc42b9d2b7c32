// The hero as a person sees it: the box room rendered from behind and above the hero
// by the engine on the headless host, once with the body shown and once hidden. The
// frame with the body is saved as a PNG file (and copied to /tmp) to look at.
#include "CharAnimActor.h"
#include "KdHeroTest.h"
#include "KDPlayer.h"

#include "ZephCamera.h"
#include "ZephEngine.h"
#include "ZephScreenShot.h"

#include <filesystem>

namespace
{
class KDPlayerPictureTest : public kd_hero_test::CKdHeroTest
{
protected:
    // One frame of the room from the camera, its pixels.
    std::vector<uint32_t> Render(const kyXForm3d& a_Camera)
    {
        CZephEngine* engine = CZephEngine::Instance();
        m_SubLevel->OnRender();
        engine->GetCurrentCamera()->SetXForm(a_Camera);
        EXPECT_TRUE(engine->BeginFrame());
        EXPECT_TRUE(engine->RenderWorld(m_SubLevel));
        EXPECT_TRUE(engine->EndFrame());
        return m_Host->GetLastFrame().Pixels;
    }
};
} // namespace

TEST_F(KDPlayerPictureTest, TheBodyStandsOnTheFloorInFrontOfACameraBehindTheHero)
{
    CKDPlayer* hero = AddHero({0.0f, FLOOR_Y, 64.0f}, 0.0f);
    RunFrames(*hero, 3);
    // Behind the hero (which faces -Z), 110 units back and 80 up, looking a little down.
    kyXForm3d camera;
    kyXForm3d_SetXRotation(&camera, -0.35f);
    camera.Translation = {0.0f, FLOOR_Y + 80.0f, 64.0f + 110.0f};

    const std::vector<uint32_t> shown = Render(camera);
    const std::filesystem::path path = m_Game.HostPath("hero.png");
    EXPECT_TRUE(zeph_testing::WriteFramePng(m_Host->GetLastFrame(), path));
    std::error_code error;
    std::filesystem::copy_file(path, "/tmp/hero.png", std::filesystem::copy_options::overwrite_existing,
                               error);

    hero->GetActor()->Hide(false);
    const std::vector<uint32_t> hidden = Render(camera);
    ASSERT_EQ(shown.size(), hidden.size());
    const auto& frame = m_Host->GetLastFrame();
    int differing = 0;
    int left = frame.Width;
    int right = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        if ((shown[i] & 0xFFFFFF) != (hidden[i] & 0xFFFFFF))
        {
            ++differing;
            const int x = static_cast<int>(i % static_cast<size_t>(frame.Width));
            left = std::min(left, x);
            right = std::max(right, x);
        }
    EXPECT_GT(differing, 500) << "the body covers part of the screen";
    EXPECT_LT(differing, static_cast<int>(shown.size()) / 3);
    EXPECT_NEAR((left + right) / 2, frame.Width / 2, frame.Width / 10) << "in the middle";
}
