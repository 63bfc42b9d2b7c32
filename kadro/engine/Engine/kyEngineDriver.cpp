/*
 * Switches the engine between rendering drivers. A start first shuts down the former driver, then
 * loads the library, hands it the engine's lightmap and face hooks, and calls its Init. Only after
 * that does the driver count as running, and textures, gamma and fog are brought over to it. The
 * other engine sources reach the driver through kyEngine_GetDriver.
 */
#include "Engine/kyEngineInternal.h"
#include "World/kyFaceInfo.h"
#include "World/kyLight.h"
#include "World/kyWorld.h"

#include <cstdio>

namespace
{
void FillInit(const kyEngine* a_Engine, kyDriverInit* a_Init)
{
    *a_Init = {};
    std::snprintf(a_Init->AppName, sizeof(a_Init->AppName), "%s", a_Engine->AppName);
    a_Init->DriverId = a_Engine->Driver->Id;
    std::snprintf(a_Init->DriverName, sizeof(a_Init->DriverName), "%s", a_Engine->Driver->Name);
    a_Init->ModeId = a_Engine->Mode->Id;
    std::snprintf(a_Init->ModeName, sizeof(a_Init->ModeName), "%s", a_Engine->Mode->Name);
    a_Init->Width = a_Engine->Mode->Width;
    a_Init->Height = a_Engine->Mode->Height;
    a_Init->hWnd = a_Engine->Window;
}
} // namespace

bool kyEngine_SetDriverAndMode(kyEngine* a_Engine, kyDriver* a_Driver, kyDriver_Mode* a_Mode)
{
    if (!a_Driver || !a_Mode)
    {
        KY_ENGINE_ERROR("kyEngine_SetDriverAndMode: no driver or mode");
        return false;
    }
    if (!kyEngine_ShutdownDriver(a_Engine))
        return false;
    // Only the pointers are kept, so both records must outlive their use here;
    // kyEngine_RenderWorld still reads the mode's size later.
    a_Engine->Driver = a_Driver;
    a_Engine->Mode = a_Mode;
    if (!kyDriverLibrary_Load(a_Engine->DriverFolder, a_Driver->FileName, &a_Engine->Library))
    {
        kyEngine_LogError(__LINE__, "kyEngine_SetDriverAndMode: could not load the driver ",
                          a_Driver->FileName);
        return false;
    }
    kyDriverTable* table = a_Engine->Library.Table;
    // These hooks are set before Init, so the driver can find them in its table as soon as it
    // starts.
    table->SetupLightmap = kyLight_SetupLightmap;
    table->FaceInfo = kyWorld_GetFaceInfo();

    kyDriverInit init;
    FillInit(a_Engine, &init);
    if (!table->Init || !table->Init(&init))
    {
        kyEngine_LogError(__LINE__, "kyEngine_SetDriverAndMode: driver start failed: ",
                          table->LastErrorStr ? table->LastErrorStr : "");
        return false;
    }
    // Must precede the gamma and fog calls below: they ask kyEngine_GetDriver, which returns null
    // until this flag is set.
    a_Engine->DriverRunning = true;
    kyEngine_ChooseTextureFormats(a_Engine);
    a_Engine->TexturesChanged = true;
    // The new driver holds none of the textures made for the former one, so the worlds' bitmaps
    // are marked as changed as well.
    for (int i = 0; i < a_Engine->NumFrameWorlds; ++i)
        kyWorld_SetBitmapsChanged(a_Engine->FrameWorlds[i], true);
    kyEngine_ApplyGamma(a_Engine);
    kyEngine_PassFog(a_Engine);
    return true;
}

bool kyEngine_ShutdownDriver(kyEngine* a_Engine)
{
    kyDriverTable* table = a_Engine->Library.Table;
    if (a_Engine->DriverRunning)
    {
        // The engine's textures are released while the driver can still take the calls. A failed
        // Shutdown is only logged, and the unload goes ahead.
        kyEngine_ReleaseDriverState(a_Engine);
        if (table->Shutdown && !table->Shutdown())
            KY_ENGINE_ERROR("kyEngine_ShutdownDriver: driver shutdown failed");
    }
    // A library whose start failed is unloaded here too.
    if (!kyDriverLibrary_Unload(&a_Engine->Library))
    {
        KY_ENGINE_ERROR("kyEngine_ShutdownDriver: could not unload the driver");
        return false;
    }
    a_Engine->DriverRunning = false;
    return true;
}

bool kyEngine_Activate(kyEngine* a_Engine, bool a_Active)
{
    kyDriverTable* table = kyEngine_GetDriver(a_Engine);
    // Having no driver, or one without this entry, counts as success.
    if (!table || !table->SetActive)
        return true;
    if (!table->SetActive(a_Active))
    {
        KY_ENGINE_ERROR("kyEngine_Activate: the driver refused");
        return false;
    }
    return true;
}

kyDriverTable* kyEngine_GetDriver(const kyEngine* a_Engine)
{
    // A table exists from loading onwards, so the flag keeps back a driver whose Init failed.
    return a_Engine->DriverRunning ? a_Engine->Library.Table : nullptr;
}
