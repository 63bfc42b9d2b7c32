#pragma once
// The factories of the game-object classes: each instance turns the entities of one
// class name into objects of one game-object class through the class's static
// CreateFromEntity, reading each entity as the class's field record, which the class may
// correct in place. The moving classes, which walk the way-point graph, take the sub
// level's way-point system as well.

#include "ZephGOFactory.h"

template <class Class, class Entity> class CZephGOFactoryTemplate : public CZephGOFactory
{
public:
    using CZephGOFactory::CZephGOFactory;

    CZephGO* Create(CZephWayPointSystem*, void* a_Entity) override
    {
        return Class::CreateFromEntity(static_cast<Entity*>(a_Entity));
    }
    size_t GetRecordSize() const override { return sizeof(Entity); }
};

template <class Class, class Entity> class CZephGOFactoryTemplateWP : public CZephGOFactory
{
public:
    using CZephGOFactory::CZephGOFactory;

    CZephGO* Create(CZephWayPointSystem* a_WayPointSystem, void* a_Entity) override
    {
        return Class::CreateFromEntity(a_WayPointSystem, static_cast<Entity*>(a_Entity));
    }
    size_t GetRecordSize() const override { return sizeof(Entity); }
};
