/*
 * Toggles the console, frame calling and render calling for the debug keys. The two calling
 * toggles read their switch back after flipping it, so the reply tells the state now in force.
 */
#include "ZephDebugKeyCommands.h"

#include "ZephApplication.h"
#include "ZephCamera.h"
#include "ZephConsole.h"
#include "ZephEngine.h"

// Returning true keeps the dispatcher from tracing the key as an unknown keypress.
bool ZephCmdNone(std::string& /*a_Reply*/)
{
    return true;
}

bool ZephCmdToggleConsole(std::string& /*a_Reply*/)
{
    CZephApplication* application = CZephApplication::Instance();
    CZephEngine* engine = CZephEngine::Instance();
    const CZephEngine::CameraPointer camera = engine->GetCurrentCamera();
    CZephConsole& console = application->GetConsole();
    // Taken before SetVisible because the camera call below needs the old state too.
    const bool shown = console.IsVisible();
    console.SetVisible(!shown);
    // The 3D view keeps to the lower half of the screen while the console is open.
    camera->SetLowerHalfView(!shown);
    // IsVisible is asked anew here: the background needs both its setting and a console that is
    // open after the toggle.
    engine->SetUseBackground(engine->GetUseBackGroundBitmap().GetInt() != 0 && console.IsVisible());
    return true;
}

bool ZephCmdToggleFrameCalling(std::string& a_Reply)
{
    CZephApplication* application = CZephApplication::Instance();
    application->SetFrameCalling(!application->GetFrameCalling());
    a_Reply = application->GetFrameCalling() ? "Frame calling is ON" : "Frame calling is OFF";
    return true;
}

bool ZephCmdToggleRenderCalling(std::string& a_Reply)
{
    CZephApplication* application = CZephApplication::Instance();
    application->SetRenderCalling(!application->GetRenderCalling());
    a_Reply = application->GetRenderCalling() ? "Render calling is ON" : "Render calling is OFF";
    return true;
}
