#pragma once
// The records of a sub level's entities as the game reads them: each through the check
// that the level declares its class with a record at least as large.

#include "ZephSubLevel.h"

// The entity's record as a_Record; null after a data-error report when the level
// declares the class with a smaller record.
template <class a_Record>
const a_Record* ZephGetEntityRecord(CZephSubLevel& a_SubLevel, const CEntityName& a_EntityName, int a_Index)
{
    return a_SubLevel.GetEntityListMgr().GetEntityList(a_EntityName)->GetRecord<a_Record>(a_Index);
}

// The first entity's record as above; null when the class has none.
template <class a_Record>
const a_Record* ZephGetFirstEntityRecord(CZephSubLevel& a_SubLevel, const CEntityName& a_EntityName)
{
    return a_SubLevel.GetEntityCount(a_EntityName) == 0
               ? nullptr
               : ZephGetEntityRecord<a_Record>(a_SubLevel, a_EntityName, 0);
}
