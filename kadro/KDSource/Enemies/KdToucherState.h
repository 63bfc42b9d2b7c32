#pragma once
// The toucher family: the attack of touching moving enemies, which rush at the target or
// circle it and wait a second whenever the way is blocked. The touch itself hurts on
// collision (CKdTouchingEnemy).

#include "KdMoveState.h"

class CKdTouchingEnemy;

class CKdToucherMainState : public CKdMoveMainState
{
public:
    explicit CKdToucherMainState(CKdTouchingEnemy& a_Enemy);

    // A CKdToucherAttackState.
    void SetAttack() override;
};

// Phases 0 (moving) and 1 (waiting); finished once the target is no longer noticed.
class CKdToucherAttackState : public CKdEnemyAttack
{
public:
    static constexpr int MOVING = 0;
    static constexpr int WAITING = 1;
    static constexpr int BLOCKED_WAIT = 1000;

    explicit CKdToucherAttackState(CKdMovingEnemy& a_Enemy);

    // Closer, anticlockwise or clockwise by chance.
    void ChooseMove();

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    void StartWaiting();

    CKdMovingEnemy& m_MovingEnemy;
};
