// A whole run of Level1_1 on the demo content, on the headless host: the briefing's panel
// as a player sees it, the portrait in a well of its own size.
#include "KdDemoRunTest.h"

#include "KdCutScene.h"
#include "KDPlayer.h"
#include "ZephCommunicator.h"

#include <gtest/gtest.h>

namespace kd_game_test
{
namespace
{
uint32_t PixelAt(const host::HeadlessHost::Frame& a_Frame, int a_X, int a_Y)
{
    return a_Frame.Pixels[static_cast<size_t>(a_Y * a_Frame.Width + a_X)] & 0xFFFFFF;
}

int Channel(uint32_t a_Pixel, int a_Shift)
{
    return static_cast<int>((a_Pixel >> a_Shift) & 0xFF);
}

using KdBriefingPanelRunTest = CKdDemoRunTest;
} // namespace

// The panel's plate shows all round the portrait: the well under it is the portrait's size
// and place. Positions on the 640 x 480 screen; the portrait covers 42..130 x 358..446.
TEST_F(KdBriefingPanelRunTest, TheBriefingsPortraitSitsInAWellOfItsOwnSize)
{
    if (!PrepareDemoContent(0))
        GTEST_SKIP() << "democontent or fxraster.so is not built";
    Frame briefing;
    SZephCommRect portrait;
    int frames = 0;
    RunGame(
        [&](const Frame& a_Frame)
        {
            CKDPlayer* hero = HeroInPlay();
            if (++frames > 3000)
                CZephApplication::Instance()->SetQuit(true);
            else if (hero && hero->IsControlEnabled() &&
                     hero->GetCutScene().GetPhase() == CKdCutScene::PHASE_OFF &&
                     hero->GetCommunicator()->GetState() == CZephCommunicator::STATE_OPEN)
            {
                briefing = a_Frame;
                portrait = hero->GetCommunicator()->GetLayout().Portrait;
                CZephApplication::Instance()->SetQuit(true);
            }
        });
    ASSERT_EQ(briefing.Width, 640) << "the briefing was not shown";
    KeepFrame(briefing, "kd-screen-briefing.png");
    EXPECT_NEAR(portrait.Left * 640.0f, 42.0f, 0.01f) << "the demo's layout";
    EXPECT_NEAR(portrait.Bottom * 480.0f, 446.0f, 0.01f) << "the demo's layout";
    const struct
    {
        const char* Case;
        int X, Y;
    } plate[] = {{"right of the portrait", 138, 380},
                 {"left of the portrait", 34, 380},
                 {"above the portrait", 86, 352},
                 {"below the portrait", 86, 454},
                 {"right of the portrait, near its top", 145, 362}};
    for (const auto& c : plate)
        EXPECT_GT(Channel(PixelAt(briefing, c.X, c.Y), 0), 35)
            << c.Case << ": the dark well reaches past the portrait";
}

} // namespace kd_game_test
