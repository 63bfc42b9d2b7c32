/*
 * Drives a touching enemy's attack by giving it one random move after another. A finished move
 * leads straight to the next draw, a blocked one to a wait and then a new draw. The move command
 * does the walking; these states only start it and read its finished and blocked flags.
 */
#include "KdToucherState.h"

#include "KdTouchingEnemy.h"

#include "WexAssert.h"

#include "crt/Rand.h"

CKdToucherMainState::CKdToucherMainState(CKdTouchingEnemy& a_Enemy) : CKdMoveMainState(a_Enemy)
{
}

void CKdToucherMainState::SetAttack()
{
    SetSubState(ES_ATTACK, new CKdToucherAttackState(m_MovingEnemy));
}

CKdToucherAttackState::CKdToucherAttackState(CKdMovingEnemy& a_Enemy)
    : CKdEnemyAttack(a_Enemy), m_MovingEnemy(a_Enemy)
{
}

void CKdToucherAttackState::DoOnEnter(int a_Now)
{
    CKdEnemyAttack::DoOnEnter(a_Now);
    m_Enemy.SetMotion(CKdEnemy::EM_WALKFW, true, CKdEnemy::RANDOM_SPEED);
    ChooseMove();
}

void CKdToucherAttackState::ChooseMove()
{
    CZephCursorMoveCommand& command = m_MovingEnemy.GetMoveCommand();
    // The remainder is 0, 1 or 2, so the three moves are about equally likely, and the same one
    // may be drawn twice running.
    switch (crt::rand() % 3)
    {
    case 0:
        command.MoveCloser(0.0f);
        break;
    case 1:
        command.MoveAntiClockWise(0.0f, 2000);
        break;
    case 2:
        command.MoveClockWise(0.0f, 2000);
        break;
    default:
        WEXASSERT_MSG(false, "Unreachable code reached");
        break;
    }
    // A move can be blocked as soon as it is given. Waiting before the next draw spreads the
    // attempts over time instead of retrying at once.
    if (command.GetIsBlocked())
    {
        m_Enemy.SetMotion(CKdEnemy::EM_IDLE, true, CKdEnemy::RANDOM_SPEED);
        StartWaiting();
        return;
    }
    m_Enemy.SetMotion(CKdEnemy::EM_WALKFW, true, CKdEnemy::RANDOM_SPEED);
    SetSubState(MOVING, nullptr);
}

void CKdToucherAttackState::StartWaiting()
{
    SetSubState(WAITING, new CKdMoveWait(m_MovingEnemy, BLOCKED_WAIT));
}

void CKdToucherAttackState::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    // Tested before the phases, so losing the target ends a move or a wait at once.
    if (!m_Enemy.IsPlayerNoticed(a_Now))
    {
        SetFinished();
        return;
    }
    switch (GetSubStateId())
    {
    case MOVING:
        if (m_MovingEnemy.GetMoveCommand().GetIsFinished())
            ChooseMove();
        else if (m_MovingEnemy.GetMoveCommand().GetIsBlocked())
            StartWaiting();
        break;
    case WAITING:
        GetSubState().Run(a_Elapsed, a_Now);
        // The wait is followed by a new draw, not by the blocked move, so the enemy may get away
        // in another direction.
        if (GetSubState().IsFinished())
            ChooseMove();
        break;
    default:
        WEXASSERT_MSG(false, "Unreachable code reached!");
        break;
    }
}
