// The progress a sub level's end stores, killed at each of its file commits: the player
// file holds all of the sub level's progress or none of it, and only beside the game
// settings it depends on.
#include "ZephGameTest.h"
#include "ZephTestPlayer.h"

#include "KillAtRename.h"
#include "WorldFiles.h"

#include <string>

namespace zeph_game_test
{
namespace
{
class ZephProgressKillTest : public CZephGameTest
{
protected:
    // Level1 of two box-room sub levels, played in the first with a player.
    CRecordingGame* Play()
    {
        m_Game.WriteFile("Settings/GAME.INI", "[General]\nNrLevels=1\n[Level1]\nNrSubLevels=2\n");
        m_Game.WriteFile("Settings/Player1.ini", "[General]\nPlayerName=Anna\n");
        const std::string world = worldfiles::WriteWorld(worldfiles::BoxRoom());
        for (const char* name : {"Level1_1", "Level1_2"})
            m_Game.WriteFile(std::string("Levels/") + name + ".bsp", world);
        StartGame();
        if (m_Engine == nullptr)
            return nullptr;
        CRecordingGame* game = EnterGameMode();
        ZephRemovePlayerForTests(*game->GetCurrentSubLevel());
        auto* player = new CTestPlayer();
        player->Init(kyVec3d{0.0f, 0.0f, 0.0f}, 0.0f);
        game->GetCurrentSubLevel()->AddGameObject(player);
        return game;
    }

    std::optional<std::string> Player(const std::string& a_Section, const std::string& a_Key) const
    {
        return ReadValue("Settings/Player1.ini", a_Section, a_Key);
    }
};

TEST_F(ZephProgressKillTest, AKillAtAnyFileCommitLeavesTheSubLevelsProgressWholeOrOld)
{
    if (!testing_support::CanKillAtRename())
        GTEST_SKIP() << "strace is not installed";
    CRecordingGame* game = Play();
    if (game == nullptr)
        return;
    const std::optional<std::string> playerBefore = m_Game.ReadFile("Settings/Player1.ini");
    const std::optional<std::string> gameBefore = m_Game.ReadFile("Settings/GAME.INI");
    testing_support::KilledStepEnd end = testing_support::KilledStepEnd::Killed;
    int kills = 0;
    for (int rename = 1; end == testing_support::KilledStepEnd::Killed; ++rename)
    {
        m_Game.WriteFile("Settings/Player1.ini", *playerBefore);
        m_Game.WriteFile("Settings/GAME.INI", *gameBefore);
        end = testing_support::RunKilledAtRename(rename, [&] { game->ChangeToSubLevel("nextsave"); });
        kills += end == testing_support::KilledStepEnd::Killed ? 1 : 0;
        const bool stored = Player("SubLevel1_1", "Completed") == "1";
        if (!stored)
        {
            EXPECT_EQ(m_Game.ReadFile("Settings/Player1.ini"), playerBefore) << "kill at rename " << rename;
            continue;
        }
        for (const char* key : {"TimePlayedSeconds", "EnemiesKilled", "SecretsFound"})
            EXPECT_TRUE(Player("SubLevel1_1", key).has_value()) << "kill at rename " << rename << ": " << key;
        // The sub level left while its results show, the next one after them.
        const std::string current = Player("Level1", "CurrentSubLevel").value_or("");
        EXPECT_TRUE(current == "SubLevel1_1" || current == "SubLevel1_2") << "kill at rename " << rename;
        EXPECT_TRUE(ReadValue("Settings/GAME.INI", "SubLevel1_1", "NrSecrets").has_value() &&
                    ReadValue("Settings/GAME.INI", "SubLevel1_1", "NrRirizivs").has_value())
            << "kill at rename " << rename << ": the progress came before the counts it is read against";
    }
    EXPECT_EQ(end, testing_support::KilledStepEnd::Finished);
    EXPECT_GE(kills, 2) << "the game settings and the player file";
    EXPECT_EQ(Player("SubLevel1_1", "Completed"), "1");
    EXPECT_EQ(Player("Level1", "CurrentSubLevel"), "SubLevel1_2");
}
} // namespace
} // namespace zeph_game_test
