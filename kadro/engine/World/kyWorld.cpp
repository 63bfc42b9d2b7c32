// Making and freeing worlds.
#include "World/kyWorld.h"

#include "Bitmap/kyBitmapList.h"
#include "Bitmap/kyBitmapListHash.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "World/kyBSP.h"
#include "World/kyFogLight.h"
#include "World/kyLight.h"
#include "World/kySurfaceTables.h"
#include "World/kyUserPoly.h"
#include "World/kyWorldBitmap.h"
#include "World/kyWorldInternal.h"
#include "World/kyWorldRecord.h"

namespace
{
// The runtime entry of every leaf, zeroed.
bool CreateLeaves(kyWorld* a_World)
{
    const auto count = static_cast<size_t>(a_World->BSP->NumLeaves);
    a_World->Leaves = static_cast<kyWorld_Leaf*>(kyRam_AllocateClear(count * sizeof(kyWorld_Leaf)));
    return a_World->Leaves || kyWorld_LogError(__LINE__, "kyWorld_Create: out of memory");
}

// Visibility tables, surfaces and world bitmaps; the texture pixels live on in the
// bitmaps.
bool BuildTables(kyWorld* a_World)
{
    if (!kyWorld_BuildTables(a_World))
        return false;
    // The pixels go only after the tables were built. Pointer and size are cleared together,
    // because the BSP itself lives on until kyBSP_Destroy and must not refer to the freed block.
    kyRam_Free(a_World->BSP->TexData);
    a_World->BSP->TexData = nullptr;
    a_World->BSP->TexDataSize = 0;
    return true;
}

bool CreateBitmapList(kyWorld* a_World)
{
    if (!a_World->BitmapList)
        a_World->BitmapList = kyBitmapList_Create();
    if (!a_World->BitmapList)
        return kyWorld_LogError(__LINE__, "kyWorld_Create: no bitmap list");
    return kyWorld_AddWorldBitmaps(a_World);
}

// Fills a zeroed world step by step and stops at the first failure, leaving the finished parts in
// place for kyWorld_Create to hand to FreeParts.
bool BuildParts(kyWorld* a_World, kyVFile* a_File)
{
    a_World->BSP = a_File ? kyBSP_CreateFromFile(a_File) : kyBSP_CreateEmpty();
    if (!a_World->BSP)
        return kyWorld_LogError(__LINE__, "kyWorld_Create: no BSP data");
    a_World->BitmapsChanged = true;
    // The order matters: each step works on the BSP loaded above, and the leaf table must exist
    // before the visibility tables, which store each leaf's parent in it.
    if (!CreateLeaves(a_World) || !kyLight_WorldInit(a_World) || !kyWorld_CreateEntitySets(a_World) ||
        !kyWorld_CreateAreas(a_World) || !BuildTables(a_World) || !CreateBitmapList(a_World) ||
        !kyUser_WorldInit(a_World))
        return false;
    kyWorld_SetUpModels(a_World);
    kyWorld_SetUpSky(a_World);
    // No leaf has the index -1, so the first kyVis_MarkVisible that finds the camera's leaf sees a
    // change and computes a visible set.
    a_World->CurrentLeaf = -1;
    kyXForm3d_SetIdentity(&a_World->LastCameraXForm);
    return kyFogLight_CreateFromEntities(a_World);
}

// Everything a world owns; each part may be missing.
void FreeParts(kyWorld* a_World)
{
    // Actors go first, while the world is still whole, because destroying their puppets takes the
    // world as an argument.
    kyWorld_FreeActors(a_World);
    kyUser_WorldShutdown(a_World);
    kyLight_WorldShutdown(a_World);
    kyWorld_DestroyEntitySets(a_World);
    kyWorld_DestroyAreas(a_World);
    kyWorld_DestroyTables(a_World);
    kyRam_Free(a_World->Leaves);
    // Compared before kyBSP_Destroy, while the world still holds the pointer that the module
    // context may share.
    if (kyWorld_GetCurrentBSP() == a_World->BSP)
        kyWorld_SetCurrentBSP(nullptr);
    kyBSP_Destroy(&a_World->BSP);
    if (a_World->BitmapList)
        kyBitmapList_Destroy(a_World->BitmapList);
    // The lightmap callback runs between renders too (at texture uploads): it must not
    // find a freed world.
    if (kyWorld_GetCurrentWorld() == a_World)
        kyWorld_SetCurrentWorld(nullptr);
    kyRam_Free(a_World);
    // Gives back the use that kyWorld_Create took with kyMemPool_AddUser, so this function may run
    // only for worlds that got that far.
    kyMemPool_RemoveUser();
}
} // namespace

// The constant false lets a caller log and fail in one expression, as CreateLeaves does: the call
// after || runs only when the allocation gave null.
bool kyWorld_LogError(int a_Line, const char* a_Text)
{
    kyErrorLog_Add(-1, "", "World\\World", a_Line, a_Text, nullptr);
    return false;
}

kyWorld* kyWorld_Create(kyVFile* a_File)
{
    auto* world = static_cast<kyWorld*>(kyRam_AllocateClear(sizeof(kyWorld)));
    if (!world)
    {
        kyWorld_LogError(__LINE__, "kyWorld_Create: out of memory");
        return nullptr;
    }
    if (!kyMemPool_AddUser())
    {
        // Only the bare record is freed here; FreeParts would also remove a pool user that was not
        // added.
        kyRam_Free(world);
        return nullptr;
    }
    world->RefCount = 1;
    if (!BuildParts(world, a_File))
    {
        FreeParts(world);
        return nullptr;
    }
    return world;
}

bool kyWorld_CreateRef(kyWorld* a_World)
{
    ++a_World->RefCount;
    return true;
}

void kyWorld_Free(kyWorld* a_World)
{
    // Null is accepted. The count drops before the test: from 2 it falls to 1 and the world stays,
    // from 1 it falls to 0 and everything is freed.
    if (!a_World || --a_World->RefCount > 0)
        return;
    FreeParts(a_World);
}

int kyWorld_GetRenderFrame(const kyWorld* a_World)
{
    return a_World->RenderFrame;
}

kyWorld_RenderStats* kyWorld_GetRenderStats(kyWorld* a_World)
{
    // Points into the world record, so it is valid only as long as the world is.
    return &a_World->RenderStats;
}
