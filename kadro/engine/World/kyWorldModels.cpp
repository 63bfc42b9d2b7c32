// The world's models: the static world and the doors, lifts and movers of the file.
#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"
#include "World/kyWorld.h"
#include "World/kyWorldInternal.h"
#include "World/kyWorldRecord.h"

#include <cmath>

namespace
{
void ResetModel(kyWorld_Model* a_Model)
{
    *a_Model = kyWorld_Model{};
    a_Model->VisFrame = -1;
    kyXForm3d_SetIdentity(&a_Model->XForm);
}

// Models whose root is a leaf keep their reset state.
void CopyFileModel(const kyBSP* a_Data, int a_Index, kyWorld_Model* a_Model)
{
    const KBSP_Model& file = a_Data->Models[a_Index];
    // FileModel stays null for such a record, which is what kyWorld_SetModelOpen and
    // kyWorld_GetModelMotion test before they use it.
    if (file.RootNode < 0)
        return;
    const KBSP_Node& root = a_Data->Nodes[file.RootNode];
    a_Model->Index = a_Index;
    // Points into the file's data, so the BSP must outlive the model records.
    a_Model->FileModel = &file;
    a_Model->Pivot = file.Origin;
    a_Model->BaseMins = a_Model->Mins = root.Mins;
    a_Model->BaseMaxs = a_Model->Maxs = root.Maxs;
    // The centre is half the sum of the corners: mins (0, 0, 0) and maxs (4, 2, 6) give (2, 1, 3).
    kyVec3d_Add(&root.Mins, &root.Maxs, &a_Model->Center);
    kyVec3d_Scale(&a_Model->Center, 0.5f, &a_Model->Center);
    a_Model->RenderFlags = KY_WORLD_MODEL_MAIN_VIEW | KY_WORLD_MODEL_MIRROR_VIEWS;
}
} // namespace

void kyWorld_SetUpModels(kyWorld* a_World)
{
    // Every record is reset first, so those past the file's last model are empty but still have an
    // identity transform.
    for (kyWorld_Model& model : a_World->Models)
        ResetModel(&model);
    for (int i = 0; i < a_World->BSP->NumModels && i < KY_WORLD_MAX_MODELS; ++i)
        CopyFileModel(a_World->BSP, i, &a_World->Models[i]);
}

// An index in range gives a record even if the file has no such model; null means only that the
// index is out of range.
kyWorld_Model* kyWorld_GetModel(kyWorld* a_World, int a_Index)
{
    if (a_Index < 0 || a_Index >= KY_WORLD_MAX_MODELS)
        return nullptr;
    return &a_World->Models[a_Index];
}

// Works from the base box and base centre each time, not from the last Mins and Maxs, so repeated
// calls do not make the box grow.
bool kyWorld_SetModelXForm(kyWorld*, kyWorld_Model* a_Model, const kyXForm3d* a_XForm)
{
    a_Model->XForm = *a_XForm;
    kyVec3d halfExtent = {};
    kyVec3d_Subtract(&a_Model->BaseMaxs, &a_Model->Center, &halfExtent);

    // Each turned half axis adds its absolute components to the box's half extents.
    const kyVec3d axes[3] = {{halfExtent.X, 0, 0}, {0, halfExtent.Y, 0}, {0, 0, halfExtent.Z}};
    kyVec3d extent = {};
    // Half extents (4, 1, 1) turned a quarter about Z become (1, 4, 1). The absolute values keep
    // the extents positive whichever way an axis points.
    for (const kyVec3d& axis : axes)
    {
        kyVec3d turned = {};
        kyXForm3d_Rotate(a_XForm, &axis, &turned);
        extent.X += std::fabs(turned.X);
        extent.Y += std::fabs(turned.Y);
        extent.Z += std::fabs(turned.Z);
    }
    // The centre moves as every point of the model does: about the pivot.
    kyVec3d center = {};
    // With the pivot at (10, 0, 0) and the centre at (12, 0, 0), the offset (2, 0, 0) turns a
    // quarter about Z to (0, 2, 0), and the centre lands at (10, 2, 0).
    kyVec3d_Subtract(&a_Model->Center, &a_Model->Pivot, &center);
    kyXForm3d_Transform(a_XForm, &center, &center);
    kyVec3d_Add(&center, &a_Model->Pivot, &center);
    // The box gets one unit of margin on every side, so even an identity transform gives a box
    // larger than the base box.
    const kyVec3d widen = {1.0f, 1.0f, 1.0f};
    kyVec3d_Add(&extent, &widen, &extent);
    kyVec3d_Subtract(&center, &extent, &a_Model->Mins);
    kyVec3d_Add(&center, &extent, &a_Model->Maxs);
    return true;
}

bool kyWorld_GetModelXForm(kyWorld*, const kyWorld_Model* a_Model, kyXForm3d* a_XForm)
{
    *a_XForm = a_Model->XForm;
    return true;
}

bool kyWorld_SetModelOpen(kyWorld* a_World, kyWorld_Model* a_Model, bool a_Open)
{
    // Setting the state a model already has returns here, without forcing visibility or touching
    // the area table.
    if ((a_Model->Open != 0) == a_Open)
        return true;
    a_Model->Open = a_Open;
    a_World->ForceVis = true;
    if (a_Model->FileModel)
        kyWorld_ConnectAreas(a_World, a_Model->FileModel->Areas[0], a_Model->FileModel->Areas[1], a_Open);
    return true;
}

bool kyWorld_GetModelPivot(kyWorld*, const kyWorld_Model* a_Model, kyVec3d* a_Pivot)
{
    *a_Pivot = a_Model->Pivot;
    return true;
}

bool kyWorld_GetModelBox(kyWorld*, const kyWorld_Model* a_Model, kyVec3d* a_Mins, kyVec3d* a_Maxs)
{
    // Taken from the base box and relative to the pivot, so the current transform does not show in
    // it. A base minimum of 8 with the pivot at 10 gives -2.
    kyVec3d_Subtract(&a_Model->BaseMins, &a_Model->Pivot, a_Mins);
    kyVec3d_Subtract(&a_Model->BaseMaxs, &a_Model->Pivot, a_Maxs);
    return true;
}

kyMotion* kyWorld_GetModelMotion(const kyWorld_Model* a_Model)
{
    return a_Model->FileModel ? a_Model->FileModel->Motion : nullptr;
}

void* kyWorld_GetModelUserData(const kyWorld_Model* a_Model)
{
    return a_Model->UserData;
}

void kyWorld_SetModelUserData(kyWorld_Model* a_Model, void* a_UserData)
{
    a_Model->UserData = a_UserData;
}
