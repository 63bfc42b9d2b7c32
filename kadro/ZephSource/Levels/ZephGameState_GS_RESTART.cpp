/*
 * Builds the retry question's frame from replaceable steps, with input handled before drawing;
 * SetDone notes an answer and DoIsFinished hands it out once.
 */
#include "ZephGameState_GS_RESTART.h"

#include "ZephModalState.h"

void CZephGameState_GS_RESTART::DoHandle(bool a_FirstTime)
{
    if (a_FirstTime)
    {
        DoLoadTexts();
        DoLoadBitmaps();
    }
    DoAddBitmapsToWorld();
    DoHandleInput();
    ZephDrawModalFrame(m_BackgroundState,
                       [this]
                       {
                           DoRenderBitmaps();
                           DoRenderTexts();
                       });
}

void CZephGameState_GS_RESTART::DoHandleInput()
{
    // A replacement for this step has to call SetDone itself.
    if (m_Screen.HandleInput())
        SetDone();
}

bool CZephGameState_GS_RESTART::DoIsFinished()
{
    const bool done = m_Done;
    m_Done = false;
    return done;
}
