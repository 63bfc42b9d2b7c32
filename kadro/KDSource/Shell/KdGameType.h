#pragma once
// The game type of a run: "GameType" of section "General" in the player file, which the
// menu program writes. 0 is the adventure, which keeps the hero's progress; any other
// type plays single sub levels and leaves the progress alone.

#include <string>

inline constexpr int KD_GAME_TYPE_ADVENTURE = 0;

// Read anew at each call (default 0); a missing key is written back.
int KdReadGameType(const std::string& a_PlayerIniFileName);
// The same for the current player's file.
int KdReadGameType();
