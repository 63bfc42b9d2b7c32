#pragma once
// CZephGameState_GS_RESTART: the retry question after the hero's last life. The game
// runs it modally over the current GS_GAME state, which it draws behind, and reads the
// answer afterwards; it never becomes the current state and never fades. The game's
// retry screen derives from it and sets the answer. The background state is the game's
// and is not owned here.

#include "ZephGameState.h"

class CZephGameState_GS_RESTART : public CZephGameState
{
public:
    // The answers.
    static constexpr int MODAL_GIVE_UP = 0;
    static constexpr int MODAL_RETRY = 1;

    using CZephGameState::CZephGameState;

    // The state drawn behind the question; null for none.
    void SetBackgroundState(CZephGameState* a_BackgroundState) { m_BackgroundState = a_BackgroundState; }
    CZephGameState* GetBackgroundState() const { return m_BackgroundState; }
    // The answer: MODAL_RETRY until the game's retry screen sets another.
    int GetModalCode() const { return m_ModalCode; }

    bool DoUseFade() override { return false; }
    // Once per answer: the answer clears it, so that the next run starts unfinished.
    bool DoIsFinished() override;

protected:
    // Called when the player has answered.
    void SetDone() { m_Done = true; }
    void SetModalCode(int a_ModalCode) { m_ModalCode = a_ModalCode; }

private:
    CZephGameState* m_BackgroundState = nullptr;
    bool m_Done = false;
    int m_ModalCode = MODAL_RETRY;
};
