#pragma once
// Sub levels of a started game, entered as a sub-level change enters them.

#include "ZephGame.h"

#include <string>

// Null when no level of the game has a sub level of that name.
CZephGame::SubLevelPointer BenchFindSubLevel(const CZephGame& a_Game, const std::string& a_Name);
// Leaves the current sub level and makes a_Target and its level current, as the change
// does before it loads.
void BenchMakeCurrent(CZephGame& a_Game, const CZephGame::SubLevelPointer& a_Target);
// Loads a_Target, the defaults that the load writes for missing keys going to disk at
// its end, as in a change.
void BenchEnterAsTheChange(const CZephGame::SubLevelPointer& a_Target);
