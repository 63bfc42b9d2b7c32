#pragma once
// CZephGameState_GS_PAUSE: the pause screen. The game runs it modally over the current
// GS_GAME state, which it draws behind; it never becomes the current state and never
// fades. The background state is the game's and is not owned here.

#include "ZephGameState.h"

class CZephGameState_GS_PAUSE : public CZephGameState
{
public:
    using CZephGameState::CZephGameState;

    // The state drawn behind the pause screen; null for none.
    void SetBackgroundState(CZephGameState* a_BackgroundState) { m_BackgroundState = a_BackgroundState; }
    CZephGameState* GetBackgroundState() const { return m_BackgroundState; }

    bool DoUseFade() override { return false; }
    // Once per request to end the screen: the answer clears it, so that the next run
    // starts unfinished.
    bool DoIsFinished() override;

protected:
    // Called when the player asks to end the screen.
    void SetDone() { m_Done = true; }

private:
    CZephGameState* m_BackgroundState = nullptr;
    bool m_Done = false;
};
