#pragma once
// The stand family: the main state and the default and attack sub-states of every
// standing enemy. Standing enemies never walk; their states play motions, and the
// enemy's heading update turns them toward a noticed target.

#include "KdEnemySubStates.h"

#include "ZephLifeTime.h"

class CKdStandingEnemy;

// A state of a standing enemy.
class CKdStandState : public CKdEnemyState
{
public:
    explicit CKdStandState(CKdStandingEnemy& a_Enemy);

protected:
    CKdStandingEnemy& m_StandingEnemy;
};

class CKdStandMainState : public CKdEnemyMainState
{
public:
    explicit CKdStandMainState(CKdStandingEnemy& a_Enemy);

    void SetAttack() override;
    void Die() override;
    void SetDefault() override;
    // Shatters when the body's actor settings have particle types, else fades.
    void SetDie() override;
    void SetWait(int a_LifeTime) override;

protected:
    CKdStandingEnemy& m_StandingEnemy;
};

// Idles, with the idle sound whenever its short life time has run out.
class CKdStandDefault : public CKdStandState
{
public:
    explicit CKdStandDefault(CKdStandingEnemy& a_Enemy);

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int /*a_Now*/) override {}

private:
    // 4 or 5 ms.
    static int DrawIdleSoundTime();

    CZephLifeTime m_IdleSound;
};

// Watches the target; finished once it is no longer noticed.
class CKdStandAttack : public CKdEnemyAttack
{
public:
    using CKdEnemyAttack::CKdEnemyAttack;

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
};
