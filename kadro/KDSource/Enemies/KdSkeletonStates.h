#pragma once
// The skeleton's states. It lies sunk in its default sub-state; its attack rises first,
// then repeats a salvo of bones standing still, a step back when the hero is too close
// and a wait, until the hero is no longer noticed. Invalid phases are reported through
// the skeleton's error report and change nothing.

#include "KdShooterState.h"

class CKdSkeleton;

// A state of the skeleton.
class CKdSkeletonState : public CKdShooterState
{
public:
    explicit CKdSkeletonState(CKdSkeleton& a_Skeleton);

protected:
    CKdSkeleton& m_Skeleton;
};

// The shooter's main state with the skeleton's own default, attack and hit; the body
// never walks to a start, it stands still from the beginning.
class CKdSkeletonMainState : public CKdShooterMainState
{
public:
    explicit CKdSkeletonMainState(CKdSkeleton& a_Skeleton);

    // Stands still for ever, then the default.
    void SetMoveToStart() override;
    // A CKdSkeletonMotionState.
    void SetAttack() override;
    // A CKdSkeletonDefault.
    void SetDefault() override;
    // A CKdSkeletonHit, unless dying or already hit.
    void OnHit() override;

private:
    CKdSkeleton& m_Skeleton;
};

// Sinks into the ground (the start motion backwards) and lies there; rises whenever it
// goes.
class CKdSkeletonDefault : public CKdSkeletonState
{
public:
    using CKdSkeletonState::CKdSkeletonState;
    ~CKdSkeletonDefault() override;

protected:
    void DoOnFrameCall(int /*a_Elapsed*/, int /*a_Now*/) override {}
    void DoOnEnter(int a_Now) override;
};

// The attack as a whole: phase 0 lets the rise end, phase 1 runs the attack cycles until
// they have finished. Counts as attacking.
class CKdSkeletonMotionState : public CKdEnemyAttack
{
public:
    static constexpr int RISING = 0;
    static constexpr int ATTACKING = 1;

    explicit CKdSkeletonMotionState(CKdSkeleton& a_Skeleton);

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    CKdSkeleton& m_Skeleton;
};

// Cycles of phase 1 (a salvo), phase 0 (a step back, when the hero is too close) and
// phase 2 (a wait of WaitTimeAfterSalvo); finished when the hero is no longer noticed at
// the end of one. Looks where the body's move command heads while it lasts.
class CKdSkeletonAttackState : public CKdEnemyState
{
public:
    static constexpr int BACKING = 0;
    static constexpr int SALVO = 1;
    static constexpr int WAITING = 2;

    explicit CKdSkeletonAttackState(CKdSkeleton& a_Skeleton);
    ~CKdSkeletonAttackState() override;

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    void StartSalvo();

    CKdSkeleton& m_Skeleton;
};

// One salvo standing still: the shoot motion per shot, the bone thrown at DrawMotionPart
// of it, WaitTimeBetweenShots between the shots. Phases 0 (drawing), 1 (thrown), 2
// (pause).
class CKdSkeletonShootState : public CKdSkeletonState
{
public:
    static constexpr int DRAWING = 0;
    static constexpr int THROWN = 1;
    static constexpr int PAUSE = 2;

    explicit CKdSkeletonShootState(CKdSkeleton& a_Skeleton);
    ~CKdSkeletonShootState() override;

    int GetShotsFired() const { return m_Fired; }

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int /*a_Now*/) override {}

private:
    int m_Times;
    int m_Fired = 0;
};

// Backs away from the hero by AttackRange during one backward walk, keeping the hero
// noticed; stands still again when the walk ends.
class CKdSkeletonMoveBack : public CKdSkeletonState
{
public:
    using CKdSkeletonState::CKdSkeletonState;

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;
};

// The pain sound and the hit motion without stopping; finished with the motion.
class CKdSkeletonHit : public CKdMoveHit
{
public:
    static constexpr int HIT = 1;

    explicit CKdSkeletonHit(CKdSkeleton& a_Skeleton);

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;
};
