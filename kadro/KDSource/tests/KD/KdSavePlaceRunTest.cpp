// A run of Level1_1 in which the hero, once his control is back after the opening scene,
// steps into the save spot, dies there and comes back at the place the level script stored:
// he stands on the floor by the save point and stays there, nothing carries him off.
#include "KdDemoRunTest.h"

#include "KdCutScene.h"
#include "KDPlayer.h"
#include "KdPlayerProperties.h"
#include "ZephClock.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace kd_game_test
{
namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

// The middle of the save spot's volume, on the floor.
const kyVec3d SAVE_SPOT_FLOOR{-36.0f, -128.0f, 70.0f};
// The hero stands in the save spot this long before he dies.
constexpr int TIME_IN_SAVE_SPOT = 500;
// After the respawn the hero is watched longer than the lift by the save point waits and
// rides to its ledge.
constexpr int WATCH_TIME = 6000;
// The game clock runs on real time: the run is ended after this much of it in play.
constexpr int MAX_PLAY_TIME = 60000;
// Standing, the hero's height moves by less than this.
constexpr float STANDING_TOLERANCE = 4.0f;

enum EStep
{
    STEP_OPENING, // the opening scene, until control is back
    STEP_SAVE,    // in the save spot
    STEP_RESPAWN, // dead, until he is back
    STEP_WATCH,   // back: his height followed
    STEP_DONE,
};

class KdSavePlaceRunTest : public CKdDemoRunTest
{
protected:
    void See(CKDPlayer& a_Hero)
    {
        const int now = ZephGetGameClock().GetTime();
        const float height = a_Hero.GetPosition().Y;
        switch (m_Step)
        {
        case STEP_OPENING:
            m_SceneSeen = m_SceneSeen || a_Hero.GetCutScene().GetPhase() != CKdCutScene::PHASE_OFF;
            if (m_SceneSeen && a_Hero.IsControlEnabled() &&
                a_Hero.GetCutScene().GetPhase() == CKdCutScene::PHASE_OFF)
            {
                a_Hero.PlaceAt(CZephPlayer::GetRaisedPosition(SAVE_SPOT_FLOOR), 0.0f);
                m_StepStart = now;
                m_Step = STEP_SAVE;
            }
            break;
        case STEP_SAVE:
            if (now - m_StepStart >= TIME_IN_SAVE_SPOT)
            {
                a_Hero.OnDestroy(nullptr, nullptr);
                m_Step = STEP_RESPAWN;
            }
            break;
        case STEP_RESPAWN:
            if (a_Hero.IsRespawning())
            {
                const auto& properties =
                    dynamic_cast<const CKdPlayerProperties&>(*a_Hero.GetGameProperties());
                m_SavePlace = CZephPlayer::GetRaisedPosition(properties.GetSavePointPosition());
                m_RespawnPosition = a_Hero.GetPosition();
                m_Lowest = height;
                m_StepStart = now;
                m_Step = STEP_WATCH;
            }
            break;
        case STEP_WATCH:
            m_Lowest = std::min(m_Lowest, height);
            m_RiseAboveLowest = std::max(m_RiseAboveLowest, height - m_Lowest);
            if (now - m_StepStart >= WATCH_TIME)
                m_Step = STEP_DONE;
            break;
        case STEP_DONE:
            CZephApplication::Instance()->SetQuit(true);
            break;
        }
    }

    EStep m_Step = STEP_OPENING;
    bool m_SceneSeen = false;
    int m_StepStart = 0;
    kyVec3d m_SavePlace{};
    kyVec3d m_RespawnPosition{};
    float m_Lowest = 0.0f;
    float m_RiseAboveLowest = 0.0f;
};
} // namespace

TEST_F(KdSavePlaceRunTest, TheHeroComesBackOnTheFloorByTheSavePointAndStaysThere)
{
    ASSERT_TRUE(PrepareDemoContent(0));
    CKDGame::SetPlayerFactoryForTests(nullptr);
    int playStart = 0;
    RunGame(
        [&](const Frame&)
        {
            CKDPlayer* hero = HeroInPlay();
            if (hero == nullptr)
                return;
            See(*hero);
            const int now = ZephGetGameClock().GetTime();
            if (playStart == 0)
                playStart = now;
            if (now - playStart > MAX_PLAY_TIME)
                CZephApplication::Instance()->SetQuit(true);
        });
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
    ASSERT_EQ(m_Step, STEP_DONE) << "the run stopped at step " << m_Step;
    EXPECT_NEAR(m_RespawnPosition.X, m_SavePlace.X, 1e-3f) << "back at the place the script stored";
    EXPECT_NEAR(m_RespawnPosition.Z, m_SavePlace.Z, 1e-3f);
    EXPECT_LT(m_RiseAboveLowest, STANDING_TOLERANCE)
        << "after landing he was carried up by " << m_RiseAboveLowest << " units";
}
} // namespace kd_game_test
