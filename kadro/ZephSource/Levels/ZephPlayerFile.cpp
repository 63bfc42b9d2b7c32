/*
 * Builds the paths of the settings files and finds the current player's number, on which that
 * player's path depends.
 */
#include "ZephPlayerFile.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexSetting.h"

namespace
{
int MODULE_PlayerNumber = -1;
}

std::string ZephGetGameIniFileName()
{
    return ".\\Settings\\GAME.INI";
}

int ZephGetPlayerNumber()
{
    // -1 means not read yet. The number is kept after the first read, so a later change in the
    // file doesn't move the run to another player's file.
    if (MODULE_PlayerNumber == -1)
    {
        const CWexSetting setting("PlayerNumber", "Run", 1, ZephGetGameIniFileName());
        const int playerNr = setting.GetInt();
        WEXASSERT(playerNr >= 1 && playerNr <= 10);
        MODULE_PlayerNumber = playerNr;
    }
    return MODULE_PlayerNumber;
}

std::string ZephFormatPlayerIniFileName(int a_PlayerNumber)
{
    return WexFormat(".\\Settings\\Player%d.ini", a_PlayerNumber);
}

std::string ZephGetPlayerIniFileName()
{
    return ZephFormatPlayerIniFileName(ZephGetPlayerNumber());
}

void ZephResetPlayerNumberForTests()
{
    MODULE_PlayerNumber = -1;
}
