/*
 * Turns game time into an alive answer and a falling fraction, fixing the end time at the first
 * check.
 */
#include "ZephLifeTime.h"

#include "WexAssert.h"

#include <algorithm>
#include <climits>
#include <cstdint>

CZephLifeTime::CZephLifeTime(int a_LifeTime) : m_Duration(a_LifeTime)
{
    WEXASSERT((a_LifeTime == ZEPHTIME_NONE ) || ( a_LifeTime >= 0 ));
}

bool CZephLifeTime::IsAlive(int a_Now)
{
    bool alive = true;
    if (m_Duration != ZEPHTIME_NONE)
    {
        // A span of 1000 first checked at 5000 ends at 6000: the fraction is 0.75 at 5250, and the
        // span is still alive at 6000 but not at 6001.
        if (m_EndTime == -1)
        {
            // A span that would end beyond the last game time ends there.
            m_EndTime = static_cast<int>(std::min<int64_t>(int64_t{a_Now} + m_Duration, INT_MAX));
            m_Fraction = 1.0f;
        }
        else if (a_Now > m_EndTime)
        {
            m_Fraction = 0.0f;
            alive = false;
        }
        else
        {
            m_Fraction = m_Duration > 0
                             ? static_cast<float>(int64_t{m_EndTime} - a_Now) / static_cast<float>(m_Duration)
                             : 0.0f;
        }
    }
    m_Alive = alive;
    return alive;
}
