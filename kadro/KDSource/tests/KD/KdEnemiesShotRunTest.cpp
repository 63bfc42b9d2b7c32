// The last level with its enemies shot, as a player holds Fire at the plant and the
// bosses: "kadro -game" started in SubLevel1_5 on the headless host, the hero sweeping
// left and right with Fire held. The game clock moves on at every reading as well, so
// that a time stamp taken from the clock during a frame would lie after the frame's time
// that later frame calls compare it with.
#include "KdDemoRunTest.h"

#include "KdEnemy.h"
#include "KDPlayer.h"

#include "dinput/DirectInput.h"

#include <gmock/gmock.h>

#include <map>
#include <string>

namespace kd_game_test
{
namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int PLAY_FRAMES = 900;
// Frames of each sweep to one side.
constexpr int SWEEP_FRAMES = 60;
constexpr DWORD CLOCK_MS_PER_READING = 1;

class KdEnemiesShotRunTest : public CKdDemoRunTest
{
protected:
    // The run starts in SubLevel1_5 with every weapon skill.
    void StartInLevel1_5()
    {
        std::string gameIni = m_Game.ReadFile("Settings/GAME.INI").value_or("");
        const std::string installedStart = "StartSubLevelNumber=1";
        gameIni.replace(gameIni.find(installedStart), installedStart.size(), "StartSubLevelNumber=5");
        m_Game.WriteFile("Settings/GAME.INI", gameIni);
        m_Game.WriteFile("Settings/Player1.ini",
                         m_Game.ReadFile("Settings/Player1.ini").value_or("") + "[Player]\r\nSkill=3\r\n");
    }

    // Fire held from the first frame of play; the turn keys alternate.
    void Play(int a_Frame)
    {
        if (a_Frame == 0)
            m_Host->PostKey(DIK_LCONTROL, true);
        if (a_Frame % SWEEP_FRAMES == 0)
        {
            const bool right = (a_Frame / SWEEP_FRAMES) % 2 == 0;
            m_Host->PostKey(right ? DIK_LEFT : DIK_RIGHT, false);
            m_Host->PostKey(right ? DIK_RIGHT : DIK_LEFT, true);
        }
    }

    // The lowest health seen of every enemy of the sub level.
    void SeeEnemies(const CZephSubLevel& a_SubLevel)
    {
        for (auto* node = a_SubLevel.GetGameObjects().GetHead(); node; node = node->m_Next)
            if (const auto* enemy = dynamic_cast<const CKdEnemy*>(node->m_Object))
            {
                const auto [entry, added] = m_LowestHealth.try_emplace(enemy->GetName(), enemy->GetHealth());
                if (!added && enemy->GetHealth() < entry->second)
                    entry->second = enemy->GetHealth();
                m_StartHealth.try_emplace(enemy->GetName(), enemy->GetInfo().m_Health);
            }
    }

    int CountHurtEnemies() const
    {
        int hurt = 0;
        for (const auto& [name, health] : m_LowestHealth)
            if (health < m_StartHealth.at(name))
                ++hurt;
        return hurt;
    }

    std::map<std::string, int> m_LowestHealth;
    std::map<std::string, int> m_StartHealth;
};

TEST_F(KdEnemiesShotRunTest, HeldFireAtTheEnemiesOfLevel1_5HurtsThemWithoutAnAssertion)
{
    ASSERT_TRUE(PrepareDemoContent(0));
    StartInLevel1_5();
    int playFrames = 0;
    RunGame(
        [&](const Frame&)
        {
            CKDPlayer* hero = HeroInPlay();
            if (hero == nullptr || !hero->IsControlEnabled())
                return;
            Play(playFrames);
            SeeEnemies(*Game()->GetCurrentSubLevel());
            if (++playFrames >= PLAY_FRAMES)
                CZephApplication::Instance()->SetQuit(true);
        },
        CLOCK_MS_PER_READING);

    EXPECT_EQ(playFrames, PLAY_FRAMES);
    EXPECT_GE(CountHurtEnemies(), 1);
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("Assertion")));
}
} // namespace
} // namespace kd_game_test
