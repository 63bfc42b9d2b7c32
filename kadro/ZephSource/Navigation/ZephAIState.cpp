/*
 * Puts a lazy start in front of a state's per-frame work, so that DoInit runs before the first
 * DoOnFrameCall.
 */
#include "ZephAIState.h"

#include "WexTrace.h"
#include "ZephCursorActor.h"

void CZephAIState::Init()
{
    {
        WEXTRACE_SCOPE();
        DoInit();
    }
    m_IsInitialized = true;
}

void CZephAIState::OnFrameCall(int a_Elapsed, int a_Now)
{
    WEXTRACE_SCOPE();
    const bool debug = m_Actor->GetDebug();
    if (!m_IsInitialized)
    {
        if (debug)
            WexTrace("initializing %s state of CursorActor %s", GetStateName().c_str(),
                     m_Actor->GetName().c_str());
        Init();
    }
    if (debug)
        WexTrace("framecall for %s state of CursorActor %s with substateId %i", GetStateName().c_str(),
                 m_Actor->GetName().c_str(), m_SubStateId);
    // Tested after the initialisation, so a state that finishes itself in DoInit gets no
    // DoOnFrameCall in that frame.
    if (!m_IsFinished)
        DoOnFrameCall(a_Elapsed, a_Now);
}
