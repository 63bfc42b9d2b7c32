// The application's message pump, which the main loop and the game's nested loops run.

#include "ZephApplication.h"

#include "WexAssert.h"
#include "WexMainWindow.h"
#include "WexTrace.h"
#include "ZephCamera.h"
#include "ZephDebugKeyCommands.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephInput.h"
#include "ZephQuitException.h"

#include "win32/Message.h"

#include <algorithm>

namespace
{
// Percentages of the full render rectangle: each size key press moves by 10 within 60 to 100.
constexpr float MODULE_RENDER_RECT_STEP = 10.0f;
constexpr float MODULE_MIN_RENDER_RECT = 60.0f;
constexpr float MODULE_MAX_RENDER_RECT = 100.0f;

// Numbers the input traces of the pump.
int MODULE_InputTraceCount = 0;

void StepRenderRect(float a_Step)
{
    const CZephEngine::CameraPointer camera = CZephEngine::Instance()->GetCurrentCamera();
    const float percentage = camera->GetRenderRectPercentage() + a_Step;
    // The sum is limited, not the step: 100 plus 10 stays 100, 60 minus 10 stays 60, and 95 plus
    // 10 gives 100.
    camera->SetRenderRectPercentage(std::clamp(percentage, MODULE_MIN_RENDER_RECT, MODULE_MAX_RENDER_RECT));
}

// Whether messages of the range still wait in the window's queue.
bool IsQueued(HWND a_Window, UINT a_First, UINT a_Last)
{
    MSG message;
    // PM_NOREMOVE leaves the message in the queue, so the next pass of the pump still receives it.
    return PeekMessageA(&message, a_Window, a_First, a_Last, PM_NOREMOVE) != 0;
}
} // namespace

// Each pass reads the devices, handles the input actions and takes at most one message. Another
// pass follows only while key or mouse messages wait and the window does not use DInput; with
// DInput a call makes one pass.
void CZephApplication::ProcessMessages(bool a_HandleInput, std::string& a_ReplyText)
{
    CZephInput* input = GetInput();
    CWexMainWindow* window = GetMainWindow();
    WEXASSERT(window != 0);
    bool pending = true;
    while (pending && !m_Quit)
    {
        // Cleared before anything else, so that a pass which never reaches the queue check below
        // is the last one.
        pending = false;
        window->ReadInputDevices();
        if (input->IsQuitPressed())
        {
            SetQuit(true);
            a_ReplyText = "Quitting...";
            // Leaves before a message is taken, but the quit check after the loop still runs.
            break;
        }
        if (a_HandleInput)
            HandleInputActions(a_ReplyText);
        MSG message;
        if (!window->ProcessMessage(message))
            break;
        if (message.message == WM_QUIT)
        {
            if (GET_GLOBAL_SETTING_DebugWindowsMessage().GetInt() != 0)
                WexTrace("CZephApplication::ProcessMessages() : WM_QUIT");
            SetQuit(true);
        }
        else if (a_HandleInput && (message.message == WM_KEYDOWN || message.message == WM_CHAR))
        {
            // A visible console takes the key for itself; the debug key commands do not see it.
            if (m_Console.IsVisible())
                m_Console.OnKey(message);
            else
                DispatchDebugKeys(&message, a_ReplyText);
        }
        if (!window->IsUsingDInput())
        {
            const bool key = IsQueued(window->GetHWnd(), KEY_FIRST_MESSAGE, KEY_LAST_MESSAGE);
            const bool mouse = IsQueued(window->GetHWnd(), MOUSE_FIRST_MESSAGE, MOUSE_LAST_MESSAGE);
            if (GET_GLOBAL_SETTING_DebugDInput().GetInt() != 0)
                WexTrace("count %d, mouse %d, key %d, msg %04X", ++MODULE_InputTraceCount, mouse, key,
                         message.message);
            pending = key || mouse;
        }
    }
    // A nested loop passes false and is left by this exception, also when m_Quit was set before
    // the call and the loop above never ran. The main loop passes true and tests m_Quit itself.
    if (m_Quit && !a_HandleInput)
        throw CZephQuitException();
}

// At most one action runs per call, and the order of the tests is their priority: with menu and
// pause pressed together, only the menu opens.
void CZephApplication::HandleInputActions(std::string& a_ReplyText)
{
    CZephInput* input = GetInput();
    CZephGame* game = GetGame();
    if (input->IsMenuPressed(-1))
    {
        ClearKeyMessage();
        game->DisplayMenu();
    }
    else if (input->IsPausePressed(-1))
    {
        ClearKeyMessage();
        game->Pause();
    }
    else if (game->m_RestartRequested)
    {
        ClearKeyMessage();
        game->Restart();
    }
    else if (m_ConsoleAllowed && input->IsToggleConsolePressed())
    {
        ClearKeyMessage();
        ZephCmdToggleConsole(a_ReplyText);
    }
    else if (input->IsSizeUpPressed())
        StepRenderRect(MODULE_RENDER_RECT_STEP);
    else if (input->IsSizeDownPressed())
        StepRenderRect(-MODULE_RENDER_RECT_STEP);
}
