/*
 * Keeps the plant moving through varied idle motions in its default, watching and waiting states.
 * Each idle is started unlooped, and the frame calls start the next when it ends, so SetMotion
 * draws a new one each time. The Start and Set overrides only make sure that the base classes'
 * flow creates the plant's own sub-states.
 */
#include "KdPlantStates.h"

#include "KdPlant.h"

#include "ZephActor.h"

#include "crt/Rand.h"

namespace
{
bool MotionFinished(CKdEnemy& a_Enemy)
{
    return a_Enemy.GetActor().GetMotion().IsFinished();
}

void StartIdleOnce(CKdEnemy& a_Enemy)
{
    a_Enemy.SetMotion(CKdEnemy::EM_IDLE, false, CKdEnemy::RANDOM_SPEED);
}
} // namespace

CKdPlantMainState::CKdPlantMainState(CKdPlant& a_Plant) : CKdStandShootMain(a_Plant)
{
}

void CKdPlantMainState::SetAttack()
{
    SetSubState(ES_ATTACK, new CKdPlantShootVisual(m_Enemy));
}

void CKdPlantMainState::SetDefault()
{
    SetSubState(ES_DEFAULT, new CKdPlantDefaultState(m_StandingEnemy));
}

void CKdPlantDefaultState::StartIdle()
{
    // The draw is 0 to 9999, so the speed runs from 0.9 to 0.99999.
    m_Enemy.SetMotion(CKdEnemy::EM_IDLE, false, 0.9f + static_cast<float>(crt::rand() % 10000) * 0.00001f);
}

void CKdPlantDefaultState::DoOnEnter(int /*a_Now*/)
{
    StartIdle();
}

void CKdPlantDefaultState::DoOnFrameCall(int /*a_Elapsed*/, int /*a_Now*/)
{
    if (MotionFinished(m_Enemy))
        StartIdle();
}

void CKdPlantShootVisual::DoOnEnter(int a_Now)
{
    CKdStandShootVisual::DoOnEnter(a_Now);
    StartIdleOnce(m_Enemy);
}

void CKdPlantShootVisual::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    CKdStandShootVisual::DoOnFrameCall(a_Elapsed, a_Now);
    // The base call above may have finished this state; then no new idle is started that would run
    // on into whatever follows.
    if (!IsFinished() && MotionFinished(m_Enemy))
        StartIdleOnce(m_Enemy);
}

void CKdPlantShootVisual::StartAttack()
{
    SetSubState(ATTACKING, new CKdPlantShootAttack(m_Enemy));
}

void CKdPlantShootAttack::StartPause()
{
    SetSubState(PAUSE, new CKdPlantWait(m_Enemy, m_Shooter.GetShootInfo().m_WaitAfterSalvo));
}

void CKdPlantWait::StartWaitMotion()
{
    StartIdleOnce(m_Enemy);
}

void CKdPlantWait::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    CKdEnemyWait::DoOnFrameCall(a_Elapsed, a_Now);
    // Checked after the base call, so a wait that has just run out does not begin another idle.
    if (!IsFinished() && MotionFinished(m_Enemy))
        StartWaitMotion();
}
