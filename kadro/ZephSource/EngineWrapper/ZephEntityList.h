#pragma once
// Entity lists: the entities of one class of a world, listed on first request and kept
// until the world changes. Each sub level owns a manager, through which its entity
// counts and accessors, its game objects made from entities and the sun search go.

#include "WexList.h"
#include "WexObject.h"
#include "WexSortedList.h"

#include <string>

struct kyWorld;

// An entity class name. Lists keep a pointer to the name they were made for, so names
// are static objects that outlive every list.
class CEntityName : public CWexObject
{
public:
    explicit CEntityName(const std::string& a_Name) : m_Name(a_Name) {}

    const std::string& GetName() const { return m_Name; }

private:
    std::string m_Name;
};

// The field records of a class's entities (owned by the world), in the order of the
// world's entity set.
class CZephEntityList
{
public:
    explicit CZephEntityList(const CEntityName* a_EntityName) : m_EntityName(a_EntityName) {}

    const std::string& GetName() const { return m_EntityName->GetName(); }
    int GetCount() const { return m_Entities.Count(); }
    void* GetEntity(int a_Index) const { return m_Entities[a_Index]; }
    int GetEntitySize(int a_Index) const { return m_Sizes[a_Index]; }
    void AddEntity(void* a_Entity, int a_Size);

    // The entity's record as a_Record, or null after a data-error report when the level
    // declares the class with a smaller record than the program reads.
    template <class a_Record> const a_Record* GetRecord(int a_Index) const
    {
        return HasRoomFor(a_Index, sizeof(a_Record)) ? static_cast<const a_Record*>(GetEntity(a_Index))
                                                     : nullptr;
    }

    // Whether the entity's data holds a record of that size; else a data-error report.
    bool HasRoomFor(int a_Index, size_t a_RecordSize) const;

private:
    CWexList<void*> m_Entities;
    CWexList<int> m_Sizes;
    const CEntityName* m_EntityName;
};

// The lists built so far from one world, by class name (letter case counts).
class CZephEntityListMgr
{
public:
    CZephEntityListMgr();
    ~CZephEntityListMgr();

    CZephEntityListMgr(const CZephEntityListMgr&) = delete;
    CZephEntityListMgr& operator=(const CZephEntityListMgr&) = delete;

    // Another world (or none) drops every list; the same world keeps them.
    void SetWorld(kyWorld* a_World);
    kyWorld* GetWorld() const { return m_World; }
    void DeleteAll();

    // Null when not built yet.
    CZephEntityList* FindEntityList(const CEntityName& a_EntityName) const;
    // Walks the world's entity set of the class; a class without entities gets an empty
    // list. Needs a world.
    CZephEntityList* CreateEntityList(const CEntityName& a_EntityName);
    // Built on first use; never null.
    CZephEntityList* GetEntityList(const CEntityName& a_EntityName);

    int GetListCount() const { return m_Lists.Count(); }

private:
    CWexSortedList<CZephEntityList*, std::string> m_Lists;
    kyWorld* m_World = nullptr;
};
