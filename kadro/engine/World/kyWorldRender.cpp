#include "World/kyWorldRender.h"

#include "Camera/kyCamera.h"
#include "Engine/kyEngine.h"
#include "Engine/kyErrorLog.h"
#include "World/kyFaceInfo.h"
#include "World/kyVis.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

namespace
{
constexpr const char* MODULE_SourceFile = "World\\Render";

kyWorld_RenderCounters MODULE_Counters = {};
kyDriver_FaceInfo MODULE_FaceInfo = {};

using BracketFn = kyDriver_Bool (*)();

// One of the driver's begin/end pairs around a part of the world; a missing slot
// counts as done.
bool Bracket(BracketFn a_Begin, BracketFn a_End, const char* a_Text)
{
    if ((a_Begin && !a_Begin()) || (a_End && !a_End()))
    {
        kyErrorLog_Add(-1, "", MODULE_SourceFile, __LINE__, a_Text, nullptr);
        return false;
    }
    return true;
}
} // namespace

kyDriver_FaceInfo* kyWorld_GetFaceInfo()
{
    return &MODULE_FaceInfo;
}

bool kyWorld_Render(kyEngine* a_Engine, kyWorld* a_World, kyCamera* a_Camera)
{
    ++a_World->RenderFrame;
    kyWorld_SetCurrentEngine(a_Engine);
    kyWorld_SetCurrentWorld(a_World);

    kyDriverTable* driver = kyEngine_GetDriver(a_Engine);
    if (!driver)
    {
        kyErrorLog_Add(-1, "", MODULE_SourceFile, __LINE__, "kyWorld_Render: no driver runs", nullptr);
        return false;
    }
    kyCamera_SetUpEngineInfo(a_Camera);
    kyVis_MarkVisible(a_World, a_Camera);
    if (!Bracket(driver->BeginWorld, driver->EndWorld, "kyWorld_Render: world bracket failed") ||
        !Bracket(driver->BeginModels, driver->EndModels, "kyWorld_Render: model bracket failed") ||
        !Bracket(driver->BeginMeshes, driver->EndMeshes, "kyWorld_Render: mesh bracket failed"))
        return false;
    a_World->LastCameraXForm = *kyCamera_GetViewXForm(a_Camera);
    return true;
}

void kyWorld_SetMirrorCallback(kyWorld_MirrorCallback a_Callback)
{
    MODULE_Counters.MirrorCallback = a_Callback;
}

void kyWorld_CallMirrorCallback()
{
    if (MODULE_Counters.MirrorCallback)
        MODULE_Counters.MirrorCallback();
}

kyWorld_RenderCounters* kyWorld_GetRenderCounters()
{
    return &MODULE_Counters;
}

void kyWorld_ResetRenderCounters()
{
    MODULE_Counters = {};
}
