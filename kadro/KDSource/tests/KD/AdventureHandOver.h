#pragma once
// The menu's side of an adventure run, done by the menu program's own code in the game
// folder: a new player made, Normal chosen and the adventure started, as the menu writes
// the save game, the player file and the run description from the installed
// "PlayerDef.ini" and "static.ini"; and after the run, the player as the menu loads him
// back, with what it then hands to the next run.

#include <cstdint>
#include <string>

namespace kd_game_test
{
// What the menu holds of the player after a run, and what it hands to the next one.
struct SMenuAfterTheRun
{
    // The adventure's progress of the save game: the sub level offered (0-based), lives,
    // maximum health, total score and whether the adventure was completed.
    int32_t m_Level = 0;
    int32_t m_Life = 0;
    int32_t m_MaxHealth = 0;
    int32_t m_TotalScore = 0;
    bool m_Completed = false;
    // The next run's player file [PLAYER] Health and Life, and GAME.INI's start.
    std::string m_NextHealth;
    std::string m_NextLife;
    std::string m_NextStartSubLevel;
};

// A new player a_Name in the first free slot, the adventure on a_Difficulty started: the
// save game "SaveGame0.KDR", "Settings\Player1.ini" and [Run] of "Settings\game.ini".
void MenuStartsANewAdventure(const std::string& a_Name, uint8_t a_Difficulty);
// The menu started again after the run: the player of slot 0 loaded with the run's
// results, then the adventure started again from where it stands.
SMenuAfterTheRun MenuAfterTheRun();
} // namespace kd_game_test
