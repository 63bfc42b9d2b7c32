#pragma once
// CZephGOFactory: turns the world entities of one entity class into game objects. The
// game registers one factory per class it supports; the game's factory list holds the
// counted references and the sub level asks each factory in turn while it loads. The
// game-object class and its entity record are the derived factory's business.

#include "WexRC.h"
#include "ZephEntityList.h"

#include <cstddef>

class CZephGO;
class CZephWayPointSystem;

class CZephGOFactory : public CWexRC
{
public:
    // Keeps a copy of the class's entity name; the use count starts at 0.
    explicit CZephGOFactory(const CEntityName& a_EntityName) : m_EntityName(a_EntityName) {}
    CZephGOFactory(const CZephGOFactory&) = delete;
    CZephGOFactory& operator=(const CZephGOFactory&) = delete;

    const CEntityName& GetEntityName() const { return m_EntityName; }

    // A new game object from the entity record, or null when none was made. The sub
    // level's way-point system is there for the classes that walk the graph.
    virtual CZephGO* Create(CZephWayPointSystem* a_WayPointSystem, void* a_Entity) = 0;
    // The bytes of the entity record that Create reads; the sub level hands over only
    // records that long. 0: Create reads none.
    virtual size_t GetRecordSize() const { return 0; }

private:
    CEntityName m_EntityName;
};
