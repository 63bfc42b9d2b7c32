/*
 * Collects the path-point records so that a record's place in the vector is its entity index, and
 * returns an empty vector rather than a shortened one when a record is null.
 */
#include "ZephPathPointEntity.h"

#include "ZephBuiltinNames.h"
#include "ZephSubLevel.h"

std::vector<const SZephPathPointEntity*> ZephGetPathPoints(const CWexRCPointer<CZephSubLevel>& a_SubLevel)
{
    const CZephEntityList* list = a_SubLevel->GetEntityListMgr().GetEntityList(ENTITY_RIRIZIV_PATH_POINT);
    std::vector<const SZephPathPointEntity*> pathPoints;
    for (int index = 0; index < list->GetCount(); ++index)
    {
        const SZephPathPointEntity* pathPoint = list->GetRecord<SZephPathPointEntity>(index);
        if (!pathPoint)
            return {};
        pathPoints.push_back(pathPoint);
    }
    return pathPoints;
}
