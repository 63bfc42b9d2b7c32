/*
 * Decides where the cursor goes next and when a move ends. Timed moves end by their life time,
 * MoveCloser and MoveFurther by the cursor's distance to the target, and MoveToWayPoint by
 * arrival. The choice of the next way point is handed to the one the cursor stands on, so each
 * answer is a single step.
 */
#include "ZephCursorMoves.h"

#include "WexAssert.h"
#include "ZephCursorActor.h"
#include "ZephWayPoint.h"
#include "ZephWayPointCursor.h"

namespace
{
float DistanceToTarget(CZephCursorActor* a_Actor)
{
    const kyVec3d target = a_Actor->GetTargetPosition();
    return kyVec3d_Distance(&a_Actor->GetWayPointCursor().GetPosition(), &target);
}

CZephWayPoint* StandingOn(CZephCursorActor* a_Actor)
{
    // The callers use the result untested, so a move may be asked for its next step only while the
    // cursor is on a way point; SelectNextWayPoint checks that.
    return a_Actor->GetWayPointCursor().GetCurrentWayPoint();
}
} // namespace

CZephGMS_MoveStandStill::CZephGMS_MoveStandStill(CZephCursorActor* a_Actor, int a_LifeTime)
    : CZephCursorMoveState(a_Actor), m_LifeTime(a_LifeTime)
{
}

bool CZephGMS_MoveStandStill::IsFinished(int a_Now)
{
    return !m_LifeTime.IsAlive(a_Now);
}

CZephGMS_MoveAround::CZephGMS_MoveAround(CZephCursorActor* a_Actor, bool a_ClockWise, float a_Radius,
                                         int a_LifeTime)
    : CZephCursorMoveState(a_Actor), m_ClockWise(a_ClockWise), m_Radius(a_Radius), m_LifeTime(a_LifeTime)
{
}

bool CZephGMS_MoveAround::IsFinished(int a_Now)
{
    return !m_LifeTime.IsAlive(a_Now);
}

CZephWayPointId CZephGMS_MoveAround::GetNextWayPoint()
{
    return StandingOn(GetActor())
        ->ChooseAround(GetActor()->GetTargetPosition(), m_ClockWise, m_Radius, GetActor());
}

bool CZephGMS_MoveCloser::IsFinished(int /*a_Now*/)
{
    // The test is strict: with a distance of 5 the move ends at 4.9 but goes on at exactly 5.
    return DistanceToTarget(GetActor()) < m_Distance;
}

CZephWayPointId CZephGMS_MoveCloser::GetNextWayPoint()
{
    return StandingOn(GetActor())->ChooseCloser(GetActor()->GetTargetPosition(), GetActor());
}

bool CZephGMS_MoveFurther::IsFinished(int /*a_Now*/)
{
    return DistanceToTarget(GetActor()) > m_Distance;
}

CZephWayPointId CZephGMS_MoveFurther::GetNextWayPoint()
{
    return StandingOn(GetActor())->ChooseFurther(GetActor()->GetTargetPosition(), GetActor());
}

CZephGMS_MoveToWayPoint::CZephGMS_MoveToWayPoint(CZephCursorActor* a_Actor,
                                                 CZephWayPointId a_DestinationWayPointId)
    : CZephCursorMoveState(a_Actor), m_DestinationWayPointId(a_DestinationWayPointId)
{
    WEXASSERT_MSG(m_DestinationWayPointId.IsValid(), "Can not move to invalid way point");
}

bool CZephGMS_MoveToWayPoint::IsFinished(int /*a_Now*/)
{
    // Compares where the cursor stands, not where it is heading, so choosing the last link does
    // not end the move.
    return GetActor()->GetWayPointCursor().GetCurrentWayPointId() == m_DestinationWayPointId;
}

CZephWayPointId CZephGMS_MoveToWayPoint::GetNextWayPoint()
{
    return StandingOn(GetActor())->ChooseToward(m_DestinationWayPointId, GetActor());
}

CZephWayPointId CZephGMS_MoveRandom::GetNextWayPoint()
{
    return StandingOn(GetActor())->ChooseRandom(GetActor());
}
