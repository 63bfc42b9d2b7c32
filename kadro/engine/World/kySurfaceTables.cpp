// The tables of a world: made by world creation, freed when the world is freed.
#include "World/kySurfaceTables.h"

#include "Engine/kyRam.h"
#include "World/kyWorldInternal.h"
#include "World/kyWorldRecord.h"

bool kyWorld_BuildTables(kyWorld* a_World)
{
    // The zeroed record is hung on the world before anything is built, so kyWorld_DestroyTables
    // can reach it after a failure and finds null pointers and zero counts for the tables never
    // started.
    a_World->Tables = static_cast<kyWorld_Tables*>(kyRam_AllocateClear(sizeof(kyWorld_Tables)));
    kyWorld_Tables* tables = a_World->Tables;
    if (!tables)
        return kyWorld_LogError(__LINE__, "kyWorld_Create: out of memory");
    // The chain stops at the first failure, so the later builders do not run.
    return kyVis_CreateTables(a_World->BSP, a_World->Leaves, &tables->Vis) &&
           kySurface_Build(a_World->BSP, &tables->Surfaces) &&
           kyWorldBitmap_BuildSet(a_World->BSP, &tables->Bitmaps);
}

void kyWorld_DestroyTables(kyWorld* a_World)
{
    kyWorld_Tables* tables = a_World->Tables;
    if (!tables)
        return;
    kyVis_FreeTables(&tables->Vis);
    kySurface_Free(&tables->Surfaces);
    kyWorldBitmap_FreeSet(&tables->Bitmaps);
    kyRam_Free(tables);
    // Cleared so that a second call returns early.
    a_World->Tables = nullptr;
}

kyWorld_Tables* kyWorld_GetTables(const kyWorld* a_World)
{
    return a_World ? a_World->Tables : nullptr;
}
