// The demo content's difficulty files as the game reads them: on Normal each enemy kind
// takes the number of the hero's plain shots a first-time player meets, and harms him by
// a tenth of his health; Easy halves the harm, Hard doubles it, and the enemies are no
// stronger on Easy and no weaker on Hard than on Normal.
#include "RunFolder.h"
#include "TempGameFolder.h"
#include "ZephEngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using zeph_engine_test::IniValue;

float Value(const testing_support::TempGameFolder& a_Game, const std::string& a_File,
            const std::string& a_Section, const std::string& a_Key)
{
    const std::string text = IniValue(a_Game, a_File, a_Section, a_Key);
    EXPECT_NE(text, "<none>") << a_File << " [" << a_Section << "] " << a_Key;
    return text == "<none>" ? 0.0f : std::stof(text);
}

TEST(KdDemoDifficultyContentTest, EachKindTakesItsPlainShotsOnNormalAndTheHarmScalesWithTheDifficulty)
{
    testing_support::TempGameFolder game;
    testing_support::SkipTestUnlessBuilt("democontent");
    ASSERT_TRUE(testing_support::WriteDemoContentInto(game.Path())) << "democontent failed";

    const float plainShot = Value(game, "Settings/ProjectileNormal.ini", "KdShot", "Damage");
    ASSERT_GT(plainShot, 0.0f);
    const struct
    {
        int m_Shots;
        std::vector<std::string> m_Kinds;
    } rows[] = {
        {1, {"bat1", "bat2", "ghost1", "spider1"}},
        {2, {"bat3", "ghost2", "ghost3", "spider2", "spider3", "zombie", "frog", "Skeleton"}},
        {3, {"guardian", "plant", "gargoyle", "knight"}},
        {5, {"DungeonMax", "JesterMax", "witch"}},
        {6, {"BoneBrutus", "MushroomBrutus"}},
    };
    for (const auto& row : rows)
        for (const std::string& kind : row.m_Kinds)
        {
            SCOPED_TRACE(kind);
            const std::string file = "Settings/" + kind + ".ini";
            const float normal = Value(game, file, "Normal", "Health");
            EXPECT_EQ(std::ceil(normal / plainShot), row.m_Shots) << "plain shots on Normal";
            EXPECT_LE(Value(game, file, "Easy", "Health"), normal);
            EXPECT_GE(Value(game, file, "Hard", "Health"), normal);
            EXPECT_EQ(Value(game, file, "Normal", "Damage"), 1.0f);
            EXPECT_EQ(Value(game, file, "Easy", "Damage"), 0.5f);
            EXPECT_EQ(Value(game, file, "Hard", "Damage"), 2.0f);
        }
    const struct
    {
        const char* m_File;
        float m_Damage;
    } shots[] = {{"Settings/ProjectileEasy.ini", 0.5f},
                 {"Settings/ProjectileNormal.ini", 1.0f},
                 {"Settings/ProjectileHard.ini", 2.0f}};
    for (const auto& shot : shots)
        EXPECT_EQ(Value(game, shot.m_File, "KdEnemyShot", "Damage"), shot.m_Damage) << shot.m_File;
}
} // namespace
