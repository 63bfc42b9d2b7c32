#pragma once
// CZephGameState_GS_PAUSE: the pause screen. The game runs it modally over the current
// GS_GAME state, which it draws behind; it never becomes the current state and never
// fades. Each frame lets the background do its work and draw, then darkens it with the
// game's black bitmap and shows "Pause" in the middle. The background state is the
// game's and is not owned here.

#include "ZephGameState.h"
#include "ZephPauseScreen.h"

class CZephGameState_GS_PAUSE : public CZephGameState
{
public:
    using CZephGameState::CZephGameState;

    // The state drawn behind the pause screen; null for none.
    void SetBackgroundState(CZephGameState* a_BackgroundState) { m_BackgroundState = a_BackgroundState; }
    CZephGameState* GetBackgroundState() const { return m_BackgroundState; }
    const CZephPauseScreen& GetScreen() const { return m_Screen; }

    // A frame: the text prepared the first time, the window's messages taken (the pause
    // action or Escape ends the screen; a close request raises CZephQuitException), the
    // background updated and drawn, the black bitmap and the text over it.
    void DoHandle(bool a_FirstTime) override;
    bool DoUseFade() override { return false; }
    // Once per request to end the screen: the answer clears it, so that the next run
    // starts unfinished.
    bool DoIsFinished() override;
    // It waits for the player: a frame about every 16 ms.
    DWORD DoGetFrameWait() override { return GetWaitSinceLastFrame(WAITING_FRAME_INTERVAL); }

protected:
    // Called when the player asks to end the screen.
    void SetDone() { m_Done = true; }

private:
    CZephPauseScreen m_Screen;
    CZephGameState* m_BackgroundState = nullptr;
    bool m_Done = false;
};
