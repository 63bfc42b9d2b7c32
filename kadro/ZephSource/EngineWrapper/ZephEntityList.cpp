/*
 * Looks up the entities of a class by name and remembers the result for as long as the world stays
 * the same. GetEntityList() first searches the sorted lists and, on a miss, has CreateEntityList()
 * walk the world's entity set. The manager owns the lists, but the records they point to belong to
 * the world, so a change of world drops every list. Readers check a record's size through
 * HasRoomFor() before they use it as a structure.
 */
#include "ZephEntityList.h"
#include "ZephApplication.h"
#include "ZephSortedListKeys.h"

#include "WexAssert.h"
#include "WexFormat.h"

#include "Entities/kyEntity.h"
#include "World/kyWorld.h"

#include <memory>

CZephEntityListMgr::CZephEntityListMgr()
    : m_Lists(ZephCompareEntityListName<CZephEntityList>,
              [](CZephEntityList* const& a_List) { return a_List->GetName(); })
{
}

CZephEntityListMgr::~CZephEntityListMgr()
{
    for (CZephEntityList* list : m_Lists)
        delete list;
}

// The old lists go before the new world is stored, as their records point into the old one.
void CZephEntityListMgr::SetWorld(kyWorld* a_World)
{
    if (a_World == m_World)
        return;
    DeleteAll();
    m_World = a_World;
}

// List pointers handed out earlier are invalid afterwards. The assert catches a call made while
// the sorted list is locked.
void CZephEntityListMgr::DeleteAll()
{
    WEXASSERT(!m_Lists.GetIsLocked());
    for (CZephEntityList* list : m_Lists)
        delete list;
    m_Lists.Clear();
}

void CZephEntityList::AddEntity(void* a_Entity, int a_Size)
{
    m_Entities.Add(a_Entity);
    // Both lists grow together, so one index serves for both. A null entity keeps its place with
    // size 0, which HasRoomFor() then refuses for any record.
    m_Sizes.Add(a_Entity ? a_Size : 0);
}

bool CZephEntityList::HasRoomFor(int a_Index, size_t a_RecordSize) const
{
    const int size = GetEntitySize(a_Index);
    // The sign is tested before the cast, since a negative size would turn into a huge unsigned
    // one and pass. With 16 bytes of data and a record of 24, the error is reported and the result
    // is false.
    if (size >= 0 && static_cast<size_t>(size) >= a_RecordSize)
        return true;
    CZephApplication::ReportDataError(__FILE__, __LINE__,
                                      WexFormat("Entity %d of class %s has %d bytes of data, %d needed",
                                                a_Index, GetName().c_str(), size,
                                                static_cast<int>(a_RecordSize)));
    return false;
}

CZephEntityList* CZephEntityListMgr::FindEntityList(const CEntityName& a_EntityName) const
{
    bool exists = false;
    const int index = m_Lists.FindIndex(a_EntityName.GetName(), exists);
    return exists ? m_Lists[index] : nullptr;
}

// Doesn't look for an existing list of that name; GetEntityList() does so before it calls.
CZephEntityList* CZephEntityListMgr::CreateEntityList(const CEntityName& a_EntityName)
{
    WEXASSERT(m_World != 0);
    // Held until the list took it, so that a refused insertion frees it.
    auto list = std::make_unique<CZephEntityList>(&a_EntityName);
    m_Lists.Add(list.get());
    CZephEntityList* result = list.release();

    kyEntity_Set* set = kyWorld_GetEntitySet(m_World, a_EntityName.GetName().c_str());
    if (set)
    {
        // Passing null fetches the first entity, passing the current one fetches the next, and
        // null ends the walk.
        for (kyEntity* entity = kyEntitySet_GetNextEntity(set, nullptr); entity;
             entity = kyEntitySet_GetNextEntity(set, entity))
            result->AddEntity(kyEntity_GetUserData(entity), kyEntity_GetUserDataSize(entity));
    }
    return result;
}

CZephEntityList* CZephEntityListMgr::GetEntityList(const CEntityName& a_EntityName)
{
    CZephEntityList* result = FindEntityList(a_EntityName);
    if (!result)
    {
        result = CreateEntityList(a_EntityName);
        WEXASSERT(result);
        WEXASSERT_MSG(FindEntityList(a_EntityName) == result,
                      WexFormat("EntityName =[%s]", a_EntityName.GetName().c_str()));
    }
    return result;
}
