#pragma once
// The move family: the main state of every moving enemy and its default, attack, hit,
// die, wait and move-to-start sub-states, and the falling death of flying enemies. The
// states move the body only by ordering its move command, except the fall.

#include "KdEnemySubStates.h"

#include "ZephLifeTime.h"
#include "ZephWayPointId.h"

#include "Engine/kyVec3d.h"

class CKdMovingEnemy;
class CZephWayPoint;

// A state of a moving enemy.
class CKdMoveState : public CKdEnemyState
{
public:
    explicit CKdMoveState(CKdMovingEnemy& a_Enemy);

protected:
    CKdMovingEnemy& m_MovingEnemy;
};

class CKdMoveMainState : public CKdEnemyMainState
{
public:
    explicit CKdMoveMainState(CKdMovingEnemy& a_Enemy);

    void SetMoveToStart() override;
    void SetAttack() override;
    void Die() override;
    void OnHit() override;
    void SetDefault() override;
    void SetDie() override;
    void SetWait(int a_LifeTime) override;

protected:
    CKdMovingEnemy& m_MovingEnemy;
};

// Wanders at random, with the idle sound whenever its short life time has run out.
class CKdMoveDefault : public CKdMoveState
{
public:
    explicit CKdMoveDefault(CKdMovingEnemy& a_Enemy);

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    CZephLifeTime m_IdleSound;
};

// Walks on with the move it has; finished once the target is no longer noticed.
class CKdMoveAttack : public CKdEnemyAttack
{
public:
    explicit CKdMoveAttack(CKdMovingEnemy& a_Enemy);

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    CKdMovingEnemy& m_MovingEnemy;
};

// The hit reaction standing still; walking again once it is over.
class CKdMoveHit : public CKdEnemyHit
{
public:
    explicit CKdMoveHit(CKdMovingEnemy& a_Enemy);
    ~CKdMoveHit() override;

protected:
    void DoOnEnter(int a_Now) override;

private:
    CKdMovingEnemy& m_MovingEnemy;
};

// Dies standing still.
class CKdMoveDie : public CKdEnemyDie
{
public:
    explicit CKdMoveDie(CKdMovingEnemy& a_Enemy);

    void StartDying() override;

private:
    CKdMovingEnemy& m_MovingEnemy;
};

// Stands still for the life time with the idle motion looping.
class CKdMoveWait : public CKdEnemyWait
{
public:
    CKdMoveWait(CKdMovingEnemy& a_Enemy, int a_LifeTime);

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    CKdMovingEnemy& m_MovingEnemy;
    int m_Wait;
};

// The start motion; with the entity's walk-out flag then a walk along the start way
// point's first link, whose links are cut when the state goes. Phases 0 (start motion),
// 1 (walking out).
class CKdMoveMoveToStart : public CKdMoveState
{
public:
    explicit CKdMoveMoveToStart(CKdMovingEnemy& a_Enemy);
    ~CKdMoveMoveToStart() override;

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    bool WalksOut() const;

    CZephWayPoint* m_Start = nullptr;
};

// Falls from where it died to the floor below while fading out over a_FallTime ms, then
// the enemy leaves the level.
class CKdDropDeadState : public CKdMoveState
{
public:
    CKdDropDeadState(CKdMovingEnemy& a_Enemy, int a_FallTime);

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    CZephLifeTime m_Fall;
    kyVec3d m_Start;
    float m_FloorHeight = 0.0f;
};
