/*
 * Makes standing idle without end the default in place of the shooter's own.
 */
#include "KdMushroomMainState.h"

#include "KdShootingEnemy.h"

#include "ZephLifeTime.h"

void CKdMushroomMainState::SetDefault()
{
    m_Enemy.SetMotion(CKdEnemy::EM_IDLE, true, CKdEnemy::RANDOM_SPEED);
    SetSubState(ES_DEFAULT, new CKdMoveWait(m_MovingEnemy, ZEPHTIME_NONE));
}
