#pragma once
// The fixture of the game's tests: the framework's fixture with the game's own global
// state (the hero tuning values) read again in every test, and the game folder's error
// log.

#include "ZephTest.h"

#include <string>

class CKdTest : public CZephTest
{
protected:
    static constexpr const char* GAME_INI = "Settings/GAME.INI";
    static constexpr const char* PLAYER_INI = "Settings/Player1.ini";

    void SetUp() override;
    void TearDown() override;

    std::string ErrorLog() const;
};
