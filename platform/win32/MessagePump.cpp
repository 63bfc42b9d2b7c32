/*
 * Feeds the program its messages from several sources: the queue, windows that need painting, and
 * timers. Each retrieving call first gathers the host's events into the queue, then asks Take,
 * which tries the sources in a fixed order. When nothing is found, the blocking calls sleep in the
 * host until an event arrives or the next timer falls due, then look again. A message taken goes
 * back through DispatchMessageA to the window procedure or to a timer's own procedure.
 */
#include "win32/Message.h"

#include "win32/InputRouter.h"
#include "win32/KeyboardState.h"
#include "win32/MessageQueue.h"
#include "win32/MessageTimer.h"
#include "win32/MessageWait.h"
#include "win32/Time.h"
#include "win32/WindowCompositor.h"
#include "win32/WindowFrame.h"
#include "win32/WindowPaint.h"
#include "win32/WindowTree.h"

#include "host/Host.h"

namespace
{
// Null means no restriction by window, and -1 means only messages that belong to no window;
// anything else must be an existing window.
bool IsUsableFilter(HWND a_Filter)
{
    return a_Filter == nullptr || a_Filter == reinterpret_cast<HWND>(static_cast<intptr_t>(-1)) ||
           IsWindow(a_Filter);
}

bool TakePaint(MSG& a_Message, HWND a_Filter, UINT a_FilterMin, UINT a_FilterMax)
{
    // Only the number range is checked here; the window filter is left to NextToPaint.
    if (!win32::queue::PassesFilter(nullptr, WM_PAINT, nullptr, a_FilterMin, a_FilterMax))
    {
        return false;
    }
    // Frames are painted as they fall due; they are not queued messages.
    win32::frame::PaintOwed(a_Filter);
    const HWND window = win32::paint::NextToPaint(a_Filter);
    if (window == nullptr)
    {
        return false;
    }
    // The message is made on the spot, so there is nothing to remove and a_Remove is not needed.
    a_Message = win32::queue::MakeMessage(window, WM_PAINT, 0, 0);
    return true;
}

// The order sets the priority: painting waits until the queue has no matching message, and timers
// come last. The short circuit also keeps later sources untouched once one has delivered.
bool Take(MSG& a_Message, HWND a_Filter, UINT a_FilterMin, UINT a_FilterMax, bool a_Remove)
{
    return win32::queue::Take(a_Message, a_Filter, a_FilterMin, a_FilterMax, a_Remove) ||
           TakePaint(a_Message, a_Filter, a_FilterMin, a_FilterMax) ||
           win32::timers::TakeDue(a_Message, a_Filter, a_FilterMin, a_FilterMax, a_Remove);
}
} // namespace

BOOL PeekMessageA(LPMSG a_Message, HWND a_Window, UINT a_FilterMin, UINT a_FilterMax, UINT a_Remove)
{
    if (a_Message == nullptr || !IsUsableFilter(a_Window))
    {
        return FALSE;
    }
    win32::input::GatherHostEvents();
    const bool remove = (a_Remove & PM_REMOVE) != 0;
    if (!Take(*a_Message, a_Window, a_FilterMin, a_FilterMax, remove))
    {
        // Nothing left to handle: what the windows drew reaches the screen.
        win32::compositor::PresentIfChanged();
        return FALSE;
    }
    // A message only looked at is not noted, so GetMessageTime and GetMessagePos keep referring to
    // the last one removed.
    if (remove)
    {
        win32::queue::NoteTaken(*a_Message);
        win32::keyboard::NoteMessageTaken(*a_Message);
    }
    return TRUE;
}

bool win32::IsCloseWaiting()
{
    // The quit message passes every filter.
    MSG message{};
    // Passing false for removal leaves the close or quit in the queue for the loop that will
    // handle it.
    return host::GetHost().IsCloseWaiting() ||
           win32::queue::Take(message, nullptr, WM_CLOSE, WM_CLOSE, false);
}

BOOL GetMessageA(LPMSG a_Message, HWND a_Window, UINT a_FilterMin, UINT a_FilterMax)
{
    if (a_Message == nullptr || !IsUsableFilter(a_Window))
    {
        // Neither TRUE nor FALSE, so a loop that tests only for non-zero would take this failure
        // for a message.
        return -1;
    }
    // Each failed peek also presents what was drawn, so the screen is up to date before the wait.
    while (!PeekMessageA(a_Message, a_Window, a_FilterMin, a_FilterMax, PM_REMOVE))
    {
        host::GetHost().WaitEvent(win32::timers::MillisecondsToNext());
    }
    return a_Message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage()
{
    win32::input::GatherHostEvents();
    MSG message{};
    // Looks without removing; a message that is already there ends the wait at once.
    while (!Take(message, nullptr, 0, 0, false))
    {
        host::GetHost().WaitEvent(win32::timers::MillisecondsToNext());
        win32::input::GatherHostEvents();
    }
    return TRUE;
}

DWORD MsgWaitForMultipleObjects(DWORD a_Count, const HANDLE* /*a_Handles*/, BOOL /*a_WaitAll*/,
                                DWORD a_Milliseconds, DWORD /*a_WakeMask*/)
{
    // Waiting on handles is not supported: only the form that waits for messages alone works.
    if (a_Count != 0)
    {
        return WAIT_FAILED;
    }
    const DWORD start = timeGetTime();
    MSG message{};
    for (;;)
    {
        win32::input::GatherHostEvents();
        // Checked before the time limit, so a limit of 0 still reports a message that is ready.
        if (Take(message, nullptr, 0, 0, false))
        {
            return WAIT_OBJECT_0;
        }
        // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32
        // milliseconds.
        const DWORD spent = timeGetTime() - start;
        if (a_Milliseconds != INFINITE && spent >= a_Milliseconds)
        {
            return WAIT_TIMEOUT;
        }
        int wait = a_Milliseconds == INFINITE ? -1 : static_cast<int>(a_Milliseconds - spent);
        const int timer = win32::timers::MillisecondsToNext();
        // The nearer of the two limits wins: with 100 allowed, 30 spent and a timer due in 20, the
        // wait is 20 rather than 70. A negative value means no limit.
        if (timer >= 0 && (wait < 0 || timer < wait))
        {
            wait = timer;
        }
        if (host::GetHost().WaitEvent(wait))
        {
            return WAIT_OBJECT_0;
        }
    }
}

// Calls the procedure directly and returns its result, without passing through the queue. An
// unknown window gives 0.
LRESULT SendMessageA(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    const win32::tree::WindowRecord* window = win32::tree::LookUp(a_Window);
    if (window == nullptr)
    {
        return 0;
    }
    const WNDPROC procedure = window->Procedure != nullptr ? window->Procedure : &DefWindowProcA;
    return CallWindowProcA(procedure, a_Window, a_Message, a_WParam, a_LParam);
}

LRESULT DispatchMessageA(const MSG* a_Message)
{
    if (a_Message == nullptr)
    {
        return 0;
    }
    // A timer with a procedure bypasses the window procedure; one whose lParam is 0 is sent to the
    // window like other messages.
    if (a_Message->message == WM_TIMER && a_Message->lParam != 0)
    {
        // Only a procedure that a live timer names is called: lParam may come from anywhere.
        const auto procedure = reinterpret_cast<TIMERPROC>(a_Message->lParam);
        if (win32::timers::IsTimerProcedure(a_Message->hwnd, a_Message->wParam, procedure))
        {
            procedure(a_Message->hwnd, WM_TIMER, a_Message->wParam, a_Message->time);
        }
        return 0;
    }
    return SendMessageA(a_Message->hwnd, a_Message->message, a_Message->wParam, a_Message->lParam);
}

LONG GetMessageTime()
{
    return static_cast<LONG>(win32::queue::LastTaken().time);
}

DWORD GetMessagePos()
{
    const MSG& last = win32::queue::LastTaken();
    return static_cast<DWORD>(MAKELPARAM(last.pt.x, last.pt.y));
}
