#pragma once
// CZephGameState_GS_MENU: the in-game menu. The game runs it modally over the current
// GS_GAME state, which it draws behind, with a menu cursor that holds the open menus;
// the state hands the cursor the window's messages and has it draw the menus in the
// game's menu font. It never becomes the current state, never fades, and is finished
// when the cursor's last menu is closed. The background state and the cursor are the
// game's and are not owned here.

#include "ZephGameState.h"
class CZephMenuCursor;

class CZephGameState_GS_MENU : public CZephGameState
{
public:
    using CZephGameState::CZephGameState;

    // The state drawn behind the menu; null for none.
    void SetBackgroundState(CZephGameState* a_BackgroundState) { m_BackgroundState = a_BackgroundState; }
    CZephGameState* GetBackgroundState() const { return m_BackgroundState; }
    // The cursor for the time the menu runs; null afterwards.
    void SetMenuCursor(CZephMenuCursor* a_MenuCursor) { m_MenuCursor = a_MenuCursor; }
    CZephMenuCursor* GetMenuCursor() const { return m_MenuCursor; }

    // A frame: every pending window message dispatched and handed to the cursor (a
    // close request raises CZephQuitException), the background updated and drawn, the
    // menus over it at (0.1, 0.1). Asserts the cursor and the game's menu font.
    void DoHandle(bool a_FirstTime) override;
    bool DoUseFade() override { return false; }
    // When the cursor's menu stack is empty.
    bool DoIsFinished() override;
    // It waits for the player: a frame about every 16 ms.
    DWORD DoGetFrameWait() override { return GetWaitSinceLastFrame(WAITING_FRAME_INTERVAL); }

private:
    CZephGameState* m_BackgroundState = nullptr;
    CZephMenuCursor* m_MenuCursor = nullptr;
};
