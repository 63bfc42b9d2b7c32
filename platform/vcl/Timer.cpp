#include "vcl/Timer.h"

#include "win32/Message.h"

#include <map>

namespace
{
// The running timers by their system timer's identifier.
std::map<UINT_PTR, vcl::TTimer*> MODULE_Running;
} // namespace

namespace vcl
{
TTimer::~TTimer()
{
    m_Enabled = false;
    UpdateTimer();
}

void TTimer::SetEnabled(bool a_Value)
{
    if (a_Value == m_Enabled)
        return;
    m_Enabled = a_Value;
    UpdateTimer();
}

void TTimer::SetInterval(uint32_t a_Value)
{
    if (a_Value == m_Interval)
        return;
    m_Interval = a_Value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent a_Event)
{
    m_OnTimer = a_Event;
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    if (m_Id != 0)
    {
        KillTimer(nullptr, m_Id);
        MODULE_Running.erase(m_Id);
        m_Id = 0;
    }
    if (!m_Enabled || m_Interval == 0 || m_OnTimer.Method == nullptr)
        return;
    m_Id = SetTimer(nullptr, 0, m_Interval, &TTimer::Procedure);
    if (m_Id != 0)
        MODULE_Running[m_Id] = this;
}

void TTimer::Procedure(HWND, UINT, UINT_PTR a_Id, DWORD)
{
    const auto found = MODULE_Running.find(a_Id);
    if (found == MODULE_Running.end())
        return;
    // The handler may free the timer: nothing of it is used after the call.
    TTimer* timer = found->second;
    const TNotifyEvent event = timer->m_OnTimer;
    event(timer);
}
} // namespace vcl
