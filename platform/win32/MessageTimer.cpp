/*
 * Keeps the program's timers in one list and turns a due one into a WM_TIMER message when the
 * queue asks for it. SetTimer adds or replaces an entry, TakeDue hands out the first due entry
 * that passes the caller's filter, and MillisecondsToNext tells a waiting caller how long it may
 * sleep. A timer is known by its window and identifier together.
 */
#include "win32/MessageTimer.h"

#include "win32/MessageQueue.h"
#include "win32/Time.h"

#include <algorithm>
#include <vector>

namespace
{
// Identifiers that SetTimer makes for timers without a window.
constexpr UINT_PTR kFirstOwnId = 0x7FFF0000;
// The longest wait that Until still reads as positive; anything longer would look already due.
constexpr UINT kLongestElapse = 0x7FFFFFFF;

struct Timer
{
    HWND Window;
    UINT_PTR Id;
    UINT Elapse;
    TIMERPROC Procedure;
    DWORD Due;
};

struct TimerState
{
    std::vector<Timer> Timers;
    UINT_PTR NextOwnId = kFirstOwnId;
};

TimerState MODULE_Timers;

// Milliseconds from now until a time, negative once it has passed; wraps with the clock.
int32_t Until(DWORD a_Time, DWORD a_Now)
{
    // The unsigned difference stays right across the wrap: time 5 seen from 0xFFFFFFFB gives 10.
    return static_cast<int32_t>(a_Time - a_Now);
}

// The pointer goes into the vector, so it holds until a timer is added or removed.
Timer* Find(HWND a_Window, UINT_PTR a_Id)
{
    auto found =
        std::find_if(MODULE_Timers.Timers.begin(), MODULE_Timers.Timers.end(),
                     [&](const Timer& a_Timer) { return a_Timer.Window == a_Window && a_Timer.Id == a_Id; });
    return found == MODULE_Timers.Timers.end() ? nullptr : &*found;
}
} // namespace

namespace win32::timers
{
bool TakeDue(MSG& a_Message, HWND a_Filter, UINT a_FilterMin, UINT a_FilterMax, bool a_Remove)
{
    const DWORD now = timeGetTime();
    for (Timer& timer : MODULE_Timers.Timers)
    {
        if (Until(timer.Due, now) > 0 ||
            !queue::PassesFilter(timer.Window, WM_TIMER, a_Filter, a_FilterMin, a_FilterMax))
        {
            continue;
        }
        a_Message =
            queue::MakeMessage(timer.Window, WM_TIMER, timer.Id, reinterpret_cast<LPARAM>(timer.Procedure));
        // A mere look leaves the timer due, so the next call reports it again.
        if (a_Remove)
        {
            // Counting from now drops missed periods: a 100 ms timer due at 1000 and taken at 1350
            // is next due at 1450.
            timer.Due = now + timer.Elapse;
        }
        return true;
    }
    return false;
}

int MillisecondsToNext()
{
    if (MODULE_Timers.Timers.empty())
    {
        return -1;
    }
    const DWORD now = timeGetTime();
    int32_t soonest = INT32_MAX;
    for (const Timer& timer : MODULE_Timers.Timers)
    {
        soonest = std::min(soonest, Until(timer.Due, now));
    }
    // An overdue timer gives 0, which keeps it apart from the -1 for no timers.
    return std::max(soonest, 0);
}

bool IsTimerProcedure(HWND a_Window, UINT_PTR a_Id, TIMERPROC a_Procedure)
{
    const Timer* timer = Find(a_Window, a_Id);
    return timer != nullptr && timer->Procedure == a_Procedure;
}

void Forget(HWND a_Window)
{
    std::erase_if(MODULE_Timers.Timers,
                  [a_Window](const Timer& a_Timer) { return a_Timer.Window == a_Window; });
}

void Reset()
{
    MODULE_Timers.Timers.clear();
}
} // namespace win32::timers

UINT_PTR SetTimer(HWND a_Window, UINT_PTR a_Id, UINT a_Elapse, TIMERPROC a_Procedure)
{
    if (a_Window != nullptr && !IsWindow(a_Window))
    {
        return 0;
    }
    // Without a window, an identifier counts only if it names a live windowless timer, which is
    // then restarted; otherwise a new one is made.
    if (a_Window == nullptr && Find(nullptr, a_Id) == nullptr)
    {
        a_Id = MODULE_Timers.NextOwnId++;
    }
    const UINT elapse = std::clamp(a_Elapse, USER_TIMER_MINIMUM, kLongestElapse);
    const Timer timer{a_Window, a_Id, elapse, a_Procedure, timeGetTime() + elapse};
    if (Timer* existing = Find(a_Window, a_Id))
    {
        *existing = timer;
    }
    else
    {
        MODULE_Timers.Timers.push_back(timer);
    }
    // A window's timer may have identifier 0, but a returned 0 means failure, so 1 is returned for
    // it.
    return a_Id != 0 ? a_Id : 1;
}

BOOL KillTimer(HWND a_Window, UINT_PTR a_Id)
{
    const auto removed = std::erase_if(MODULE_Timers.Timers, [&](const Timer& a_Timer)
                                       { return a_Timer.Window == a_Window && a_Timer.Id == a_Id; });
    return removed != 0 ? TRUE : FALSE;
}
