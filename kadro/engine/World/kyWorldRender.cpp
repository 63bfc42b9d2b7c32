/*
 * Runs one frame of world rendering and holds the state that its helpers share. kyWorld_Render
 * checks the driver and tables, makes the engine, world and BSP current, resets the per-render
 * state, then marks what is visible, sets up dynamic lights and draws the view. Errors logged
 * through kyRender_LogError are remembered, so a failure deep in the drawing still fails the
 * frame. The mirror counters and callback live apart from that state and last from one render to
 * the next.
 */
#include "World/kyWorldRender.h"

#include "Camera/kyCamera.h"
#include "Camera/kyFrustum.h"
#include "Engine/kyEngine.h"
#include "Engine/kyErrorLog.h"
#include "World/kyFaceInfo.h"
#include "World/kyLight.h"
#include "World/kyRenderView.h"
#include "World/kySkyRender.h"
#include "World/kySurfaceTables.h"
#include "World/kyUserPoly.h"
#include "World/kyVis.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

namespace
{
constexpr const char* MODULE_SourceFile = "World\\Render";
// Bit of the driver's preference flags that asks for no mirror views.
constexpr uint32_t MODULE_PreferNoMirrors = 0x1;

struct RenderState
{
    int MirrorDepth;
    bool MirrorsEnabled;
    bool Failed; // an error was logged during this render
};

kyWorld_RenderCounters MODULE_Counters = {};
RenderState MODULE_State = {};
kyDriver_FaceInfo MODULE_FaceInfo = {};

bool MirrorsWanted(const kyDriverTable* a_Driver)
{
    // A driver without settings refuses nothing. Mirrors need both the driver's consent and the
    // engine's render flag.
    const bool refused =
        a_Driver->EngineSettings && (a_Driver->EngineSettings->PreferenceFlags & MODULE_PreferNoMirrors);
    return !refused && kyEngine_TestRenderFlags(KY_RENDERFLAG_MIRRORS);
}

bool DrawWorld(kyEngine* a_Engine, kyWorld* a_World, kyCamera* a_Camera)
{
    kyFrustum frustum;
    kyFrustum_SetFromCamera(&frustum, a_Camera);
    kyVis_MarkVisible(a_World, a_Camera);
    if (!kyLight_SetupDynamicLights(a_World))
        return kyRender_LogError(__LINE__, "kyWorld_Render: the dynamic-light pass failed");
    // The Failed test catches errors that were logged on the way but not passed up through return
    // values.
    return kyRender_DrawView(a_Engine, a_World, a_Camera, &frustum) && !MODULE_State.Failed;
}
} // namespace

kyDriver_FaceInfo* kyWorld_GetFaceInfo()
{
    return &MODULE_FaceInfo;
}

bool kyWorld_Render(kyEngine* a_Engine, kyWorld* a_World, kyCamera* a_Camera)
{
    kyDriverTable* driver = kyEngine_GetDriver(a_Engine);
    if (!driver || !kyWorld_GetTables(a_World))
        return kyRender_LogError(__LINE__, "kyWorld_Render: no driver runs or the world has no tables");
    // Advanced only after the checks, so a refused call does not age the marks that are compared
    // with RenderFrame.
    ++a_World->RenderFrame;
    kyWorld_SetCurrentEngine(a_Engine);
    kyWorld_SetCurrentWorld(a_World);
    kyWorld_SetCurrentBSP(a_World->BSP);
    // Clears the Failed mark of an earlier render, which would otherwise fail this one too.
    MODULE_State = {0, MirrorsWanted(driver), false};
    kyRender_SetMirrorDepth(0);
    kyLight_SetCameraPos(kyCamera_GetPov(a_Camera));
    const bool drawn = DrawWorld(a_Engine, a_World, a_Camera);
    // One-frame polygons go even when the frame failed, so that they cannot pile up.
    kyUser_RemoveOneFramePolys(a_World);
    if (!drawn)
        return false;
    // Only a frame that was drawn turns the sky and records its camera; a failed one leaves both
    // as they were.
    kySkyRender_Advance(a_World);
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
    // This drops the callback as well, and mirrors read as disabled until the next render sets the
    // state again.
    MODULE_Counters = {};
    MODULE_State = {};
}

int kyWorld_GetMirrorDepth()
{
    return MODULE_State.MirrorDepth;
}

void kyRender_SetMirrorDepth(int a_Depth)
{
    // The light module keeps its own copy of the depth, so changes must go through this function
    // to keep the two in step.
    MODULE_State.MirrorDepth = a_Depth;
    kyLight_SetMirrorDepth(a_Depth);
}

bool kyRender_MirrorsEnabled()
{
    return MODULE_State.MirrorsEnabled;
}

bool kyRender_LogError(int a_Line, const char* a_Text)
{
    MODULE_State.Failed = true;
    kyErrorLog_Add(-1, "", MODULE_SourceFile, a_Line, a_Text, nullptr);
    return false;
}
