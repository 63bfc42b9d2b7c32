#pragma once
// The states of Jester Max. His main state goes straight into the fight, which never
// ends by itself: a move (sink, travel, come up), then by chance weighted with his
// health a salvo or another move; after a salvo always a move, during which he cannot
// be hurt. Phases that do not exist are reported through his error report and change
// nothing else.

#include "KdStandState.h"

class CKdJesterMax;

class CKdJesterMainState : public CKdStandMainState
{
public:
    explicit CKdJesterMainState(CKdJesterMax& a_Jester);

    // A CKdJmVisualState.
    void SetAttack() override;
    // A fight called off by a hit, the default or death leaves him neither under the
    // floor nor out of reach.
    void OnHit() override;
    void SetDefault() override;
    void SetDie() override;

protected:
    // The main state's entry, then the fight at once.
    void DoOnEnter(int a_Now) override;

private:
    // Out of the fight: up on his current place and within reach.
    void LeaveFight();

    CKdJesterMax& m_Jester;
};

// The fight: phase 0 fires a salvo, phase 1 moves.
class CKdJmVisualState : public CKdStandState
{
public:
    static constexpr int SALVO = 0;
    static constexpr int MOVING = 1;

    explicit CKdJmVisualState(CKdJesterMax& a_Jester);

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    // Begins with a move.
    void DoOnEnter(int a_Now) override;

private:
    void Move();
    void Shoot();
    // After a move: another move when (rand() % 10000) x 0.0001 is at least his share of
    // his full health.
    bool MovesAgain() const;

    CKdJesterMax& m_Jester;
};

// Vanish, travel and appear: the teleport motion and the sinking swirl (phase 0), under
// the floor until the swirl has run out (phase 1), then a new place, the rising swirl
// and the motion again until it has run out (phase 2).
class CKdJmMoveState : public CKdStandState
{
public:
    static constexpr int VANISHING = 0;
    static constexpr int TRAVELLING = 1;
    static constexpr int APPEARING = 2;

    explicit CKdJmMoveState(CKdJesterMax& a_Jester);

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    // Below his place by one and a half times the top of his body's box.
    void Sink();

    CKdJesterMax& m_Jester;
};
