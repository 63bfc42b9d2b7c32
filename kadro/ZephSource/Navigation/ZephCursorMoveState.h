#pragma once
// CZephCursorMoveState: the strategy of one move of a cursor actor: which way point to
// walk to whenever its cursor stands on one, and when the move is over. The actor's move
// command owns the state; the actor is not owned.

#include "WexObject.h"
#include "ZephWayPointId.h"

class CZephCursorActor;

class CZephCursorMoveState : public CWexObject
{
public:
    explicit CZephCursorMoveState(CZephCursorActor* a_Actor) : m_Actor(a_Actor) {}
    ~CZephCursorMoveState() override = default;
    CZephCursorMoveState(const CZephCursorMoveState&) = delete;
    CZephCursorMoveState& operator=(const CZephCursorMoveState&) = delete;

    // At game time a_Now.
    virtual bool IsFinished(int a_Now) = 0;
    // Asked while the cursor stands on a way point; invalid for none.
    virtual CZephWayPointId GetNextWayPoint() = 0;

protected:
    CZephCursorActor* GetActor() const { return m_Actor; }

private:
    CZephCursorActor* m_Actor;
};
