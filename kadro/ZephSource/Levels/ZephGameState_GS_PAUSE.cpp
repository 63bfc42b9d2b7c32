/*
 * Reads the request to end and clears it in one call.
 */
#include "ZephGameState_GS_PAUSE.h"

bool CZephGameState_GS_PAUSE::DoIsFinished()
{
    const bool done = m_Done;
    m_Done = false;
    return done;
}
