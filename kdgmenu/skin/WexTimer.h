#pragma once
// Lightweight timers for the skinned controls: every enabled TWexTimer is served by
// the one shared timer, a queue ordered by due time that runs on a single window
// timer whose interval is the greatest common divisor of the registered intervals.

#include "WexObj.h"

#include "vcl/NotifyEvent.h"
#include "vcl/Timer.h"

#include "win32/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

class TWexSharedTimer;

class TWexTimer : public vcl::TObject
{
public:
    TWexTimer() = default;
    ~TWexTimer() override;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool a_Value);
    uint32_t Interval() const { return m_Interval; }
    void SetInterval(uint32_t a_Value);
    const vcl::TNotifyEvent& OnTimer() const { return m_OnTimer; }
    void SetOnTimer(vcl::TNotifyEvent a_Event);

    // True while the shared timer serves it: enabled, an interval and a handler.
    bool Registered() const { return m_Registered; }
    // The tick count at which it fires next while registered.
    uint32_t DueTime() const { return m_DueTime; }

protected:
    // Fires OnTimer with a_Sender when assigned.
    virtual void DoTimer(vcl::TObject* a_Sender);

private:
    friend class TWexSharedTimer;

    // Leaves the shared timer and joins it again when it should run: every change
    // restarts the period.
    void UpdateTimer();

    bool m_Enabled = true;
    uint32_t m_Interval = 1000;
    bool m_Registered = false;
    uint32_t m_DueTime = 0;
    vcl::TNotifyEvent m_OnTimer;
};

class TWexSharedTimer : public TWexObject
{
public:
    // The one instance, created on first use and freed by the finalization registry.
    static TWexSharedTimer& Instance();
    // Tests: the instance when it exists.
    static TWexSharedTimer* Existing();
    // The timers still queued are left unregistered.
    ~TWexSharedTimer() override;

    void AddTimer(TWexTimer& a_Timer);
    // Assertion failure unless a_Timer is registered.
    void RemoveTimer(TWexTimer& a_Timer);
    // One tick of the window timer: fires every timer that is due, in due order.
    void OnTimer(vcl::TObject* a_Sender);

    // The registered timers, soonest first.
    const std::vector<TWexTimer*>& Queue() const { return m_Queue; }
    // Null while no timer is registered.
    const vcl::TTimer* WindowTimer() const { return m_WindowTimer.get(); }

    // The clock of the due times, the system tick count unless a test sets its own
    // (null restores it).
    using TTickSource = DWORD (*)();
    static void SetTickSource(TTickSource a_Source);

private:
    // The timer moves to its place by due time, after the timers due at the same time.
    void Requeue(TWexTimer* a_Timer);

    std::unique_ptr<vcl::TTimer> m_WindowTimer;
    std::vector<TWexTimer*> m_Queue;
};

// Euclid's greatest common divisor; 0 with 0 gives 0.
uint32_t GreatestCommonDivisor(uint32_t a_Left, uint32_t a_Right);
