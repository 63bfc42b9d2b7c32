// The portrait cell of the communicator.
#include "ZephCommPortraitCell.h"

#include "WexAssert.h"
#include "ZephCommPortrait.h"
#include "ZephCommunicator.h"
#include "ZephSeconds.h"

CZephCommPortraitCell::CZephCommPortraitCell(int a_LockID, int a_StartTime, int a_FadeTime, int a_Duration,
                                             CZephCommunicator* a_Communicator, CZephCommPortrait* a_Portrait,
                                             bool a_FadeIn)
    : CZephCommCell(a_LockID, a_StartTime, a_FadeTime, a_Duration, a_Communicator), m_Portrait(a_Portrait),
      m_FadeIn(a_FadeIn)
{
    WEXASSERT(m_Portrait != 0);
}

// Alpha() reads the flag at every update, so a change in the middle of the fade out would make the
// portrait jump between full and faded. That is why the three fade-out states refuse it.
bool CZephCommPortraitCell::SetFadeOut(bool a_FadeOut)
{
    const int state = GetState();
    if (state == CFS_START_FADE_OUT || state == CFS_FADE_OUT || state == CFS_FADED_OUT)
        return false;
    m_FadeOut = a_FadeOut;
    return true;
}

void CZephCommPortraitCell::DoUpdate(int /*a_Time*/, int a_Step, bool a_Start, CZephGO* /*a_GameObject*/)
{
    if (a_Start)
        GetCommunicator()->SetCurrentPortrait(GetLockID(), m_Portrait->GetName());
    m_Portrait->SetAlpha(Alpha());
    const int state = GetState();
    if (state == CFS_WAIT_OPEN || state == CFS_START_FADE_OUT)
    {
        m_AnimationTime = 0;
        m_Portrait->SetAnimIndex(0);
    }
    else if (state == CFS_SHOW)
        Animate(a_Step);
}

// Depends on the numeric order of the CFS states: those below CFS_SHOW count as fading in, those
// between CFS_SHOW and CFS_IDLE as fading out. In the remaining cases the alpha follows the cell's
// fraction, 0.5 giving 127.5.
float CZephCommPortraitCell::Alpha() const
{
    const int state = GetState();
    if (!m_FadeIn && state < CFS_SHOW)
        return 255.0f;
    if (!m_FadeOut && state > CFS_SHOW && state < CFS_IDLE)
        return 255.0f;
    return GetFraction() * 255.0f;
}

// With a frame time of 50 and steps of 20, three calls raise the time to 60; the fourth adds
// nothing, steps one frame and starts again from 0. A step of 120 makes the next call step two
// frames.
void CZephCommPortraitCell::Animate(int a_Step)
{
    WEXASSERT(m_Portrait != 0);
    const int frameTime = ZephSecondsToMilliseconds(m_Portrait->GetFrameTime());
    if (frameTime <= 0 || m_Portrait->GetFrameCount() <= 1 || m_Portrait->GetType() == CPAT_NONE)
        return;
    if (m_AnimationTime <= frameTime)
    {
        m_AnimationTime += a_Step;
        return;
    }
    // A once-animation that reaches its end stands still: stepping it further would fail.
    while (m_AnimationTime > frameTime && m_Portrait->GetType() != CPAT_NONE)
    {
        m_Portrait->NextFrame();
        m_AnimationTime -= frameTime;
    }
    m_AnimationTime = 0;
}
