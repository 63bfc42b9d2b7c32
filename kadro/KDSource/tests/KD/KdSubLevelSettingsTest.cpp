// The game's progress record of a sub level: the hero's numbers beside the framework's
// statistics, written only in the adventure, and the sub level's totals.
#include "KdSubLevelSettings.h"
#include "KdHeroTuning.h"
#include "KdTest.h"

#include "WexIniFileSystem.h"

#include <memory>
#include <string>

namespace
{
// Every number differs from the others, so a value taken from the wrong key shows up in the
// checks.
constexpr const char* TUNING = "[Player]\nMaxHealth=12\nLimitMaxHealth=30\nInitialLifes=2\nStartScore=7\n"
                               "InitialPotions=4\nLimitMaxPotions=50\nInitialParts=1\nLimitMaxParts=3\n";

class KdSubLevelSettingsTest : public CKdTest
{
protected:
    // A record made afresh after the settings files were replaced.
    std::unique_ptr<CKdSubLevelSettings> Make(const std::string& a_GameIni, const std::string& a_PlayerIni)
    {
        // The order matters: both files are written first, then the ini singleton and the hero's
        // tuning are dropped, and only then is the record made, so it reads the new files.
        m_Game.WriteFile(GAME_INI, a_GameIni);
        m_Game.WriteFile(PLAYER_INI, a_PlayerIni);
        CWexIniFileSystem::DeleteInstance();
        KdResetHeroTuningForTests();
        return std::make_unique<CKdSubLevelSettings>("SubLevel1_2");
    }

    std::string Value(const char* a_Key) const
    {
        // A key that is absent gives "-", which no written value in these tests equals.
        return ReadValue(PLAYER_INI, "SubLevel1_2", a_Key).value_or("-");
    }
};

TEST_F(KdSubLevelSettingsTest, OnlyTheAdventureFlushesTheFrameworksKeysAndTheHerosNumbers)
{
    const char* keys[] = {"Completed",   "EnemiesKilled",  "SecretsFound", "TimePlayedSeconds",
                          "Health",      "MaxHealth",      "Life",         "Score",
                          "MagicPotion", "MaxMagicPotion", "MirrorPart",   "MaxMirrorPart",
                          "Skill"};
    // Type 0 is the adventure, the one type that may write. The other two have to leave the player
    // file as it was.
    for (const int gameType : {0, 1, 2})
    {
        SCOPED_TRACE(gameType);
        const auto settings =
            Make(TUNING, "[General]\nGameType=" + std::to_string(gameType) + "\n[SubLevel1_2]\nLife=5\n");
        // Life=5 in the player file stands against InitialLifes=2 in the tuning, so the 5 checked
        // below shows that a stored value wins over the starting one.
        settings->SetCompleted(true);
        settings->SetEnemiesKilled(9);
        // Read after the setters and just before the flush, so a difference can only come from
        // DoFlush.
        const std::string before = m_Game.ReadFile(PLAYER_INI).value_or("");
        settings->DoFlush();
        if (gameType != 0)
        {
            EXPECT_EQ(m_Game.ReadFile(PLAYER_INI).value_or(""), before) << "untouched";
            continue;
        }
        for (const char* key : keys)
            EXPECT_NE(Value(key), "-") << key;
        EXPECT_EQ(Value("Completed"), "1");
        EXPECT_EQ(Value("EnemiesKilled"), "9");
        EXPECT_EQ(Value("Life"), "5") << "the value read";
        // Compared as numbers, so the check does not hang on how a float is written, "30" or
        // "30.000000".
        EXPECT_EQ(std::stof(Value("MaxHealth")), 30.0f) << "the tuning LimitMaxHealth";
        EXPECT_EQ(std::stof(Value("Health")), 12.0f) << "the tuning MaxHealth";
        EXPECT_EQ(Value("Score"), "7");
        // Potions and mirror parts follow the pattern of health: the initial number becomes the
        // current value and the limit becomes the maximum, here 4 of 50 and 1 of 3.
        EXPECT_EQ(Value("MagicPotion"), "4");
        EXPECT_EQ(Value("MaxMagicPotion"), "50");
        EXPECT_EQ(Value("MirrorPart"), "1");
        EXPECT_EQ(Value("MaxMirrorPart"), "3");
        EXPECT_EQ(Value("Skill"), "0");
    }
}

TEST_F(KdSubLevelSettingsTest, TheTotalsComeFromTheSubLevelsSectionOfTheGameSettingsFile)
{
    // The section of SubLevel1_1 is a decoy: the record is made for SubLevel1_2, so its secrets
    // are 3 and not 8.
    const auto settings =
        Make(std::string(TUNING) + "[SubLevel1_2]\nNrSecrets=3\nNrEnemies=10\nNrMoneyBags=2\n"
                                   "NrPotions=4\nStandardSkill=9\n[SubLevel1_1]\nNrSecrets=8\n",
             "");
    EXPECT_EQ(settings->GetNrSecrets(), 3);
    EXPECT_EQ(settings->GetNrEnemies(), 10);
    EXPECT_EQ(settings->GetNrMoneyBags(), 2);
    EXPECT_EQ(settings->GetNrPotions(), 4);
    EXPECT_EQ(settings->GetStandardSkill(), 9);

    // With no section for the sub level the totals are 0.
    const auto empty = Make(TUNING, "");
    EXPECT_EQ(empty->GetNrSecrets(), 0);
    EXPECT_EQ(empty->GetNrPotions(), 0);
}
} // namespace
