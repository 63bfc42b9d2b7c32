/*
 * Runs the skeleton as nested states, each driven by the one above through Run and IsFinished. The
 * main state holds the default, attack or hit; the attack waits for the rise to end and then hands
 * over to CKdSkeletonAttackState, which chooses between salvo, step back and wait. Phases set with
 * a null state are plain markers whose end is read from the actor's motion. The states share the
 * body's move command and its walking switch, so a state that stops the body relies on a later one
 * to resume it.
 */
#include "KdSkeletonStates.h"

#include "KdSkeleton.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephActor.h"

namespace
{
bool MotionFinished(CKdEnemy& a_Enemy)
{
    return a_Enemy.GetActor().GetMotion().IsFinished();
}

// The body stands still for ever.
void StandStill(CKdMovingEnemy& a_Enemy)
{
    a_Enemy.GetMoveCommand().MoveStandStill(-1);
    a_Enemy.StopWalking();
}
} // namespace

CKdSkeletonState::CKdSkeletonState(CKdSkeleton& a_Skeleton)
    : CKdShooterState(a_Skeleton), m_Skeleton(a_Skeleton)
{
}

CKdSkeletonMainState::CKdSkeletonMainState(CKdSkeleton& a_Skeleton)
    : CKdShooterMainState(a_Skeleton), m_Skeleton(a_Skeleton)
{
    StandStill(m_Skeleton);
}

void CKdSkeletonMainState::SetMoveToStart()
{
    m_Skeleton.GetMoveCommand().MoveStandStill(-1);
    SetDefault();
}

void CKdSkeletonMainState::SetAttack()
{
    SetSubState(ES_ATTACK, new CKdSkeletonMotionState(m_Skeleton));
}

void CKdSkeletonMainState::SetDefault()
{
    SetSubState(ES_DEFAULT, new CKdSkeletonDefault(m_Skeleton));
}

void CKdSkeletonMainState::OnHit()
{
    // A further hit while ES_HIT lasts does not restart the motion, and a hit never replaces the
    // dying state.
    if (GetSubStateId() == ES_DIE || GetSubStateId() == ES_HIT)
        return;
    SetSubState(ES_HIT, new CKdSkeletonHit(m_Skeleton));
}

void CKdSkeletonDefault::DoOnEnter(int /*a_Now*/)
{
    // The speed of -1 plays the start motion backwards, which turns the rise into a sinking.
    if (m_Enemy.GetActor().GetMotion().IsInitialized())
        m_Enemy.SetMotion(CKdEnemy::EM_START, false, -1.0f);
}

CKdSkeletonDefault::~CKdSkeletonDefault()
{
    // HasActor has to be tested first, because the sub level test and the motion both go through
    // the actor.
    if (m_Enemy.HasActor() && m_Enemy.GetActor().TestSubLevel())
        m_Enemy.SetMotion(CKdEnemy::EM_START, false, CKdEnemy::RANDOM_SPEED);
}

CKdSkeletonMotionState::CKdSkeletonMotionState(CKdSkeleton& a_Skeleton)
    : CKdEnemyAttack(a_Skeleton), m_Skeleton(a_Skeleton)
{
}

void CKdSkeletonMotionState::DoOnEnter(int /*a_Now*/)
{
    // The start motion set by CKdSkeletonDefault's destructor does not loop, so while it still
    // plays the attack waits in RISING. A looping motion would never finish, so it counts as no
    // rise to wait for, and the attack begins at once.
    const CZephActorMotion& motion = m_Enemy.GetActor().GetMotion();
    if (motion.GetLoop() || motion.IsFinished())
        SetSubState(ATTACKING, new CKdSkeletonAttackState(m_Skeleton));
    else
        SetSubState(RISING, nullptr);
}

void CKdSkeletonMotionState::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    switch (GetSubStateId())
    {
    case RISING:
        if (MotionFinished(m_Enemy))
            SetSubState(ATTACKING, new CKdSkeletonAttackState(m_Skeleton));
        break;
    case ATTACKING:
        GetSubState().Run(a_Elapsed, a_Now);
        if (GetSubState().IsFinished())
            SetFinished();
        break;
    default:
        WEXASSERT_MSG(false, "Invalid substate for CKdSkeletonMotionState!");
        break;
    }
}

CKdSkeletonAttackState::CKdSkeletonAttackState(CKdSkeleton& a_Skeleton)
    : CKdEnemyState(a_Skeleton), m_Skeleton(a_Skeleton)
{
    // The target is read from the move command once, here; the destructor ends the look with an
    // empty pointer.
    m_Skeleton.SetLookAt(m_Skeleton.GetMoveCommand().GetTarget());
}

CKdSkeletonAttackState::~CKdSkeletonAttackState()
{
    m_Skeleton.SetLookAt(CKdEnemy::TargetPointer());
}

void CKdSkeletonAttackState::DoOnEnter(int /*a_Now*/)
{
    StartSalvo();
}

void CKdSkeletonAttackState::StartSalvo()
{
    SetSubState(SALVO, new CKdSkeletonShootState(m_Skeleton));
}

void CKdSkeletonAttackState::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    const int phase = GetSubStateId();
    if (phase != BACKING && phase != SALVO && phase != WAITING)
    {
        WEXASSERT_MSG(false, "Invalid state in CKdSkeletonAttackState::DoOnFrameCall");
        return;
    }
    GetSubState().Run(a_Elapsed, a_Now);
    if (!GetSubState().IsFinished())
    {
        // A step back against an obstacle is cut short by a salvo, without asking first whether
        // the hero is still noticed. The salvo's constructor stops the body, since
        // CKdSkeletonMoveBack does so only when its motion ends.
        if (phase == BACKING && m_Skeleton.GetMoveCommand().GetIsBlocked())
            StartSalvo();
        return;
    }
    // The order decides: losing the hero ends the attack before distance counts, and distance
    // comes before the wait. With the hero far off, a salvo leads to WAITING and the wait to a new
    // salvo; with the hero close, either leads to BACKING, which repeats as long as the hero stays
    // too close.
    if (!m_Enemy.IsPlayerNoticed(a_Now))
        SetFinished();
    else if (m_Skeleton.IsTargetTooClose())
        SetSubState(BACKING, new CKdSkeletonMoveBack(m_Skeleton));
    else if (phase != WAITING)
        SetSubState(WAITING, new CKdMoveWait(m_Skeleton, m_Skeleton.GetShootInfo().m_WaitAfterSalvo));
    else
        StartSalvo();
}

CKdSkeletonShootState::CKdSkeletonShootState(CKdSkeleton& a_Skeleton)
    : CKdSkeletonState(a_Skeleton), m_Times(a_Skeleton.GetShootInfo().m_ShotsPerSalvo)
{
    // The salvo is set up in the constructor, which is why DoOnEnter is empty. The walking stopped
    // here is resumed by the destructor, so it also comes back when the salvo is broken off.
    StandStill(m_Skeleton);
    m_Enemy.SetMotion(CKdEnemy::EM_SHOOT, false, CKdEnemy::RANDOM_SPEED);
    SetSubState(DRAWING, nullptr);
}

CKdSkeletonShootState::~CKdSkeletonShootState()
{
    m_Skeleton.ResumeWalking();
}

void CKdSkeletonShootState::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    switch (GetSubStateId())
    {
    case DRAWING:
        // The first frame at or past m_DrawPart throws; a long frame that jumps beyond it only
        // makes the throw later. Moving to THROWN keeps the same motion from throwing twice.
        if (m_Enemy.GetActor().GetMotion().GetProgress() < m_Skeleton.GetShootInfo().m_DrawPart)
            break;
        // Reported, and the bone is thrown all the same.
        if (m_Fired > m_Times)
            m_Enemy.ReportError("m_CurrentTimes <= m_Times");
        m_Enemy.FaceTarget();
        m_Skeleton.Shoot();
        SetSubState(THROWN, nullptr);
        break;
    case THROWN:
        if (!MotionFinished(m_Enemy))
            break;
        // A shot counts once its motion has ended. With m_Times at 3 the count goes 1, pause, 2,
        // pause, 3, finished: three bones and two pauses. With 0 or 1 a single bone is thrown.
        ++m_Fired;
        if (m_Fired < m_Times)
            SetSubState(PAUSE, new CKdMoveWait(m_Skeleton, m_Skeleton.GetShootInfo().m_WaitBetweenShots));
        else
            SetFinished();
        break;
    case PAUSE:
        GetSubState().Run(a_Elapsed, a_Now);
        if (!GetSubState().IsFinished())
            break;
        m_Enemy.SetMotion(CKdEnemy::EM_SHOOT, false, CKdEnemy::RANDOM_SPEED);
        SetSubState(DRAWING, nullptr);
        break;
    default:
        WEXASSERT_MSG(false, "Unreachable code reached");
        break;
    }
}

void CKdSkeletonMoveBack::DoOnEnter(int /*a_Now*/)
{
    // Walking must be resumed here, because a step back that follows another finds the body
    // stopped by the end of the first. The length of the step is bounded by one play of the walk
    // motion.
    m_Skeleton.GetMoveCommand().MoveFurther(m_Skeleton.GetInfo().m_AttackRange);
    m_Skeleton.ResumeWalking();
    m_Enemy.SetMotion(CKdEnemy::EM_WALKBW, false, m_Skeleton.GetMoveInfo().m_WalkMotionFactor);
}

void CKdSkeletonMoveBack::DoOnFrameCall(int /*a_Elapsed*/, int a_Now)
{
    // Renewed each frame, so that the hero counts as just seen when CKdSkeletonAttackState asks at
    // the end of the walk.
    m_Enemy.SetLastSeen(a_Now);
    if (!MotionFinished(m_Enemy))
        return;
    StandStill(m_Skeleton);
    SetFinished();
}

CKdSkeletonHit::CKdSkeletonHit(CKdSkeleton& a_Skeleton) : CKdMoveHit(a_Skeleton)
{
}

void CKdSkeletonHit::DoOnEnter(int /*a_Now*/)
{
    // The move command is left alone, so a hit does not halt a body in motion.
    m_Enemy.PlaySound(CKdEnemy::ESND_PAIN);
    m_Enemy.SetMotion(CKdEnemy::EM_HIT, false, CKdEnemy::RANDOM_SPEED);
    SetSubState(HIT, nullptr);
}

void CKdSkeletonHit::DoOnFrameCall(int /*a_Elapsed*/, int /*a_Now*/)
{
    if (GetSubStateId() != HIT)
    {
        WEXASSERT_MSG(false, WexFormat("Invalid substate %d in CKdSkeletonHit::DoOnFrameCall", GetSubStateId()));
        return;
    }
    if (MotionFinished(m_Enemy))
        SetFinished();
}
