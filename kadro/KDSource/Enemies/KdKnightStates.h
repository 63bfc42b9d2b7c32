#pragma once
// The states of the stone knight and the gargoyle. The statue sub-state (CKdStoned)
// keeps the enemy stone: its last motion runs out and stays. Noticing the hero wakes it
// into the alert (CKdStonedAlert), which attacks while the hero is within reach and
// turns back to stone once the hero is no longer noticed.

#include "KdStandShootState.h"

class CKdGargoyle;
class CKdKnight;

// Stone from creation to deletion; its motion stops looping. Does nothing else.
template <class T> class CKdStoned : public CKdStandState
{
public:
    explicit CKdStoned(T& a_Enemy);
    ~CKdStoned() override;

protected:
    void DoOnFrameCall(int /*a_Elapsed*/, int /*a_Now*/) override {}
    void DoOnEnter(int /*a_Now*/) override {}

private:
    T& m_Statue;
};

// Awake: phase 0 plays the waking (start) motion, phase 1 waits for the hero to come
// within reach or to be lost, phase 2 runs the kind's attack. Counts as attacking; an
// invalid phase is reported and changes nothing.
class CKdStonedAlert : public CKdEnemyAttack
{
public:
    static constexpr int WAKING = 0;
    static constexpr int WATCHING = 1;
    static constexpr int ATTACKING = 2;
    // The waking motion's speed; backwards it turns the enemy to stone.
    static constexpr float WAKE_SPEED = 1.7f;

    using CKdEnemyAttack::CKdEnemyAttack;

    // Phase 2 with the kind's attack.
    virtual void StartAttack() = 0;

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;
};

class CKdKnightAlert : public CKdStonedAlert
{
public:
    explicit CKdKnightAlert(CKdKnight& a_Knight);

    // A CKdKnightAttack.
    void StartAttack() override;

private:
    CKdKnight& m_Knight;
};

class CKdGargoyleAlert : public CKdStonedAlert
{
public:
    explicit CKdGargoyleAlert(CKdGargoyle& a_Gargoyle);

    // The stand-shoot attack.
    void StartAttack() override;

private:
    CKdGargoyle& m_Gargoyle;
};

// Sword swings one after another while the hero is noticed; within the collision part of
// each swing the sword strikes the hero once at most.
class CKdKnightAttack : public CKdStandAttack
{
public:
    static constexpr float SWING_SPEED = 1.8f;

    explicit CKdKnightAttack(CKdKnight& a_Knight);

    bool IsHitDone() const { return m_HitDone; }

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    // The blow from the sword's point, pushed out from the body, to the body's centre.
    bool Strike();

    CKdKnight& m_Knight;
    bool m_HitDone = false;
};

// The main state of a statue: the start goes straight to the default, the default is
// the statue and the attack the alert.
template <class T, class Alert> class CKdStatueMainState : public CKdStandMainState
{
public:
    explicit CKdStatueMainState(T& a_Enemy) : CKdStandMainState(a_Enemy), m_Statue(a_Enemy) {}

    void SetMoveToStart() override { SetDefault(); }
    void SetAttack() override { SetSubState(ES_ATTACK, new Alert(m_Statue)); }
    void SetDefault() override { SetSubState(ES_DEFAULT, new CKdStoned<T>(m_Statue)); }

private:
    T& m_Statue;
};

class CKdKnightMainState : public CKdStatueMainState<CKdKnight, CKdKnightAlert>
{
public:
    using CKdStatueMainState::CKdStatueMainState;
};

class CKdGargoyleMainState : public CKdStatueMainState<CKdGargoyle, CKdGargoyleAlert>
{
public:
    using CKdStatueMainState::CKdStatueMainState;
};

extern template class CKdStoned<CKdKnight>;
extern template class CKdStoned<CKdGargoyle>;
