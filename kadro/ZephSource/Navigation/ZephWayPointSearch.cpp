// The path search: breadth-first hop counts over free way points and the first step of a
// shortest free path.
#include "ZephWayPointSystem.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "ZephWayPointDebug.h"

namespace
{
// Answers false in both branches so that FindNextStep can report a reason and fail in one return
// statement. Both way points must be non-null, because the trace text reads their descriptions.
bool CanNotCreatePath(const CZephWayPoint* a_From, const CZephWayPoint* a_To, const char* a_Reason)
{
    if (ZephIsDebuggingWayPoints())
        WexTraceString("Can not create path between " + a_From->GetDescription() + " and " +
                       a_To->GetDescription() + a_Reason);
    return false;
}
} // namespace

// A mark of -1 means not reached and a_Start gets 0; in a chain A, B, C searched from C, B gets 1
// and A gets 2. The cursors of a_Start itself are not tested, so an occupied destination can still
// be searched from.
bool CZephWayPointSystem::MarkDistances(CZephWayPoint* a_Start, CZephWayPoint* a_Target)
{
    ResetDistanceMarks();
    a_Start->SetDistanceMark(0);
    std::vector<CZephWayPoint*> queue = {a_Start};
    bool found = false;
    for (size_t entry = 0; entry < queue.size(); ++entry)
    {
        const CZephWayPoint* wayPoint = queue[entry];
        for (int slot = 0; slot < MAX_WAYPOINT_LINKS; ++slot)
        {
            const CZephWayPointId link = wayPoint->GetLinkId(slot);
            if (!link.IsValid())
                continue;
            CZephWayPoint* neighbour = GetWayPoint(link);
            // The mark test keeps a way point from being queued twice in a graph with cycles. The
            // cursor test applies to a_Target as well.
            if (neighbour->GetDistanceMark() != -1 || neighbour->GetNumberOfCursors() != 0)
                continue;
            neighbour->SetDistanceMark(wayPoint->GetDistanceMark() + 1);
            // Once the target is marked the queue stops growing, but the entries already in it are
            // still expanded. Way points one hop nearer than the target were marked before it, so
            // its marks are complete for choosing a step.
            if (neighbour == a_Target)
                found = true;
            else if (!found)
                queue.push_back(neighbour);
        }
    }
    return found;
}

bool CZephWayPointSystem::FindNextStep(CZephWayPoint* a_WayPoint1, CZephWayPoint* a_WayPoint2,
                                       CZephWayPointId& a_NextId)
{
    // Cleared first, so that each failing return below leaves an invalid id.
    a_NextId.SetInvalid();
    WEXASSERT(a_WayPoint1 != 0);
    WEXASSERT(a_WayPoint2 != 0);
    if (a_WayPoint1 == a_WayPoint2)
        return CanNotCreatePath(a_WayPoint1, a_WayPoint2, ": same way point");
    if (a_WayPoint1->GetSubSystemId() != a_WayPoint2->GetSubSystemId())
        return CanNotCreatePath(a_WayPoint1, a_WayPoint2, ": different subsystems");
    // The caller's own cursor must not block its way out.
    a_WayPoint1->AddCursors(-1);
    // The search runs backwards from the destination, so each mark counts the hops still to go and
    // a_WayPoint1 can step towards a lower one. With the caller's cursor still on it, a_WayPoint1
    // would not be marked at all.
    MarkDistances(a_WayPoint2, a_WayPoint1);
    a_WayPoint1->AddCursors(1);
    if (a_WayPoint1->GetDistanceMark() == -1)
        return CanNotCreatePath(a_WayPoint1, a_WayPoint2, ": all paths blocked");
    const CZephWayPoint* neighbourWayPoint = a_WayPoint1->GetNeighbourNearestToDestination();
    WEXASSERT(neighbourWayPoint != 0);
    a_NextId = neighbourWayPoint->GetId();
    return true;
}
