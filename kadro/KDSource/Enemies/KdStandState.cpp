/*
 * Supplies the sub-states a standing enemy switches between: idling, attacking, waiting and dying.
 * The main state replaces one with another through SetSubState(), and the basic attack here only
 * waits for the target to go unnoticed.
 */
#include "KdStandState.h"

#include "KdStandingEnemy.h"

#include "ZephActorSettings.h"

#include "crt/Rand.h"

CKdStandState::CKdStandState(CKdStandingEnemy& a_Enemy) : CKdEnemyState(a_Enemy), m_StandingEnemy(a_Enemy)
{
}

CKdStandMainState::CKdStandMainState(CKdStandingEnemy& a_Enemy)
    : CKdEnemyMainState(a_Enemy), m_StandingEnemy(a_Enemy)
{
}

void CKdStandMainState::SetAttack()
{
    SetSubState(ES_ATTACK, new CKdStandAttack(m_Enemy));
}

void CKdStandMainState::Die()
{
    // A second call while dying would replace the running death state and start it over.
    if (GetSubStateId() != ES_DIE)
        SetDie();
}

void CKdStandMainState::SetDefault()
{
    SetSubState(ES_DEFAULT, new CKdStandDefault(m_StandingEnemy));
}

void CKdStandMainState::SetDie()
{
    if (m_Enemy.GetActorSettings().GetActorNrParticleTypes() > 0)
        SetSubState(ES_DIE, new CKdEnemyBreak(m_Enemy));
    else
        SetSubState(ES_DIE, new CKdEnemyDie(m_Enemy));
}

void CKdStandMainState::SetWait(int a_LifeTime)
{
    SetSubState(ES_HIT, new CKdEnemyWait(m_Enemy, a_LifeTime));
}

int CKdStandDefault::DrawIdleSoundTime()
{
    // The draw adds 0 to 1.9998 to 4, and the cast cuts the fraction off: 2500 gives 4.5 and so 4,
    // 7500 gives 5.5 and so 5.
    return static_cast<int>(4.0f + static_cast<float>(crt::rand() % 10000) * 0.0002f);
}

CKdStandDefault::CKdStandDefault(CKdStandingEnemy& a_Enemy)
    : CKdStandState(a_Enemy), m_IdleSound(DrawIdleSoundTime())
{
    // Set on construction, since DoOnEnter() is empty: making this state already changes the
    // enemy's motion.
    m_Enemy.SetMotion(CKdEnemy::EM_IDLE, true, 1.0f);
}

void CKdStandDefault::DoOnFrameCall(int /*a_Elapsed*/, int a_Now)
{
    if (m_IdleSound.IsAlive(a_Now))
        return;
    m_Enemy.PlaySound(CKdEnemy::ESND_IDLE);
    m_IdleSound = CZephLifeTime(DrawIdleSoundTime());
}

void CKdStandAttack::DoOnFrameCall(int /*a_Elapsed*/, int a_Now)
{
    if (!m_Enemy.IsPlayerNoticed(a_Now))
        SetFinished();
}
