/*
 * Turns a world entity record into a game object and finds such objects again by walking the sub
 * level's list with a type test. The init event goes to each one found, duplicates included.
 * Objects keep a pointer to their record and read the origin from it on request, so the record
 * must outlive them.
 */
#include "ZephWorld.h"

#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephGOScriptEvents.h"

const CEntityName ENTITY_WORLD("World");

namespace
{
// Called only for counts of 2 and more, so 1 needs no case.
const char* MODULE_CountSuffix(int a_Count)
{
    switch (a_Count)
    {
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}
} // namespace

CZephGO* CZephWorld::CreateFromEntity(const SZephWorldEntity* a_World)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_World != 0);
    CZephWorld* result = new CZephWorld(MakeObjectName(a_World->m_Name, "World"), a_World);
    WEXASSERT(result != 0);
    // An unnamed entity gets an empty WexName, although its object name is built from "World".
    result->SetWexName(a_World->m_Name ? a_World->m_Name : "");
    result->SetEnabled(false);
    result->SetTraceCommands(false);
    return result;
}

// The respawn text is tested for null before its first character is read, and only the yes or no
// is kept.
CZephWorld::CZephWorld(const std::string& a_Name, const SZephWorldEntity* a_World)
    : CZephGO(a_Name),
      m_HasRespawnHandler(a_World->m_RespawnText != nullptr && a_World->m_RespawnText[0] != '\0'),
      m_Entity(a_World)
{
}

CZephWorld* CZephWorld::FindWorldObject(const CWexRCPointer<CZephSubLevel>& a_SubLevel)
{
    CZephGOIterator objects = a_SubLevel->GetGameObjectIterator();
    for (CZephGO* object = objects.First(); object; object = objects.Next())
        if (auto* world = dynamic_cast<CZephWorld*>(object))
            return world;
    return nullptr;
}

void CZephWorld::FireWorldInitEvent(const CWexRCPointer<CZephSubLevel>& a_SubLevel)
{
    int count = 0;
    CZephGOIterator objects = a_SubLevel->GetGameObjectIterator();
    for (CZephGO* object = objects.First(); object; object = objects.Next())
    {
        CZephWorld* world = dynamic_cast<CZephWorld*>(object);
        if (world == nullptr)
            continue;
        ++count;
        // The error does not stop the event: a second world is reported as "2nd" and then fires
        // too.
        if (count > 1)
            world->ReportError(WexFormat("Found %d%s world entity where there should be no more than one.",
                                         count, MODULE_CountSuffix(count)));
        world->FireInitEvent();
    }
}

void CZephWorld::FireInitEvent()
{
    FireScriptEvent(EVENT_ON_INIT_COMMAND);
}

kyVec3d CZephWorld::GetPosition()
{
    return m_Entity->m_Origin;
}
