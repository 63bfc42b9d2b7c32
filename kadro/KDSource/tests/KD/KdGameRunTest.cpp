// A whole run of the game program on the demo content, as "kadro -game" plays it on the
// headless host: the application's Start from the window to the end of the main loop.
// Every presented frame is seen as it comes; during play a request for the next sub level
// is written as a trigger writes it, and the results screen is left with jump.
#include "KdDemoRunTest.h"

#include "KdExplosionA.h"
#include "KdGStateRESULTS.h"
#include "KdHUD.h"
#include "KdHudIconKinds.h"
#include "KDPlayer.h"
#include "KdPlayerProperties.h"

#include "dinput/DirectInput.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace kd_game_test
{
namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

class KdGameRunTest : public CKdDemoRunTest
{
protected:
    // The whole run with a_Target requested in the third frame of play on SubLevel1_1;
    // the run is ended from the third frame of play on any other sub level.
    void Run(const std::string& a_Target)
    {
        RunGame([this, a_Target](const host::HeadlessHost::Frame& a_Frame) { See(a_Frame, a_Target); });
    }

    // One presented frame: its stretch, and the test's part in the run.
    void See(const host::HeadlessHost::Frame& a_Frame, const std::string& a_Target)
    {
        CKDGame* game = Game();
        const SStretch& stretch = CountFrame();
        const int state = stretch.m_State;
        const std::string& subLevel = stretch.m_SubLevel;
        if (m_Shooting)
        {
            if (state == GS_GAME)
                SeeShot(a_Frame, *game->GetCurrentSubLevel());
            return;
        }
        if (state == GS_GAME && m_FramesInStretch == 3)
        {
            if (subLevel == "SubLevel1_1")
                game->SetNewSubLevelName(a_Target);
            else
                CZephApplication::Instance()->SetQuit(true);
        }
        if (state == GS_RESULTS)
            SeeResults(a_Frame, dynamic_cast<const CKdGStateRESULTS*>(game->GetState(GS_RESULTS)));
        else if (m_JumpHeld)
        {
            m_Host->PostKey(DIK_SPACE, false);
            m_JumpHeld = false;
        }
    }

    // Once the hero takes control he turns a little to the left, so that the shot meets the
    // far corner's wall aslant, then fire is held; the frame drawn 300 ms of game time after
    // the shot's explosion first shows its burst is kept, and the run ends then or after
    // 3000 frames.
    void SeeShot(const host::HeadlessHost::Frame& a_Frame, CZephSubLevel& a_SubLevel)
    {
        constexpr int FRAMES_INTO_EXPLOSION = 15;
        constexpr int TURN_FRAMES = 3;
        const auto* hero = dynamic_cast<const CZephPlayer*>(a_SubLevel.GetPlayer());
        if (m_TurnFrames < 0 && hero && hero->IsControlEnabled())
        {
            m_TurnFrames = 0;
            m_Host->PostKey(DIK_LMENU, true);
            m_Host->PostKey(DIK_LEFT, true);
        }
        if (m_TurnFrames >= 0 && m_TurnFrames++ == TURN_FRAMES)
        {
            m_Host->PostKey(DIK_LEFT, false);
            m_Host->PostKey(DIK_LMENU, false);
            m_Host->PostKey(DIK_LCONTROL, true);
        }
        bool exploding = false;
        for (const CZephGONode* node = a_SubLevel.GetGameObjects().GetHead(); node; node = node->m_Next)
            if (auto* explosion = dynamic_cast<CKdExplosionA*>(node->m_Object);
                explosion && explosion->HasBitmap())
                exploding = true;
        if (exploding && m_ExplosionFrames++ == FRAMES_INTO_EXPLOSION)
            m_ShotFrame = a_Frame;
        if (m_ShotFrame.Width != 0 || m_FramesInStretch > 3000)
        {
            m_Host->PostKey(DIK_LCONTROL, false);
            CZephApplication::Instance()->SetQuit(true);
        }
    }

    // The first frame of the counted results is kept; jump then leaves the screen.
    void SeeResults(const host::HeadlessHost::Frame& a_Frame, const CKdGStateRESULTS* a_Results)
    {
        if (a_Results == nullptr || a_Results->GetPhase() != CKdGStateRESULTS::PHASE_WAIT || m_JumpHeld)
            return;
        m_ResultsFrame = a_Frame;
        m_Host->PostKey(DIK_SPACE, true);
        m_JumpHeld = true;
    }

    bool m_JumpHeld = false;
    host::HeadlessHost::Frame m_ResultsFrame;
    bool m_Shooting = false;
    int m_TurnFrames = -1;
    int m_ExplosionFrames = 0;
    host::HeadlessHost::Frame m_ShotFrame;
};

// The results frame is saved for a person to look at ("/tmp/kd-run-results.png").
TEST_F(KdGameRunTest, ANextSaveDuringPlayShowsTheResultsThenLoadsAndPlaysTheSecondSubLevel)
{
    ASSERT_TRUE(PrepareDemoContent(0));
    Run("nextsave");

    const std::vector<SStretch> expected = {{GS_LOADING, "SubLevel1_1"},
                                            {GS_GAME, "SubLevel1_1"},
                                            {GS_RESULTS, "SubLevel1_1"},
                                            {GS_LOADING, "SubLevel1_2"},
                                            {GS_GAME, "SubLevel1_2"}};
    EXPECT_EQ(m_Stretches, expected);
    EXPECT_EQ(PlayerValue("SubLevel1_1", "Completed"), "1");
    EXPECT_EQ(PlayerValue("Level1", "CurrentSubLevel"), "SubLevel1_2");
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
    ASSERT_EQ(m_ResultsFrame.Width, 640);
    EXPECT_TRUE(HasBrightPixel(m_ResultsFrame));
    EXPECT_TRUE(KeepFrame(m_ResultsFrame, "kd-run-results.png"));
}

// The hero's total score, raised in SubLevel1_1 of a player file that the game made itself,
// goes through the results screen into SubLevel1_2 and the file.
TEST_F(KdGameRunTest, TheTotalScoreGoesOnIntoTheNextSubLevel)
{
    ASSERT_TRUE(PrepareDemoContent(0));
    constexpr int RAISED = 500;
    int resultsTotal = -1;
    int nextTotal = -1;
    RunGame(
        [&](const host::HeadlessHost::Frame& a_Frame)
        {
            const SStretch& stretch = CountFrame();
            if (stretch.m_State == GS_RESULTS)
            {
                const auto* results = dynamic_cast<const CKdGStateRESULTS*>(Game()->GetState(GS_RESULTS));
                if (results && results->GetPhase() == CKdGStateRESULTS::PHASE_WAIT)
                    resultsTotal = results->GetNewTotal();
                SeeResults(a_Frame, results);
                return;
            }
            CKDPlayer* hero = HeroInPlay();
            if (hero == nullptr || stretch.m_State != GS_GAME || m_FramesInStretch != 3)
                return;
            auto& properties = dynamic_cast<CKdPlayerProperties&>(*hero->GetGameProperties());
            if (stretch.m_SubLevel == "SubLevel1_1")
            {
                properties.AddTotalScore(RAISED);
                Game()->SetNewSubLevelName("nextsave");
                return;
            }
            nextTotal = properties.GetTotalScore();
            CZephApplication::Instance()->SetQuit(true);
        });

    EXPECT_GE(resultsTotal, RAISED);
    EXPECT_EQ(nextTotal, resultsTotal);
    EXPECT_EQ(PlayerValue("Player", "TotalScore"), std::to_string(resultsTotal));
}

// In a quick play the one sub level is the run: after its results the main loop ends and
// the start returns without an error, after which the program's entry returns 0.
TEST_F(KdGameRunTest, InAQuickPlayANextEndsTheRunAfterTheResults)
{
    ASSERT_TRUE(PrepareDemoContent(1));
    Run("next");

    const std::vector<SStretch> expected = {
        {GS_LOADING, "SubLevel1_1"}, {GS_GAME, "SubLevel1_1"}, {GS_RESULTS, "SubLevel1_1"}};
    EXPECT_EQ(m_Stretches, expected);
    EXPECT_TRUE(CZephApplication::Instance()->GetQuit());
    EXPECT_TRUE(CZephApplication::Instance()->GetShutdownDone());
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
}
// The script of Level1_1 gives the hero the shot: held fire sends it into the room, where
// it explodes. The frame is saved for a person to look at ("/tmp/kd-run-shot.png").
TEST_F(KdGameRunTest, InLevel1_1TheHerosShotExplodesOnScreen)
{
    ASSERT_TRUE(PrepareDemoContent(1));
    m_Shooting = true;
    Run("");
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
    ASSERT_EQ(m_ShotFrame.Width, 640) << "no explosion was shown";
    EXPECT_TRUE(KeepFrame(m_ShotFrame, "kd-run-shot.png"));
}

// The HUD's score number: its digit cells, after the HUD drew the frame.
std::vector<int> HudScoreDigits(const CKDPlayer& a_Hero)
{
    std::vector<int> digits;
    const auto* hud = dynamic_cast<const CKdHUD*>(a_Hero.GetHUD());
    const auto* number = hud ? dynamic_cast<const CKdHudIconNumber*>(hud->GetDefine(4)) : nullptr;
    if (number)
        for (const SKdHudCell& cell : number->GetCells())
            digits.push_back(cell.Cell);
    return digits;
}

// Up held from the first frame of play walks the hero into the money bag ahead of its
// start: its score (10, "SScore" of the demo's Items.ini) shows in the HUD, and the
// pick-up effect bursts there ("/tmp/kd-run-coin.png" a few frames later). The level's
// opening cut scene holds the hero for its first seconds.
TEST_F(KdGameRunTest, WalkingIntoTheMoneyBagRaisesTheHUDScore)
{
    ASSERT_TRUE(PrepareDemoContent(0));
    // The effect's score picture has risen above the hero's head by then.
    constexpr int EFFECT_FRAME = 12;
    int playFrames = 0;
    float heroZ = 0.0f;
    int framesSincePickUp = -1;
    int scoreAtStart = -1;
    std::vector<int> digitsAtStart;
    std::vector<int> digitsAfter;
    host::HeadlessHost::Frame effectFrame;
    RunGame(
        [&](const host::HeadlessHost::Frame& a_Frame)
        {
            CKDPlayer* hero = HeroInPlay();
            if (hero == nullptr)
                return;
            const auto& properties = dynamic_cast<const CKdPlayerProperties&>(*hero->GetGameProperties());
            ++playFrames;
            heroZ = hero->GetPosition().Z;
            if (playFrames == 1)
            {
                scoreAtStart = properties.GetScore();
                digitsAtStart = HudScoreDigits(*hero);
                m_Host->PostKey(DIK_UP, true);
            }
            if (framesSincePickUp < 0 && properties.GetScore() != scoreAtStart)
            {
                framesSincePickUp = 0;
                m_Host->PostKey(DIK_UP, false);
            }
            else if (framesSincePickUp >= 0)
            {
                // The HUD is blank while a cut scene shows: its number changes once drawn.
                digitsAfter = HudScoreDigits(*hero);
                if (++framesSincePickUp == EFFECT_FRAME)
                    effectFrame = a_Frame;
            }
            const bool shown = framesSincePickUp >= EFFECT_FRAME && digitsAfter != digitsAtStart;
            if (shown || framesSincePickUp > 1000 || playFrames > 3000)
                CZephApplication::Instance()->SetQuit(true);
        });

    ASSERT_GE(framesSincePickUp, 0) << "no pick-up in " << playFrames << " frames of play, the hero at z "
                                    << heroZ;
    EXPECT_EQ(scoreAtStart, 0);
    EXPECT_EQ(digitsAtStart, (std::vector<int>{0}));
    EXPECT_EQ(digitsAfter, (std::vector<int>{1, 0})) << "the HUD shows the money bag's 10";
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
    EXPECT_TRUE(KeepFrame(effectFrame, "kd-run-coin.png"));
}
} // namespace
} // namespace kd_game_test
