// The way points whose editor links the doors open and close.
#include "ZephWayPointSystem.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephDoorModel.h"
#include "ZephPathPointEntity.h"

// Matches path entities to way points by name, so the way points must exist before this runs.
// Entities without a name or controlling model, and names with no way point, are passed over
// silently. A controlling model that is no door is reported, and the loop goes on with the next
// entity.
void CZephWayPointSystem::AttachWayPointsToDoors(const SubLevelPointer& a_SubLevel)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_SubLevel.IsNotNull());
    for (const SZephPathPointEntity* entity : ZephGetPathPoints(a_SubLevel))
    {
        if (entity->m_Name == nullptr || *entity->m_Name == '\0' || entity->m_ControllingModel == nullptr)
            continue;
        CZephWayPoint* wayPoint = FindWayPointByName(entity->m_Name);
        if (wayPoint == nullptr)
            continue;
        CZephDoorModel* door = CZephDoorModel::GetDoorModelOfModel(entity->m_ControllingModel);
        if (door == nullptr)
        {
            CZephApplication::ReportError(
                WexFormat("Path point %s names a model that is no door", entity->m_Name));
            continue;
        }
        door->AddControlledWayPoint(wayPoint);
    }
}
