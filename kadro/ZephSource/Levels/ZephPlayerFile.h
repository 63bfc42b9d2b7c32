#pragma once
// The settings files of the run: the game settings file and the file of the current
// player, whom the menu program names in the game settings file before the game starts.

#include <string>

// ".\Settings\GAME.INI"
std::string ZephGetGameIniFileName();
// "PlayerNumber" of section "Run" in the game settings file (1 to 10, default 1),
// read on the first call and kept for the run.
int ZephGetPlayerNumber();
// ".\Settings\Player%d.ini" of the player of that number.
std::string ZephFormatPlayerIniFileName(int a_PlayerNumber);
// ".\Settings\Player%d.ini" of the current player.
std::string ZephGetPlayerIniFileName();

// Tests: the next call reads the player number again.
void ZephResetPlayerNumberForTests();
