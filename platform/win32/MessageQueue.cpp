/*
 * Holds the message queue in one shared state: posted messages, a pending quit and input, which
 * Take offers in that order. Posting appends at the back and taking searches from the front, so
 * messages of one kind keep their order even when a filter skips some. Taking and noting are
 * separate steps: whoever removes a message must call NoteTaken for LastTaken to follow.
 */
#include "win32/MessageQueue.h"

#include "win32/Cursor.h"
#include "win32/Time.h"

#include <deque>

namespace
{
struct QueueState
{
    std::deque<MSG> Posted;
    std::deque<MSG> Input;
    bool QuitPosted = false;
    int QuitCode = 0;
    MSG LastTaken{};
};

QueueState MODULE_Queue;

bool TakeFrom(std::deque<MSG>& a_Queue, MSG& a_Message, HWND a_Filter, UINT a_FilterMin, UINT a_FilterMax,
              bool a_Remove)
{
    for (auto message = a_Queue.begin(); message != a_Queue.end(); ++message)
    {
        if (win32::queue::PassesFilter(message->hwnd, message->message, a_Filter, a_FilterMin, a_FilterMax))
        {
            a_Message = *message;
            if (a_Remove)
            {
                // Erasing invalidates the iterator, which is harmless only because the function
                // returns right after.
                a_Queue.erase(message);
            }
            return true;
        }
    }
    return false;
}

bool IsMouseMove(const MSG& a_Message)
{
    return a_Message.message == WM_MOUSEMOVE;
}
} // namespace

namespace win32::queue
{
bool PassesFilter(HWND a_MessageWindow, UINT a_Message, HWND a_Filter, UINT a_FilterMin, UINT a_FilterMax)
{
    // A range of 0 to 0 means every message number. Otherwise both ends are included, so WM_CLOSE
    // to WM_CLOSE passes that one message.
    const bool anyNumber = a_FilterMin == 0 && a_FilterMax == 0;
    if (!anyNumber && (a_Message < a_FilterMin || a_Message > a_FilterMax))
    {
        return false;
    }
    if (a_Filter == nullptr)
    {
        return true;
    }
    if (a_Filter == reinterpret_cast<HWND>(static_cast<intptr_t>(-1)))
    {
        return a_MessageWindow == nullptr;
    }
    // A window filter also lets through the messages of the windows below it.
    return a_MessageWindow == a_Filter || IsChild(a_Filter, a_MessageWindow);
}

// Stamps the time and the cursor position at the moment of making, not of taking.
MSG MakeMessage(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    MSG message{a_Window, a_Message, a_WParam, a_LParam, timeGetTime(), POINT{0, 0}};
    GetCursorPos(&message.pt);
    return message;
}

void PostInput(const MSG& a_Message)
{
    std::deque<MSG>& input = MODULE_Queue.Input;
    // Mouse moves that nobody took yet collapse into the latest one.
    if (IsMouseMove(a_Message) && !input.empty() && IsMouseMove(input.back()) &&
        input.back().hwnd == a_Message.hwnd && input.back().wParam == a_Message.wParam)
    {
        input.back() = a_Message;
        return;
    }
    input.push_back(a_Message);
}

bool Take(MSG& a_Message, HWND a_Filter, UINT a_FilterMin, UINT a_FilterMax, bool a_Remove)
{
    if (TakeFrom(MODULE_Queue.Posted, a_Message, a_Filter, a_FilterMin, a_FilterMax, a_Remove))
    {
        return true;
    }
    // Quit is held back while a posted message passes the filter, but comes ahead of input and
    // ignores the filter itself.
    if (MODULE_Queue.QuitPosted)
    {
        a_Message = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(MODULE_Queue.QuitCode), 0);
        if (a_Remove)
        {
            MODULE_Queue.QuitPosted = false;
        }
        return true;
    }
    return TakeFrom(MODULE_Queue.Input, a_Message, a_Filter, a_FilterMin, a_FilterMax, a_Remove);
}

void NoteTaken(const MSG& a_Message)
{
    MODULE_Queue.LastTaken = a_Message;
}

const MSG& LastTaken()
{
    return MODULE_Queue.LastTaken;
}

void Forget(HWND a_Window)
{
    // Drops both posted and input messages of the window; a pending quit belongs to no window and
    // stays.
    std::erase_if(MODULE_Queue.Posted,
                  [a_Window](const MSG& a_Message) { return a_Message.hwnd == a_Window; });
    std::erase_if(MODULE_Queue.Input,
                  [a_Window](const MSG& a_Message) { return a_Message.hwnd == a_Window; });
}

void Reset()
{
    MODULE_Queue = QueueState{};
}
} // namespace win32::queue

BOOL PostMessageA(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    // A null window is allowed and makes a message that belongs to no window.
    if (a_Window != nullptr && !IsWindow(a_Window))
    {
        return FALSE;
    }
    MODULE_Queue.Posted.push_back(win32::queue::MakeMessage(a_Window, a_Message, a_WParam, a_LParam));
    return TRUE;
}

void PostQuitMessage(int a_ExitCode)
{
    // A flag rather than a queue entry: a second call before the quit is taken replaces the exit
    // code and still yields one WM_QUIT.
    MODULE_Queue.QuitPosted = true;
    MODULE_Queue.QuitCode = a_ExitCode;
}
