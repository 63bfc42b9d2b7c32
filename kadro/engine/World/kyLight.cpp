#include "World/kyLight.h"

#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <cstring>

struct kyLight_WorldData
{
    kyLight Lights[KY_LIGHT_MAX_DYNAMIC];
    int32_t NumLights;
};

namespace
{
constexpr const char* MODULE_SourceFile = "World\\Light";
// Lightmaps have at most 18 x 18 texels of three bytes.
constexpr int MODULE_MaxLightmapBytes = 18 * 18 * 3;
// Stands in for faces without light data.
uint8_t MODULE_ZeroTexels[MODULE_MaxLightmapBytes] = {};
} // namespace

bool kyLight_EngineInit(kyEngine*)
{
    return true;
}

void kyLight_EngineShutdown()
{
    kyWorld_SetCurrentEngine(nullptr);
    kyWorld_SetCurrentWorld(nullptr);
}

bool kyLight_WorldInit(kyWorld* a_World)
{
    a_World->Light = static_cast<kyLight_WorldData*>(kyRam_AllocateClear(sizeof(kyLight_WorldData)));
    if (!a_World->Light)
    {
        kyErrorLog_Add(-1, "", MODULE_SourceFile, __LINE__, "kyLight_WorldInit: out of memory", nullptr);
        return false;
    }
    return true;
}

void kyLight_WorldShutdown(kyWorld* a_World)
{
    kyRam_Free(a_World->Light);
    a_World->Light = nullptr;
}

kyLight* kyWorld_AddLight(kyWorld* a_World)
{
    for (kyLight& light : a_World->Light->Lights)
    {
        if (!light.Active)
        {
            std::memset(&light, 0, sizeof(light));
            light.Active = true;
            ++a_World->Light->NumLights;
            return &light;
        }
    }
    kyErrorLog_Add(-1, "", MODULE_SourceFile, __LINE__, "kyWorld_AddLight: all dynamic lights in use",
                   nullptr);
    return nullptr;
}

void kyWorld_RemoveLight(kyWorld* a_World, kyLight* a_Light)
{
    if (a_Light->Active)
    {
        a_Light->Active = false;
        --a_World->Light->NumLights;
    }
}

int kyWorld_GetNumLights(const kyWorld* a_World)
{
    return a_World->Light->NumLights;
}

void kyLight_SetupLightmap(kyDriver_LInfo* a_LInfo, kyDriver_Bool* a_Dynamic)
{
    a_LInfo->RGBLight[0] = MODULE_ZeroTexels;
    a_LInfo->RGBLight[1] = nullptr;
    if (a_Dynamic)
        *a_Dynamic = false;
}
