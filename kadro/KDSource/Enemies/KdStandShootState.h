#pragma once
// The stand-shoot family: the attack of standing shooters. It watches the target while
// it is noticed, and while it is also in attack range fires salvos with pauses between
// them. The states reach the enemy as a CKdStandingShooter, which they check once when
// they are made.

#include "KdStandState.h"

class CKdStandingShooter;

// The checked cast of a standing shooter's states; fails "shooter != 0" for another enemy.
CKdStandingShooter& KdAsStandingShooter(CKdEnemy& a_Enemy);

class CKdStandShootMain : public CKdStandMainState
{
public:
    using CKdStandMainState::CKdStandMainState;

    // A CKdStandShootVisual.
    void SetAttack() override;
};

// Phase 0 watches: finished once the target is no longer noticed, attacking when it is
// in range; phase 1 runs the attack until it has finished. Counts as attacking.
class CKdStandShootVisual : public CKdEnemyAttack
{
public:
    static constexpr int WATCHING = 0;
    static constexpr int ATTACKING = 1;

    explicit CKdStandShootVisual(CKdEnemy& a_Enemy);

    // Phase 1 with a new attack.
    virtual void StartAttack();

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    // Only phase 0: the target is not marked seen.
    void DoOnEnter(int a_Now) override;

    CKdStandingShooter& m_Shooter;
};

// Phase 1 fires a salvo, phase 0 pauses after it; both go on while the target is noticed.
class CKdStandShootAttack : public CKdStandAttack
{
public:
    static constexpr int PAUSE = 0;
    static constexpr int SALVO = 1;

    explicit CKdStandShootAttack(CKdEnemy& a_Enemy);

    void StartShooting();
    // A wait of WaitTimeAfterSalvo.
    virtual void StartPause();

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

    CKdStandingShooter& m_Shooter;
};

// The shoot motion once per shot; the shot leaves at DrawMotionPart of it, and the salvo
// ends after the shots per salvo. Phases 0 (drawing) and 1 (shot).
class CKdStandShootShoot : public CKdEnemyState
{
public:
    static constexpr int DRAWING = 0;
    static constexpr int SHOT = 1;

    explicit CKdStandShootShoot(CKdEnemy& a_Enemy);

    int GetShotsDone() const { return m_ShotsDone; }

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    CKdStandingShooter& m_Shooter;
    int m_ShotsDone = 0;
};
