// The tables of every world, found by the world's address: made by world creation, freed
// when the world is freed.
#include "World/kySurfaceTables.h"

#include "Engine/kyRam.h"
#include "World/kyWorldInternal.h"
#include "World/kyWorldRecord.h"

namespace
{
// The tables of every world that has them, newest first.
kyWorld_Tables* MODULE_Tables = nullptr;

kyWorld_Tables* AddTables(const kyWorld* a_World)
{
    auto* tables = static_cast<kyWorld_Tables*>(kyRam_AllocateClear(sizeof(kyWorld_Tables)));
    if (!tables)
        return nullptr;
    tables->World = a_World;
    tables->Next = MODULE_Tables;
    MODULE_Tables = tables;
    return tables;
}
} // namespace

bool kyWorld_BuildTables(kyWorld* a_World)
{
    kyWorld_Tables* tables = AddTables(a_World);
    if (!tables)
        return kyWorld_LogError(__LINE__, "kyWorld_Create: out of memory");
    return kyVis_CreateTables(a_World->BSP, a_World->Leaves, &tables->Vis) &&
           kySurface_Build(a_World->BSP, &tables->Surfaces) &&
           kyWorldBitmap_BuildSet(a_World->BSP, &tables->Bitmaps);
}

void kyWorld_DestroyTables(kyWorld* a_World)
{
    for (kyWorld_Tables** link = &MODULE_Tables; *link; link = &(*link)->Next)
    {
        kyWorld_Tables* tables = *link;
        if (tables->World != a_World)
            continue;
        *link = tables->Next;
        kyVis_FreeTables(&tables->Vis);
        kySurface_Free(&tables->Surfaces);
        kyWorldBitmap_FreeSet(&tables->Bitmaps);
        kyRam_Free(tables);
        return;
    }
}

kyWorld_Tables* kyWorld_GetTables(const kyWorld* a_World)
{
    kyWorld_Tables* tables = MODULE_Tables;
    while (tables && tables->World != a_World)
        tables = tables->Next;
    return tables;
}
