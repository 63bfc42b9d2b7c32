#pragma once
// Ravi Vavuvo's states: he waits where he stands until he notices the hero, then fights
// for good: approach to attack range, salvo, charge, then another salvo or another
// approach by chance. A phase number the states do not know is reported, and nothing
// else changes.

#include "KdShooterState.h"

class CKdBoneBrutus;

// A state of Ravi Vavuvo.
class CKdBoneBrutusState : public CKdShooterState
{
public:
    explicit CKdBoneBrutusState(CKdBoneBrutus& a_Boss);

protected:
    CKdBoneBrutus& m_Boss;
};

// The moving shooter's main state with his own attack and a default that waits
// without end.
class CKdBoneBrutusMainState : public CKdShooterMainState
{
public:
    explicit CKdBoneBrutusMainState(CKdBoneBrutus& a_Boss);

    // A CKdBoneBrutusAttackState.
    void SetAttack() override;
    // A CKdMoveWait without end: he stands where he is.
    void SetDefault() override;

private:
    CKdBoneBrutus& m_Boss;
};

// The whole fight; it never finishes by itself. Phases 0 (walking), 1 (salvo) and
// 2 (charge); bones and skulls change after every salvo.
class CKdBoneBrutusAttackState : public CKdEnemyAttack
{
public:
    static constexpr int WALKING = 0;
    static constexpr int SALVO = 1;
    static constexpr int CHARGE = 2;

    explicit CKdBoneBrutusAttackState(CKdBoneBrutus& a_Boss);

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    // Closer to attack range; a path blocked at once is a salvo at once.
    void Approach(int a_Now);
    // Where he can come no closer he fires only at a target he still notices; else the
    // attack is over.
    void SalvoWhereBlocked(int a_Now);
    void Salvo();
    // The charge motion once, at 0.9 to just under 1.1, facing the target.
    void Charge();
    // A salvo in attack range, else the approach.
    void Decide(int a_Now);

    CKdBoneBrutus& m_Boss;
};

// One salvo standing: the shoot motion per shot, the shot at DrawMotionPart of it and
// WaitTimeBetweenShots between the shots; the salvo is the shots per salvo. Phases
// 0 (drawing), 1 (shot) and 2 (pause).
class CKdBoneBrutusShootState : public CKdBoneBrutusState
{
public:
    static constexpr int DRAWING = 0;
    static constexpr int SHOT = 1;
    static constexpr int PAUSE = 2;

    explicit CKdBoneBrutusShootState(CKdBoneBrutus& a_Boss);

    int GetShots() const { return m_Times; }
    int GetShotsFired() const { return m_CurrentTimes; }

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    void Draw();

    int m_Times;
    int m_CurrentTimes = 0;
};
