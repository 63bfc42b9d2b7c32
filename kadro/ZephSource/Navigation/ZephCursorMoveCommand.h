#pragma once
// CZephCursorMoveCommand: the move a cursor actor is making. It owns the current move
// strategy, asks it for the next way point whenever the actor's cursor stands on one,
// advances the cursor each frame while the move is neither over nor blocked, and keeps
// the target (counted, weak) that the moves approach, flee or circle. The actor embeds
// the command and is not owned.

#include "WexObject.h"
#include "WexRC.h"
#include "ZephObjectReference.h"
#include "ZephWayPointId.h"

class CZephCursorActor;
class CZephCursorMoveState;

class CZephCursorMoveCommand : public CWexObject
{
public:
    // The numbers of the moves; no move uses 6.
    static constexpr int MOVE_STAND_STILL = 0;
    static constexpr int MOVE_CLOCKWISE = 1;
    static constexpr int MOVE_ANTICLOCKWISE = 2;
    static constexpr int MOVE_CLOSER = 3;
    static constexpr int MOVE_FURTHER = 4;
    static constexpr int MOVE_TO_WAYPOINT = 5;
    static constexpr int MOVE_RANDOM = 7;

    using TargetPointer = CWexRCPointer<CZephObjectReference>;

    // No move, no target.
    explicit CZephCursorMoveCommand(CZephCursorActor* a_Actor);
    ~CZephCursorMoveCommand() override;
    CZephCursorMoveCommand(const CZephCursorMoveCommand&) = delete;
    CZephCursorMoveCommand& operator=(const CZephCursorMoveCommand&) = delete;

    // A move is set.
    bool IsInitialized() const { return m_MoveState != nullptr; }
    // Replaces the move (takes ownership), chooses the first way point and sets the cursor
    // off toward it without moving it.
    void SetMoveState(int a_MoveKind, CZephCursorMoveState* a_MoveState);
    void MoveStandStill(int a_LifeTime);
    void MoveClockWise(float a_Radius, int a_LifeTime);
    void MoveAntiClockWise(float a_Radius, int a_LifeTime);
    void MoveCloser(float a_Distance);
    void MoveFurther(float a_Distance);
    // Asserts a valid way point.
    void MoveToWayPoint(CZephWayPointId a_WayPointId);
    void MoveRandom(int a_LifeTime);
    // The command is not initialised afterwards.
    void DeleteMoveState();
    int GetMoveKind() const { return m_MoveKind; }

    void SetTarget(const TargetPointer& a_Target);
    const TargetPointer& GetTarget() const { return m_Target; }

    // Both assert a move: the move ended in the last frame; the cursor has nowhere to go.
    bool GetIsFinished() const;
    bool GetIsBlocked() const;

    // On a way point the move picks the destination; answers whether the cursor has one.
    bool SelectNextWayPoint();
    // One frame of the move, times in game milliseconds, elapsed first: the actor shows
    // where the cursor was, then the cursor moves on unless the move is over or blocked.
    void DoOnFrameCall(int a_Elapsed, int a_Now);

private:
    CZephCursorActor* m_Actor;
    int m_MoveKind = MOVE_STAND_STILL;
    CZephCursorMoveState* m_MoveState = nullptr;
    bool m_IsFinished = false;
    bool m_IsBlocked = false;
    TargetPointer m_Target;
};
