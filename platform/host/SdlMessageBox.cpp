/*
 * Shows a modal SDL message box on a second thread while the calling thread waits for an answer or
 * a stop request. MakeSdlMessageBoxRequest prepares the data, ShowSdlMessageBox copies it into a
 * BoxState that both threads hold, and Show hands it to SDL and reports back through Done and
 * Chosen under Lock. On a stop, the caller kills the box's process by way of the thread id that
 * Show recorded.
 */
#include "host/SdlMessageBox.h"

#include "host/StopSignal.h"

#include "crt/CodePage.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <memory>
#include <mutex>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace host
{
namespace
{
// The stop flag has no way to notify the condition variable, so the waiting caller wakes this
// often to look at it.
constexpr auto MODULE_StopPoll = std::chrono::milliseconds(50);
// How long a box that was told to close may take to return.
constexpr auto MODULE_CloseWait = std::chrono::seconds(2);

// Shared by the caller and the box's thread, which may outlive the call.
struct BoxState
{
    // A copy of its own, because the text pointers given to SDL point into it until the box
    // returns.
    SdlMessageBoxRequest Request;
    std::mutex Lock;
    std::condition_variable Changed;
    // The kernel's id of the box's thread, 0 until Show has run.
    pid_t Thread = 0;
    bool Done = false;
    int Chosen = -1;
};

void Show(const std::shared_ptr<BoxState>& a_Box)
{
    {
        const std::lock_guard<std::mutex> guard(a_Box->Lock);
        a_Box->Thread = ::gettid();
    }
    const SdlMessageBoxRequest& request = a_Box->Request;
    std::vector<SDL_MessageBoxButtonData> buttons(request.Buttons.size());
    for (size_t index = 0; index < buttons.size(); ++index)
    {
        buttons[index].buttonid = static_cast<int>(index);
        buttons[index].text = request.Buttons[index].c_str();
        buttons[index].flags =
            static_cast<int>(index) == request.DefaultButton ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
    }
    SDL_MessageBoxData data = {};
    data.flags = request.Flags;
    data.window = request.Window;
    data.title = request.Title.c_str();
    data.message = request.Text.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0)
        chosen = -1;
    const std::lock_guard<std::mutex> guard(a_Box->Lock);
    a_Box->Chosen = chosen;
    a_Box->Done = true;
    a_Box->Changed.notify_all();
}

// Ends the processes that the box's thread started: the box itself.
void CloseBox(pid_t a_Thread)
{
    // The kernel lists here only the children this one thread started, so the program's other
    // child processes are left alone.
    std::ifstream children("/proc/self/task/" + std::to_string(a_Thread) + "/children");
    for (pid_t child = 0; children >> child;)
        ::kill(child, SIGKILL);
}
} // namespace

SdlMessageBoxRequest MakeSdlMessageBoxRequest(MessageBoxKind a_Kind, SDL_Window* a_Window,
                                              const std::string& a_Title, const std::string& a_Text,
                                              const char* const* a_Buttons, int a_ButtonCount,
                                              int a_DefaultButton)
{
    SdlMessageBoxRequest request;
    request.Flags = a_Kind == MessageBoxKind::Error     ? SDL_MESSAGEBOX_ERROR
                    : a_Kind == MessageBoxKind::Warning ? SDL_MESSAGEBOX_WARNING
                                                        : SDL_MESSAGEBOX_INFORMATION;
    request.Window = a_Window;
    request.Title = crt::Cp1252ToUtf8(a_Title);
    request.Text = crt::Cp1252ToUtf8(a_Text);
    // With a count of 0, a_Buttons is not read and may be null.
    for (int n = 0; n < a_ButtonCount; ++n)
        request.Buttons.push_back(crt::Cp1252ToUtf8(a_Buttons[n]));
    request.DefaultButton = a_DefaultButton;
    return request;
}

int ShowSdlMessageBox(const SdlMessageBoxRequest& a_Request)
{
    auto box = std::make_shared<BoxState>();
    box->Request = a_Request;
    std::thread shower(Show, box);
    std::unique_lock<std::mutex> guard(box->Lock);
    while (!box->Done && !IsStopRequested())
        box->Changed.wait_for(guard, MODULE_StopPoll);
    // An answer given before the stop was noticed still counts.
    if (box->Done)
    {
        guard.unlock();
        shower.join();
        return box->Chosen;
    }
    if (box->Thread != 0)
        CloseBox(box->Thread);
    // Waiting gives up the lock, which Show needs to set Done once SDL returns.
    const bool closed = box->Changed.wait_for(guard, MODULE_CloseWait, [&box] { return box->Done; });
    guard.unlock();
    // A thread that is still busy after the wait is left running; its shared_ptr keeps BoxState
    // alive.
    if (closed)
        shower.join();
    else
        shower.detach();
    return MESSAGE_BOX_STOPPED;
}
} // namespace host
