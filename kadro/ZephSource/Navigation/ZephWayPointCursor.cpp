/*
 * Moves a walker along the graph while keeping the occupancy counts of its way points. A placement
 * or a new destination adds a count to the target way point, and leaving or dropping it takes the
 * count back. The usual order is SetAtWayPoint, then SetDestination while standing, then Advance
 * until IsAtDestination answers true. On arrival the count made for the destination becomes the
 * count for standing there, with no second one added.
 */
#include "ZephWayPointCursor.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "ZephClock.h"
#include "ZephWayPointSystem.h"

CZephWayPointCursor::CZephWayPointCursor(CZephWayPointSystem* a_System) : m_System(a_System)
{
    WEXASSERT(m_System != 0);
    m_System->AddCursor();
}

CZephWayPointCursor::~CZephWayPointCursor()
{
    // A walker that dies on its way point must not keep it occupied for the others.
    Release();
    m_System->RemoveCursor();
}

void CZephWayPointCursor::LeaveWayPoint()
{
    if (!m_IsAtWayPoint)
        return;
    m_System->GetWayPoint(m_CurrentWayPointId)->AddCursors(-1);
    m_IsAtWayPoint = false;
    m_CurrentWayPointId.SetInvalid();
}

void CZephWayPointCursor::ClearDestination()
{
    // Once the cursor has arrived, its count belongs to standing there and LeaveWayPoint gives it
    // back; only a reservation still ahead is undone here.
    if (m_DestinationWayPointId.IsValid() && !m_IsAtDestination)
        m_System->GetWayPoint(m_DestinationWayPointId)->AddCursors(-1);
    m_DestinationWayPoint = nullptr;
    m_DestinationWayPointId.SetInvalid();
    m_IsAtDestination = false;
}

void CZephWayPointCursor::SetCurrentWayPoint(CZephWayPointId a_WayPointId)
{
    WEXASSERT_MSG(a_WayPointId.IsValid(), "invalid current");
    LeaveWayPoint();
    CZephWayPoint* currentWayPoint = m_System->GetWayPoint(a_WayPointId);
    // The reservation of a destination already counts the cursor.
    if (!(a_WayPointId == m_DestinationWayPointId))
    {
        if (currentWayPoint->GetNumberOfCursors() != 0)
            WexTrace("waypoint had %i cursors", currentWayPoint->GetNumberOfCursors());
        WEXASSERT_MSG(currentWayPoint->GetNumberOfCursors() == 0, "cursor can not be at occupied wayPoint");
        currentWayPoint->AddCursors(1);
    }
    m_CurrentWayPointId = a_WayPointId;
    m_IsAtWayPoint = true;
}

void CZephWayPointCursor::ReserveDestination(CZephWayPointId a_WayPointId)
{
    WEXASSERT_MSG(a_WayPointId.IsValid(), "invalid destination");
    // Dropping the old reservation first lets the cursor reserve the same destination again
    // without finding its own count on it.
    ClearDestination();
    CZephWayPoint* destinationWayPoint = m_System->GetWayPoint(a_WayPointId);
    if (!(a_WayPointId == m_CurrentWayPointId))
    {
        if (destinationWayPoint->GetNumberOfCursors() != 0)
            WexTrace("waypoint had %i cursors", destinationWayPoint->GetNumberOfCursors());
        WEXASSERT_MSG(destinationWayPoint->GetNumberOfCursors() == 0, "cursor can not go to occupied wayPoint");
        destinationWayPoint->AddCursors(1);
    }
    m_DestinationWayPoint = destinationWayPoint;
    m_DestinationWayPointId = a_WayPointId;
    m_DestinationPosition = destinationWayPoint->GetPosition();
    m_IsAtDestination = false;
}

// The reservation makes the count, and SetCurrentWayPoint then sees the matching id and adds none.
// The arrival flag has to be set after both, because ReserveDestination clears it.
int CZephWayPointCursor::SetAtWayPoint(CZephWayPointId a_WayPointId)
{
    WEXASSERT_MSG(a_WayPointId.IsValid(), "setting cursor at invalid wayPoint");
    ReserveDestination(a_WayPointId);
    SetCurrentWayPoint(a_WayPointId);
    m_IsAtDestination = true;
    m_Position = m_DestinationPosition;
    m_PlacementSubSystemId = m_DestinationWayPoint->GetSubSystemId();
    return m_PlacementSubSystemId;
}

void CZephWayPointCursor::SetDestination(CZephWayPointId a_WayPointId)
{
    WEXASSERT_MSG(m_IsAtWayPoint, "Cursor can not change destination when not at a wayPoint");
    if (a_WayPointId.IsValid())
        ReserveDestination(a_WayPointId);
    else
        ClearDestination();
}

void CZephWayPointCursor::Advance(int a_Time)
{
    WEXASSERT_MSG(m_DestinationWayPointId.IsValid(), "destination not valid");
    WEXASSERT_MSG(! m_IsAtDestination, "cursor already at destination");
    kyVec3d delta;
    kyVec3d_Subtract(&m_DestinationPosition, &m_Position, &delta);
    const float remaining = kyVec3d_Length(&delta);
    WEXASSERT(a_Time != ZEPHTIME_NONE);
    // The start becomes free for others with the first step, not on arrival. From then on
    // SetDestination is refused until the cursor stands again.
    LeaveWayPoint();
    const float step = static_cast<float>(a_Time) * m_Speed * 0.001f;
    // A step that would reach or overshoot lands exactly on the destination. This branch also
    // takes a remaining distance of 0, which would otherwise be a divisor below.
    if (step >= remaining)
    {
        m_Position = m_DestinationPosition;
        m_IsAtDestination = true;
        SetCurrentWayPoint(m_DestinationWayPointId);
        return;
    }
    // At speed 200, 50 ms give a step of 10; with 40 remaining, the cursor moves by 10 / 40 = 0.25
    // of delta.
    kyVec3d_AddScaled(&m_Position, step / remaining, &delta, &m_Position);
    m_IsAtDestination = false;
}

// The position, speed and placement subsystem id keep their last values.
void CZephWayPointCursor::Release()
{
    ClearDestination();
    LeaveWayPoint();
}

CZephWayPoint* CZephWayPointCursor::GetCurrentWayPoint() const
{
    WEXASSERT_MSG(IsAtWayPoint(), "no current way point");
    return m_System->GetWayPoint(m_CurrentWayPointId);
}

CZephWayPoint* CZephWayPointCursor::GetDestinationWayPoint() const
{
    WEXASSERT_MSG(m_DestinationWayPoint != NULL, "no destination set");
    return m_DestinationWayPoint;
}
