#include "ZephDebugKeyCommands.h"

#include "ZephApplication.h"
#include "ZephCamera.h"
#include "ZephConsole.h"
#include "ZephEngine.h"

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
    const bool shown = console.IsVisible();
    console.SetVisible(!shown);
    // The 3D view keeps to the lower half of the screen while the console is open.
    camera->SetLowerHalfView(!shown);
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

bool ZephCmdZScaleIncrease(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdZScaleDecrease(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdGammaDecrease(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdGammaIncrease(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdFieldOfViewDecrease(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdFieldOfViewIncrease(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdRenderRectIncrease(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdRenderRectDecrease(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdVolumeIncrease(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdVolumeDecrease(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdTogglePathRendering(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdTogglePlayerVisibility(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdNextHUDMode(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdCrosshairIncrease(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdCrosshairDecrease(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdToggleLowEndPC(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdToggleTextPrinting(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdStatistics(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdNextDeathMatchStart(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdScreenShot(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdToggleFrameStats(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdToggleCollision(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdToggleGodMode(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdNextSkill(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdToggleFastKeys(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdCameraShiftLeft(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdCameraShiftRight(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdDropCamera(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdPickUpCamera(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdToggleAIInfo(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdToggleBoundingBoxes(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdCycleBoundingBoxMode(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdToggleInterlacing(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdClockSpeedIncrease(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}

bool ZephCmdClockSpeedDecrease(std::string& a_Reply)
{
    return ZephCmdNone(a_Reply);
}
