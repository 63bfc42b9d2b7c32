/*
 * Decides in each frame call whether a cell fires, testing start time, life span and delay in that
 * order before DoExecute runs.
 */
#include "ZephAnimationCell.h"

#include <algorithm>
#include <climits>
#include <cstdint>

CZephAnimationCell::CZephAnimationCell(int a_StartTime) : m_StartTime(a_StartTime)
{
}

void CZephAnimationCell::SetTime(int a_FrameCallDelay, int a_LifeTime)
{
    m_FrameCallDelay = a_FrameCallDelay;
    m_LifeTime = a_LifeTime;
}

void CZephAnimationCell::OnFrameCall(int a_Time, int a_Step, CZephGO* a_GameObject)
{
    if (a_Time < m_StartTime)
        return;
    const bool first = !m_Started;
    if (first)
    {
        m_Started = true;
        m_AccumulatedTime = 0;
        // The span lasts start time + life time from the first firing on.
        const int64_t span = int64_t{m_StartTime} + m_LifeTime;
        // Start time 500 and life time 200 make a span of 700. The sum is clamped because two
        // large values would overflow an int.
        m_LifeSpan = CZephLifeTime(m_LifeTime == ZEPHTIME_NONE
                                       ? ZEPHTIME_NONE
                                       : static_cast<int>(std::clamp<int64_t>(span, INT_MIN, INT_MAX)));
    }
    if (!m_LifeSpan.IsAlive(a_Time))
        return;
    if (!first && m_FrameCallDelay != ZEPHTIME_NONE)
    {
        // One delay is worked off per call, whatever has piled up.
        m_AccumulatedTime += a_Step;
        // With delay 100 and steps of 40 the sum runs 40, 80, 120: the third call fires and 20
        // carries over.
        if (m_AccumulatedTime < m_FrameCallDelay)
            return;
        m_AccumulatedTime -= m_FrameCallDelay;
    }
    DoExecute(a_Time, a_Step, first, a_GameObject);
}

bool CZephAnimationCell::IsFinished(int a_Time)
{
    // A cell still waiting for its start time keeps its animation unfinished.
    if (!m_Started)
        return false;
    if (!m_LifeSpan.IsAlive(a_Time))
        return true;
    return DoIsFinished(a_Time);
}
