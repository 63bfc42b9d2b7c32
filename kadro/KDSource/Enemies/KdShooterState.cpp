/*
 * Runs a walking shooter's attack as a cycle of approaching, firing a salvo and pausing. The
 * attack state orders the move command closer, hands the salvo to the shooting state and then
 * either waits or approaches again; it finishes when an approach ends or is blocked without the
 * player being noticed. The shooting state has its own cycle of aiming, playing the motion out and
 * waiting between shots. Both steer the enemy's heading through its look-at object.
 */
#include "KdShooterState.h"

#include "KdShootingEnemy.h"

#include "WexAssert.h"
#include "ZephActor.h"

#include "crt/Rand.h"

CKdShooterState::CKdShooterState(CKdShootingEnemy& a_Enemy) : CKdMoveState(a_Enemy), m_Shooter(a_Enemy)
{
}

CKdShooterMainState::CKdShooterMainState(CKdShootingEnemy& a_Enemy)
    : CKdMoveMainState(a_Enemy), m_Shooter(a_Enemy)
{
}

void CKdShooterMainState::SetAttack()
{
    SetSubState(ES_ATTACK, new CKdShooterAttack(m_Shooter));
}

CKdShooterAttack::CKdShooterAttack(CKdShootingEnemy& a_Enemy) : CKdEnemyAttack(a_Enemy), m_Shooter(a_Enemy)
{
    m_Shooter.SetLookAt(m_Shooter.GetTarget());
}

// Lets go of the target however the attack ends, so the walker turns toward its path again.
CKdShooterAttack::~CKdShooterAttack()
{
    m_Shooter.SetLookAt(CKdEnemy::TargetPointer());
}

void CKdShooterAttack::DoOnEnter(int a_Now)
{
    CKdEnemyAttack::DoOnEnter(a_Now);
    Approach(a_Now);
}

void CKdShooterAttack::OrderMoveCloser()
{
    m_Shooter.GetMoveCommand().MoveCloser(m_Shooter.GetInfo().m_AttackRange);
}

void CKdShooterAttack::Approach(int a_Now)
{
    OrderMoveCloser();
    // The order can be blocked as soon as it is given, so this is checked before the walking
    // motion starts.
    if (m_Shooter.GetMoveCommand().GetIsBlocked())
    {
        ShootWhereBlocked(a_Now);
        return;
    }
    m_Enemy.SetMotion(CKdEnemy::EM_WALKFW, true, CKdEnemy::RANDOM_SPEED);
    // With nothing to look at, UpdateHeading turns the walker along its path instead of toward the
    // target.
    m_Shooter.SetLookAt(CKdEnemy::TargetPointer());
    m_Shooter.ResumeWalking();
    // This phase has no state object, only its id; DoOnFrameCall must not run a sub-state here and
    // watches the move command instead.
    SetSubState(APPROACHING, nullptr);
}

void CKdShooterAttack::ShootWhereBlocked(int a_Now)
{
    if (m_Enemy.IsPlayerNoticed(a_Now))
        StartShooting();
    else
        SetFinished();
}

void CKdShooterAttack::StartShooting()
{
    m_Shooter.SetLookAt(m_Shooter.GetTarget());
    SetSubState(SHOOTING, new CKdShooterShootState(m_Shooter));
}

void CKdShooterAttack::StartWaiting(int a_LifeTime)
{
    m_Shooter.SetLookAt(m_Shooter.GetTarget());
    SetSubState(PAUSING, new CKdMoveWait(m_Shooter, a_LifeTime));
}

void CKdShooterAttack::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    switch (GetSubStateId())
    {
    case APPROACHING:
        if (m_Shooter.GetMoveCommand().GetIsFinished())
        {
            if (m_Enemy.IsPlayerNoticed(a_Now))
                StartShooting();
            else
                SetFinished();
        }
        else if (m_Shooter.GetMoveCommand().GetIsBlocked())
            ShootWhereBlocked(a_Now);
        break;
    case SHOOTING:
        GetSubState().Run(a_Elapsed, a_Now);
        if (!GetSubState().IsFinished())
            break;
        // The draw runs from 0 to 0.9999 in steps of 0.0001. With a ChanceToMove of 0.3, about 70
        // percent of salvos are followed by a wait and the rest by a new approach; at 1.0 the
        // enemy always approaches.
        if (static_cast<float>(crt::rand() % 10000) * 0.0001f > m_Shooter.GetShootInfo().m_ChanceToMove)
            StartWaiting(m_Shooter.GetShootInfo().m_WaitAfterSalvo);
        else
            Approach(a_Now);
        break;
    case PAUSING:
        GetSubState().Run(a_Elapsed, a_Now);
        if (!GetSubState().IsFinished())
            break;
        if (m_Enemy.IsPlayerInAttackRange(a_Now))
            StartShooting();
        else
            Approach(a_Now);
        break;
    default:
        WEXASSERT_MSG(false, "Unreachable code reached!");
        break;
    }
}

CKdShooterShootState::CKdShooterShootState(CKdShootingEnemy& a_Enemy)
    : CKdShooterState(a_Enemy), m_Times(a_Enemy.GetShootInfo().m_ShotsPerSalvo)
{
}

// Undoes the StopWalking of DoOnEnter however the state is left, even when it is cut short in the
// middle of a salvo.
CKdShooterShootState::~CKdShooterShootState()
{
    m_MovingEnemy.ResumeWalking();
}

void CKdShooterShootState::DoOnEnter(int /*a_Now*/)
{
    m_Shooter.GetMoveCommand().MoveStandStill(-1);
    m_Shooter.StopWalking();
    Aim();
}

void CKdShooterShootState::Aim()
{
    m_Shooter.SetLookAt(m_Shooter.GetTarget());
    m_Enemy.SetMotion(CKdEnemy::EM_SHOOT, false, CKdEnemy::RANDOM_SPEED);
    SetSubState(0, nullptr);
}

void CKdShooterShootState::Fire()
{
    WEXASSERT_MSG(m_ShotsDone <= m_Times, "m_CurrentTimes <= m_Times");
    m_Enemy.FaceTarget();
    m_Shooter.Shoot();
}

void CKdShooterShootState::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    const CZephActorMotion& motion = m_Enemy.GetActor().GetMotion();
    switch (GetSubStateId())
    {
    case 0:
        // The shot leaves partway through the shoot motion: with a DrawPart of 0.5, on the first
        // frame at or past half of it. Phase 1 then lets the motion play out, so one aim fires
        // once.
        if (motion.GetProgress() >= m_Shooter.GetShootInfo().m_DrawPart)
        {
            Fire();
            SetSubState(1, nullptr);
        }
        break;
    case 1:
        if (!motion.IsFinished())
            break;
        if (m_ShotsDone < m_Times)
        {
            ++m_ShotsDone;
            SetSubState(2, new CKdMoveWait(m_Shooter, m_Shooter.GetShootInfo().m_WaitBetweenShots));
        }
        else
            SetFinished();
        break;
    case 2:
        GetSubState().Run(a_Elapsed, a_Now);
        if (GetSubState().IsFinished())
            Aim();
        break;
    default:
        WEXASSERT_MSG(false, "Unreachable code reached");
        break;
    }
}
