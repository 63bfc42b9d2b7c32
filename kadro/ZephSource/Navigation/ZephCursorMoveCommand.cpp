/*
 * Drives the actor's cursor through one replaceable move object. The Move methods build the object
 * and hand it to SetMoveState, which chooses a destination at once. Each later frame places the
 * actor, chooses again if the cursor stands on a way point, tests for the end and only then walks.
 * The finished and blocked flags hold their values until the next frame or the next move.
 */
#include "ZephCursorMoveCommand.h"

#include "WexAssert.h"
#include "ZephCursorActor.h"
#include "ZephCursorMoves.h"
#include "ZephWayPointCursor.h"

CZephCursorMoveCommand::CZephCursorMoveCommand(CZephCursorActor* a_Actor) : m_Actor(a_Actor)
{
}

CZephCursorMoveCommand::~CZephCursorMoveCommand()
{
    delete m_MoveState;
}

void CZephCursorMoveCommand::SetMoveState(int a_MoveKind, CZephCursorMoveState* a_MoveState)
{
    // The old object is deleted first, so a_MoveState must not be the one already held.
    delete m_MoveState;
    m_MoveState = a_MoveState;
    m_MoveKind = a_MoveKind;
    m_IsFinished = false;
    m_IsBlocked = !SelectNextWayPoint();
    if (!m_IsBlocked)
        m_Actor->GetWayPointCursor().Advance(0);
}

void CZephCursorMoveCommand::MoveStandStill(int a_LifeTime)
{
    SetMoveState(MOVE_STAND_STILL, new CZephGMS_MoveStandStill(m_Actor, a_LifeTime));
}

void CZephCursorMoveCommand::MoveClockWise(float a_Radius, int a_LifeTime)
{
    SetMoveState(MOVE_CLOCKWISE, new CZephGMS_MoveClockWise(m_Actor, a_Radius, a_LifeTime));
}

void CZephCursorMoveCommand::MoveAntiClockWise(float a_Radius, int a_LifeTime)
{
    SetMoveState(MOVE_ANTICLOCKWISE, new CZephGMS_MoveAntiClockWise(m_Actor, a_Radius, a_LifeTime));
}

void CZephCursorMoveCommand::MoveCloser(float a_Distance)
{
    SetMoveState(MOVE_CLOSER, new CZephGMS_MoveCloser(m_Actor, a_Distance));
}

void CZephCursorMoveCommand::MoveFurther(float a_Distance)
{
    SetMoveState(MOVE_FURTHER, new CZephGMS_MoveFurther(m_Actor, a_Distance));
}

void CZephCursorMoveCommand::MoveToWayPoint(CZephWayPointId a_WayPointId)
{
    SetMoveState(MOVE_TO_WAYPOINT, new CZephGMS_MoveToWayPoint(m_Actor, a_WayPointId));
}

void CZephCursorMoveCommand::MoveRandom(int a_LifeTime)
{
    SetMoveState(MOVE_RANDOM, new CZephGMS_MoveRandom(m_Actor, a_LifeTime));
}

void CZephCursorMoveCommand::DeleteMoveState()
{
    // The kind, the flags and the cursor's destination stay; the null pointer alone marks that
    // there is no move, and a later delete of it does nothing.
    delete m_MoveState;
    m_MoveState = nullptr;
}

void CZephCursorMoveCommand::SetTarget(const TargetPointer& a_Target)
{
    if (m_Target.Get() != a_Target.Get())
        m_Target = a_Target;
}

bool CZephCursorMoveCommand::GetIsFinished() const
{
    WEXASSERT_MSG(IsInitialized(), "m_MoveState is not initialized");
    return m_IsFinished;
}

bool CZephCursorMoveCommand::GetIsBlocked() const
{
    WEXASSERT_MSG(IsInitialized(), "m_MoveState is not initialized");
    return m_IsBlocked;
}

bool CZephCursorMoveCommand::SelectNextWayPoint()
{
    WEXASSERT_MSG(IsInitialized(), "m_MoveState is not initialized");
    CZephWayPointCursor& cursor = m_Actor->GetWayPointCursor();
    // Between way points the old destination stays, so a new move first completes the link the
    // cursor is on.
    if (cursor.IsAtWayPoint())
        cursor.SetDestination(m_MoveState->GetNextWayPoint());
    return cursor.GetDestinationId().IsValid();
}

void CZephCursorMoveCommand::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    WEXASSERT_MSG(IsInitialized(), "m_MoveState is not initialized");
    m_Actor->MoveToCursor();
    m_IsBlocked = !SelectNextWayPoint();
    // Asked in a blocked frame too: standing still offers no next way point, yet its life time
    // must run out.
    m_IsFinished = m_MoveState->IsFinished(a_Now);
    if (!m_IsFinished && !m_IsBlocked)
        m_Actor->GetWayPointCursor().Advance(a_Elapsed);
}
