#pragma once
// The get and set functions of the in-game menu's options and cheats, handed to the
// menu items as plain function pointers. The options change the engine, the camera and
// the sound at once and store them; the cheats only record the player's choice, which
// the game applies once the menus are closed.

#include <string>
#include <vector>

constexpr int MAX_MENU_GAMMA_VALUE = 4;
constexpr int MAX_MENU_SCREEN_SIZE = 4;
constexpr int MAX_EFFECTS = 3;

// The index of the entry nearest to a_Value; ties keep the lower index. a_Count must be
// above 0.
int ZephFindNearestValue(float a_Value, const float* a_Table, int a_Count);

// Every sub level's name, level by level in index order; and the current sub level's
// position in that order (0 when it is not found).
std::vector<std::string> ZephGetSubLevelNames();
int ZephGetCurrentSubLevelIndex();

void ZephGetBrightness(int* a_Value, bool* a_Enabled, int a_MaxValue);
void ZephSetBrightness(int a_Value, int a_MaxValue);
void ZephGetScreenSize(int* a_Value, bool* a_Enabled, int a_MaxValue);
void ZephSetScreenSize(int a_Value, int a_MaxValue);
void ZephGetVolume(int* a_Value, bool* a_Enabled, int a_MaxValue);
void ZephSetVolume(int a_Value, int a_MaxValue);
void ZephGetEffects(int* a_Value, bool* a_Enabled, int a_MaxValue);
void ZephSetEffects(int a_Value, int a_MaxValue);

// The cheats' choices, reset when the cheats menu is built.
struct SZephMenuCheats
{
    int GoToLevelIndex = 0;
    int GodMode = 0;
    int FlyThroughWalls = 0;
    bool GodModeChanged = false;
    bool FlyThroughWallsChanged = false;
};
SZephMenuCheats& ZephGetMenuCheats();

void ZephGetGoToLevel(int* a_Value, bool* a_Enabled, int a_MaxValue);
void ZephSetGoToLevel(int a_Value, int a_MaxValue);
void ZephGetGodMode(int* a_Value, bool* a_Enabled, int a_MaxValue);
void ZephSetGodMode(int a_Value, int a_MaxValue);
void ZephGetFlyThroughWalls(int* a_Value, bool* a_Enabled, int a_MaxValue);
void ZephSetFlyThroughWalls(int a_Value, int a_MaxValue);
