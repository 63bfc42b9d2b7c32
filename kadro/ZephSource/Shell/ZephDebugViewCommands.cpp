// Debug commands of the camera, the view, the volume and the game clock.
#include "ZephDebugKeyCommands.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephApplication.h"
#include "ZephCamera.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephSoundSystem.h"

#include "Engine/kyXForm3d.h"

#include <algorithm>

namespace
{
// 1 / 1.1 as the single-precision constant the commands scale by.
constexpr float MODULE_SHRINK = 0.9090909f;

// For commands that cannot work without a camera; ShiftCamera fetches its own because it accepts
// having none.
CZephEngine::CameraPointer MODULE_CurrentCamera()
{
    CZephEngine::CameraPointer camera = CZephEngine::Instance()->GetCurrentCamera();
    WEXASSERT_MSG(camera.IsNotNull(), "m_Pointer");
    return camera;
}

// Stops on a missing sound system here, so that ChangeVolume can use the pointer unchecked.
CZephSoundSystem* MODULE_SoundSystem()
{
    CZephSoundSystem* soundSystem = CZephEngine::Instance()->GetSoundSystem();
    WEXASSERT_MSG(soundSystem != nullptr, "m_SoundSystem");
    return soundSystem;
}

// a_Format must hold two floating-point conversions, for the old and the new scale in that order.
bool ChangeZScale(std::string& a_Reply, float a_Factor, const char* a_Format)
{
    const CZephEngine::CameraPointer camera = MODULE_CurrentCamera();
    const float old = camera->GetZScale();
    float scale = old * a_Factor;
    // A scale of 0 would stay 0 under every further multiplication; 0.1 lets the commands leave it
    // again.
    if (scale == 0.0f)
        scale = 0.1f;
    camera->SetZScale(scale);
    a_Reply = WexFormat(a_Format, old, camera->GetZScale());
    return true;
}

// The gamma moves by a fixed step, not by a factor, and is not limited here. The reply reads it
// back, so it shows the value that the engine holds.
bool ChangeGamma(std::string& a_Reply, float a_Step)
{
    CZephEngine* engine = CZephEngine::Instance();
    const float old = engine->GetGamma();
    engine->SetGamma(old + a_Step);
    a_Reply = WexFormat("SetGamma: %.2f -> %.2f", old, engine->GetGamma());
    return true;
}

// Multiplies the angle without a limit of its own; the reply shows what the camera reports
// afterwards.
bool ChangeFieldOfView(std::string& a_Reply, float a_Factor)
{
    const CZephEngine::CameraPointer camera = MODULE_CurrentCamera();
    const float old = camera->GetFieldOfView();
    camera->SetFieldOfView(old * a_Factor);
    a_Reply = WexFormat("SetFOV: %.2f -> %.2f", old, camera->GetFieldOfView());
    return true;
}

bool ChangeRenderRect(std::string& a_Reply, float a_Step)
{
    const CZephEngine::CameraPointer camera = MODULE_CurrentCamera();
    const float old = camera->GetRenderRectPercentage();
    // The step is in percentage points and stops at the ends: 98 + 5 gives 100, and 3 - 5 gives 0.
    camera->SetRenderRectPercentage(std::clamp(old + a_Step, 0.0f, 100.0f));
    a_Reply = WexFormat("RenderRect: %.2f -> %.2f", old, camera->GetRenderRectPercentage());
    return true;
}

bool ChangeVolume(std::string& a_Reply, double a_Factor)
{
    CZephSoundSystem* soundSystem = MODULE_SoundSystem();
    const float old = soundSystem->GetMasterVolume();
    // The lower bound keeps the volume above 0, from where a factor could not raise it again. At
    // the top, 0.98 * 1.05 = 1.029 becomes 1.
    const float volume = std::clamp(static_cast<float>(old * a_Factor), 0.01f, 1.0f);
    soundSystem->SetMasterVolume(volume);
    a_Reply = WexFormat("Mastervolume %f -> %f", old, volume);
    return true;
}

// Moves the camera's last transform sideways by the eye distance; the moves add up
// until the camera computes its transform again.
bool ShiftCamera(float a_Sign)
{
    // Without a camera there is nothing to move, and the command still counts as done.
    const CZephEngine::CameraPointer camera = CZephEngine::Instance()->GetCurrentCamera();
    if (camera.IsNull())
        return true;
    // The eye distance is scaled by the general world scale before it is added to the camera's
    // translation.
    const float distance = CZephApplication::Instance()->GetGame()->m_DistanceBetweenEyes.GetFloat() *
                           CZephApplication::Instance()->GetGeneralWorldScale();
    // This is a copy, so the move takes effect only through SetXForm below.
    kyXForm3d xform = camera->GetXForm();
    kyVec3d left;
    kyXForm3d_GetLeft(&xform, &left);
    kyVec3d_AddScaled(&xform.Translation, a_Sign * distance, &left, &xform.Translation);
    camera->SetXForm(xform);
    return true;
}
} // namespace

bool ZephCmdZScaleIncrease(std::string& a_Reply)
{
    return ChangeZScale(a_Reply, 1.1f, "Camera ZSCale: %f -> %f");
}

bool ZephCmdZScaleDecrease(std::string& a_Reply)
{
    // MODULE_SHRINK undoes the 1.1 of the increase up to rounding: 2.0 goes to 2.2 and back to
    // about 2.0.
    return ChangeZScale(a_Reply, MODULE_SHRINK, "Camera ZSCale: %04.4f -> %04.4f");
}

// The key table describes G as an increase; the command lowers the gamma.
bool ZephCmdGammaDecrease(std::string& a_Reply)
{
    return ChangeGamma(a_Reply, -0.1f);
}

bool ZephCmdGammaIncrease(std::string& a_Reply)
{
    return ChangeGamma(a_Reply, 0.1f);
}

bool ZephCmdFieldOfViewDecrease(std::string& a_Reply)
{
    return ChangeFieldOfView(a_Reply, MODULE_SHRINK);
}

bool ZephCmdFieldOfViewIncrease(std::string& a_Reply)
{
    return ChangeFieldOfView(a_Reply, 1.1f);
}

bool ZephCmdRenderRectIncrease(std::string& a_Reply)
{
    return ChangeRenderRect(a_Reply, 5.0f);
}

bool ZephCmdRenderRectDecrease(std::string& a_Reply)
{
    return ChangeRenderRect(a_Reply, -5.0f);
}

bool ZephCmdVolumeIncrease(std::string& a_Reply)
{
    // The two volume factors do not cancel out, as 1.05 * 0.95 = 0.9975: from 0.8 one step up and
    // one down end at 0.798.
    return ChangeVolume(a_Reply, 1.05);
}

bool ZephCmdVolumeDecrease(std::string& a_Reply)
{
    return ChangeVolume(a_Reply, 0.95);
}

bool ZephCmdCameraShiftLeft(std::string& /*a_Reply*/)
{
    // A positive sign moves along the camera's left vector, a negative one against it.
    return ShiftCamera(1.0f);
}

bool ZephCmdCameraShiftRight(std::string& /*a_Reply*/)
{
    return ShiftCamera(-1.0f);
}

bool ZephCmdDropCamera(std::string& a_Reply)
{
    CZephEngine* engine = CZephEngine::Instance();
    const CZephEngine::CameraPointer levelCamera = engine->GetLevelCamera();
    WEXASSERT_MSG(levelCamera.IsNotNull(), "m_Pointer");
    // The level camera takes over from the player camera before it becomes the current one, so the
    // view does not first jump to its old state.
    levelCamera->CopyFrom(engine->GetPlayerCamera());
    engine->SetCurrentCamera(levelCamera);
    a_Reply = "Camera is now fixed at current position";
    return true;
}

bool ZephCmdPickUpCamera(std::string& a_Reply)
{
    CZephEngine* engine = CZephEngine::Instance();
    // The level camera is left as it is; the next drop copies the player camera over it again.
    engine->SetCurrentCamera(engine->GetPlayerCamera());
    a_Reply = "Camera is now following player again";
    return true;
}

bool ZephCmdChangeClockSpeed(std::string& a_Reply, bool a_Faster)
{
    CZephApplication* application = CZephApplication::Instance();
    const float old = application->GetClockSpeed();
    // The old speed picks the step in both directions: 2.4 goes up to 2.5, while 2.5 goes up to
    // 3.0 or down to 2.0.
    float step = old >= 2.5f ? 0.5f : 0.1f;
    if (!a_Faster)
        step = -step;
    // Adding 0.5 before the cut to int rounds to hundredths, so errors of repeated steps do not
    // pile up: 1.0 + 0.1 gives 110.5, then 110, then 1.10. From 0 downwards the result is -0.09,
    // which the next check turns into 0.
    float speed = static_cast<float>(static_cast<int>((old + step) * 100.0f + 0.5f)) * 0.01f;
    if (speed < 0.0f)
        speed = 0.0f;
    application->SetClockSpeed(speed);
    a_Reply = WexFormat("ClockSpeed %f => %f", old, application->GetClockSpeed());
    return true;
}

bool ZephCmdClockSpeedIncrease(std::string& a_Reply)
{
    return ZephCmdChangeClockSpeed(a_Reply, true);
}

bool ZephCmdClockSpeedDecrease(std::string& a_Reply)
{
    return ZephCmdChangeClockSpeed(a_Reply, false);
}
