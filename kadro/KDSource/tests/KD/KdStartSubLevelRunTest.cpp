// A run of the demo content that starts in a later sub level, as the menu starts a resumed
// adventure or a quick play of one sub level: the hero starts there with the skills that
// the player file holds, or in a quick play with the sub level's standard skill, and
// aims with them.
#include "KdDemoRunTest.h"

#include "KdGhost.h"
#include "KdHUD.h"
#include "KDPlayer.h"
#include "KdSubLevelSettings.h"
#include "ZephPlayerGameProperties.h"

#include "dinput/DirectInput.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace kd_game_test
{
namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

struct SStartCase
{
    const char* m_Name;
    int m_GameType;
    // Appended to GAME.INI.
    const char* m_GameIni;
    int m_Skills;
};

class KdStartSubLevelRunTest : public CKdDemoRunTest
{
protected:
    // The run started in SubLevel1_<a_Number>, a_GameIni appended to GAME.INI.
    void StartInSubLevel(int a_Number, const std::string& a_GameIni = "")
    {
        std::string gameIni = m_Game.ReadFile("Settings/GAME.INI").value_or("");
        const std::string installedStart = "StartSubLevelNumber=1";
        gameIni.replace(gameIni.find(installedStart), installedStart.size(),
                        "StartSubLevelNumber=" + std::to_string(a_Number));
        m_Game.WriteFile("Settings/GAME.INI", gameIni + a_GameIni);
    }

    // The run started in SubLevel1_3, the player file holding the shot and the power shot.
    void StartInLevel1_3(const SStartCase& a_Case)
    {
        StartInSubLevel(3, a_Case.m_GameIni);
        m_Game.WriteFile("Settings/Player1.ini",
                         m_Game.ReadFile("Settings/Player1.ini").value_or("") + "[Player]\r\nSkill=3\r\n");
    }
};

constexpr SStartCase RESUMED_ADVENTURE{"ResumedAdventure", 0, "", 3};

class KdStartSubLevelSkillsTest : public KdStartSubLevelRunTest,
                                  public ::testing::WithParamInterface<SStartCase>
{
};

TEST_P(KdStartSubLevelSkillsTest, TheHeroStartsWithTheSkillsOfTheRun)
{
    const SStartCase& start = GetParam();
    ASSERT_TRUE(PrepareDemoContent(start.m_GameType));
    StartInLevel1_3(start);
    std::string subLevel;
    int skills = -1;
    RunGame(
        [&](const Frame&)
        {
            CKDGame* game = Game();
            if (game->GetCurrentState() != GS_GAME)
                return;
            subLevel = game->GetCurrentSubLevel()->GetName();
            if (auto* hero = dynamic_cast<CKDPlayer*>(game->GetCurrentSubLevel()->GetPlayer()))
                skills = hero->GetGameProperties()->GetSkills();
            CZephApplication::Instance()->SetQuit(true);
        });

    EXPECT_EQ(subLevel, "SubLevel1_3");
    EXPECT_EQ(skills, start.m_Skills);
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
}

class KdStartHeadingTest : public KdStartSubLevelRunTest, public ::testing::WithParamInterface<int>
{
};

// Every sub level's room runs from the start along -z to the exit by the far wall: the
// hero starts looking that way, and Up held for a second runs him straight down the room.
TEST_P(KdStartHeadingTest, TheHeroStartsLookingDownTheRoomAndUpRunsHimThere)
{
    constexpr int UP_FRAMES = 50;
    constexpr int MAX_PLAY_FRAMES = 1500;
    ASSERT_TRUE(PrepareDemoContent(RESUMED_ADVENTURE.m_GameType));
    StartInSubLevel(GetParam());
    int upFrames = -1;
    int playFrames = 0;
    float startYaw = 0.0f;
    kyVec3d start{};
    kyVec3d end{};
    RunGame(
        [&](const Frame&)
        {
            CKDPlayer* hero = HeroInPlay();
            if (hero == nullptr)
                return;
            if (++playFrames > MAX_PLAY_FRAMES)
                CZephApplication::Instance()->SetQuit(true);
            if (upFrames < 0)
            {
                if (!hero->IsControlEnabled())
                    return;
                startYaw = hero->GetYaw();
                start = hero->GetPosition();
                m_Host->PostKey(DIK_UP, true);
            }
            end = hero->GetPosition();
            if (++upFrames == UP_FRAMES)
            {
                m_Host->PostKey(DIK_UP, false);
                CZephApplication::Instance()->SetQuit(true);
            }
        });

    ASSERT_EQ(upFrames, UP_FRAMES) << "the hero never had control";
    EXPECT_NEAR(startYaw, std::numbers::pi_v<float> / 2.0f, 1e-3f) << "looking along -z";
    EXPECT_LT(end.Z - start.Z, -150.0f) << "down the room";
    EXPECT_LT(std::fabs(end.X - start.X), 0.1f * std::fabs(end.Z - start.Z)) << "straight, not into a wall";
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
}

INSTANTIATE_TEST_SUITE_P(EachSubLevel, KdStartHeadingTest, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& a_Info)
                         { return "SubLevel1_" + std::to_string(a_Info.param); });

// Held fire in Level1_3 aims at the spider that hangs ahead of the start in the far part of
// the room (the second tier's, a toucher), and the HUD shows it as its target. The frame is
// saved for a person to look at ("/tmp/kd-run-spider-target.png").
TEST_F(KdStartSubLevelRunTest, HeldFireInLevel1_3ShowsTheSpiderAheadAsTheHUDsTarget)
{
    constexpr int MAX_PLAY_FRAMES = 500;
    const SStartCase& start = RESUMED_ADVENTURE;
    ASSERT_TRUE(PrepareDemoContent(start.m_GameType));
    StartInLevel1_3(start);
    int playFrames = 0;
    int targetKind = -1;
    Frame targetFrame;
    RunGame(
        [&](const Frame& a_Frame)
        {
            CKDPlayer* hero = HeroInPlay();
            if (hero == nullptr || !hero->IsControlEnabled())
                return;
            if (playFrames++ == 0)
                m_Host->PostKey(DIK_LCONTROL, true);
            // The HUD has drawn the frame with its target.
            const CKdEnemyBody* target = hero->GetKdHUD() ? hero->GetKdHUD()->GetTargetEnemy() : nullptr;
            if (target != nullptr && targetKind < 0)
            {
                targetKind = target->GetEnemyKind();
                targetFrame = a_Frame;
            }
            if (targetKind >= 0 || playFrames > MAX_PLAY_FRAMES)
            {
                m_Host->PostKey(DIK_LCONTROL, false);
                CZephApplication::Instance()->SetQuit(true);
            }
        });

    // The second tier's touching spider, hanging ahead, kind 7.
    EXPECT_EQ(targetKind, 7) << "after " << playFrames << " frames of play";
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
    if (targetFrame.Width != 0)
    {
        EXPECT_TRUE(KeepFrame(targetFrame, "kd-run-spider-target.png"));
    }
}

// The HUD's potion number is the sub level's "NrPotions" of GAME.INI.
TEST_F(KdStartSubLevelRunTest, TheHUDShowsThePotionTotalOfTheSubLevel)
{
    ASSERT_TRUE(PrepareDemoContent(RESUMED_ADVENTURE.m_GameType));
    StartInLevel1_3(SStartCase{"Potions", 0, "\r\n[SubLevel1_3]\r\nNrPotions=4\r\n", 3});
    int total = -1;
    std::vector<int> number;
    RunGame(
        [&](const Frame&)
        {
            CKDPlayer* hero = HeroInPlay();
            if (hero == nullptr || hero->GetKdHUD() == nullptr || !hero->IsControlEnabled())
                return;
            total = dynamic_cast<CKdSubLevelSettings*>(Game()->GetCurrentSubLevel()->GetSubLevelSettings())
                        ->GetNrPotions();
            if (const CKdHudIconInstance* potions = hero->GetKdHUD()->GetDefine(8))
                for (const SKdHudCell& cell : potions->GetCells())
                    number.push_back(cell.Cell);
            CZephApplication::Instance()->SetQuit(true);
        });

    ASSERT_GT(total, 0);
    std::vector<int> digits;
    for (char digit : std::to_string(total))
        digits.push_back(digit - '0');
    EXPECT_EQ(number, digits);
}

INSTANTIATE_TEST_SUITE_P(Runs, KdStartSubLevelSkillsTest,
                         ::testing::Values(RESUMED_ADVENTURE,
                                           SStartCase{"QuickPlay", 1,
                                                      "\r\n[SubLevel1_3]\r\nStandardSkill=1\r\n", 1}),
                         [](const ::testing::TestParamInfo<SStartCase>& a_Info)
                         { return std::string(a_Info.param.m_Name); });
} // namespace
} // namespace kd_game_test
