#pragma once
// The settings files through which the menu and the game hand a run over, as an
// installed run folder holds them before the first start, and the player file as a
// finished adventure leaves it. Tests of both programs write them with these.

#include "TempGameFolder.h"

#include <string>

namespace testing_support
{
// [GENERAL] of a first start (no player, nothing to resume), the high scores empty,
// a few key names and the texts of the screens and dialogs.
std::string InstalledMenuIni();
// The default settings of a new player: keyboard, the arrow keys, volumes 80.
std::string InstalledStaticIni();
// The template of every player file.
std::string InstalledPlayerDefIni();
// The game's level structure: one level of five sub levels; [Run] as installed.
std::string InstalledGameIni();
// The player file after the game completed the adventure: [PLAYER] in the game's
// floating-point form, the last sub level current and completed.
std::string FinishedAdventurePlayerIni(const std::string& a_Name, int a_TotalScore);

// menu.ini, static.ini, PlayerDef.ini and Game.ini into a_Folder's "Settings".
void WriteInstalledSettings(const TempGameFolder& a_Folder);
} // namespace testing_support
