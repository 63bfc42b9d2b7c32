#pragma once
// CKdGStateINTRO: the game's intro state. The game program has no intro of its own (the
// menu program plays the movies), so the state is finished from the start: the intro
// phase ends without a frame of it. Its frame, when run, only pumps the window's
// messages. The game owns it.

#include "ZephGameState.h"

#include <string>

class CKdGStateINTRO : public CZephGameState
{
public:
    using CZephGameState::CZephGameState;

    // One pass of the message pump without the input actions.
    void DoHandle(bool a_FirstTime) override;
    bool DoUseFade() override { return false; }
    bool DoIsFinished() override { return true; }

private:
    // The pump's reply text.
    std::string m_Text;
};
