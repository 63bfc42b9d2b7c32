/*
 * Turns timer stamps into durations, a frame rate and the life of a message.
 */
#include "KdFrameInfo.h"

#include "ZephClock.h"

#include <algorithm>
#include <climits>

int CKdFrameInfo::Since(const std::optional<DWORD>& a_Then, DWORD a_Now)
{
    if (!a_Then)
        return 0;
    // From 0xFFFFFFF0 to 0x10 gives 32 across the wrap; the cap keeps a huge difference from
    // turning negative.
    return static_cast<int>(std::min<DWORD>(a_Now - *a_Then, INT_MAX));
}

void CKdFrameInfo::EndFrame(DWORD a_Now)
{
    m_RenderTime = Since(m_RenderStart, a_Now);
    m_FrameTime = Since(m_FrameStart, a_Now);
    if (!m_PeriodStart)
    {
        m_PeriodStart = a_Now;
        return;
    }
    // The frame that opened the first period is not counted: 180 later frames in 3000 ms give 60.
    ++m_PeriodFrames;
    const float seconds = CZephClock::ToSeconds(Since(m_PeriodStart, a_Now));
    if (seconds >= static_cast<float>(PERIOD_SECONDS))
    {
        m_FramesPerSecond = static_cast<float>(m_PeriodFrames) / seconds;
        m_PeriodStart = a_Now;
        m_PeriodFrames = 0;
    }
}

bool CKdFrameInfo::TakeMessage(const std::string& a_Text)
{
    if (a_Text.empty() || a_Text == m_Message)
        return false;
    m_MessageLife = CZephLifeTime(MESSAGE_LIFE);
    // Without this the new message would inherit the old one's start.
    m_MessageLifeStart.reset();
    m_Message = a_Text;
    return true;
}

void CKdFrameInfo::UpdateMessage(DWORD a_Now)
{
    if (!m_MessageLifeStart)
        m_MessageLifeStart = a_Now;
    if (!m_MessageLife.IsAlive(Since(m_MessageLifeStart, a_Now)))
        m_Message.clear();
}
