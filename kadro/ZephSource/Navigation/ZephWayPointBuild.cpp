// Graph construction: way points from the level's path entities, the designer's links,
// then automatic links with way points inserted along them.
#include "ZephWayPointSystem.h"

#include "WexAssert.h"
#include "WexLog.h"
#include "WexTrace.h"
#include "ZephLineOfSight.h"
#include "ZephPathPointEntity.h"
#include "ZephSubLevel.h"
#include "ZephWayPointDebug.h"
#include "ZephWayPointGeometry.h"
#include "ZephWayPointSettings.h"

#include "win32/Time.h"

#include <algorithm>
#include <cmath>

namespace
{
// Milliseconds between two progress lines.
constexpr int MODULE_ProgressInterval = 2000;
// System time of the last progress line; -1 none yet.
int MODULE_LastProgressTime = -1;

// The callers pass the present number of way points as a_Id and add the result before making
// another. That numbers them from 0 without gaps, which the loops that look way points up by a
// running index depend on. A null name is replaced because a std::string can't be made from null.
CZephWayPoint* CreateWayPoint(const CWexRCPointer<CZephSubLevel>& a_SubLevel, const kyVec3d& a_Position,
                              const char* a_Name, int a_Id, CZephWayPointSystem* a_System)
{
    return new CZephWayPoint(a_SubLevel->GetKyrrexWorld(), a_Position.X, a_Position.Y, a_Position.Z,
                             a_Name ? a_Name : "", CZephWayPointId(a_Id), a_System);
}

// Reports a path point too near to one made before; it is used all the same.
void ReportNearWayPoint(const CZephWayPointSystem& a_System, const kyVec3d& a_Origin)
{
    const CZephWayPointSettings* settings = CZephWayPointSettings::Instance();
    const CZephWayPointId nearId =
        a_System.PickNearest(a_Origin, settings->GetMinPointToLineDistance(), 0.0f);
    if (!nearId.IsValid())
        return;
    const CZephWayPoint* near = a_System.GetWayPoint(nearId);
    // Less than one unit apart counts as the same position: 0.4 gives the second text, 1.0 the
    // first.
    const char* text = near->GetDistanceTo(a_Origin) >= 1.0f
                           ? "Found a way point that is too close to existing way point "
                           : "Found two way points at the same position ";
    WexLogError(__FILE__, __LINE__, text + near->GetDescription());
}
} // namespace

// Works in two passes, since a path point may link to one that comes later in the list and Link
// needs both way points in the system. The system has to be empty at the start: new ids continue
// from GetNumberOfWayPoints, while the second pass and FindEntityIndex count entities from 0.
bool CZephWayPointSystem::BuildFromEntities(const SubLevelPointer& a_SubLevel)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_SubLevel->HasKyrrexWorld());
    const std::vector<const SZephPathPointEntity*> pathPoints = ZephGetPathPoints(a_SubLevel);
    if (pathPoints.empty())
    {
        WexLogError(__FILE__, __LINE__, "no RirizivPathPoints to create waypoint system from");
        return false;
    }
    for (const SZephPathPointEntity* entity : pathPoints)
    {
        // Checked before the new way point is added, or it would be found as its own nearest.
        ReportNearWayPoint(*this, entity->m_Origin);
        CZephWayPoint* wayPoint =
            CreateWayPoint(a_SubLevel, entity->m_Origin, entity->m_Name, GetNumberOfWayPoints(), this);
        // While links are being made the sub-system id holds the entity's group: FindLinkCandidate
        // joins equal ids only, and CreateLink hands the id on to the way points it inserts.
        wayPoint->SetSubSystemId(entity->m_Group);
        wayPoint->SetUserValue(entity->m_UserValue);
        AddWayPoint(wayPoint);
    }
    for (size_t index = 0; index < pathPoints.size(); ++index)
    {
        const SZephPathPointEntity* entity = pathPoints[index];
        CZephWayPoint* wayPoint = GetWayPoint(CZephWayPointId(static_cast<int>(index)));
        for (int link = 0; link < SZephPathPointEntity::NR_LINKS; ++link)
        {
            CZephWayPointId linkedId;
            if (!entity->m_Links[link] || !FindEntityIndex(a_SubLevel, entity->m_Links[link], linkedId))
                continue;
            // A designer's link is taken as given, without the group, angle, distance or obstacle
            // tests of the automatic ones, and no way points are inserted along it. The editor
            // slot keeps the entity's link number, so an unset link leaves that slot empty.
            wayPoint->Link(linkedId);
            wayPoint->SetEditorLinkId(link, linkedId);
        }
    }
    return true;
}

// Compares pointers, not names or positions, and the place found serves directly as the way point
// id. That holds because BuildFromEntities numbers way points in the same entity order. For a
// pointer that isn't in the list, a_Id stays unchanged.
bool CZephWayPointSystem::FindEntityIndex(const SubLevelPointer& a_SubLevel,
                                          const SZephPathPointEntity* a_Entity, CZephWayPointId& a_Id)
{
    const std::vector<const SZephPathPointEntity*> pathPoints = ZephGetPathPoints(a_SubLevel);
    const auto found = std::find(pathPoints.begin(), pathPoints.end(), a_Entity);
    if (found == pathPoints.end())
        return false;
    a_Id = CZephWayPointId(static_cast<int>(found - pathPoints.begin()));
    return true;
}

void CZephWayPointSystem::CreateLinksAutomatically(const SubLevelPointer& a_SubLevel,
                                                   float a_MaxConnectionDistance, float a_MaxWayPointDistance)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_SubLevel.IsNotNull());
    if (ZephIsDebuggingWayPoints())
        WexTrace("CZephWayPointSystem::CreateLinksAutomatically( ), connection and way point distance %f and "
                 "%f texels",
                 a_MaxConnectionDistance, a_MaxWayPointDistance);
    // Way points that CreateLink inserts are linked in turn.
    for (int index = 0; index < GetNumberOfWayPoints(); ++index)
    {
        CZephWayPoint* wayPoint = GetWayPoint(CZephWayPointId(index));
        TraceProgress(wayPoint);
        while (wayPoint->GetNumberOfLinks() < MAX_WAYPOINT_LINKS)
        {
            CZephWayPoint* candidate =
                FindLinkCandidate(a_SubLevel, wayPoint, a_MaxConnectionDistance, a_MaxWayPointDistance);
            if (!candidate)
                break;
            // Fills one slot of wayPoint each time, so the inner loop ends after eight rounds at
            // the latest. When way points are inserted, wayPoint is linked to the first of them
            // instead of to the candidate; HasLinkNearDirection then keeps the same candidate from
            // being picked again, given an angle limit above 0.
            CreateLink(a_SubLevel, wayPoint, candidate, a_MaxWayPointDistance);
        }
        if (wayPoint->GetNumberOfLinks() == 0)
            WexTraceString("Could not create any link for " + wayPoint->GetDescription());
    }
    // Has to stay behind the loop, because the linking still compares the ids as entity groups.
    ComputeSubSystems();
}

// Returns the nearest way point that passes all tests, or null. The caller makes sure that
// a_WayPoint itself has an empty slot; the candidate's slots are checked here because Link needs
// one on each side.
CZephWayPoint* CZephWayPointSystem::FindLinkCandidate(const SubLevelPointer& a_SubLevel,
                                                      CZephWayPoint* a_WayPoint,
                                                      float a_MaxConnectionDistance,
                                                      float a_MaxWayPointDistance) const
{
    WEXASSERT(a_WayPoint!=0);
    const CZephWayPointSettings* settings = CZephWayPointSettings::Instance();
    const float degrees = settings->GetMaxDegreesBetweenLinks();
    const float maxHeight = settings->GetMaxWayPointHeight();
    const kyVec3d& from = a_WayPoint->GetPosition();
    CZephWayPoint* best = nullptr;
    float bestDistance = -1.0f;
    for (CZephWayPoint* candidate : m_WayPoints)
    {
        if (candidate == a_WayPoint || candidate->GetNumberOfLinks() >= MAX_WAYPOINT_LINKS ||
            candidate->GetSubSystemId() != a_WayPoint->GetSubSystemId() ||
            a_WayPoint->IsLinkedTo(candidate->GetId()))
            continue;
        const float distance = a_WayPoint->GetDistanceTo(candidate);
        // Distance is compared before the costlier tests, so the world is swept only for a
        // candidate that would replace the best one. At equal distance the earlier way point
        // stays.
        if (distance > a_MaxConnectionDistance || (best && distance >= bestDistance))
            continue;
        const kyVec3d& to = candidate->GetPosition();
        // The angle is tested from both ends, since each has its own links that the new one could
        // run too close to.
        if (a_WayPoint->HasLinkNearDirection(candidate, degrees) ||
            candidate->HasLinkNearDirection(a_WayPoint, degrees) || CrossesExistingLink(from, to) ||
            PassesNearWayPoint(a_WayPoint, candidate) || !TestBoxLineOfSight(a_SubLevel, from, to) ||
            std::fabs(from.Y - to.Y) > maxHeight ||
            HasGapBelowLine(a_SubLevel, from, to, a_MaxWayPointDistance))
            continue;
        best = candidate;
        bestDistance = distance;
    }
    return best;
}

// Splits the way into equal steps and links the way points in a chain. With 4 steps, three are
// inserted at 1/4, 2/4 and 3/4 of the way and 3 is returned; with 0 or 1 step the ends are linked
// directly and 0 is returned.
int CZephWayPointSystem::CreateLink(const SubLevelPointer& a_SubLevel, CZephWayPoint* a_PointA,
                                    CZephWayPoint* a_PointB, float a_Step)
{
    WEXASSERT_MSG(a_PointA->GetSubSystemId() == a_PointB->GetSubSystemId(),
                  "Two way points with different SubSystemId's are trying to be connected");
    const int steps = ZephCountSteps(a_PointA->GetPosition(), a_PointB->GetPosition(), a_Step);
    CZephWayPoint* previous = a_PointA;
    for (int step = 1; step < steps; ++step)
    {
        const kyVec3d position = ZephPointBetween(a_PointA->GetPosition(), a_PointB->GetPosition(),
                                                  static_cast<float>(step) / static_cast<float>(steps));
        CZephWayPoint* inserted = CreateWayPoint(a_SubLevel, position, "-", GetNumberOfWayPoints(), this);
        inserted->SetSubSystemId(previous->GetSubSystemId());
        // Must come before Link, which looks the new id up in the system.
        AddWayPoint(inserted);
        previous->Link(inserted->GetId());
        previous = inserted;
    }
    previous->Link(a_PointB->GetId());
    if (ZephIsDebuggingWayPoints())
        WexTrace("Created %i links between way point %i and %i.", steps, a_PointA->GetId().GetInt(),
                 a_PointB->GetId().GetInt());
    return steps > 0 ? steps - 1 : 0;
}

bool CZephWayPointSystem::CrossesExistingLink(const kyVec3d& a_PointA, const kyVec3d& a_PointB) const
{
    const float maxHeight = CZephWayPointSettings::Instance()->GetMaxWayPointHeight();
    for (const CZephWayPoint* wayPoint : m_WayPoints)
    {
        const kyVec3d& p = wayPoint->GetPosition();
        // Leaves out links on another level of the world. With a maximum of 50 and ends at heights
        // 0 and 20, p at 60 is still tested, being 40 from the second end, while p at 80 is
        // skipped. A two-way link is met from both its ends and drops out only when both are that
        // far off.
        if (std::fabs(p.Y - a_PointA.Y) > maxHeight && std::fabs(p.Y - a_PointB.Y) > maxHeight)
            continue;
        for (int slot = 0; slot < MAX_WAYPOINT_LINKS; ++slot)
        {
            const CZephWayPointId link = wayPoint->GetLinkId(slot);
            if (!link.IsValid())
                continue;
            const kyVec3d& q = GetWayPoint(link)->GetPosition();
            // Segments cross when the ends of each lie on different sides of the other. One test
            // alone would also reject a link that merely meets the extension of the line.
            if (!ZephOnSameSide(a_PointA, a_PointB, p, q) && !ZephOnSameSide(p, q, a_PointA, a_PointB))
                return true;
        }
    }
    return false;
}

bool CZephWayPointSystem::PassesNearWayPoint(const CZephWayPoint* a_PointA,
                                             const CZephWayPoint* a_PointB) const
{
    const float minDistance = CZephWayPointSettings::Instance()->GetMinPointToLineDistance();
    for (const CZephWayPoint* wayPoint : m_WayPoints)
    {
        if (wayPoint == a_PointA || wayPoint == a_PointB)
            continue;
        // Measured to the segment, so a way point close to one end blocks every link from that end
        // except a link to itself. Group and height difference make no exception. A distance equal
        // to the minimum passes.
        if (ZephPointToSegmentDistance(wayPoint->GetPosition(), a_PointA->GetPosition(),
                                       a_PointB->GetPosition()) < minDistance)
            return true;
    }
    return false;
}

// Looks down from points along the line; a clear ray means no ground within the depth.
// FindLinkCandidate passes the same step that CreateLink gets, so the probes stand where way
// points would be inserted. The ends aren't probed, and a line of one step has no probe and no
// gap.
bool CZephWayPointSystem::HasGapBelowLine(const SubLevelPointer& a_SubLevel, const kyVec3d& a_PointA,
                                          const kyVec3d& a_PointB, float a_Step)
{
    const float depth = CZephWayPointSettings::Instance()->GetMaxWayPointHeight();
    const int steps = ZephCountSteps(a_PointA, a_PointB, a_Step);
    for (int step = 1; step < steps; ++step)
    {
        const kyVec3d probe =
            ZephPointBetween(a_PointA, a_PointB, static_cast<float>(step) / static_cast<float>(steps));
        kyVec3d below = probe;
        below.Y -= depth;
        if (TestLineOfSight(a_SubLevel, probe, below))
            return true;
    }
    return false;
}

void CZephWayPointSystem::TraceProgress(const CZephWayPoint* a_WayPoint)
{
    const int now = static_cast<int>(timeGetTime());
    // The time is shared by all systems of the process. After a line at 10000, a call at 12000
    // stays silent and one at 12001 traces again.
    if (MODULE_LastProgressTime != -1 && now - MODULE_LastProgressTime <= MODULE_ProgressInterval)
        return;
    MODULE_LastProgressTime = now;
    WexTrace("Processing waypoint #%d", a_WayPoint ? a_WayPoint->GetId().GetInt() : -1);
}

void CZephWayPointSystem::ResetProgressTraceForTests()
{
    MODULE_LastProgressTime = -1;
}
