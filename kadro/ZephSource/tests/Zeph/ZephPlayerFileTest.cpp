/*
 * Checks how the number in GAME.INI selects the player's own ini file. The number is read once and
 * kept, falls back to 1 when absent, and must lie within 1 to 10.
 */
#include "ZephPlayerFile.h"
#include "ZephTest.h"

#include "WexIniFileSystem.h"

using ZephPlayerFileTest = CZephTest;

TEST_F(ZephPlayerFileTest, ThePlayerFileBelongsToThePlayerOfTheRun)
{
    EXPECT_EQ(ZephGetGameIniFileName(), ".\\Settings\\GAME.INI");
    m_Game.WriteFile("Settings/GAME.INI", "[Run]\nPlayerNumber=3\n");
    EXPECT_EQ(ZephGetPlayerIniFileName(), ".\\Settings\\Player3.ini");

    // Read once per run, even when the file is parsed again.
    m_Game.WriteFile("Settings/GAME.INI", "[Run]\nPlayerNumber=4\n");
    // Dropping the parsed file means a fresh read would find 4, so the 3 comes from the kept
    // number.
    CWexIniFileSystem::DeleteInstance();
    EXPECT_EQ(ZephGetPlayerNumber(), 3);
}

TEST_F(ZephPlayerFileTest, WithoutANumberThePlayerIsTheFirst)
{
    EXPECT_EQ(ZephGetPlayerNumber(), 1);
    EXPECT_EQ(ZephGetPlayerIniFileName(), ".\\Settings\\Player1.ini");
}

TEST_F(ZephPlayerFileTest, NumbersOutsideOneToTenAreRefused)
{
    for (const char* number : {"0", "11", "-1", "x"})
    {
        // Forgets the kept number, so the next value is really read.
        ZephResetPlayerNumberForTests();
        CWexIniFileSystem::DeleteInstance();
        m_Game.WriteFile("Settings/GAME.INI", std::string("[Run]\nPlayerNumber=") + number + "\n");
        EXPECT_WEXASSERT(ZephGetPlayerNumber(), "playerNr >= 1 && playerNr <= 10");
    }
}
