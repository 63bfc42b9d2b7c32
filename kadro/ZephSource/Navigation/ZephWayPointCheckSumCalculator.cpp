/*
 * Feeds a path entity's origin, name and group, and on request those of its direct links, into the
 * inherited checksum.
 */
#include "ZephWayPointCheckSumCalculator.h"

#include "ZephPathPointEntity.h"

void CZephWayPointCheckSumCalculator::AddEntity(const SZephPathPointEntity* a_Entity, bool a_WithLinks)
{
    if (!a_Entity)
        return;
    const float origin[3] = {a_Entity->m_Origin.X, a_Entity->m_Origin.Y, a_Entity->m_Origin.Z};
    AddBytes(origin, sizeof(origin));
    AddString(a_Entity->m_Name);
    AddBytes(&a_Entity->m_Group, sizeof(a_Entity->m_Group));
    if (!a_WithLinks)
        return;
    // Passing false stops after one level, so entities that link to each other do not recurse
    // forever.
    for (const SZephPathPointEntity* link : a_Entity->m_Links)
        AddEntity(link, false);
}
