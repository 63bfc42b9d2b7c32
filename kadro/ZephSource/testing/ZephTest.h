#pragma once
// The fixture of the framework's tests: the utility library's fixture (temporary game
// folder, throwing assertion handler, reset global state) with the framework's own
// global state reset before and after every test as well, and a game folder that has
// its settings folder, with the resource folders in it as the game sets them.

#include "WexTest.h"

// The game clock (back on the system's timer), the global settings and the player
// number.
void ZephResetGlobalStateForTests();

class CZephTest : public CWexTest
{
protected:
    void SetUp() override;
    void TearDown() override;
};
