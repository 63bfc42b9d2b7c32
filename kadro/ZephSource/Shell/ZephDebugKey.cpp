/*
 * Decides when a debug key entry may fire and runs its command. The caller asks ModifiersMatch,
 * then ShouldFire, and then calls Fire, which clears m_Released and notes the time; setting
 * m_Released again once the key is up is the caller's task. All entries share one replaceable
 * timer.
 */
#include "ZephDebugKey.h"

#include "WexAssert.h"
#include "ZephApplication.h"
#include "ZephClock.h"

namespace
{
DWORD (*MODULE_Time)() = timeGetTime;
} // namespace

void ZephSetDebugKeyTimer(DWORD (*a_Time)())
{
    MODULE_Time = a_Time ? a_Time : timeGetTime;
}

DWORD ZephDebugKeyTime()
{
    return MODULE_Time();
}

CZephDebugKey::CZephDebugKey(int a_Key, int a_ModifierMode, const std::string& a_Description,
                             ZephDebugKeyHandler a_Handler, bool a_AutoRepeat)
    : m_Key(a_Key), m_ModifierMode(a_ModifierMode), m_Description(a_Description), m_AutoRepeat(a_AutoRepeat),
      m_Handler(a_Handler), m_MemberHandler(nullptr)
{
}

CZephDebugKey::CZephDebugKey(int a_Key, int a_ModifierMode, const std::string& a_Description,
                             ZephDebugKeyMemberHandler a_MemberHandler, bool a_AutoRepeat)
    : m_Key(a_Key), m_ModifierMode(a_ModifierMode), m_Description(a_Description), m_AutoRepeat(a_AutoRepeat),
      m_Handler(nullptr), m_MemberHandler(a_MemberHandler)
{
}

bool CZephDebugKey::ModifiersMatch(bool a_ShiftDown, bool a_ControlDown) const
{
    switch (m_ModifierMode)
    {
    case DKM_NONE:
        return !a_ShiftDown && !a_ControlDown;
    case DKM_SHIFT:
        return a_ShiftDown;
    case DKM_CONTROL:
        return a_ControlDown;
    default:
        return true;
    }
}

bool CZephDebugKey::ShouldFire() const
{
    if (m_Released)
        return true;
    if (!m_AutoRepeat)
        return false;
    if (m_LastFireTime == ZEPHTIME_NONE)
        return true;
    // An auto-repeat key that fired at 5000 stays quiet at 5099 and fires again at 5100.
    const int now = static_cast<int>(ZephDebugKeyTime());
    if (now == ZEPHTIME_NONE)
        return false;
    // The timer wraps: a reading before the last firing starts the count anew.
    return now < m_LastFireTime || CZephClock::TimeDiff(now, m_LastFireTime) >= REPEAT_TIME;
}

bool CZephDebugKey::Fire(CZephApplication& a_Application, std::string& a_Reply)
{
    WEXASSERT(m_Handler || m_MemberHandler);
    // Each constructor sets one handler and nulls the other, so this test picks the one given.
    const bool result = m_Handler ? m_Handler(a_Reply) : (a_Application.*m_MemberHandler)(a_Reply);
    // Read after the command has run, so a slow command does not use up its own repeat delay.
    m_LastFireTime = static_cast<int>(ZephDebugKeyTime());
    m_Released = false;
    return result;
}
