#pragma once
// CZephWorld: the game object of a level's one "World" entity. It gives the level script
// a handle on the sub level as a whole: once the sub level is built it fires
// "OnInitCommand", and the player's respawn asks it whether the script handles respawns.
// It has no body and never gets frame calls. The entity record stays the world's.

#include "ZephEntityList.h"
#include "ZephGO.h"

#include <cstddef>

// The field record of a "World" entity. Texts are null or the entity's value.
struct SZephWorldEntity
{
    kyVec3d m_Origin;
    const char* m_Name; // object name and WexName
    const char* m_Unread[5];
    const char* m_RespawnText; // present and not empty: the script handles respawns
};
static_assert(offsetof(SZephWorldEntity, m_Origin) < offsetof(SZephWorldEntity, m_Name));
static_assert(offsetof(SZephWorldEntity, m_Name) < offsetof(SZephWorldEntity, m_Unread));
static_assert(offsetof(SZephWorldEntity, m_Unread) < offsetof(SZephWorldEntity, m_RespawnText));

// "World"
extern const CEntityName ENTITY_WORLD;

class CZephWorld : public CZephGO
{
public:
    // The factory function: a disabled world object named after the entity ("World"
    // numbered when it has no name).
    static CZephGO* CreateFromEntity(const SZephWorldEntity* a_World);
    CZephWorld(const std::string& a_Name, const SZephWorldEntity* a_World);

    // Fires "OnInitCommand" of every world object of the sub level, in list order; each
    // one after the first is reported as an error first.
    static void FireWorldInitEvent(const CWexRCPointer<CZephSubLevel>& a_SubLevel);
    // The first world object in the sub level's list, or null.
    static CZephWorld* FindWorldObject(const CWexRCPointer<CZephSubLevel>& a_SubLevel);
    void FireInitEvent();

    bool GetHasRespawnHandler() const { return m_HasRespawnHandler; }

    // The entity's origin; the world object does not move.
    kyVec3d GetPosition() override;
    void SetPosition(const kyVec3d&) override {}

private:
    bool m_HasRespawnHandler;
    const SZephWorldEntity* m_Entity;
};
