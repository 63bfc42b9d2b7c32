// The hand-over to the game program: the player file and the run description before
// a game run, and the adventure's results read back from the player file after it.

#include "CoolBug.h"
#include "MenuUtils.h"
#include "SaveGame.h"
#include "Static.h"

#include "vcl/IniFileBatch.h"
#include "vcl/IniFiles.h"
#include "win32/File.h"

#include <cmath>
#include <cstdint>

namespace
{
constexpr const char* SETTINGS_FOLDER = "Settings\\";
constexpr const char* TEMPLATE_NAME = "PlayerDef.ini";
constexpr const char* RUN_FILE_NAME = "game.ini";

bool FileExists(const std::string& a_Path)
{
    const DWORD attributes = GetFileAttributesA(a_Path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void RequireFile(const std::string& a_Path)
{
    VCL_ASSERT(FileExists(a_Path),
               vcl::Format("Unable to find %s. Installation incomplete!", a_Path.c_str()));
}

// The level index from the 11th character of "CurrentSubLevel", the sub level's
// number 1 to 5; a_Level when the text holds none there.
int32_t LevelOfSubLevelText(const std::string& a_Text, int32_t a_Level)
{
    constexpr size_t DIGIT_POSITION = 10;
    if (a_Text.size() > DIGIT_POSITION && a_Text[DIGIT_POSITION] >= '1' && a_Text[DIGIT_POSITION] <= '5')
        return a_Text[DIGIT_POSITION] - '1';
    Debug().WriteMessage("CurrentSubLevel without a sub level: " + a_Text);
    return a_Level;
}

// [PLAYER] values are floating point in the game's files ("10.000000").
int32_t ReadWhole(vcl::TIniFile& a_File, const char* a_Key, int32_t a_Default)
{
    const double value = a_File.ReadFloat("PLAYER", a_Key, a_Default);
    if (!std::isfinite(value) || value < INT32_MIN || value > INT32_MAX)
        return a_Default;
    return static_cast<int32_t>(std::lround(value));
}
} // namespace

std::string TSaveGame::PlayerFileName() const
{
    return AppPath() + SETTINGS_FOLDER + vcl::Format("Player%d.ini", FSlot + 1);
}

void TSaveGame::WriteToInis(uint8_t a_GameMode, const TScanCodeList& a_Keys)
{
    Debug().InProc(ClassName() + ".WriteToInis", 0);
    const std::string templatePath = AppPath() + SETTINGS_FOLDER + TEMPLATE_NAME;
    const std::string playerPath = PlayerFileName();
    RequireFile(templatePath);
    // The player file, then the run description, each written whole.
    vcl::TIniFileBatch batch;
    VCL_ASSERT(win32::StartProfileFrom(playerPath, templatePath),
               vcl::Format("Unable to find %s. Installation incomplete!", playerPath.c_str()));
    if (FNewGame)
        FAdventure.SetDefaults();
    WritePlayerFile(playerPath, a_GameMode, a_Keys);
    WriteRun(a_GameMode);
    batch.Commit();
    Debug().ExitProc();
}

void TSaveGame::WritePlayerFile(const std::string& a_Path, uint8_t a_GameMode, const TScanCodeList& a_Keys)
{
    vcl::TIniFile file(a_Path);
    file.WriteString("General", "PlayerName", GetPlayerName());
    // The run's difficulty; the quick-play one stays under its own key as well.
    const TKdGameState& run = a_GameMode == GAME_MODE_QUICK_PLAY ? FQuickPlay : FAdventure;
    file.WriteInteger("General", "DifficultyLevel", run.FDifficulty);
    file.WriteInteger("General", "ControlType", FSettings.FControls.FControlType - 1);
    file.WriteBool("General", "GameType", a_GameMode == GAME_MODE_QUICK_PLAY);
    file.WriteInteger("General", "QuickPlayLevel", FQuickPlay.FLevel);
    file.WriteInteger("General", "QuickPlayDifficultyLevel", FQuickPlay.FDifficulty);

    file.WriteFloat("Display", "Gamma", 1);
    file.WriteInteger("Display", "SoftwareOnly", FSettings.FResolution == 0 ? 1 : 0);
    file.WriteInteger("Display", "Effects", 3);
    file.WriteInteger("Display", "Mode", FSettings.FResolution);

    file.WriteBool("Sound", "Allowed", true);
    file.WriteInteger("Sound", "MusicVolume", FSettings.FMusicVolume);
    file.WriteInteger("Sound", "SoundVolume", FSettings.FSoundVolume);

    // Players of a joystick or gamepad get the default keyboard keys.
    TControls keys;
    keys.Assign(FSettings.FControls);
    if (keys.FControlType != CONTROL_KEYBOARD)
        keys.LoadDefaults();
    const auto name = [&a_Keys](int32_t a_ScanCode) { return a_Keys.GetKeyName(a_ScanCode); };
    file.WriteString("KeyBinds", "MoveForward", name(keys.FUp));
    file.WriteString("KeyBinds", "TurnLeft", name(keys.FLeft));
    file.WriteString("KeyBinds", "TurnRight", name(keys.FRight));
    file.WriteString("KeyBinds", "MoveBack", name(keys.FDown));
    file.WriteString("KeyBinds", "Fire", name(keys.FExtra1));
    file.WriteString("KeyBinds", "Jump", name(keys.FExtra3));
    file.WriteString("KeyBinds", "Walk", name(keys.FExtra2));
    file.WriteString("KeyBinds", "MoveLeft", name(keys.FExtra2) + "+" + name(keys.FLeft));
    file.WriteString("KeyBinds", "MoveRight", name(keys.FExtra2) + "+" + name(keys.FRight));

    file.WriteFloat("PLAYER", "Health", FAdventure.FMaxHealth);
    file.WriteFloat("PLAYER", "MaxHealth", FAdventure.FMaxHealth);
    file.WriteInteger("PLAYER", "Life", FAdventure.FLife);
    file.WriteInteger("PLAYER", "Skill", FAdventure.FSkill);
    file.WriteInteger("PLAYER", "MirrorPart", FAdventure.FMirrorPart);
    file.WriteInteger("PLAYER", "MagicPotion", FAdventure.FMagicPotion);
    file.WriteInteger("PLAYER", "Score", 0);
    file.WriteInteger("PLAYER", "TotalScore", FAdventure.FTotalScore);
}

void TSaveGame::WriteRun(uint8_t a_GameMode)
{
    const std::string path = AppPath() + SETTINGS_FOLDER + RUN_FILE_NAME;
    RequireFile(path);
    vcl::TIniFile file(path);
    const int32_t level = a_GameMode == GAME_MODE_QUICK_PLAY ? FQuickPlay.FLevel : FAdventure.FLevel;
    file.WriteInteger("Run", "PlayerNumber", FSlot + 1);
    file.WriteInteger("Run", "StartLevelNumber", 1);
    file.WriteInteger("Run", "StartSubLevelNumber", level + 1);
    file.WriteInteger("Run", "StartSubSubLevelNumber", 1);
    file.WriteInteger("Run", "Replay", 0);
    file.WriteInteger("Run", "IsLowEndPC", 0);
}

void TSaveGame::LoadFromInis()
{
    Debug().InProc(ClassName() + ".LoadFromInis", 0);
    const std::string path = PlayerFileName();
    if (FileExists(path))
    {
        vcl::TIniFile file(path);
        ReadProgress(file);
        FSettings.FGamma = 1;
        FSettings.FSoftwareOnly = file.ReadInteger("Display", "SoftwareOnly", 0);
    }
    Debug().ExitProc();
}

void TSaveGame::ReadProgress(vcl::TIniFile& a_File)
{
    if (a_File.ReadBool("General", "GameType", false))
        return;
    FAdventure.FMaxHealth = ReadWhole(a_File, "MaxHealth", 10);
    FAdventure.FLife = ReadWhole(a_File, "Life", 3);
    FAdventure.FSkill = ReadWhole(a_File, "Skill", 0);
    FAdventure.FMirrorPart = ReadWhole(a_File, "MirrorPart", 0);
    FAdventure.FMagicPotion = ReadWhole(a_File, "MagicPotion", 0);
    FAdventure.FTotalScore = ReadWhole(a_File, "TotalScore", 0);
    FAdventure.FCompleted = a_File.ReadBool("SubLevel1_5", "Completed", false);
    if (FAdventure.FCompleted)
    {
        FAdventure.FLevel = 0;
        return;
    }
    const std::string subLevel = a_File.ReadString("Level1", "CurrentSubLevel", "");
    FAdventure.FLevel = subLevel.empty() ? 0 : LevelOfSubLevelText(subLevel, FAdventure.FLevel);
}
