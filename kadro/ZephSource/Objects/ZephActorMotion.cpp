/*
 * Plays one named motion on the owner's engine actor. SetMotion looks the motion up in the owner's
 * definition, reads its extents in milliseconds and rewinds; each Advance then moves m_Time and
 * hands it to ApplyPose, which poses the engine actor. Both the time arithmetic and the progress
 * divide by m_Length, so a motion counts as initialized only once its extents have proved valid.
 * When the name changes, the old motion is kept frozen at its last time and blended over the new
 * one with a falling weight.
 */
#include "ZephActorMotion.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephActor.h"

#include "Actor/kyActor.h"
#include "Actor/kyMotion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
constexpr float FADE_SECONDS = 0.25f;
// Times beyond this many ms are taken as this: no speed can overflow the time.
constexpr float MAX_TIME_STEP = 1.0e9f;

// Motion times may lie before zero, so they are converted without the clock's check
// for no time.
float Seconds(int a_Milliseconds)
{
    return static_cast<float>(a_Milliseconds) * 0.001f;
}

// Truncated toward zero, within the bounds above; a time that is no number stays put.
int64_t TruncatedTime(float a_Time, int a_Current)
{
    // std::clamp would hand a NaN through, and converting that to an integer is undefined.
    if (std::isnan(a_Time))
        return a_Current;
    // The bound of 1.0e9 fits an int, so callers may narrow the result.
    return static_cast<int64_t>(std::clamp(a_Time, -MAX_TIME_STEP, MAX_TIME_STEP));
}
} // namespace

CZephActorMotion::CZephActorMotion(CZephActor* a_Owner) : m_Owner(a_Owner)
{
    WEXASSERT(m_Owner);
}

void CZephActorMotion::Start(const std::string& a_Name, bool a_Loop, float a_TimeFactor)
{
    // SetMotion comes last because it may rewind, which depends on loop and direction: a factor of
    // -2 starts at m_MotionEnd with speed 2.
    SetLoop(a_Loop);
    SetBackward(a_TimeFactor < 0.0f);
    SetTimeFactor(std::fabs(a_TimeFactor));
    SetMotion(a_Name);
}

// A motion whose selection failed stays failed when the same name is asked for again;
// another name tries again.
void CZephActorMotion::SetMotion(const std::string& a_Name)
{
    if (a_Name == m_MotionName && m_Failed)
        return;
    if (a_Name != m_MotionName)
    {
        // Taken before m_EngineMotion is cleared below. A fade still at half weight or more goes
        // on, and the motion being replaced is dropped: 100 ms into a fade the weight is 0.6 and
        // the older motion stays, at 150 ms it is 0.4 and gives way.
        if (IsInitialized() && m_PreviousWeight < 0.5f)
        {
            m_PreviousMotion = m_EngineMotion;
            m_PreviousTime = m_Time;
            m_PreviousWeight = 1.0f;
        }
        // Cleared before the selection, whose Rewind asserts IsInitialized.
        m_Failed = false;
        m_MotionName = a_Name;
        m_EngineMotion = nullptr;
        if (!m_MotionName.empty())
            SelectEngineMotion();
    }
    if (IsInitialized() && !m_Loop)
        Rewind();
}

void CZephActorMotion::SelectEngineMotion()
{
    m_EngineMotion = kyActor_GetMotionByName(m_Owner->GetActorDef()->GetDefinition(), m_MotionName.c_str());
    const char* owner = m_Owner->GetName().c_str();
    if (!m_EngineMotion)
    {
        Fail(WexFormat("Actor %s doesn't have motion %s", owner, m_MotionName.c_str()));
        return;
    }
    float start = 0.0f;
    float end = 0.0f;
    if (!kyMotion_GetTimeExtents(m_EngineMotion, &start, &end))
    {
        Fail(WexFormat("kyMotion_GetTimeExtents() fails for Actor %s, motion %s", owner,
                       m_MotionName.c_str()));
        return;
    }
    m_MotionStart = static_cast<int>(TruncatedTime(start * 1000.0f, 0));
    m_MotionEnd = static_cast<int>(TruncatedTime(end * 1000.0f, 0));
    // Guarantees a length above zero for the later divisions. The start may be negative, the end
    // may not. m_EngineMotion stays set on this failure; m_Failed alone makes the motion unusable.
    if (m_MotionStart >= m_MotionEnd || m_MotionEnd <= 0)
    {
        Fail(WexFormat("kyMotion_GetTimeExtents() returns invalid start/endtime for Actor %s, motion %s",
                       owner, m_MotionName.c_str()));
        return;
    }
    m_Length = m_MotionEnd - m_MotionStart;
    Rewind();
}

void CZephActorMotion::Fail(const std::string& a_Message)
{
    m_Owner->ReportError(a_Message);
    m_Failed = true;
}

void CZephActorMotion::Rewind()
{
    WEXASSERT(IsInitialized());
    m_ReachedEnd = false;
    m_Time = m_Backward ? m_MotionEnd : m_MotionStart;
}

bool CZephActorMotion::IsFinished() const
{
    WEXASSERT(IsInitialized());
    return !m_Loop && m_ReachedEnd;
}

float CZephActorMotion::GetProgress() const
{
    if (!IsInitialized())
        return 0.0f;
    // Counted from the start in either direction, so a backward motion goes from 1 down to 0.
    return static_cast<float>(m_Time - m_MotionStart) / static_cast<float>(m_Length);
}

void CZephActorMotion::SetPart(float a_Part)
{
    WEXASSERT(IsInitialized());
    // Written as a negation so that a NaN also ends up as 0.
    if (!(a_Part >= 0.0f))
    {
        m_Owner->ReportError("Setting motion to part < 0.0f");
        a_Part = 0.0f;
    }
    else if (a_Part > 1.0f)
    {
        m_Owner->ReportError("Setting motion to part > 1.0f");
        a_Part = 1.0f;
    }
    m_Time = static_cast<int>(static_cast<float>(m_Length) * a_Part + static_cast<float>(m_MotionStart));
}

void CZephActorMotion::SetTimeFactor(float a_TimeFactor)
{
    if (a_TimeFactor < 0.0f)
    {
        m_Owner->ReportError("Setting time factor < 0.0");
        a_TimeFactor = -a_TimeFactor;
    }
    m_TimeFactor = a_TimeFactor;
}

void CZephActorMotion::Advance(int a_Elapsed)
{
    if (!IsInitialized())
        return;
    m_Time = MovedTime(a_Elapsed);
    ApplyPose(a_Elapsed);
}

// A looping time wraps only beyond an end: landing exactly on it stays there.
int CZephActorMotion::MovedTime(int a_Elapsed)
{
    const float step = static_cast<float>(a_Elapsed) * m_TimeFactor;
    const float moved = m_Backward ? static_cast<float>(m_Time) - step : step + static_cast<float>(m_Time);
    const int64_t time = TruncatedTime(moved, m_Time);
    // 64 bits are needed: the length can reach 2.0e9, and adding the overshoot below would
    // overflow an int.
    const int64_t length = m_Length;
    if (time > m_MotionEnd)
    {
        // Takes off as many whole lengths as the overshoot needs, rounded up. With extents 0 to
        // 1000, time 2300 gives (1300 + 999) / 1000 = 2 lengths and lands on 300.
        if (m_Loop)
            return static_cast<int>(time - (time - m_MotionEnd + length - 1) / length * length);
        m_ReachedEnd = true;
        return m_MotionEnd;
    }
    if (time < m_MotionStart)
    {
        // The mirror case: -1300 gains two lengths and lands on 700.
        if (m_Loop)
            return static_cast<int>(time + (m_MotionStart - time + length - 1) / length * length);
        m_ReachedEnd = true;
        return m_MotionStart;
    }
    return static_cast<int>(time);
}

void CZephActorMotion::ApplyPose(int a_Elapsed)
{
    kyActor* actor = m_Owner->GetActor();
    const float time = Seconds(m_Time);
    if (m_BlendAmount != 1.0f)
        kyActor_BlendPose(actor, m_EngineMotion, time, nullptr, m_BlendAmount);
    else
        kyActor_SetPose(actor, m_EngineMotion, time, nullptr);
    // The old motion goes over the pose just set, so the order of the calls matters. Its weight
    // drops only afterwards: the first frame shows it in full, and 50 ms take off 0.2.
    if (m_PreviousMotion && m_PreviousWeight > 0.0f)
    {
        kyActor_BlendPose(actor, m_PreviousMotion, Seconds(m_PreviousTime), nullptr,
                          m_PreviousWeight * m_BlendAmount);
        m_PreviousWeight = std::max(0.0f, m_PreviousWeight - Seconds(a_Elapsed) / FADE_SECONDS);
    }
}
