#pragma once
// The engine wrapper of a benchmark started on the main window in 640 x 480, with a
// world entered as the sub level "SubLevel1_1".

#include "TempGameFolder.h"

#include "ZephSubLevel.h"

#include <string>

// Writes a_World as ".\Levels\Room.bsp" into the prepared game folder, starts the engine
// on a fresh headless host and enters the world; with a_WithScripts the game's script
// environment is made first. Null when the window, the engine or the world fails.
CWexRCPointer<CZephSubLevel> BenchEnterRoom(const testing_support::TempGameFolder& a_Game,
                                            const std::string& a_World, bool a_WithScripts);
