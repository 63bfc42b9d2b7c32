// One view of a world: the sky faces it sees, the static world, the visible models, the
// actors, then what was held back, back to front.
#include "World/kyRenderView.h"
#include "Actor/kyActor.h"
#include "Camera/kyCamera.h"
#include "Engine/kyEngine.h"
#include "Engine/kyEngineRecord.h"
#include "Engine/kyExtBox.h"
#include "World/kyRenderDeferred.h"
#include "World/kySurfaceTables.h"
#include "World/kyVis.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"
#include "World/kyWorldRender.h"

namespace
{
using BracketFn = kyDriver_Bool (*)();

// Render flag of models and actors drawn in the main view and in mirror views alike.
constexpr int32_t MODULE_BothViews = 0x4;

bool Call(BracketFn a_Function, int a_Line, const char* a_Text)
{
    return !a_Function || a_Function() || kyRender_LogError(a_Line, a_Text);
}

// Whether a model or actor with these render flags is drawn in the view.
bool DrawnInView(int32_t a_RenderFlags, int a_Depth)
{
    const int32_t view = a_Depth == 0 ? KY_WORLD_MODEL_MAIN_VIEW : KY_WORLD_MODEL_MIRROR_VIEWS;
    return (a_RenderFlags & (view | MODULE_BothViews)) != 0;
}

// The camera placed in the model's file space: T = XForm^-1 (C - Pivot) + Pivot.
void MoveIntoModel(const kyXForm3d& a_Placement, const kyWorld_Model& a_Model, kyXForm3d* a_Moved)
{
    kyXForm3d shifted = a_Placement;
    kyVec3d_Subtract(&shifted.Translation, &a_Model.Pivot, &shifted.Translation);
    kyXForm3d inverse;
    kyXForm3d_GetInverse(&a_Model.XForm, &inverse);
    kyXForm3d_Multiply(&inverse, &shifted, a_Moved);
    kyVec3d_Add(&a_Moved->Translation, &a_Model.Pivot, &a_Moved->Translation);
}

void WalkModel(kyRender_View* a_View, const kyWorld_Model& a_Model)
{
    if (!a_Model.FileModel)
        return;
    kyCamera* camera = a_View->Camera;
    const kyXForm3d placement = *kyCamera_GetWorldXForm(camera);
    kyXForm3d moved;
    MoveIntoModel(placement, a_Model, &moved);
    kyCamera_SetWorldXForm(camera, &moved);
    kyRender_Walk walk;
    walk.View = a_View;
    kyFrustum_TransformToWorldSpace(a_View->Frustum, camera, &walk.Frustum);
    kyCamera_SetUpEngineInfo(camera);
    kyRender_WalkNodes(&walk, a_Model.FileModel->RootNode, kyRender_AllPlanes(walk.Frustum.NumPlanes));
    kyCamera_SetWorldXForm(camera, &placement);
}

bool DrawStaticWorld(kyRender_View* a_View)
{
    if (!Call(a_View->Driver->BeginWorld, __LINE__, "kyWorld_Render: BeginWorld failed"))
        return false;
    WalkModel(a_View, a_View->World->Models[0]);
    return Call(a_View->Driver->EndWorld, __LINE__, "kyWorld_Render: EndWorld failed");
}

// The models touching a visible leaf; their faces carry no visibility of their own.
bool DrawModels(kyRender_View* a_View)
{
    if (!Call(a_View->Driver->BeginModels, __LINE__, "kyWorld_Render: BeginModels failed"))
        return false;
    kyWorld* world = a_View->World;
    const int32_t visValid = world->VisValid;
    world->VisValid = 0;
    for (int32_t i = 1; i < world->BSP->NumModels && i < KY_WORLD_MAX_MODELS; ++i)
    {
        const kyWorld_Model& model = world->Models[i];
        if (model.VisFrame != world->RenderFrame || !DrawnInView(model.RenderFlags, a_View->Depth))
            continue;
        ++a_View->Engine->Counters.Models;
        WalkModel(a_View, model);
    }
    world->VisValid = visValid;
    return Call(a_View->Driver->EndModels, __LINE__, "kyWorld_Render: EndModels failed");
}

// An actor with a culling box is drawn only while the leaf of the box's centre is visible,
// unless its flags say otherwise.
bool ActorMayShow(kyWorld* a_World, const kyWorld_ActorEntry& a_Entry)
{
    kyExtBox box;
    bool culled = false;
    if ((a_Entry.RenderFlags & KY_WORLD_ACTOR_ALWAYS_VISIBLE) ||
        !kyActor_GetCullBox(a_Entry.Actor, &box, &culled) || !culled || !a_World->VisValid)
        return true;
    kyVec3d centre;
    kyExtBox_GetCenter(&box, &centre);
    int leaf = -1;
    return kyWorld_GetLeaf(a_World, &centre, &leaf) && a_World->Leaves[leaf].VisFrame == a_World->VisFrame;
}

// The main view draws actors for the camera, a mirror view through its frustum.
bool DrawActors(kyRender_View* a_View, const kyFrustum* a_WorldFrustum)
{
    if (!Call(a_View->Driver->BeginMeshes, __LINE__, "kyWorld_Render: BeginMeshes failed"))
        return false;
    kyWorld* world = a_View->World;
    for (int32_t i = 0; i < world->NumActors; ++i)
    {
        const kyWorld_ActorEntry& entry = world->Actors[i];
        if (!DrawnInView(entry.RenderFlags, a_View->Depth) || !ActorMayShow(world, entry))
            continue;
        if (a_View->Depth == 0)
        {
            kyActor_Render(entry.Actor, a_View->Engine, world, a_View->Camera);
            continue;
        }
        kyActor_RenderThroughFrustum(entry.Actor, a_View->Engine, world, a_View->Camera, a_WorldFrustum);
        ++a_View->Engine->Counters.Actors;
    }
    return Call(a_View->Driver->EndMeshes, __LINE__, "kyWorld_Render: EndMeshes failed");
}
} // namespace

bool kyRender_DrawView(kyEngine* a_Engine, kyWorld* a_World, kyCamera* a_Camera, const kyFrustum* a_Frustum)
{
    kyRender_View view;
    view.Engine = a_Engine;
    view.World = a_World;
    view.Tables = kyWorld_GetTables(a_World);
    view.Driver = kyEngine_GetDriver(a_Engine);
    view.Camera = a_Camera;
    view.Frustum = a_Frustum;
    view.Depth = kyWorld_GetMirrorDepth();
    kyRenderDeferred_BeginView(view.Depth);
    kySkyRender_SetUp(a_World, a_Camera, a_Frustum, &view.Sky);
    kyFrustum worldFrustum;
    kyFrustum_TransformToWorldSpace(a_Frustum, a_Camera, &worldFrustum);
    if (!DrawStaticWorld(&view) || !DrawModels(&view) || !DrawActors(&view, &worldFrustum))
        return false;
    kyCamera_SetUpEngineInfo(a_Camera);
    kyRenderDeferred_Draw(&view, &worldFrustum);
    return true;
}
