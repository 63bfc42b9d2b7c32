/*
 * Holds the one debug polygon list and keeps it registered with the debug drawing for as long as
 * it exists. Freeing takes the listed polygons out of the world before the list goes.
 */
#include "ZephWorldPolygonList.h"

#include "World/kyUser.h"

#include <memory>

namespace
{
std::unique_ptr<CWexDebugPolyList> MODULE_WorldObjectList;

void MODULE_DeleteList()
{
    // Another list registered meanwhile stays registered; this one must not remain so once
    // deleted.
    if (WexGetDebugPolyList() == MODULE_WorldObjectList.get())
        WexSetDebugPolyList(nullptr);
    MODULE_WorldObjectList.reset();
}
} // namespace

bool ZephWorldObjectListExists()
{
    return MODULE_WorldObjectList != nullptr;
}

CWexDebugPolyList& ZephGetWorldObjectList()
{
    if (!MODULE_WorldObjectList)
    {
        MODULE_WorldObjectList = std::make_unique<CWexDebugPolyList>();
        WexSetDebugPolyList(MODULE_WorldObjectList.get());
    }
    return *MODULE_WorldObjectList;
}

void ZephFreeWorldObjectList(kyWorld* a_SubLevelWorld)
{
    if (!MODULE_WorldObjectList)
        return;
    if (a_SubLevelWorld)
    {
        for (kyUserPoly* poly : *MODULE_WorldObjectList)
            kyWorld_RemovePoly(a_SubLevelWorld, poly);
    }
    MODULE_DeleteList();
}

void ZephResetWorldObjectListForTests()
{
    MODULE_DeleteList();
}
