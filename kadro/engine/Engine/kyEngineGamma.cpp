/*
 * Keeps the gamma and fog settings and brings them to the driver. Gamma is corrected either by the
 * driver or, failing that, in the bitmaps of the engine and its worlds, never by both. The
 * settings stay in the engine record, so kyEngine_SetDriverAndMode can apply them again to a newly
 * started driver.
 */
#include "Bitmap/kyBitmapList.h"
#include "Engine/kyEngineInternal.h"
#include "World/kyWorld.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float MODULE_MinGamma = 0.01f;
constexpr float MODULE_GammaStep = 0.01f;
// Bitmaps are corrected again only for a change of at least this much.
constexpr float MODULE_BitmapGammaStep = 0.1f;

// True when the running driver corrects this gamma itself.
bool DriverAppliesGamma(kyEngine* a_Engine)
{
    kyDriverTable* driver = kyEngine_GetDriver(a_Engine);
    // The test has an effect: its last step sets the driver's gamma. A refusal there leaves the
    // correction to the bitmaps.
    return driver && driver->EngineSettings &&
           (driver->EngineSettings->CanSupportFlags & KY_DRIVER_CAN_GAMMA) && driver->SetGamma &&
           driver->SetGamma(a_Engine->Gamma);
}
} // namespace

bool kyEngine_ApplyGamma(kyEngine* a_Engine)
{
    const float bitmapGamma = DriverAppliesGamma(a_Engine) ? 1.0f : a_Engine->Gamma;
    // Compared with the gamma last given to the bitmaps, so small changes add up: from 1.0, a
    // gamma of 1.05 leaves them alone and 1.12 corrects them.
    if (std::fabs(bitmapGamma - a_Engine->BitmapGamma) < MODULE_BitmapGammaStep)
        return true;
    a_Engine->BitmapGamma = bitmapGamma;
    bool applied = kyBitmapList_SetGamma(a_Engine->Bitmaps, bitmapGamma);
    for (int i = 0; i < a_Engine->NumFrameWorlds; ++i)
        applied = kyWorld_SetBitmapGamma(a_Engine->FrameWorlds[i], bitmapGamma) && applied;
    if (!applied)
        KY_ENGINE_ERROR("Could not apply the gamma to every bitmap");
    return applied;
}

bool kyEngine_SetGamma(kyEngine* a_Engine, float a_Gamma)
{
    a_Gamma = std::max(a_Gamma, MODULE_MinGamma);
    // An ignored change is not stored either: from 1.0, 1.005 does nothing, and 1.012 is then
    // still measured against 1.0.
    if (std::fabs(a_Gamma - a_Engine->Gamma) < MODULE_GammaStep)
        return true;
    a_Engine->Gamma = a_Gamma;
    kyEngine_ApplyGamma(a_Engine);
    return true;
}

bool kyEngine_GetGamma(kyEngine* a_Engine, float* a_Gamma)
{
    *a_Gamma = a_Engine->Gamma;
    return true;
}

bool kyEngine_PassFog(kyEngine* a_Engine)
{
    kyDriverTable* driver = kyEngine_GetDriver(a_Engine);
    if (!driver || !driver->SetFogEnable)
        return true;
    if (!driver->SetFogEnable(a_Engine->FogEnable, a_Engine->FogRed, a_Engine->FogGreen, a_Engine->FogBlue,
                              a_Engine->FogStart, a_Engine->FogEnd))
    {
        KY_ENGINE_ERROR("The driver refused the fog");
        return false;
    }
    return true;
}

bool kyEngine_SetFog(kyEngine* a_Engine, bool a_Enable, float a_Red, float a_Green, float a_Blue,
                     float a_Start, float a_End)
{
    a_Engine->FogEnable = a_Enable;
    a_Engine->FogRed = a_Red;
    a_Engine->FogGreen = a_Green;
    a_Engine->FogBlue = a_Blue;
    a_Engine->FogStart = a_Start;
    a_Engine->FogEnd = a_End;
    // Until creation has finished the values are only stored.
    return !a_Engine->Created || kyEngine_PassFog(a_Engine);
}
