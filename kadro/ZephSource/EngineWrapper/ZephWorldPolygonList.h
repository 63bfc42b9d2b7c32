#pragma once
// The world polygon list: the user polygons that the debug drawing of way points and
// boxes added to a sub level's world and that must be taken out again. The list is
// one global made on first request; while it exists, the debug drawing appends every
// polygon it adds to it.

#include "WexUtils.h"

struct kyWorld;

bool ZephWorldObjectListExists();
// Made empty on the first call after none existed.
CWexDebugPolyList& ZephGetWorldObjectList();
// Takes every listed polygon out of the sub level's world (a sub level without a world,
// null, is left alone) and deletes the list.
void ZephFreeWorldObjectList(kyWorld* a_SubLevelWorld);

// Tests: no list, and no world touched.
void ZephResetWorldObjectListForTests();
