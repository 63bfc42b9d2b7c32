#pragma once
// CZephGameState_GS_NONE: the idle state the game starts in. It draws nothing and never
// fades.

#include "ZephGameState.h"

class CZephGameState_GS_NONE : public CZephGameState
{
public:
    using CZephGameState::CZephGameState;

    void DoHandle(bool /*a_FirstTime*/) override {}
    bool DoUseFade() override { return false; }
};
