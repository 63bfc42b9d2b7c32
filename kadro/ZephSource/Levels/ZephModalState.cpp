/*
 * Gives modal states the two halves of a loop round: taking the window's messages, with a quit
 * leaving as an exception, and drawing an overlay over the interrupted state.
 */
#include "ZephModalState.h"

#include "WexAssert.h"
#include "WexMainWindow.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephGameState.h"
#include "ZephQuitException.h"

void ZephTakeModalMessages(const std::function<void(const MSG&)>& a_OnMessage)
{
    CZephApplication* application = CZephApplication::Instance();
    CWexMainWindow* window = application->GetMainWindow();
    WEXASSERT(window != 0);
    window->ReadInputDevices();
    MSG message;
    while (window->ProcessMessage(message))
    {
        if (message.message == WM_QUIT)
            application->SetQuit(true);
        // Checked before the callback, which therefore doesn't get the message that brought the
        // quit.
        if (application->GetQuit())
            throw CZephQuitException();
        a_OnMessage(message);
    }
}

void ZephDrawModalFrame(CZephGameState* a_Background, const std::function<void()>& a_Overlay)
{
    if (a_Background)
        a_Background->DoRenderObjects();
    CZephEngine* engine = CZephEngine::Instance();
    engine->BeginFrame();
    if (a_Background)
        a_Background->DoRender();
    // Drawn after the background's scene, so that it lies on top.
    a_Overlay();
    engine->EndFrame();
}
