#pragma once
// CZephWayPointCursor: a walker's place in a sub level's way-point graph: the way point it
// stands on, the way point it heads for, and its position on the straight line between
// them. It counts itself on both way points (once when they are the same), so that the
// path search and the choices of other walkers avoid them. The graph is not owned and
// must outlive the cursor.

#include "WexObject.h"
#include "ZephWayPointId.h"

#include "Engine/kyVec3d.h"

class CZephWayPoint;
class CZephWayPointSystem;

class CZephWayPointCursor : public CWexObject
{
public:
    // Unplaced: no way points, speed 0, at the origin. Counts itself on the system.
    explicit CZephWayPointCursor(CZephWayPointSystem* a_System);
    // Frees both way points, then leaves the system's count.
    ~CZephWayPointCursor() override;
    CZephWayPointCursor(const CZephWayPointCursor&) = delete;
    CZephWayPointCursor& operator=(const CZephWayPointCursor&) = delete;

    CZephWayPointSystem* GetWayPointSystem() const { return m_System; }

    // Stands on a free way point and answers its subsystem id.
    int SetAtWayPoint(CZephWayPointId a_WayPointId);
    // Only while standing: reserves a free way point, or drops the destination for an
    // invalid id.
    void SetDestination(CZephWayPointId a_WayPointId);
    // Moves toward the destination for a_Time elapsed game milliseconds at the speed; on
    // arrival the cursor stands on the destination.
    void Advance(int a_Time);
    // Frees both way points: the cursor is unplaced again.
    void Release();
    // World units per second.
    void SetSpeed(float a_Speed) { m_Speed = a_Speed; }
    float GetSpeed() const { return m_Speed; }

    bool IsAtWayPoint() const { return m_IsAtWayPoint; }
    bool IsAtDestination() const { return m_IsAtDestination; }
    // Asserts that the cursor stands on one.
    CZephWayPoint* GetCurrentWayPoint() const;
    CZephWayPointId GetCurrentWayPointId() const { return m_CurrentWayPointId; }
    // Asserts that a destination is set.
    CZephWayPoint* GetDestinationWayPoint() const;
    CZephWayPointId GetDestinationId() const { return m_DestinationWayPointId; }
    const kyVec3d& GetDestinationPosition() const { return m_DestinationPosition; }
    const kyVec3d& GetPosition() const { return m_Position; }
    // Of the way point of the last SetAtWayPoint; -1 before.
    int GetPlacementSubSystemId() const { return m_PlacementSubSystemId; }

private:
    void LeaveWayPoint();
    void ClearDestination();
    void SetCurrentWayPoint(CZephWayPointId a_WayPointId);
    void ReserveDestination(CZephWayPointId a_WayPointId);

    CZephWayPointSystem* m_System;
    CZephWayPoint* m_DestinationWayPoint = nullptr;
    CZephWayPointId m_DestinationWayPointId;
    kyVec3d m_DestinationPosition = {};
    bool m_IsAtDestination = false;
    CZephWayPointId m_CurrentWayPointId;
    bool m_IsAtWayPoint = false;
    float m_Speed = 0.0f;
    kyVec3d m_Position = {};
    int m_PlacementSubSystemId = -1;
};
