#pragma once
// Start-up helpers of the menu: the program folder and its files, command-line
// switches, the version text, the 800 x 600 display mode and its undoing, the help
// agent's context numbers and the save-game file names.

#include <cstdint>
#include <string>

// The program folder, ending in a backslash: the root of the file names, which the
// program entry sets to the program file's folder.
std::string AppPath();
// Names below the program folder.
constexpr const char* MENU_INI_NAME = "settings\\menu.ini";

// True when a command-line parameter (not the program file) equals a_Text ignoring case.
bool HasSwitch(const std::string& a_Text);
// "Version %d/%d/%d/%d" of the program's product version; empty when it has none.
std::string GetVersionText();
// Switches the primary display to the first offered mode of that size and depth,
// for this run only.
bool ChangeDisplayMode(uint16_t a_Width, uint16_t a_Height, uint16_t a_BitsPerPixel);
// 800 x 600 at 24, else 16, else 15, else 32 bits per pixel.
bool SwitchTo800x600();
// Back to the stored display mode.
bool RestoreDisplayMode();
// [a_Section] ContextId of "Settings\agent.ini", written as 0 first when missing.
int32_t GetContextId(const std::string& a_Section);
// "SaveGame" + slot + ".KDR".
std::string SaveGameFileName(int32_t a_Slot);
