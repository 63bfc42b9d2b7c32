#pragma once
// The natives of level scripts: the 32 global functions in the order the game's link
// table declares them, the framework's own among them (player, communicator, missions,
// messages), and what every native shares: its argument test and its lookups. The game
// supplies the natives of its hero, cut scenes and enemies (CZephGame::DoFindScriptNative).

#include "Wex-Script"
#include "WexAssert.h"
#include "WexRC.h"

#include <array>
#include <string>

class CZephGame;
class CZephPlayer;
class CZephSubLevel;

// A native's argument test: a fatal assertion with the script's source and no message.
#define ZEPH_SCRIPT_ASSERT(a_Condition)                                                                      \
    do                                                                                                       \
    {                                                                                                        \
        if (!(a_Condition))                                                                                  \
            WexGetAssertFunction()(#a_Condition, "ZephSource\\ZephScript", __LINE__, std::string());         \
    } while (false)

// In registration order.
inline constexpr std::array<const char*, 32> ZEPH_SCRIPT_NATIVES{"CommunicatorEnable",
                                                                 "CommunicatorSay",
                                                                 "Say",
                                                                 "DebugMessage",
                                                                 "PlayerVisible",
                                                                 "LoadCommPortrait",
                                                                 "LoadCommSounds",
                                                                 "SetCommPortraitAnim",
                                                                 "KillPlayer",
                                                                 "StartCutScene",
                                                                 "StopCutScene",
                                                                 "CutSceneSay",
                                                                 "KdHide",
                                                                 "KdShow",
                                                                 "KdShowAtSpawnPoint",
                                                                 "KdSetSavePoint",
                                                                 "KdHintMotion",
                                                                 "PlayWavSound",
                                                                 "KdHasAllPotions",
                                                                 "KdEnableSkill",
                                                                 "FreezeEnemies",
                                                                 "UnFreezeEnemies",
                                                                 "GetGameType",
                                                                 "AddMission",
                                                                 "CompleteMission",
                                                                 "ShowMission",
                                                                 "ShowMissions",
                                                                 "PlayerHasKeyItem",
                                                                 "GivePlayerKeyItem",
                                                                 "RespawnPlayer",
                                                                 "EnableWeapons",
                                                                 "LooseAllWeapons"};

// The framework's native of that name; null for the game's and for unknown names.
CWSFunctionPtr ZephFindFrameworkNative(const std::string& a_Name);

// The application's game, the application made when there is none; asserts the game.
CZephGame& ZephScriptGame();
// The current sub level, held for the native's run; null without one.
CWexRCPointer<CZephSubLevel> ZephScriptSubLevel();
// The sub level's player; null without a sub level or player.
CZephPlayer* ZephScriptPlayer(const CWexRCPointer<CZephSubLevel>& a_SubLevel);
// A file name from a script must be a bare name of its folder; anything else is reported
// as the native's warning and refused.
bool ZephScriptFileNameIsBare(const char* a_Native, const std::string& a_FileName);
