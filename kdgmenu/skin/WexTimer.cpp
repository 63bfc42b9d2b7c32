/*
 * Runs many timers on one window timer. A TWexTimer is queued only while it is enabled and has an
 * interval and a handler. The shared timer keeps the queue ordered by due time, earliest first,
 * and ticks at the greatest common divisor of the periods, so that due times can be met by one
 * tick. It is created on first use and freed by a finalize procedure.
 */
#include "WexTimer.h"

#include "Finalize.h"

#include "win32/Time.h"

#include <algorithm>

namespace
{
TWexSharedTimer* MODULE_SharedTimer = nullptr;
TWexSharedTimer::TTickSource MODULE_TickSource = &GetTickCount;

// Due times are compared by their signed distance, so that the order holds when the
// tick count wraps.
int32_t Distance(uint32_t a_From, uint32_t a_To)
{
    // From 0xFFFFFFF0 to 0x00000010 the distance is 32, although the second number is smaller.
    return static_cast<int32_t>(a_To - a_From);
}

// A period that fits a signed distance; longer intervals would look overdue at once.
uint32_t Period(const TWexTimer& a_Timer)
{
    return std::min<uint32_t>(a_Timer.Interval(), INT32_MAX);
}

void FreeSharedTimer()
{
    delete MODULE_SharedTimer;
    MODULE_SharedTimer = nullptr;
}
} // namespace

TWexTimer::~TWexTimer()
{
    // Takes the timer out of the shared queue, which holds plain pointers.
    SetEnabled(false);
}

void TWexTimer::SetEnabled(bool a_Value)
{
    if (a_Value == m_Enabled)
        return;
    m_Enabled = a_Value;
    UpdateTimer();
}

void TWexTimer::SetInterval(uint32_t a_Value)
{
    if (a_Value == m_Interval)
        return;
    m_Interval = a_Value;
    UpdateTimer();
}

void TWexTimer::SetOnTimer(vcl::TNotifyEvent a_Event)
{
    m_OnTimer = a_Event;
    UpdateTimer();
}

void TWexTimer::DoTimer(vcl::TObject* a_Sender)
{
    if (m_OnTimer.Method != nullptr)
        m_OnTimer(a_Sender);
}

void TWexTimer::UpdateTimer()
{
    // Removing and adding again gives a new due time, so a changed interval or a newly set handler
    // restarts the period. Interval 0 is never registered here, which keeps zero periods out of
    // the queue.
    if (m_Registered)
    {
        TWexSharedTimer::Instance().RemoveTimer(*this);
        m_Registered = false;
    }
    if (m_Interval != 0 && m_Enabled && m_OnTimer.Method != nullptr)
    {
        TWexSharedTimer::Instance().AddTimer(*this);
        m_Registered = true;
    }
}

TWexSharedTimer& TWexSharedTimer::Instance()
{
    if (MODULE_SharedTimer == nullptr)
    {
        MODULE_SharedTimer = new TWexSharedTimer;
        ActivateFinalizeProcedure(FreeSharedTimer);
    }
    return *MODULE_SharedTimer;
}

TWexSharedTimer::~TWexSharedTimer()
{
    // Timers may outlive the shared one. With the flag cleared, their destructors do not ask a new
    // instance to remove a timer it never had.
    for (TWexTimer* timer : m_Queue)
        timer->m_Registered = false;
}

TWexSharedTimer* TWexSharedTimer::Existing()
{
    return MODULE_SharedTimer;
}

void TWexSharedTimer::SetTickSource(TTickSource a_Source)
{
    // Null restores GetTickCount. Due times already queued are not recalculated.
    MODULE_TickSource = a_Source != nullptr ? a_Source : &GetTickCount;
}

void TWexSharedTimer::AddTimer(TWexTimer& a_Timer)
{
    a_Timer.m_DueTime = MODULE_TickSource() + Period(a_Timer);
    m_Queue.push_back(&a_Timer);
    if (m_Queue.size() == 1)
    {
        if (!m_WindowTimer)
        {
            m_WindowTimer = std::make_unique<vcl::TTimer>();
            m_WindowTimer->SetOnTimer(vcl::TNotifyEvent::Of<&TWexSharedTimer::OnTimer>(this));
        }
        m_WindowTimer->SetInterval(Period(a_Timer));
        return;
    }
    std::stable_sort(m_Queue.begin(), m_Queue.end(),
                     [](const TWexTimer* a_Left, const TWexTimer* a_Right)
                     { return Distance(a_Right->m_DueTime, a_Left->m_DueTime) < 0; });
    // Periods of 100 and 150 make the window timer tick every 50.
    m_WindowTimer->SetInterval(GreatestCommonDivisor(m_WindowTimer->Interval(), Period(a_Timer)));
}

void TWexSharedTimer::RemoveTimer(TWexTimer& a_Timer)
{
    const auto found = std::find(m_Queue.begin(), m_Queue.end(), &a_Timer);
    VCL_ASSERT(m_WindowTimer != nullptr && found != m_Queue.end(),
               ClassName() + ".RemoveTimer: Cannot remove timer because it is not a valid timer.");
    m_Queue.erase(found);
    if (m_Queue.empty())
    {
        m_WindowTimer.reset();
        return;
    }
    // Computed afresh, because the divisor can grow when a timer leaves: 100, 150 and 30 need 10,
    // but without the 30 it is 50. With a single timer left the loop does not run.
    uint32_t interval = Period(*m_Queue.front());
    for (size_t i = m_Queue.size() - 1; i >= 1; --i)
        interval = GreatestCommonDivisor(interval, Period(*m_Queue[i]));
    m_WindowTimer->SetInterval(interval);
}

void TWexSharedTimer::OnTimer(vcl::TObject*)
{
    VCL_ASSERT(!m_Queue.empty(), ClassName() + ".OnTimer: No events in queue.");
    const uint32_t now = MODULE_TickSource();
    while (!m_Queue.empty() && Distance(now, m_Queue.front()->m_DueTime) <= 0)
    {
        TWexTimer* timer = m_Queue.front();
        timer->m_DueTime += Period(*timer);
        if (Distance(now, timer->m_DueTime) > 0)
            timer->m_DueTime = now + Period(*timer);
        // Requeued before its handler runs, so the handler meets an ordered queue and may disable
        // timers, including this one. The loop looks at the front anew each time and does not use
        // this pointer after the call.
        Requeue(timer);
        timer->DoTimer(this);
    }
}

void TWexSharedTimer::Requeue(TWexTimer* a_Timer)
{
    if (m_Queue.size() == 1)
        return;
    // Expects the timer at the front. The search runs from the back and stops behind equal due
    // times, so timers due together take turns.
    m_Queue.erase(m_Queue.begin());
    auto place = m_Queue.end();
    while (place != m_Queue.begin() && Distance(a_Timer->m_DueTime, (*(place - 1))->m_DueTime) > 0)
        --place;
    m_Queue.insert(place, a_Timer);
}

uint32_t GreatestCommonDivisor(uint32_t a_Left, uint32_t a_Right)
{
    // For 100 and 150 the pairs run (150, 100), (100, 50), (50, 0), giving 50.
    while (a_Right != 0)
    {
        const uint32_t rest = a_Left % a_Right;
        a_Left = a_Right;
        a_Right = rest;
    }
    return a_Left;
}
