#include "AdventureHandOver.h"

#include "CoolBug.h"
#include "MenuUtils.h"
#include "SaveGame.h"
#include "Static.h"

#include "vcl/IniFiles.h"

namespace kd_game_test
{
namespace
{
constexpr int32_t SLOT = 0;

// The menu's trace in its program folder while its code runs, as the program keeps it.
class CMenuTrace
{
public:
    CMenuTrace() { SetDebugFileName(AppPath() + "MenuTrac.log"); }
    ~CMenuTrace() { FinalizeDebug(); }
    CMenuTrace(const CMenuTrace&) = delete;
    CMenuTrace& operator=(const CMenuTrace&) = delete;
};

std::string SaveGamePath()
{
    return AppPath() + SaveGameFileName(SLOT);
}

std::string SettingsPath(const std::string& a_Name)
{
    return AppPath() + "Settings\\" + a_Name;
}
} // namespace

void MenuStartsANewAdventure(const std::string& a_Name, uint8_t a_Difficulty)
{
    const CMenuTrace trace;
    TStatic statics;
    statics.LoadFromIniFile(SettingsPath("static.ini"));
    // The name dialog makes the player and saves him at once.
    TSaveGame player(a_Name, SLOT, statics.Settings());
    player.SaveToFile(SaveGamePath());
    // The difficulty screen, then the start screen's "Spelen!": the menu ends towards
    // the run and hands it over.
    player.FAdventure.FDifficulty = a_Difficulty;
    player.FNewGame = false;
    player.WriteToInis(GAME_MODE_ADVENTURE, statics.Keys());
    player.SaveToFile(SaveGamePath());
}

SMenuAfterTheRun MenuAfterTheRun()
{
    const CMenuTrace trace;
    TStatic statics;
    statics.LoadFromIniFile(SettingsPath("static.ini"));
    TSaveGame player;
    player.ReadFromFile(SaveGamePath());
    player.LoadFromInis();
    player.SaveToFile(SaveGamePath());
    SMenuAfterTheRun after;
    after.m_Level = player.FAdventure.FLevel;
    after.m_Life = player.FAdventure.FLife;
    after.m_MaxHealth = player.FAdventure.FMaxHealth;
    after.m_TotalScore = player.FAdventure.FTotalScore;
    after.m_Completed = player.FAdventure.FCompleted;
    player.WriteToInis(GAME_MODE_ADVENTURE, statics.Keys());
    vcl::TIniFile playerFile(SettingsPath("Player1.ini"));
    after.m_NextHealth = playerFile.ReadString("PLAYER", "Health", "");
    after.m_NextLife = playerFile.ReadString("PLAYER", "Life", "");
    after.m_NextStartSubLevel =
        vcl::TIniFile(SettingsPath("game.ini")).ReadString("Run", "StartSubLevelNumber", "");
    return after;
}
} // namespace kd_game_test
