/*
 * Looks up the game type in a player file, with the adventure as the default.
 */
#include "KdGameType.h"

#include "WexSetting.h"
#include "ZephPlayerFile.h"

int KdReadGameType(const std::string& a_PlayerIniFileName)
{
    return CWexSetting("GameType", "General", KD_GAME_TYPE_ADVENTURE, a_PlayerIniFileName).GetInt();
}

int KdReadGameType()
{
    return KdReadGameType(ZephGetPlayerIniFileName());
}
