// Runs of each demo sub level on Normal in which the hero, as the menu makes him, stands
// still where he starts and then where he comes back after a death (the save point's
// place): no enemy notices him there (Jester Max fights unseen) and nothing, Jester Max's
// shots included, hurts him. In a second run he first rouses the enemies in the far part
// of the room and is killed there: where he comes back, they no longer hurt him.
#include "KdDemoRunTest.h"

#include "KdEnemy.h"
#include "KDPlayer.h"
#include "KdPlayerProperties.h"
#include "ZephClock.h"
#include "ZephSubLevel.h"

#include "crt/Rand.h"

#include <set>
#include <string>

namespace kd_game_test
{
namespace
{
// The place by the save point where the level script brings the hero back.
const kyVec3d SAVE_PLACE{-60.0f, -128.0f, 84.0f};
// Jester Max fights from his first frame on, without noticing the hero; his moves count
// as sightings.
constexpr int JESTER_MAX = 10;
// Frames of 20 ms the hero stands at each place: long enough for Jester Max to move and
// shoot more than once.
constexpr int FRAMES_AT_A_PLACE = 1000;
// The program's own seed, as its entry sets it: Jester Max moves as in a started game,
// whatever ran before in this process.
constexpr unsigned int PROGRAM_SEED = 4238;
// In the far part of the room, off the ooze, within every enemy's sight.
const kyVec3d IN_THE_FIGHT{0.0f, -128.0f, -100.0f};
// Frames the hero stands in the fight before he is killed.
constexpr int FRAMES_IN_THE_FIGHT = 300;

class KdRespawnSightRunTest : public CKdDemoRunTest, public ::testing::WithParamInterface<int>
{
protected:
    // The sub level of the parameter first, with the hero the menu makes on Normal.
    bool Prepare()
    {
        if (!PrepareDemoContent(0))
            return false;
        WriteNormalPlayer();
        std::string gameIni = m_Game.ReadFile("Settings/GAME.INI").value_or("");
        const std::string installedStart = "StartSubLevelNumber=1";
        gameIni.replace(gameIni.find(installedStart), installedStart.size(),
                        "StartSubLevelNumber=" + std::to_string(GetParam()));
        m_Game.WriteFile("Settings/GAME.INI", gameIni);
        crt::srand(PROGRAM_SEED);
        return true;
    }

    void See(CKDPlayer& a_Hero)
    {
        if (m_Frames == FRAMES_AT_A_PLACE)
            a_Hero.PlaceAt(CZephPlayer::GetRaisedPosition(SAVE_PLACE), 0.0f);
        if (++m_Frames == 2 * FRAMES_AT_A_PLACE)
            CZephApplication::Instance()->SetQuit(true);
        const std::string place = m_Frames <= FRAMES_AT_A_PLACE ? "the start" : "the save place";
        const auto* properties = dynamic_cast<const CKdPlayerProperties*>(a_Hero.GetGameProperties());
        if (properties->GetHealth() < m_Health)
            m_Hurt.insert(place + " (frame " + std::to_string(m_Frames) + ")");
        m_Health = properties->GetHealth();
        AddNoticing(a_Hero, place);
    }

    // The enemies noticing the hero now, added to m_Noticed with a_Where.
    void AddNoticing(const CKDPlayer& a_Hero, const std::string& a_Where)
    {
        const int now = ZephGetGameClock().GetTime();
        for (const CZephGONode* node = a_Hero.GetSubLevel()->GetGameObjects().GetHead(); node;
             node = node->m_Next)
            if (const auto* enemy = dynamic_cast<const CKdEnemy*>(node->m_Object);
                enemy != nullptr && enemy->GetEnemyKind() != JESTER_MAX && enemy->IsPlayerNoticed(now))
                m_Noticed.insert(enemy->GetName() + " at " + a_Where);
    }

    // Rouses the enemies in the far part, is killed there and watches where he comes back.
    void FightAndComeBack(CKDPlayer& a_Hero)
    {
        const auto* properties = dynamic_cast<const CKdPlayerProperties*>(a_Hero.GetGameProperties());
        ++m_Frames;
        if (m_Frames == 1)
            a_Hero.PlaceAt(CZephPlayer::GetRaisedPosition(IN_THE_FIGHT), 0.0f);
        if (m_Frames <= FRAMES_IN_THE_FIGHT)
            AddNoticing(a_Hero, "the fight");
        if (m_Frames == FRAMES_IN_THE_FIGHT)
            a_Hero.OnDamage(1000.0f, nullptr, nullptr);
        if (m_Frames > FRAMES_IN_THE_FIGHT && m_BackAt == 0 && !properties->IsDead())
            m_BackAt = m_Frames;
        if (m_BackAt > 0)
        {
            if (properties->GetHealth() < m_Health)
                m_Hurt.insert("frame " + std::to_string(m_Frames - m_BackAt) + " after coming back");
            if (m_Frames - m_BackAt == FRAMES_AT_A_PLACE)
                CZephApplication::Instance()->SetQuit(true);
        }
        m_Health = properties->GetHealth();
    }

    int m_Frames = 0;
    int m_BackAt = 0;
    float m_Health = 0.0f;
    std::set<std::string> m_Hurt;
    std::set<std::string> m_Noticed;
};

TEST_P(KdRespawnSightRunTest, NoEnemyNoticesTheHeroWhereHeStartsOrComesBack)
{
    if (!Prepare())
        GTEST_SKIP() << "democontent or fxraster.so is not built";
    RunGame(
        [this](const Frame&)
        {
            CountFrame();
            if (CKDPlayer* hero = HeroInPlay())
                See(*hero);
        });
    EXPECT_EQ(m_Frames, 2 * FRAMES_AT_A_PLACE);
    EXPECT_TRUE(m_Noticed.empty()) << "noticed: " << ::testing::PrintToString(m_Noticed);
    EXPECT_TRUE(m_Hurt.empty()) << "hurt at " << ::testing::PrintToString(m_Hurt);
}

TEST_P(KdRespawnSightRunTest, EnemiesRousedBeforeADeathDoNotHurtTheHeroWhereHeComesBack)
{
    if (!Prepare())
        GTEST_SKIP() << "democontent or fxraster.so is not built";
    RunGame(
        [this](const Frame&)
        {
            CountFrame();
            if (CKDPlayer* hero = HeroInPlay())
                FightAndComeBack(*hero);
        });
    EXPECT_FALSE(m_Noticed.empty()) << "no enemy noticed the hero in the fight";
    ASSERT_GT(m_BackAt, 0) << "the hero did not come back";
    EXPECT_EQ(m_Frames - m_BackAt, FRAMES_AT_A_PLACE);
    EXPECT_TRUE(m_Hurt.empty()) << "hurt at " << ::testing::PrintToString(m_Hurt);
}

INSTANTIATE_TEST_SUITE_P(EachSubLevel, KdRespawnSightRunTest, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& a_Info)
                         { return "Level1_" + std::to_string(a_Info.param); });
} // namespace
} // namespace kd_game_test
