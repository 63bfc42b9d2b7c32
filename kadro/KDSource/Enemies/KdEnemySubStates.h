#pragma once
// The generic sub-states that every enemy family reuses: the start motion, the attack
// and the hit (both count in the enemies' attack counter while they exist), dying with
// a fade, shattering into pieces, and waiting.

#include "KdEnemyState.h"

#include "ZephLifeTime.h"

// Plays the start motion once; finished with it.
class CKdEnemyMoveToStart : public CKdEnemyState
{
public:
    using CKdEnemyState::CKdEnemyState;

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;
};

// Counts as attacking from creation to deletion; entering marks the target seen.
class CKdEnemyAttack : public CKdEnemyState
{
public:
    explicit CKdEnemyAttack(CKdEnemy& a_Enemy);
    ~CKdEnemyAttack() override;

protected:
    void DoOnEnter(int a_Now) override;
};

// Counts as attacking; the pain sound and the hit motion once, finished with it.
class CKdEnemyHit : public CKdEnemyState
{
public:
    explicit CKdEnemyHit(CKdEnemy& a_Enemy);
    ~CKdEnemyHit() override;

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;
};

// Smoke, the death motion (for a kind that has one), then "AfterDestroyCommand" and a
// fade of the body from 255 to 0 over 5000 ms, after which the enemy leaves the level.
// Phases 0 (dying), 1 (fading).
class CKdEnemyDie : public CKdEnemyState
{
public:
    static constexpr int FADE_TIME = 5000;

    using CKdEnemyState::CKdEnemyState;

    virtual void StartDying();
    void StartFading();

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    CZephLifeTime m_LifeTime{FADE_TIME};
};

// Smoke, then the body's particle types burst around its centre, "AfterDestroyCommand"
// and the enemy leaves the level at once. The body's actor settings must have particle
// types.
class CKdEnemyBreak : public CKdEnemyState
{
public:
    explicit CKdEnemyBreak(CKdEnemy& a_Enemy);

    void SpawnParticles();

protected:
    void DoOnFrameCall(int /*a_Elapsed*/, int /*a_Now*/) override {}
    void DoOnEnter(int a_Now) override;
};

// The idle motion looping for a life time of ms (ZEPHTIME_NONE: no end); finished when
// it has run out.
class CKdEnemyWait : public CKdEnemyState
{
public:
    CKdEnemyWait(CKdEnemy& a_Enemy, int a_LifeTime);

    virtual void StartWaitMotion();
    void Restart(int a_LifeTime);

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    CZephLifeTime m_LifeTime;
};

// Smoke at a death: the enemy's effect with the kind's puff count.
void KdStartDeathSmoke(CKdEnemy& a_Enemy);
