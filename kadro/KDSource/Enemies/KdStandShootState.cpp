/*
 * Lets a standing shooter fire salvos through three nested states: one watches the target, one
 * alternates salvo and pause, and one plays the shoot motion and releases the shots. Each frame
 * control passes down through Run(); a parent then asks whether its child is finished and only
 * then swaps it. Losing the target therefore takes effect between salvos and pauses, not in the
 * middle of one.
 */
#include "KdStandShootState.h"

#include "KdStandingShooter.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephActor.h"

CKdStandingShooter& KdAsStandingShooter(CKdEnemy& a_Enemy)
{
    // The pointer form of the cast yields null for another kind of enemy instead of throwing, so
    // the assert can report it before the dereference.
    auto* shooter = dynamic_cast<CKdStandingShooter*>(&a_Enemy);
    WEXASSERT(shooter != 0);
    return *shooter;
}

void CKdStandShootMain::SetAttack()
{
    SetSubState(ES_ATTACK, new CKdStandShootVisual(m_Enemy));
}

CKdStandShootVisual::CKdStandShootVisual(CKdEnemy& a_Enemy)
    : CKdEnemyAttack(a_Enemy), m_Shooter(KdAsStandingShooter(a_Enemy))
{
}

void CKdStandShootVisual::DoOnEnter(int /*a_Now*/)
{
    SetSubState(WATCHING, nullptr);
}

void CKdStandShootVisual::StartAttack()
{
    SetSubState(ATTACKING, new CKdStandShootAttack(m_Enemy));
}

void CKdStandShootVisual::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    switch (GetSubStateId())
    {
    case WATCHING:
        // Being noticed is tested first, so range alone does not start an attack.
        if (!m_Enemy.IsPlayerNoticed(a_Now))
            SetFinished();
        else if (m_Enemy.IsPlayerInAttackRange(a_Now))
        {
            m_Enemy.PlaySound(CKdEnemy::ESND_ATTACK);
            StartAttack();
        }
        break;
    case ATTACKING:
        GetSubState().Run(a_Elapsed, a_Now);
        // Going back to watching, rather than finishing here, leaves it to the next frame to
        // decide between a new attack and the end.
        if (GetSubState().IsFinished())
            SetSubState(WATCHING, nullptr);
        break;
    default:
        WEXASSERT_MSG(false, WexFormat("Invalid substate %d in CKdStandShootVisual::DoOnFrameCall", GetSubStateId()));
        break;
    }
}

CKdStandShootAttack::CKdStandShootAttack(CKdEnemy& a_Enemy)
    : CKdStandAttack(a_Enemy), m_Shooter(KdAsStandingShooter(a_Enemy))
{
}

void CKdStandShootAttack::DoOnEnter(int /*a_Now*/)
{
    StartShooting();
}

void CKdStandShootAttack::StartShooting()
{
    // A new state for each salvo, so its shot count starts from 0 again.
    SetSubState(SALVO, new CKdStandShootShoot(m_Enemy));
}

void CKdStandShootAttack::StartPause()
{
    SetSubState(PAUSE, new CKdEnemyWait(m_Enemy, m_Shooter.GetShootInfo().m_WaitAfterSalvo));
}

void CKdStandShootAttack::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    GetSubState().Run(a_Elapsed, a_Now);
    if (!GetSubState().IsFinished())
        return;
    const bool noticed = m_Enemy.IsPlayerNoticed(a_Now);
    switch (GetSubStateId())
    {
    case PAUSE:
        if (noticed)
            StartShooting();
        else
            SetFinished();
        break;
    case SALVO:
        if (noticed)
            StartPause();
        else
            SetFinished();
        break;
    default:
        WEXASSERT_MSG(false, "Invalid state in CKdStandShootAttack::DoOnFrameCall");
        break;
    }
}

CKdStandShootShoot::CKdStandShootShoot(CKdEnemy& a_Enemy)
    : CKdEnemyState(a_Enemy), m_Shooter(KdAsStandingShooter(a_Enemy))
{
}

void CKdStandShootShoot::DoOnEnter(int /*a_Now*/)
{
    SetSubState(DRAWING, nullptr);
    m_Enemy.SetMotion(CKdEnemy::EM_SHOOT, false, CKdEnemy::RANDOM_SPEED);
}

void CKdStandShootShoot::DoOnFrameCall(int /*a_Elapsed*/, int /*a_Now*/)
{
    CZephActorMotion& motion = m_Enemy.GetActor().GetMotion();
    switch (GetSubStateId())
    {
    case DRAWING:
        // Tested with >= because progress advances in frame steps: with a draw part of 0.5 and
        // frames at 0.48 and 0.53, the shot leaves at 0.53.
        if (motion.GetProgress() >= m_Shooter.GetShootInfo().m_DrawPart)
        {
            m_Shooter.Shoot();
            // Counted even when Shoot() returns without firing, so a salvo whose target has gone
            // still comes to its end.
            ++m_ShotsDone;
            SetSubState(SHOT, nullptr);
        }
        break;
    case SHOT:
        if (!motion.IsFinished())
            break;
        // With 3 shots per salvo, counts 1 and 2 restart the motion and 3 finishes. As the test
        // follows a shot, a setting of 0 still gives one.
        if (m_ShotsDone < m_Shooter.GetShootInfo().m_ShotsPerSalvo)
        {
            SetSubState(DRAWING, nullptr);
            m_Enemy.SetMotion(CKdEnemy::EM_SHOOT, false, CKdEnemy::RANDOM_SPEED);
        }
        else
            SetFinished();
        break;
    default:
        WEXASSERT_MSG(false, "Unreachable code");
        break;
    }
}
