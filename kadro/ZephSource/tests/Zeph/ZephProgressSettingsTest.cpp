/*
 * Checks when level and sub level settings reach the ini files and which values they accept.
 * Setters differ: some write at once, some wait for a flush and some wait until the settings
 * object is destroyed. The tests therefore put objects in inner blocks and read the files both
 * inside and after them. Loading matters as well, since values outside their limits are corrected
 * and clashing key item names fail an assertion.
 */
#include "ZephLevelTest.h"

#include "ZephClock.h"
#include "ZephLevel.h"
#include "ZephProgressSettings.h"

#include "WexFormat.h"
#include "WexIniFileSystem.h"

using ZephProgressSettingsTest = ZephLevelTest;

TEST_F(ZephProgressSettingsTest, ALevelWritesItsProgressAndItsMissingDefaults)
{
    {
        // Both levels live only in this block. Their destruction writes the remaining values and
        // the defaults of absent keys, which the checks after the block read.
        CWexRCPointer<CZephLevel> played = new CZephLevel("Level1");
        CWexRCPointer<CZephLevel> untouched = new CZephLevel("Level2");
        played->GetLevelSettings().SetCurrentSubLevel("SubLevel1_2");
        EXPECT_EQ(PlayerValue("Level1", "CurrentSubLevel"), "SubLevel1_2");
        played->GetLevelSettings().SetLastPlayedDateTime();
        // The date is still absent from the file, unlike the current sub level, which its setter
        // wrote at once.
        EXPECT_EQ(PlayerValue("Level1", "LastPlayedDateTime"), std::nullopt);
    }
    EXPECT_EQ(PlayerValue("Level1", "Completed"), "0");
    EXPECT_EQ(PlayerValue("Level1", "CurrentSubLevel"), "SubLevel1_2");
    EXPECT_GT(PlayerValue("Level1", "LastPlayedDateTime").value_or("").size(), 10u);
    for (const char* section : {"Level1", "Level2"})
    {
        for (int i = 1; i <= CZephLevelSettings::NR_KEY_ITEM_FLAGS; ++i)
            EXPECT_EQ(PlayerValue(section, "HasKeyItem" + std::to_string(i)), "0") << section << i;
        EXPECT_EQ(GameValue(section, "NrOfKeyItems"), "0") << section;
    }
    // A level that was never played gets the key with an empty value, which differs from the
    // missing key seen above.
    EXPECT_EQ(PlayerValue("Level2", "LastPlayedDateTime"), "");
}

TEST_F(ZephProgressSettingsTest, CompletedIsWrittenAtOnceEvenWhenUnchanged)
{
    m_Game.WriteFile("Settings/Player1.ini", "[Level1]\nCompleted=0\n");
    CZephLevelSettings settings("Level1");
    // The key is taken out of the file behind the object's back, so only a real write of the
    // unchanged false can bring it back.
    m_Game.WriteFile("Settings/Player1.ini", "[Level1]\n");
    settings.SetCompleted(false);
    EXPECT_EQ(PlayerValue("Level1", "Completed"), "0");
    settings.SetCompleted(true);
    EXPECT_EQ(PlayerValue("Level1", "Completed"), "1");
}

TEST_F(ZephProgressSettingsTest, KeyItemNamesAreUniqueWithoutRegardToCase)
{
    struct SCase
    {
        const char* m_GameIni;
        bool m_Fails;
    };
    // Two unnamed key items clash just like names that differ only in case. That is why a count of
    // 2 without names fails, and the huge count with one name too, while a negative count passes
    // with nothing to compare.
    const SCase cases[] = {
        {"[Level1]\nNrOfKeyItems=2\nKeyItem1=Red key\nKeyItem2=Blue key\n", false},
        {"[Level1]\nNrOfKeyItems=-3\n", false},
        {"[Level1]\nNrOfKeyItems=2147483647\nKeyItem1=Red key\n", true},
        {"[Level1]\nNrOfKeyItems=2\n", true},
        {"[Level1]\nNrOfKeyItems=2\nKeyItem1=Red key\nKeyItem2=RED KEY\n", true},
    };
    for (const SCase& c : cases)
    {
        // Dropping the ini instance makes each case read its own GAME.INI and not what an earlier
        // case loaded.
        CWexIniFileSystem::DeleteInstance();
        m_Game.WriteFile("Settings/GAME.INI", c.m_GameIni);
        if (c.m_Fails)
            EXPECT_WEXASSERT(CZephLevelSettings("Level1"), "! exist");
        else
            EXPECT_NO_THROW(CZephLevelSettings("Level1"));
    }
}

TEST_F(ZephProgressSettingsTest, TimePlayedIsStoredInSecondsWithinTenHours)
{
    m_Game.WriteFile("Settings/Player1.ini", "[SubLevel1_1]\nTimePlayedSeconds=12.3456\nHealth=20000\n");
    {
        CZephSubLevelSettings settings("SubLevel1_1");
        // 12.3456 s is 12345.6 ms, and the fraction is cut off, not rounded.
        EXPECT_EQ(settings.GetTimePlayed(), 12345);
        settings.SetTimePlayed(40000000);
        // The limit is 10 * 3600 * 1000 = 36000000 ms. Longer times are clamped to it, whereas
        // ZEPHTIME_NONE fails an assertion.
        EXPECT_EQ(settings.GetTimePlayed(), 36000000);
        EXPECT_WEXASSERT(settings.SetTimePlayed(ZEPHTIME_NONE), "a_Time != ZEPHTIME_NONE");
    }
    EXPECT_EQ(PlayerValue("SubLevel1_1", "TimePlayedSeconds"), "36000.000000");
    // Health was never set here: the 20000 read from the file was limited to 10000 and written
    // back.
    EXPECT_EQ(PlayerValue("SubLevel1_1", "Health"), "10000.000000");
}

TEST_F(ZephProgressSettingsTest, AFlushWritesAllButTheShotsWhichWaitForTheEnd)
{
    m_Game.WriteFile("Settings/Player1.ini",
                     "[SubLevel1_1]\nCompleted=0\nSecretsFound=0\nEnemiesKilled=0\n"
                     "TimePlayedSeconds=0.000000\nShotsTotal=0\nShotsHit=0\nHealth=100.000000\n");
    {
        CZephSubLevelSettings settings("SubLevel1_1");
        settings.SetCompleted(true);
        settings.SetSecretsFound(3);
        settings.SetEnemiesKilled(7);
        settings.SetTimePlayed(90500);
        settings.SetShotsTotal(40);
        settings.SetShotsHit(12);
        settings.SetHealth(55.5f);
        // The setters of a sub level only change the object; the file keeps its old value until
        // the flush.
        EXPECT_EQ(PlayerValue("SubLevel1_1", "Completed"), "0");
        settings.DoFlush();
        EXPECT_TRUE(settings.GetCompleted());
        EXPECT_EQ(settings.GetSecretsFound(), 3);
        // The expected text comes from the same float product, so any rounding in its last digits
        // matches the stored text.
        const std::string seconds = WexFormat("%f", 90500 * 0.001f);
        const std::pair<const char*, std::string> flushed[] = {
            {"Completed", "1"},      {"SecretsFound", "3"},
            {"EnemiesKilled", "7"},  {"TimePlayedSeconds", seconds},
            {"Health", "55.500000"}, {"ShotsTotal", "0"},
            {"ShotsHit", "0"},
        };
        for (const auto& [key, value] : flushed)
            EXPECT_EQ(PlayerValue("SubLevel1_1", key), value) << key;
    }
    // The shots reach the file only when the settings object is destroyed at the end of the block.
    EXPECT_EQ(PlayerValue("SubLevel1_1", "ShotsTotal"), "40");
    EXPECT_EQ(PlayerValue("SubLevel1_1", "ShotsHit"), "12");
}
