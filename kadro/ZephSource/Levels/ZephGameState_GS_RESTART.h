#pragma once
// CZephGameState_GS_RESTART: the retry question after the hero's last life. The game
// runs it modally over the current GS_GAME state, which it draws behind, and reads the
// answer afterwards; it never becomes the current state and never fades. Its frame is
// made of steps (DoLoadTexts ... DoHandleInput) that the game's retry screen replaces
// with its own texts, images and buttons; with only these it looks and behaves like the
// pause screen and answers retry. The background state is the game's and is not owned
// here.

#include "ZephGameState.h"
#include "ZephPauseScreen.h"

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
    const CZephPauseScreen& GetScreen() const { return m_Screen; }

    // A frame: the first time DoLoadTexts and DoLoadBitmaps; then DoAddBitmapsToWorld,
    // DoHandleInput, the background updated and drawn, DoRenderBitmaps and DoRenderTexts.
    void DoHandle(bool a_FirstTime) override;
    bool DoUseFade() override { return false; }
    // Once per answer: the answer clears it, so that the next run starts unfinished.
    bool DoIsFinished() override;
    // It waits for the player: a frame about every 16 ms.
    DWORD DoGetFrameWait() override { return GetWaitSinceLastFrame(WAITING_FRAME_INTERVAL); }

    // The steps of a frame, in the order each frame uses them.
    // Text 45, centred in the game's large font.
    virtual void DoLoadTexts() { m_Screen.InitText(); }
    // Inside the frame: the text in white outlined in black.
    virtual void DoRenderTexts() { m_Screen.RenderText(); }
    virtual void DoLoadBitmaps() {}
    virtual void DoAddBitmapsToWorld() {}
    // Inside the frame: the game's black bitmap over the screen.
    virtual void DoRenderBitmaps() { m_Screen.RenderBitmap(); }
    // The window's messages: the pause action or Escape answers; a close request raises
    // CZephQuitException.
    virtual void DoHandleInput();

protected:
    // Called when the player has answered.
    void SetDone() { m_Done = true; }
    void SetModalCode(int a_ModalCode) { m_ModalCode = a_ModalCode; }

private:
    CZephPauseScreen m_Screen;
    CZephGameState* m_BackgroundState = nullptr;
    bool m_Done = false;
    int m_ModalCode = MODAL_RETRY;
};
