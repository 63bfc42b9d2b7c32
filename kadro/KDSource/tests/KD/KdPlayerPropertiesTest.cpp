/*
 * Checks the account of the hero's health, lives, score, potions, mirror parts and skills, and how
 * it passes through the player file. Make writes the game and player settings and builds
 * properties that start from them; a test then changes, loads or saves these and compares the
 * getters, or the file's text through PlayerValue. The limits come from the game settings, while
 * Load and Save exchange the running values with the player file and need a sub level. The ini
 * system is shared by the whole process, so it has to be dropped between one set of files and the
 * next.
 */
#include "KdPlayerProperties.h"
#include "KdHeroTuning.h"
#include "KdTest.h"

#include "WexIniFileSystem.h"
#include "ZephSubLevel.h"

#include <cfloat>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
class KdPlayerPropertiesTest : public CKdTest
{
protected:
    void SetUp() override
    {
        CKdTest::SetUp();
        // The name matters: Load takes StandardSkill from the settings section called like the sub
        // level, here [Level1_1].
        m_SubLevel = CWexRCPointer<CZephSubLevel>(new CZephSubLevel("Level1_1"));
    }

    void TearDown() override
    {
        // An empty pointer gives up this reference while the base fixture is still set up.
        m_SubLevel = CWexRCPointer<CZephSubLevel>();
        CKdTest::TearDown();
    }

    // Properties made afresh after the settings files were replaced.
    std::unique_ptr<CKdPlayerProperties> Make(const std::string& a_GameIni,
                                              const std::string& a_PlayerIni = "")
    {
        // Both files are written before the ini instance and the hero tuning are reset, and the
        // properties are built last. In another order they could start from the values of an
        // earlier Make. An empty player text stands for a player file without any keys.
        m_Game.WriteFile(GAME_INI, a_GameIni);
        m_Game.WriteFile(PLAYER_INI, a_PlayerIni);
        CWexIniFileSystem::DeleteInstance();
        KdResetHeroTuningForTests();
        return std::make_unique<CKdPlayerProperties>(nullptr);
    }

    // Reads the player file itself and not the properties, so a test sees what was really written.
    // The result is empty if the key is missing.
    std::optional<std::string> PlayerValue(const std::string& a_Key) const
    {
        return ReadValue(PLAYER_INI, "Player", a_Key);
    }

    CWexRCPointer<CZephSubLevel> m_SubLevel;
};

// Start values lie below their limits, so a test can tell a start value from a limit: lives go
// from 2 up to 5, the score from 7 up to 100, mirror parts from 1 up to 3. Changing a number here
// shifts the expected results in most tests below.
constexpr const char* TUNING = "[Player]\nMaxHealth=10\nLimitMaxHealth=20\nInitialLifes=2\nLimitMaxLifes=5\n"
                               "StartScore=7\nLimitMaxScore=100\nInitialPotions=4\nLimitMaxPotions=50\n"
                               "InitialParts=1\nLimitMaxParts=3\nLimitMoneyBags=10\n";
} // namespace

TEST_F(KdPlayerPropertiesTest, NewPropertiesStartFromTheTuningValues)
{
    const auto properties = Make(TUNING);
    EXPECT_EQ(properties->GetHealth(), 10.0f);
    EXPECT_EQ(properties->GetMaxHealth(), 10.0f);
    EXPECT_FALSE(properties->IsDead());
    EXPECT_EQ(properties->GetLives(), 2);
    EXPECT_EQ(properties->GetScore(), 7);
    // StartScore feeds both scores, so the total begins at 7 as well.
    EXPECT_EQ(properties->GetTotalScore(), 7);
    EXPECT_EQ(properties->GetMagicPotions(), 4);
    EXPECT_EQ(properties->GetMaxPotions(), 50);
    EXPECT_EQ(properties->GetMirrorParts(), 1);
    EXPECT_EQ(properties->GetMaxMirrorParts(), 3);
    EXPECT_EQ(properties->GetSkills(), 0);
    EXPECT_EQ(properties->GetMoneyBags(), 0);
    EXPECT_EQ(properties->GetEnemiesKilled(), 0);
    EXPECT_FALSE(properties->GetGodMode());
    EXPECT_EQ(properties->GetSavePointAngle(), 0.0f);
}

// The steps build on each other. 10 - 3.5 gives 6.5, adding 100 stops at the maximum of 10, and
// taking 25 stops at 0, which counts as dead. SetHealth is cut to the maximum in the same way.
TEST_F(KdPlayerPropertiesTest, HealthStaysBetweenZeroAndTheMaximum)
{
    const auto properties = Make(TUNING);
    EXPECT_TRUE(properties->AddHealth(-3.5f, 0, false));
    EXPECT_EQ(properties->GetHealth(), 6.5f);
    EXPECT_TRUE(properties->AddHealth(100.0f, 0, false));
    EXPECT_EQ(properties->GetHealth(), 10.0f) << "cut to the maximum";
    EXPECT_TRUE(properties->AddHealth(-25.0f, 0, false));
    EXPECT_EQ(properties->GetHealth(), 0.0f);
    EXPECT_TRUE(properties->IsDead());
    properties->RestoreHealth();
    EXPECT_EQ(properties->GetHealth(), 10.0f);
    properties->SetHealth(30.0f);
    EXPECT_EQ(properties->GetHealth(), 10.0f);

    properties->SetGodMode(true);
    EXPECT_FALSE(properties->AddHealth(-5.0f, 0, false)) << "god mode refuses damage";
    EXPECT_EQ(properties->GetHealth(), 10.0f);
    // The third argument forces the damage through god mode, which stays on for the rest of the
    // test. Healing by 1 is accepted without it.
    EXPECT_TRUE(properties->AddHealth(-5.0f, 0, true)) << "unless forced";
    EXPECT_EQ(properties->GetHealth(), 5.0f);
    EXPECT_TRUE(properties->AddHealth(1.0f, 0, false));
    EXPECT_EQ(properties->GetHealth(), 6.0f);

    // A negative amount is refused and changes nothing. A positive one is added and then cut: 10 +
    // 4 is 14, and 14 + 100 ends at the limit of 20.
    EXPECT_FALSE(properties->AddMaxHealth(-1.0f));
    EXPECT_EQ(properties->GetMaxHealth(), 10.0f);
    EXPECT_TRUE(properties->AddMaxHealth(4.0f));
    EXPECT_EQ(properties->GetMaxHealth(), 14.0f);
    EXPECT_TRUE(properties->AddMaxHealth(100.0f));
    EXPECT_EQ(properties->GetMaxHealth(), 20.0f) << "LimitMaxHealth";
    EXPECT_EQ(properties->GetHealth(), 6.0f) << "the health stays";
}

// Runs one table over the counters through member pointers, so a further counter with the same
// signatures needs just a row. Lives are the special case: 0 is still a valid count, and -1 is the
// floor that means none left and makes the call return false. From 2 lives, -3 stops at -1 and not
// at -2 or lower, so a single added life brings the count back to 0.
TEST_F(KdPlayerPropertiesTest, CountersKeepTheirBounds)
{
    using Add = bool (CKdPlayerProperties::*)(int);
    using Get = int (CKdPlayerProperties::*)() const;
    struct SCase
    {
        const char* Name;
        Add AddTo;
        Get Read;
        // The amounts start from the TUNING values and not from zero. For the potions, 4 - 4 is 0,
        // and 0 + 150 is cut to 100 even though GetMaxPotions is 50.
        std::vector<int> Amounts; // added one after the other; the last one is checked
        // For a score of 7, INT_MAX more would not fit into an int, yet the result must be the
        // limit of 100. A plain int addition before the cut would overflow, which is undefined in
        // C++.
        int Expected;
        // What the last call returns. It is no general sign of success: AddEnemiesKilled gives
        // false even when the count rises to 3.
        bool Result;
    };
    const std::vector<SCase> cases = {
        {"lives: the last one lost",
         &CKdPlayerProperties::AddLives,
         &CKdPlayerProperties::GetLives,
         {-1, -1},
         0,
         true},
        {"lives: none left",
         &CKdPlayerProperties::AddLives,
         &CKdPlayerProperties::GetLives,
         {-2, -1},
         -1,
         false},
        {"lives: far below", &CKdPlayerProperties::AddLives, &CKdPlayerProperties::GetLives, {-9}, -1, false},
        {"lives: back from none",
         &CKdPlayerProperties::AddLives,
         &CKdPlayerProperties::GetLives,
         {-3, 1},
         0,
         true},
        {"lives: limit", &CKdPlayerProperties::AddLives, &CKdPlayerProperties::GetLives, {10}, 5, true},
        {"score: limit", &CKdPlayerProperties::AddScore, &CKdPlayerProperties::GetScore, {500}, 100, true},
        {"score: floor", &CKdPlayerProperties::AddScore, &CKdPlayerProperties::GetScore, {-500}, 0, true},
        {"score: no overflow",
         &CKdPlayerProperties::AddScore,
         &CKdPlayerProperties::GetScore,
         {INT_MAX},
         100,
         true},
        {"score: no underflow",
         &CKdPlayerProperties::AddScore,
         &CKdPlayerProperties::GetScore,
         {INT_MIN},
         0,
         true},
        {"total score",
         &CKdPlayerProperties::AddTotalScore,
         &CKdPlayerProperties::GetTotalScore,
         {50, 60},
         100,
         true},
        {"money bags",
         &CKdPlayerProperties::AddMoneyBags,
         &CKdPlayerProperties::GetMoneyBags,
         {4, 9},
         10,
         true},
        {"money bags: floor",
         &CKdPlayerProperties::AddMoneyBags,
         &CKdPlayerProperties::GetMoneyBags,
         {4, -9},
         0,
         true},
        {"enemies killed",
         &CKdPlayerProperties::AddEnemiesKilled,
         &CKdPlayerProperties::GetEnemiesKilled,
         {1, 1, 1},
         3,
         false},
        {"enemies killed: floor",
         &CKdPlayerProperties::AddEnemiesKilled,
         &CKdPlayerProperties::GetEnemiesKilled,
         {-1},
         0,
         false},
        {"potions: 100, not LimitMaxPotions",
         &CKdPlayerProperties::AddMagicPotions,
         &CKdPlayerProperties::GetMagicPotions,
         {-4, 150},
         100,
         true},
        {"potions: floor",
         &CKdPlayerProperties::AddMagicPotions,
         &CKdPlayerProperties::GetMagicPotions,
         {-10},
         0,
         true},
        {"mirror parts: their maximum",
         &CKdPlayerProperties::AddMirrorParts,
         &CKdPlayerProperties::GetMirrorParts,
         {9},
         3,
         true},
        {"mirror parts: floor",
         &CKdPlayerProperties::AddMirrorParts,
         &CKdPlayerProperties::GetMirrorParts,
         {-9},
         0,
         true},
    };
    for (const SCase& test : cases)
    {
        // New properties for each row keep one row's amounts out of the next.
        const auto properties = Make(TUNING);
        bool result = false;
        for (const int amount : test.Amounts)
            result = ((*properties).*test.AddTo)(amount);
        EXPECT_EQ(((*properties).*test.Read)(), test.Expected) << test.Name;
        EXPECT_EQ(result, test.Result) << test.Name;
    }

    // Without settings the built-in values apply. Adding potions still stops at 100, one above the
    // potion maximum of 99, whereas SetMaxPotions keeps its value between 0 and 99.
    const auto properties = Make("");
    EXPECT_TRUE(properties->AddMagicPotions(150));
    EXPECT_EQ(properties->GetMagicPotions(), 100) << "LimitMaxPotions is 99";
    properties->SetMaxPotions(500);
    EXPECT_EQ(properties->GetMaxPotions(), 99);
    properties->SetMaxPotions(-5);
    EXPECT_EQ(properties->GetMaxPotions(), 0);
}

TEST_F(KdPlayerPropertiesTest, SkillsAndThePotionsTheyNeed)
{
    auto properties = Make("[Player]\nInitialPotions=5\n");
    EXPECT_TRUE(properties->HasPotionsForSkillBit(CKdPlayerProperties::SKILL_POWER_MOVE))
        << "needs 0 by default";
    EXPECT_FALSE(properties->HasPotionsForSkillBit(3)) << "no single skill: 999";
    // 5 + 994 would be exactly the 999 asked for above, but the cut to 100 keeps that number out
    // of reach.
    EXPECT_TRUE(properties->AddMagicPotions(994));
    EXPECT_EQ(properties->GetMagicPotions(), 100);

    properties =
        Make("[Player]\nInitialPotions=5\nReqPotionShot=5\nReqPotionPowerShot=6\nReqPotionSuperShot=1\n"
             "ReqPotionSuperJump=6\nReqPotionPowerMove=5\n");
    // With 5 potions, a need of 5 is met and a need of 6 is not, so having exactly enough counts.
    // The bits 1 to 16 follow the order of the five settings above.
    const std::vector<std::pair<int, bool>> needs = {
        {1, true}, {2, false}, {4, true}, {8, false}, {16, true}};
    for (const auto& [bit, enough] : needs)
        EXPECT_EQ(properties->HasPotionsForSkillBit(bit), enough) << bit;

    // Skills are bits of one number: 1 for the shot and 8 for the super jump make 9. Enabling the
    // shot again leaves it at 9, so bits are merged and not added up.
    properties->EnableSkills(CKdPlayerProperties::SKILL_SHOT | CKdPlayerProperties::SKILL_SUPER_JUMP);
    properties->EnableSkills(CKdPlayerProperties::SKILL_SHOT);
    EXPECT_EQ(properties->GetSkills(), 9);
    // One matching bit is enough for HasSkill. The power move is not enabled here, and the answer
    // is still true because of the super jump.
    EXPECT_TRUE(
        properties->HasSkill(CKdPlayerProperties::SKILL_SUPER_JUMP | CKdPlayerProperties::SKILL_POWER_MOVE));
    // Clearing a skill the hero lacks does no harm: the power shot was not set, and 9 without the
    // shot is 8.
    properties->DisableSkills(CKdPlayerProperties::SKILL_SHOT | CKdPlayerProperties::SKILL_POWER_SHOT);
    EXPECT_EQ(properties->GetSkills(), 8);
    EXPECT_FALSE(properties->HasSkill(CKdPlayerProperties::SKILL_SHOT));
    properties->SetSkills(31);
    EXPECT_EQ(properties->GetSkills(), 31);

    properties->SetSavePoint(kyVec3d{1.0f, 2.0f, 3.0f}, 7.5f);
    EXPECT_EQ(properties->GetSavePointPosition().Z, 3.0f);
    EXPECT_EQ(properties->GetSavePointAngle(), 7.5f);
}

// Save turns the account into text: 10 + 2.25 becomes 12.250000 with six decimals, while a health
// of 7.6 loses its fraction and becomes 7. AddScore leaves the total alone, so 7 + 20 gives 27 and
// not 30. MaxMirrorPart keeps the file's 4 although the tuning limit is 3.
TEST_F(KdPlayerPropertiesTest, SaveWritesTheNumbersHealthAsAWholeNumber)
{
    {
        const auto properties = Make(TUNING, "[Player]\nMaxMirrorPart=4\n");
        properties->AddMaxHealth(2.25f);
        properties->SetHealth(7.6f);
        properties->AddLives(1);
        properties->AddScore(3);
        properties->AddTotalScore(20);
        properties->AddMagicPotions(6);
        properties->AddMirrorParts(1);
        properties->SetSkills(5);
        properties->Save(m_SubLevel);
        const std::vector<std::pair<std::string, std::string>> written = {
            {"MaxHealth", "12.250000"}, {"Health", "7"}, {"Life", "3"},   {"MagicPotion", "10"},
            {"MirrorPart", "2"},        {"Skill", "5"},  {"Score", "10"}, {"TotalScore", "27"},
            {"MaxMirrorPart", "4"},
        };
        for (const auto& [key, value] : written)
            EXPECT_EQ(PlayerValue(key), value) << key;
    }
    EXPECT_EQ(PlayerValue("Health"), "7") << "nothing else is written at the end";

    const auto properties = Make("");
    // Save and Load both require a sub level and assert on an empty pointer.
    EXPECT_WEXASSERT(properties->Save(CWexRCPointer<CZephSubLevel>()), "a_SubLevel.IsNotNull()");
    EXPECT_WEXASSERT(properties->Load(CWexRCPointer<CZephSubLevel>()), "a_SubLevel.IsNotNull()");
}

// Values from the player file replace the tuning values, and MaxMirrorPart=6 even goes beyond the
// LimitMaxParts of 3. Score and potions are the exception: they are 0 in memory after Load, while
// the file keeps its 40 and 30. The maximum of 12.5 ends up in the file in the six-decimal form.
TEST_F(KdPlayerPropertiesTest, LoadReadsThePlayerFile)
{
    {
        const auto properties =
            Make(TUNING, "[General]\nGameType=0\n[Player]\nMaxHealth=12.5\nHealth=9\nLife=4\n"
                         "Score=40\nMagicPotion=30\nMirrorPart=2\nMaxMirrorPart=6\nSkill=3\n"
                         "TotalScore=90\n");
        properties->Load(m_SubLevel);
        EXPECT_EQ(properties->GetMaxHealth(), 12.5f);
        EXPECT_EQ(properties->GetHealth(), 9.0f);
        EXPECT_EQ(properties->GetLives(), 4);
        EXPECT_EQ(properties->GetMirrorParts(), 2);
        EXPECT_EQ(properties->GetMaxMirrorParts(), 6);
        EXPECT_EQ(properties->GetSkills(), 3);
        EXPECT_EQ(properties->GetTotalScore(), 90);
        EXPECT_EQ(properties->GetScore(), 0) << "every sub level starts from zero";
        EXPECT_EQ(properties->GetMagicPotions(), 0);
    }
    EXPECT_EQ(PlayerValue("Score"), "40") << "written back unchanged";
    EXPECT_EQ(PlayerValue("MagicPotion"), "30");
    EXPECT_EQ(PlayerValue("MaxHealth"), "12.500000");

    // Outside the adventure the sub level's standard skill replaces the player's.
    auto properties = Make(std::string(TUNING) + "[Level1_1]\nStandardSkill=17\n",
                           "[General]\nGameType=1\n[Player]\nSkill=3\n");
    properties->Load(m_SubLevel);
    EXPECT_EQ(properties->GetSkills(), 17);
    // Skill=3 from the player file is not used as a fallback here: without a StandardSkill the
    // hero has no skills.
    properties = Make(TUNING, "[General]\nGameType=2\n[Player]\nSkill=3\n");
    properties->Load(m_SubLevel);
    EXPECT_EQ(properties->GetSkills(), 0) << "no standard skill given";
}

TEST_F(KdPlayerPropertiesTest, WhatASubLevelSavesTheNextOneLoadsInTheSameRun)
{
    // A player file the game made itself: the keys come from the first save.
    const auto first = Make(TUNING, "[General]\nGameType=0\n");
    first->AddTotalScore(33);
    first->AddLives(1);
    first->Save(m_SubLevel);

    // Built directly and not by Make, which would replace the files and drop the ini instance. The
    // second account therefore meets the state the first save left: a total of 7 + 33 = 40 and 2 +
    // 1 = 3 lives.
    CKdPlayerProperties next(nullptr);
    next.Load(m_SubLevel);
    EXPECT_EQ(next.GetTotalScore(), 40);
    EXPECT_EQ(next.GetLives(), 3);
    EXPECT_EQ(PlayerValue("TotalScore"), "40");
}

// The whole number a sub level leaves in the player file is what the next one starts
// with: a hero who leaves alive arrives alive, however little health he has.
TEST_F(KdPlayerPropertiesTest, AHeroWhoLeavesASubLevelAliveArrivesInTheNextAlive)
{
    struct SCase
    {
        float Left;          // the health the hero leaves with
        const char* Written; // "Health" in the player file
        float Arrives;       // the health he arrives with
    };
    // Dropping the fraction alone would turn 0.5 into 0 and kill the hero between two sub levels,
    // so a health above 0 but below 1 is written as 1. From 1 on the fraction is dropped, 7.6 to
    // 7, and 0 stays 0.
    const std::vector<SCase> cases = {
        {0.5f, "1", 1.0f},   // half a heart
        {0.001f, "1", 1.0f}, // a scratch above nothing
        {1.0f, "1", 1.0f},   {7.6f, "7", 7.0f}, {0.0f, "0", 0.0f},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.Left);
        {
            const auto leaving = Make(TUNING, "[General]\nGameType=0\n");
            leaving->SetHealth(test.Left);
            leaving->Save(m_SubLevel);
        }
        EXPECT_EQ(PlayerValue("Health"), test.Written);
        CKdPlayerProperties arriving(nullptr);
        arriving.Load(m_SubLevel);
        EXPECT_EQ(arriving.GetHealth(), test.Arrives);
        EXPECT_EQ(arriving.IsDead(), test.Left <= 0.0f);
    }
}

// A missing Health is loaded as LimitMaxHealth, 20, and not as the hero's own maximum of 10. Load
// does not cut health to the maximum, so 15 of 12 also survives it. The next AddHealth does the
// cutting, even with an amount of 0, and leaves 3.5 of 12 alone.
TEST_F(KdPlayerPropertiesTest, LoadDefaultsTheHealthToTheLimitAndTheNextHealCutsIt)
{
    struct SCase
    {
        const char* PlayerIni;
        float Health;
        float MaxHealth;
        float HealedHealth; // after adding 0
    };
    const std::vector<SCase> cases = {
        {"[Player]\nMaxHealth=10\n", 20.0f, 10.0f, 10.0f},            // LimitMaxHealth
        {"", 20.0f, 10.0f, 10.0f},                                    // a new player file
        {"[Player]\nMaxHealth=12\nHealth=15\n", 15.0f, 12.0f, 12.0f}, // above the maximum
        {"[Player]\nMaxHealth=12\nHealth=3.5\n", 3.5f, 12.0f, 3.5f},
    };
    for (const SCase& test : cases)
    {
        {
            const auto properties = Make(TUNING, test.PlayerIni);
            properties->Load(m_SubLevel);
            EXPECT_EQ(properties->GetHealth(), test.Health) << test.PlayerIni;
            EXPECT_EQ(properties->GetMaxHealth(), test.MaxHealth) << test.PlayerIni;
            EXPECT_TRUE(properties->AddHealth(0.0f, 0, false));
            EXPECT_EQ(properties->GetHealth(), test.HealedHealth) << test.PlayerIni;
        }
        EXPECT_TRUE(PlayerValue("Health").has_value()) << "a missing key is written back";
    }
    // The constructor alone starts at 10; the 20 comes in with Load.
    EXPECT_EQ(Make(TUNING, "")->GetHealth(), 10.0f) << "new properties start at MaxHealth";
}

// Covers text that is no usable number. 1e60 and inf are too large for a float and become FLT_MAX,
// which also shows that Load does not apply LimitMaxHealth, and a word for the lives counts as 0.
TEST_F(KdPlayerPropertiesTest, BadPlayerFileValuesNeverBreakTheAccount)
{
    {
        const auto properties = Make(TUNING, "[Player]\nMaxHealth=1e60\nHealth=inf\nLife=many\n");
        properties->Load(m_SubLevel);
        EXPECT_EQ(properties->GetMaxHealth(), FLT_MAX) << "clamped into the range";
        EXPECT_EQ(properties->GetHealth(), FLT_MAX);
        EXPECT_EQ(properties->GetLives(), 0) << "atoi";
        // FLT_MAX is far above the int range, where a plain conversion is undefined in C++. Save
        // has to write the largest int, 2147483647, instead.
        properties->Save(m_SubLevel);
        EXPECT_EQ(PlayerValue("Health"), "2147483647") << "the whole number stays an int";
    }
    // The log names the setting, its section and its file, so a bad entry can be found.
    EXPECT_NE(ErrorLog().find("for setting MaxHealth, in section Player, in file .\\Settings\\Player1.ini"),
              std::string::npos);

    // Text that is no number at all takes another path than a number out of range: the maximum
    // falls back to 10, the value in TUNING. A readable but negative health is raised to 0.
    const auto properties = Make(TUNING, "[Player]\nMaxHealth=ten\nHealth=-3\n");
    properties->Load(m_SubLevel);
    EXPECT_EQ(properties->GetMaxHealth(), 10.0f) << "the default";
    EXPECT_EQ(properties->GetHealth(), 0.0f) << "no negative health";
    EXPECT_NE(ErrorLog().find("Invalid floating point number for setting MaxHealth"), std::string::npos);
}
