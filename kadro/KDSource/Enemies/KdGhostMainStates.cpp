/*
 * Replaces the death of both families with a CKdDropDeadState sharing one fall time.
 */
#include "KdGhostMainStates.h"

void CKdShootGhostMainState::SetDie()
{
    SetSubState(ES_DIE, new CKdDropDeadState(m_MovingEnemy, FALL_TIME));
}

void CKdTouchGhostMainState::SetDie()
{
    SetSubState(ES_DIE, new CKdDropDeadState(m_MovingEnemy, CKdShootGhostMainState::FALL_TIME));
}
