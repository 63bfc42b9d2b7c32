/*
 * Checks how the hero's tuning is taken from section "Player" of the game settings: defaults for
 * missing keys, one reading per run, and the fallback for bad values. Each test writes the
 * settings file first and only then asks for the tuning, since the first request reads the file
 * and later ones return the kept values. To read again within a test, both the tuning and the ini
 * file system's instance have to be dropped.
 */
#include "KdHeroTuning.h"
#include "KdTest.h"

#include "WexIniFileSystem.h"

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

namespace
{
using KdHeroTuningTest = CKdTest;

// Every key in the order of the file, with its default.
const std::vector<std::pair<std::string, std::string>> MODULE_Defaults = {
    {"MaxHealth", "10.000000"},   {"LimitMaxHealth", "20.000000"},
    {"InitialLifes", "3"},        {"LimitMaxLifes", "99"},
    {"StartScore", "0"},          {"LimitMaxScore", "9999"},
    {"StartSecrets", "0"},        {"LimitMaxSecrets", "9999"},
    {"InitialPotions", "0"},      {"LimitMaxPotions", "99"},
    {"InitialParts", "0"},        {"LimitMaxParts", "5"},
    {"LimitMoneyBags", "999999"}, {"ReqPotionShot", "0"},
    {"ReqPotionPowerShot", "0"},  {"ReqPotionSuperShot", "0"},
    {"ReqPotionSuperJump", "0"},  {"ReqPotionPowerMove", "0"},
};
} // namespace

TEST_F(KdHeroTuningTest, WithoutTheSectionTheDefaultsAreTakenAndWrittenBack)
{
    m_Game.WriteFile(GAME_INI, "[General]\nNrLevels=1\n");
    const SKdHeroTuning& tuning = KdGetHeroTuning();
    EXPECT_EQ(tuning.MaxHealth, 10.0f);
    EXPECT_EQ(tuning.LimitMaxHealth, 20.0f);
    EXPECT_EQ(tuning.InitialLifes, 3);
    EXPECT_EQ(tuning.LimitMaxLifes, 99);
    EXPECT_EQ(tuning.LimitMaxScore, 9999);
    EXPECT_EQ(tuning.LimitMaxSecrets, 9999);
    EXPECT_EQ(tuning.LimitMaxPotions, 99);
    EXPECT_EQ(tuning.LimitMaxParts, 5);
    EXPECT_EQ(tuning.LimitMoneyBags, 999999);
    EXPECT_EQ(tuning.ReqPotionPowerMove, 0);

    // The count catches a key written twice or one missing from the table; the loop then compares
    // each value as text, so floats must appear with six decimals, such as 10.000000.
    EXPECT_EQ(SectionLines(m_Game.ReadFile(GAME_INI).value_or(""), "Player").size(), MODULE_Defaults.size());
    for (const auto& [key, value] : MODULE_Defaults)
        EXPECT_EQ(ReadValue(GAME_INI, "Player", key), value) << key;
    // Writing the defaults back must leave the other sections as they were.
    EXPECT_EQ(ReadValue(GAME_INI, "General", "NrLevels"), "1");
}

TEST_F(KdHeroTuningTest, TheFileIsReadOnceForTheRun)
{
    m_Game.WriteFile(GAME_INI, "[Player]\nMaxHealth=12.5\nInitialLifes=4\nReqPotionSuperJump=7\n");
    const SKdHeroTuning& tuning = KdGetHeroTuning();
    EXPECT_EQ(tuning.MaxHealth, 12.5f);
    EXPECT_EQ(tuning.InitialLifes, 4);
    EXPECT_EQ(tuning.ReqPotionSuperJump, 7);
    // A key left out of a section that exists still gets its default.
    EXPECT_EQ(tuning.LimitMaxHealth, 20.0f);

    m_Game.WriteFile(GAME_INI, "[Player]\nMaxHealth=3\nInitialLifes=1\n");
    // Without this the ini file system could answer from the old text, and the unchanged values
    // would not prove that the tuning itself is kept.
    CWexIniFileSystem::DeleteInstance();
    EXPECT_EQ(KdGetHeroTuning().MaxHealth, 12.5f);
    EXPECT_EQ(KdGetHeroTuning().InitialLifes, 4);

    KdResetHeroTuningForTests();
    EXPECT_EQ(KdGetHeroTuning().MaxHealth, 3.0f) << "the next start";
    EXPECT_EQ(KdGetHeroTuning().InitialLifes, 1);
}

// Floats and integers differ here. A float that is no number falls back to its default, and one
// out of range is cut to the nearest limit, -4 to 0 and 1e60 to FLT_MAX, each with a report.
// Integers are converted without any report.
TEST_F(KdHeroTuningTest, BadValuesGetTheSettingsFallbackAndWarning)
{
    struct SCase
    {
        const char* Ini;
        std::function<void(const SKdHeroTuning&)> Check;
        const char* Report; // in the error log; empty for none
    };
    const std::vector<SCase> cases = {
        {"[Player]\nMaxHealth=lots\n", [](const SKdHeroTuning& a_T) { EXPECT_EQ(a_T.MaxHealth, 10.0f); },
         "Invalid floating point number for setting MaxHealth, in section Player, in file "
         ".\\Settings\\GAME.INI"},
        {"[Player]\nLimitMaxHealth=nan\n",
         [](const SKdHeroTuning& a_T) { EXPECT_EQ(a_T.LimitMaxHealth, 20.0f); },
         "Invalid floating point number for setting LimitMaxHealth"},
        {"[Player]\nMaxHealth=-4\n", [](const SKdHeroTuning& a_T) { EXPECT_EQ(a_T.MaxHealth, 0.0f); },
         "Value out of range ( min: 0.000000 <= value: [-4] <= max:"},
        {"[Player]\nLimitMaxHealth=1e60\n",
         [](const SKdHeroTuning& a_T) { EXPECT_EQ(a_T.LimitMaxHealth, FLT_MAX); },
         "for setting LimitMaxHealth, in section Player"},
        {"[Player]\nInitialLifes=three\nLimitMaxScore=99999999999\n",
         [](const SKdHeroTuning& a_T)
         {
             // Text gives 0 here and not the default of 3, while a number too large for an int
             // ends at INT_MAX.
             EXPECT_EQ(a_T.InitialLifes, 0) << "atoi";
             EXPECT_EQ(a_T.LimitMaxScore, INT_MAX);
         },
         ""},
    };
    for (const SCase& test : cases)
    {
        KdResetHeroTuningForTests();
        m_Game.WriteFile(GAME_INI, test.Ini);
        CWexIniFileSystem::DeleteInstance();
        // The log grows from case to case, so only the part added after this point belongs to the
        // current one.
        const std::string logBefore = ErrorLog();
        test.Check(KdGetHeroTuning());
        const std::string reports = ErrorLog().substr(logBefore.size());
        // An empty text would be found in any log, so the cases without a report need their own
        // check that nothing was added.
        if (*test.Report)
            EXPECT_NE(reports.find(test.Report), std::string::npos) << test.Ini << reports;
        else
            EXPECT_EQ(reports, "") << test.Ini;
    }
}
