#include "ZephGameState_GS_RESTART.h"

bool CZephGameState_GS_RESTART::DoIsFinished()
{
    const bool done = m_Done;
    m_Done = false;
    return done;
}
