/*
 * Stores the way points in one owning list where the id is the position, and answers queries by
 * walking that list in id order. CreateFromEntities is the entry for a level with path points and
 * leads to CreateForSubLevel, which takes the cache or builds, links and saves the graph. Distance
 * marks and subsystem ids live in the way points themselves, with -1 for not set, so a new search
 * overwrites the marks of the last one.
 */
#include "ZephWayPointSystem.h"

#include "WexAssert.h"
#include "WexReleaseStep.h"
#include "WexTrace.h"
#include "ZephGO.h"
#include "ZephPathPointEntity.h"
#include "ZephSubLevel.h"
#include "ZephWayPointDebug.h"
#include "ZephWayPointSettings.h"

namespace
{
// Way points farther from the player are not drawn.
constexpr float MODULE_RenderDistance = 2000.0f;
} // namespace

CZephWayPointSystem::CZephWayPointSystem() = default;

CZephWayPointSystem::~CZephWayPointSystem()
{
    // The cursor count is checked before the way points are deleted.
    WexReleaseStep("CZephWayPointSystem::~CZephWayPointSystem()", [this] { WEXASSERT(m_NrCursors==0); });
    DeleteWayPoints();
}

void CZephWayPointSystem::DeleteWayPoints()
{
    for (CZephWayPoint* wayPoint : m_WayPoints)
        delete wayPoint;
    // The fresh list drops the dangling pointers and lets the ids start at 0 again.
    m_WayPoints = CWexList<CZephWayPoint*>();
}

void CZephWayPointSystem::AddWayPoint(CZephWayPoint* a_WayPoint)
{
    // Lookups use the id as an index, so with three way points in the list the next one must carry
    // id 3.
    WEXASSERT(a_WayPoint->GetId().GetInt() == m_WayPoints.Count());
    m_WayPoints.Add(a_WayPoint);
}

CZephWayPoint* CZephWayPointSystem::GetWayPoint(CZephWayPointId a_Index) const
{
    if (a_Index.GetInt() >= m_WayPoints.Count())
        WexGetAssertFunction()("a_Index<m_WayPoints->Count()", __FILE__, __LINE__, std::string());
    if (!a_Index.IsValid())
    {
        WexTrace("Trying to get invalid way point from WPSystem.");
        WEXASSERT(a_Index.IsValid());
    }
    return m_WayPoints[a_Index.GetInt()];
}

void CZephWayPointSystem::RemoveCursor()
{
    --m_NrCursors;
    WEXASSERT(m_NrCursors >= 0);
}

// The nearest distance is compared only once a candidate exists, so its starting value of 0 has no
// effect. With distances 40, 120 and 120 for ids 0 to 2, a_AtLeast 50 and a_Below 300, id 0 is too
// near, id 1 is taken and id 2 is not strictly nearer, so the answer is 1.
CZephWayPointId CZephWayPointSystem::PickNearest(const kyVec3d& a_Point, float a_Below, float a_AtLeast) const
{
    CZephWayPointId nearest;
    float nearestDistance = 0.0f;
    for (const CZephWayPoint* wayPoint : m_WayPoints)
    {
        const float distance = wayPoint->GetDistanceTo(a_Point);
        if (distance < a_AtLeast || distance >= a_Below)
            continue;
        if (!nearest.IsValid() || distance < nearestDistance)
        {
            nearest = wayPoint->GetId();
            nearestDistance = distance;
        }
    }
    return nearest;
}

CZephWayPoint* CZephWayPointSystem::FindWayPointByName(const std::string& a_Name) const
{
    for (CZephWayPoint* wayPoint : m_WayPoints)
        if (wayPoint->GetName() == a_Name)
            return wayPoint;
    return nullptr;
}

void CZephWayPointSystem::ResetDistanceMarks()
{
    for (CZephWayPoint* wayPoint : m_WayPoints)
        wayPoint->SetDistanceMark(-1);
}

void CZephWayPointSystem::ResetSubSystemIds()
{
    for (CZephWayPoint* wayPoint : m_WayPoints)
        wayPoint->SetSubSystemId(-1);
}

// A way point still at -1 starts a new part, and the spread is relied on to number everything
// linked to it. With 0 linked to 2 and 1 alone, 0 and 2 get part 0, 1 gets part 1, and the loop
// skips 2.
void CZephWayPointSystem::ComputeSubSystems()
{
    ResetSubSystemIds();
    int subSystem = 0;
    for (CZephWayPoint* wayPoint : m_WayPoints)
        if (wayPoint->GetSubSystemId() == -1)
            wayPoint->SpreadSubSystemId(subSystem++);
}

void CZephWayPointSystem::RenderDebug(const SubLevelPointer& a_SubLevel) const
{
    CZephGO* player = a_SubLevel->GetPlayer();
    WEXASSERT(player != 0);
    const kyVec3d position = player->GetPosition();
    for (const CZephWayPoint* wayPoint : m_WayPoints)
        if (wayPoint->GetDistanceTo(position) < MODULE_RenderDistance)
            wayPoint->RenderDebug();
}

void CZephWayPointSystem::CreateFromEntities(const SubLevelPointer& a_SubLevel)
{
    WEXTRACE_SCOPE();
    const int nrEntities = static_cast<int>(ZephGetPathPoints(a_SubLevel).size());
    // A level without path points leaves the system empty; going on would fail the assertion on
    // BuildFromEntities.
    if (nrEntities > 0)
        CreateForSubLevel(a_SubLevel);
    if (ZephIsDebuggingWayPoints())
        WexTrace("Created %d waypoints from %d entities", GetNumberOfWayPoints(), nrEntities);
}

void CZephWayPointSystem::CreateForSubLevel(const SubLevelPointer& a_SubLevel)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_SubLevel.IsNotNull());
    // A failed load leaves the system empty, which the build needs because its ids start at 0.
    if (LoadCache(a_SubLevel))
        return;
    const bool result = BuildFromEntities(a_SubLevel);
    WEXASSERT(result);
    const CZephWayPointSettings* settings = CZephWayPointSettings::Instance();
    CreateLinksAutomatically(a_SubLevel, settings->GetMaxConnectionDistance(),
                             settings->GetMaxWayPointDistance());
    // Written last, so that the file holds the automatic links and inserted way points too.
    WriteCacheFile(a_SubLevel);
}
