#pragma once
// What the console's commands ask of the game: whether a sub level is current, a
// change of sub level ("restart" or a world file) and the cheats switch. The game
// hands the console an implementation; without one the console sees no sub level and
// its changes reach nobody.

#include <string>

class CZephConsoleGame
{
public:
    virtual ~CZephConsoleGame() = default;

    virtual bool HasCurrentSubLevel() const = 0;
    virtual void ChangeToSubLevel(const std::string& a_Name) = 0;
    virtual void SetCheats(bool a_Cheats) = 0;
};
