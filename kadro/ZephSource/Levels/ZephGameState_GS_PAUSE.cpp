#include "ZephGameState_GS_PAUSE.h"

#include "ZephModalState.h"

void CZephGameState_GS_PAUSE::DoHandle(bool a_FirstTime)
{
    if (a_FirstTime)
        m_Screen.InitText();
    if (m_Screen.HandleInput())
        SetDone();
    ZephDrawModalFrame(m_BackgroundState,
                       [this]
                       {
                           m_Screen.RenderBitmap();
                           m_Screen.RenderText();
                       });
}

bool CZephGameState_GS_PAUSE::DoIsFinished()
{
    const bool done = m_Done;
    m_Done = false;
    return done;
}
