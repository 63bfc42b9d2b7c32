#pragma once
// The moves of a cursor actor, one strategy each: stand still, circle the target either
// way, approach it, back away from it, walk to a way point, wander. Each asks the way
// point its actor's cursor stands on for the next step (the choices of CZephWayPoint).
// Life times are game milliseconds counted from the first test; ZEPHTIME_NONE never ends.

#include "ZephCursorMoveState.h"
#include "ZephLifeTime.h"

// Stands where the cursor reaches a way point until the life time ends.
class CZephGMS_MoveStandStill : public CZephCursorMoveState
{
public:
    CZephGMS_MoveStandStill(CZephCursorActor* a_Actor, int a_LifeTime);
    bool IsFinished(int a_Now) override;
    CZephWayPointId GetNextWayPoint() override { return CZephWayPointId(); }

private:
    CZephLifeTime m_LifeTime;
};

// Circles the target at about a_Radius, clockwise or not, until the life time ends.
class CZephGMS_MoveAround : public CZephCursorMoveState
{
public:
    CZephGMS_MoveAround(CZephCursorActor* a_Actor, bool a_ClockWise, float a_Radius, int a_LifeTime);
    bool IsFinished(int a_Now) override;
    CZephWayPointId GetNextWayPoint() override;

private:
    bool m_ClockWise;
    float m_Radius;
    CZephLifeTime m_LifeTime;
};

class CZephGMS_MoveClockWise : public CZephGMS_MoveAround
{
public:
    CZephGMS_MoveClockWise(CZephCursorActor* a_Actor, float a_Radius, int a_LifeTime)
        : CZephGMS_MoveAround(a_Actor, true, a_Radius, a_LifeTime)
    {
    }
};

class CZephGMS_MoveAntiClockWise : public CZephGMS_MoveAround
{
public:
    CZephGMS_MoveAntiClockWise(CZephCursorActor* a_Actor, float a_Radius, int a_LifeTime)
        : CZephGMS_MoveAround(a_Actor, false, a_Radius, a_LifeTime)
    {
    }
};

// Approaches the target until the cursor is nearer than the distance.
class CZephGMS_MoveCloser : public CZephCursorMoveState
{
public:
    CZephGMS_MoveCloser(CZephCursorActor* a_Actor, float a_Distance)
        : CZephCursorMoveState(a_Actor), m_Distance(a_Distance)
    {
    }
    bool IsFinished(int a_Now) override;
    CZephWayPointId GetNextWayPoint() override;

private:
    float m_Distance;
};

// Backs away from the target until the cursor is farther than the distance.
class CZephGMS_MoveFurther : public CZephCursorMoveState
{
public:
    CZephGMS_MoveFurther(CZephCursorActor* a_Actor, float a_Distance)
        : CZephCursorMoveState(a_Actor), m_Distance(a_Distance)
    {
    }
    bool IsFinished(int a_Now) override;
    CZephWayPointId GetNextWayPoint() override;

private:
    float m_Distance;
};

// Walks the shortest free path until the cursor stands on the destination; asserts a
// valid one.
class CZephGMS_MoveToWayPoint : public CZephCursorMoveState
{
public:
    CZephGMS_MoveToWayPoint(CZephCursorActor* a_Actor, CZephWayPointId a_DestinationWayPointId);
    bool IsFinished(int a_Now) override;
    CZephWayPointId GetNextWayPoint() override;

private:
    CZephWayPointId m_DestinationWayPointId;
};

// Wanders at random until the life time ends.
class CZephGMS_MoveRandom : public CZephCursorMoveState
{
public:
    CZephGMS_MoveRandom(CZephCursorActor* a_Actor, int a_LifeTime)
        : CZephCursorMoveState(a_Actor), m_LifeTime(a_LifeTime)
    {
    }
    bool IsFinished(int a_Now) override { return !m_LifeTime.IsAlive(a_Now); }
    CZephWayPointId GetNextWayPoint() override;

private:
    CZephLifeTime m_LifeTime;
};
