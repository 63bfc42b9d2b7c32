#pragma once
// The shooter family: the attack of shooting moving enemies. It approaches the target to
// attack range, fires a salvo standing still, then pauses or approaches again by chance.

#include "KdMoveState.h"

class CKdShootingEnemy;

// The shooting enemy's states reach it as one.
class CKdShooterState : public CKdMoveState
{
public:
    explicit CKdShooterState(CKdShootingEnemy& a_Enemy);

protected:
    CKdShootingEnemy& m_Shooter;
};

class CKdShooterMainState : public CKdMoveMainState
{
public:
    explicit CKdShooterMainState(CKdShootingEnemy& a_Enemy);

    // A CKdShooterAttack.
    void SetAttack() override;

protected:
    CKdShootingEnemy& m_Shooter;
};

// Phases 0 (approaching), 1 (shooting) and 2 (pausing); looks at the target while it
// lasts, except on the way.
class CKdShooterAttack : public CKdEnemyAttack
{
public:
    static constexpr int APPROACHING = 0;
    static constexpr int SHOOTING = 1;
    static constexpr int PAUSING = 2;

    explicit CKdShooterAttack(CKdShootingEnemy& a_Enemy);
    ~CKdShooterAttack() override;

    void Approach(int a_Now);
    void StartShooting();
    void StartWaiting(int a_LifeTime);
    void OrderMoveCloser();

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    // Where it can come no closer it fires only at a target it still notices; else the
    // attack is over.
    void ShootWhereBlocked(int a_Now);

    CKdShootingEnemy& m_Shooter;
};

// A salvo standing still: the shoot motion per shot, the shot at DrawMotionPart of it
// and WaitTimeBetweenShots between shots; the salvo fires one shot more than the salvo
// size. Phases 0 (drawing), 1 (shot), 2 (pause).
class CKdShooterShootState : public CKdShooterState
{
public:
    explicit CKdShooterShootState(CKdShootingEnemy& a_Enemy);
    ~CKdShooterShootState() override;

    int GetShotsDone() const { return m_ShotsDone; }

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    void Aim();
    void Fire();

    int m_Times;
    int m_ShotsDone = 0;
};
