// The fade of the communicator's cells.
#include "ZephCommCell.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephClock.h"
#include "ZephCommunicator.h"

CZephCommCell::CZephCommCell(int a_LockID, int a_StartTime, int a_FadeTime, int a_Duration,
                             CZephCommunicator* a_Communicator)
    : CZephAnimationCell(a_StartTime), m_FadeTime(a_FadeTime), m_Duration(a_Duration),
      m_Communicator(a_Communicator), m_LockID(a_LockID)
{
    WEXASSERT(m_Communicator != 0);
}

CZephCommCell::~CZephCommCell()
{
    // Covers a cell that is destroyed before its fade has ended, for instance by the animator's
    // Clear; otherwise its id would stay held and block the messages behind it.
    m_Communicator->ReleaseLock(m_LockID);
}

void CZephCommCell::DoExecute(int a_Time, int a_Step, bool /*a_First*/, CZephGO* a_GameObject)
{
    // The lock id is checked only until the cell starts. A started cell runs to its end even when
    // another cell of the same message has already released the id they share.
    if (!m_CellStarted)
    {
        if (m_LockID != m_Communicator->GetCurrentLockID())
            return;
        m_CellStarted = true;
        m_Fraction = 0.0f;
        m_State = CFS_WAIT_OPEN;
        DoUpdate(a_Time, a_Step, true, a_GameObject);
        return;
    }
    // The update comes before the step, so the kind works with the fraction reached in the
    // previous firing. A value set by StepState is seen one firing later.
    DoUpdate(a_Time, a_Step, false, a_GameObject);
    StepState(a_Time, a_Step);
}

void CZephCommCell::StepState(int a_Time, int a_Step)
{
    // One case runs per firing, so the state moves on by one at most, even when a_Step is long.
    switch (m_State)
    {
    case CFS_NONE:
        WEXASSERT_MSG(false, "Invalid state: 'CFS_NONE'");
        break;
    case CFS_WAIT_OPEN:
        m_Fraction = 0.0f;
        if (m_Communicator->GetState() == CZephCommunicator::STATE_OPEN)
            m_State = CFS_FADE_IN;
        break;
    case CFS_FADE_IN:
        if (!Fade(a_Step, 1.0f))
            m_State = CFS_FADED_IN;
        break;
    case CFS_FADED_IN:
        m_Fraction = 1.0f;
        m_State = CFS_SHOW;
        break;
    case CFS_SHOW:
        // Taken in the first firing of this state, so the wait for the panel and the fade in do
        // not count towards the duration.
        if (m_ShowStart == ZEPHTIME_NONE)
            m_ShowStart = a_Time;
        // Tested before it is set, so the fade out is started one firing after the time is up.
        // With a start of 5000 and a duration of 2000, time 7000 is not enough but 7001 is,
        // provided the voice is done.
        if (m_ShowOver)
            m_State = CFS_START_FADE_OUT;
        else if (CZephClock::TimeDiff(a_Time, m_ShowStart) > m_Duration && m_Communicator->IsVoiceDone())
            m_ShowOver = true;
        break;
    case CFS_START_FADE_OUT:
        m_Fraction = 1.0f;
        m_State = CFS_FADE_OUT;
        break;
    case CFS_FADE_OUT:
        if (!Fade(a_Step, -1.0f))
            m_State = CFS_FADED_OUT;
        break;
    case CFS_FADED_OUT:
        m_Fraction = 0.0f;
        m_Communicator->ReleaseLock(m_LockID);
        // Fires once more, then counts as finished.
        RestartLifeSpan(0);
        // The extra firing lets DoUpdate pass on the fraction 0, so the message or portrait ends
        // fully invisible.
        m_Done = true;
        m_State = CFS_IDLE;
        break;
    case CFS_IDLE:
        break;
    default:
        WEXASSERT_MSG(false, WexFormat("Unknown state: %d", m_State));
        break;
    }
}

bool CZephCommCell::Fade(int a_Step, float a_Direction)
{
    // The fraction changes by step over fade time: 250 ms of a 500 ms fade is 0.5, so two such
    // firings complete it. A fade time of 0 jumps straight to the end, which also avoids the
    // division by zero.
    const float fadeSeconds = CZephClock::ToSeconds(m_FadeTime);
    if (fadeSeconds > 0.0f)
        m_Fraction += a_Direction * CZephClock::ToSeconds(a_Step) / fadeSeconds;
    else
        m_Fraction = a_Direction > 0.0f ? 1.0f : 0.0f;
    // A long step can overshoot, so the fraction is set to exactly 1 here and to exactly 0 below.
    if (a_Direction > 0.0f && m_Fraction >= 1.0f)
    {
        m_Fraction = 1.0f;
        return false;
    }
    if (a_Direction < 0.0f && m_Fraction <= 0.0f)
    {
        m_Fraction = 0.0f;
        return false;
    }
    return true;
}
