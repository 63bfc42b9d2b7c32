// A whole run of Level1_1 on the demo content, on the headless host: the briefing's panel
// as a player sees it, the portrait in a frame of its own size.
#include "KdDemoRunTest.h"

#include "KdCutScene.h"
#include "KDPlayer.h"
#include "ZephCommPortrait.h"
#include "ZephCommunicator.h"

#include <gtest/gtest.h>

#include <tuple>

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

// The panel's plate shows all round the portrait, and where the portrait goes while it has
// not yet faded in: nothing dark lies under it. Positions on the 640 x 480 screen; the
// portrait covers 42..130 x 358..446.
TEST_F(KdBriefingPanelRunTest, TheBriefingsPortraitSitsOnThePlateInAFrameOfItsOwnSize)
{
    if (!PrepareDemoContent(0))
        GTEST_SKIP() << "democontent or fxraster.so is not built";
    Frame opened;
    float openedAlpha = -1.0f;
    Frame briefing;
    SZephCommRect portrait;
    int frames = 0;
    RunGame(
        [&](const Frame& a_Frame)
        {
            CKDPlayer* hero = HeroInPlay();
            const CZephCommunicator* communicator = hero ? hero->GetCommunicator() : nullptr;
            const bool open = communicator && communicator->GetState() == CZephCommunicator::STATE_OPEN;
            if (open && opened.Width == 0)
            {
                opened = a_Frame;
                openedAlpha = communicator->GetPortrait(communicator->GetCurrentPortraitIndex())->GetAlpha();
            }
            if (++frames > 3000)
                CZephApplication::Instance()->SetQuit(true);
            else if (open && hero->IsControlEnabled() &&
                     hero->GetCutScene().GetPhase() == CKdCutScene::PHASE_OFF)
            {
                briefing = a_Frame;
                portrait = communicator->GetLayout().Portrait;
                CZephApplication::Instance()->SetQuit(true);
            }
        });
    ASSERT_EQ(briefing.Width, 640) << "the briefing was not shown";
    KeepFrame(briefing, "kd-screen-briefing.png");
    ASSERT_EQ(opened.Width, 640);
    KeepFrame(opened, "kd-screen-briefing-opened.png");
    ASSERT_LT(openedAlpha, 64.0f) << "the portrait has not faded in when the panel is first up";
    for (const auto& [name, x, y] :
         {std::tuple{"the portrait's middle", 86, 402}, std::tuple{"the portrait's top left", 50, 366}})
        EXPECT_GT(Channel(PixelAt(opened, x, y), 0), 35) << name << " is dark before the portrait shows";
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
            << c.Case << ": something dark reaches past the portrait";
}

} // namespace kd_game_test
