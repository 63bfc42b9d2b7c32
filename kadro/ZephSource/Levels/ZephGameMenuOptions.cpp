/*
 * Translates between the whole-number positions of menu items and the settings behind them, in get
 * and set pairs. Gamma and screen size go through small tables: a set takes the entry at the
 * position, a get looks for the entry nearest to the live value, so a value outside the table
 * still lands on a position. Volume is scaled by the item's maximum instead. The cheat pairs leave
 * the engine alone and share one record, which ZephGetMenuCheats hands out by reference.
 */
#include "ZephGameMenuOptions.h"

#include "WexAssert.h"
#include "WexFloatSetting.h"
#include "WexFormat.h"
#include "ZephApplication.h"
#include "ZephCamera.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephGlobalSettings.h"
#include "ZephLevel.h"
#include "ZephPlayerFile.h"
#include "ZephSoundSystem.h"
#include "ZephSubLevel.h"

#include <cmath>

namespace
{
// The menu position is the index, so the order of the entries is the order on the slider. The
// array size follows the menu maximum, which therefore has to change together with the list.
const float MODULE_GammaValues[MAX_MENU_GAMMA_VALUE + 1] = {0.5f, 0.75f, 1.0f, 1.5f, 2.0f};
const float MODULE_ScreenSizes[MAX_MENU_SCREEN_SIZE + 1] = {60.0f, 70.0f, 80.0f, 90.0f, 100.0f};

SZephMenuCheats MODULE_Cheats;

CZephEngine* MODULE_Engine()
{
    return CZephApplication::Instance()->GetEngine();
}

// Sets the value when it differs from the stored one and marks the change.
void ChangeCheat(int& a_Stored, bool& a_Changed, int a_Value)
{
    if (a_Value != a_Stored)
    {
        a_Stored = a_Value;
        // The mark is not taken back here: going from 0 to 1 and back to 0 restores the value but
        // leaves the mark true.
        a_Changed = true;
    }
}
} // namespace

int ZephFindNearestValue(float a_Value, const float* a_Table, int a_Count)
{
    WEXASSERT(a_Count > 0);
    int nearest = 0;
    for (int index = 1; index < a_Count; ++index)
        if (std::fabs(a_Table[index] - a_Value) < std::fabs(a_Table[nearest] - a_Value))
            nearest = index;
    return nearest;
}

std::vector<std::string> ZephGetSubLevelNames()
{
    const CZephGame* game = CZephApplication::Instance()->GetGame();
    std::vector<std::string> names;
    for (int levelIndex = 0; levelIndex < game->GetLevelCount(); ++levelIndex)
    {
        const CZephGame::LevelPointer level = game->GetLevel(levelIndex);
        WEXASSERT(level.IsNotNull());
        for (int subLevelIndex = 0; subLevelIndex < level->GetSubLevelCount(); ++subLevelIndex)
        {
            const CZephGame::SubLevelPointer subLevel = level->GetSubLevel(subLevelIndex);
            WEXASSERT(subLevel.IsNotNull());
            names.push_back(subLevel->GetName());
        }
    }
    return names;
}

// Counts through the levels exactly as ZephGetSubLevelNames does, so the result indexes that list.
// If the first level has three sub levels, the second one of the next level is at position 4.
// Changing the order in one function means changing it in the other.
int ZephGetCurrentSubLevelIndex()
{
    const CZephGame* game = CZephApplication::Instance()->GetGame();
    int position = 0;
    for (int levelIndex = 0; levelIndex < game->GetLevelCount(); ++levelIndex)
    {
        const CZephGame::LevelPointer level = game->GetLevel(levelIndex);
        for (int subLevelIndex = 0; subLevelIndex < level->GetSubLevelCount(); ++subLevelIndex, ++position)
            if (level->GetSubLevel(subLevelIndex).Get() == game->GetCurrentSubLevel().Get())
                return position;
    }
    // The same answer as for the very first sub level, so a caller cannot tell the two cases
    // apart.
    return 0;
}

void ZephGetBrightness(int* a_Value, bool* a_Enabled, int a_MaxValue)
{
    WEXASSERT(a_MaxValue == MAX_MENU_GAMMA_VALUE);
    *a_Enabled = true;
    *a_Value =
        ZephFindNearestValue(MODULE_Engine()->GetGamma(), MODULE_GammaValues, MAX_MENU_GAMMA_VALUE + 1);
}

void ZephSetBrightness(int a_Value, int a_MaxValue)
{
    WEXASSERT(a_MaxValue == MAX_MENU_GAMMA_VALUE);
    // Indexes the table directly, so a_Value has to be 0 to 4; position 3 gives gamma 1.5.
    const float gamma = MODULE_GammaValues[a_Value];
    CWexFloatSetting setting("Gamma", "Display", 1.0f, 0.0f, 3.0f, ZephGetPlayerIniFileName());
    // The ini file gets the gamma itself and not the menu position, so stored values keep their
    // meaning when the table changes.
    setting.SetValue(WexFormat("%f", gamma));
    setting.WriteToIniFile();
    MODULE_Engine()->SetGamma(gamma);
}

void ZephGetScreenSize(int* a_Value, bool* a_Enabled, int a_MaxValue)
{
    WEXASSERT(a_MaxValue == MAX_MENU_SCREEN_SIZE);
    const CZephEngine::CameraPointer camera = MODULE_Engine()->GetCurrentCamera();
    WEXASSERT_MSG(camera.IsNotNull(), "m_Pointer");
    *a_Enabled = !MODULE_Engine()->IsRGBDriver();
    *a_Value =
        ZephFindNearestValue(camera->GetRenderRectPercentage(), MODULE_ScreenSizes, MAX_MENU_SCREEN_SIZE + 1);
}

// Needs a current camera, since the percentage is set on that camera; position 2 sets 80 percent.
void ZephSetScreenSize(int a_Value, int a_MaxValue)
{
    WEXASSERT(a_MaxValue == MAX_MENU_SCREEN_SIZE);
    const CZephEngine::CameraPointer camera = MODULE_Engine()->GetCurrentCamera();
    WEXASSERT_MSG(camera.IsNotNull(), "m_Pointer");
    camera->SetRenderRectPercentage(MODULE_ScreenSizes[a_Value]);
}

void ZephGetVolume(int* a_Value, bool* a_Enabled, int a_MaxValue)
{
    // Adding 0.5 before the cast rounds to the nearest position. Plain truncation could drop a
    // step when the stored fraction comes out slightly low.
    const CZephSoundSystem* sound = MODULE_Engine()->GetSoundSystem();
    *a_Value = static_cast<int>(sound->GetMasterVolume() * static_cast<float>(a_MaxValue) + 0.5f);
    *a_Enabled = CZephSoundSystem::IsSoundAllowed() && sound->IsInitialized();
}

void ZephSetVolume(int a_Value, int a_MaxValue)
{
    // a_MaxValue must not be 0. The sound system takes a fraction and the ini file a percentage:
    // position 8 of 10 sets 0.8 and stores 80.
    const float volume = static_cast<float>(a_Value) / static_cast<float>(a_MaxValue);
    MODULE_Engine()->GetSoundSystem()->SetMasterVolume(volume);
    CWexFloatSetting setting("MusicVolume", "Sound", 80.0f, 0.0f, 100.0f, ZephGetPlayerIniFileName());
    setting.SetValue(WexFormat("%f", volume * 100.0f));
    setting.WriteToIniFile();
}

void ZephGetEffects(int* a_Value, bool* a_Enabled, int a_MaxValue)
{
    WEXASSERT(a_MaxValue==MAX_EFFECTS);
    *a_Enabled = true;
    *a_Value = GET_GLOBAL_SETTING_DisplayEffects().GetInt();
}

void ZephSetEffects(int a_Value, int a_MaxValue)
{
    WEXASSERT(a_MaxValue==MAX_EFFECTS);
    GET_GLOBAL_SETTING_DisplayEffects().SetValue(WexFormat("%d", a_Value));
}

SZephMenuCheats& ZephGetMenuCheats()
{
    return MODULE_Cheats;
}

void ZephGetGoToLevel(int* a_Value, bool* a_Enabled, int /*a_MaxValue*/)
{
    *a_Value = MODULE_Cheats.GoToLevelIndex;
    *a_Enabled = true;
}

void ZephSetGoToLevel(int a_Value, int /*a_MaxValue*/)
{
    // Unlike the two cheats below, this one has no changed mark; just the index is kept.
    MODULE_Cheats.GoToLevelIndex = a_Value;
}

void ZephGetGodMode(int* a_Value, bool* a_Enabled, int /*a_MaxValue*/)
{
    *a_Value = MODULE_Cheats.GodMode;
    *a_Enabled = true;
}

void ZephSetGodMode(int a_Value, int /*a_MaxValue*/)
{
    ChangeCheat(MODULE_Cheats.GodMode, MODULE_Cheats.GodModeChanged, a_Value);
}

void ZephGetFlyThroughWalls(int* a_Value, bool* a_Enabled, int /*a_MaxValue*/)
{
    *a_Value = MODULE_Cheats.FlyThroughWalls;
    *a_Enabled = true;
}

void ZephSetFlyThroughWalls(int a_Value, int /*a_MaxValue*/)
{
    ChangeCheat(MODULE_Cheats.FlyThroughWalls, MODULE_Cheats.FlyThroughWallsChanged, a_Value);
}
