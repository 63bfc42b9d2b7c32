/*
 * Holds the states of enemies that walk between way points: wandering, attacking, being hit,
 * waiting, coming into play and dying. The main state creates a fresh object for each, and the
 * states steer the enemy through its move command while stopping and resuming its walk. A state
 * that halts the enemy for a while has to resume the walk when it ends; the dying states leave it
 * stopped. CKdDropDeadState is an alternative death that lowers and fades the body itself.
 */
#include "KdMoveState.h"

#include "KdMovingEnemy.h"

#include "WexAssert.h"
#include "ZephActor.h"
#include "ZephWayPoint.h"
#include "ZephWayPointSystem.h"

#include "crt/Rand.h"

namespace
{
// 4 or 5 ms.
int DrawIdleSoundTime()
{
    return static_cast<int>(4.0f + static_cast<float>(crt::rand() % 10000) * 0.0002f);
}

void WalkForward(CKdEnemy& a_Enemy)
{
    a_Enemy.SetMotion(CKdEnemy::EM_WALKFW, true, CKdEnemy::RANDOM_SPEED);
}
} // namespace

CKdMoveState::CKdMoveState(CKdMovingEnemy& a_Enemy) : CKdEnemyState(a_Enemy), m_MovingEnemy(a_Enemy)
{
}

CKdMoveMainState::CKdMoveMainState(CKdMovingEnemy& a_Enemy)
    : CKdEnemyMainState(a_Enemy), m_MovingEnemy(a_Enemy)
{
}

void CKdMoveMainState::SetMoveToStart()
{
    SetSubState(ES_MOVETOSTART, new CKdMoveMoveToStart(m_MovingEnemy));
}

void CKdMoveMainState::SetAttack()
{
    SetSubState(ES_ATTACK, new CKdMoveAttack(m_MovingEnemy));
}

void CKdMoveMainState::Die()
{
    // Dying again would start the death anew, so a call during it is ignored.
    if (GetSubStateId() != ES_DIE)
        SetDie();
}

void CKdMoveMainState::OnHit()
{
    // A hit during a hit is dropped too, so quick blows cannot keep restarting the reaction.
    if (GetSubStateId() == ES_DIE || GetSubStateId() == ES_HIT)
        return;
    SetSubState(ES_HIT, new CKdMoveHit(m_MovingEnemy));
}

void CKdMoveMainState::SetDefault()
{
    SetSubState(ES_DEFAULT, new CKdMoveDefault(m_MovingEnemy));
}

void CKdMoveMainState::SetDie()
{
    SetSubState(ES_DIE, new CKdMoveDie(m_MovingEnemy));
}

void CKdMoveMainState::SetWait(int a_LifeTime)
{
    // The wait takes the ES_HIT slot, so OnHit() ignores blows while it lasts.
    SetSubState(ES_HIT, new CKdMoveWait(m_MovingEnemy, a_LifeTime));
}

CKdMoveDefault::CKdMoveDefault(CKdMovingEnemy& a_Enemy)
    : CKdMoveState(a_Enemy), m_IdleSound(DrawIdleSoundTime())
{
}

void CKdMoveDefault::DoOnEnter(int /*a_Now*/)
{
    // The wandering command is replaced on each entry, as an earlier state may have left another
    // one in force.
    m_MovingEnemy.GetMoveCommand().MoveRandom(-1);
    m_MovingEnemy.ResumeWalking();
    WalkForward(m_Enemy);
}

void CKdMoveDefault::DoOnFrameCall(int /*a_Elapsed*/, int a_Now)
{
    if (m_IdleSound.IsAlive(a_Now))
        return;
    m_Enemy.PlaySound(CKdEnemy::ESND_IDLE);
    // A spent lifetime stays spent; without a new one the idle sound would play on every frame.
    m_IdleSound = CZephLifeTime(DrawIdleSoundTime());
}

CKdMoveAttack::CKdMoveAttack(CKdMovingEnemy& a_Enemy) : CKdEnemyAttack(a_Enemy), m_MovingEnemy(a_Enemy)
{
}

void CKdMoveAttack::DoOnEnter(int a_Now)
{
    CKdEnemyAttack::DoOnEnter(a_Now);
    m_MovingEnemy.ResumeWalking();
    WalkForward(m_Enemy);
}

void CKdMoveAttack::DoOnFrameCall(int /*a_Elapsed*/, int a_Now)
{
    // Losing the hero is the sole end of this attack; a hero noticed but far away keeps it going.
    if (!m_Enemy.IsPlayerNoticed(a_Now))
        SetFinished();
}

CKdMoveHit::CKdMoveHit(CKdMovingEnemy& a_Enemy) : CKdEnemyHit(a_Enemy), m_MovingEnemy(a_Enemy)
{
}

CKdMoveHit::~CKdMoveHit()
{
    // Resuming in the destructor also covers a hit cut short, for instance by death, which Die()
    // allows at this point.
    m_MovingEnemy.ResumeWalking();
}

void CKdMoveHit::DoOnEnter(int a_Now)
{
    CKdEnemyHit::DoOnEnter(a_Now);
    m_MovingEnemy.StopWalking();
}

CKdMoveDie::CKdMoveDie(CKdMovingEnemy& a_Enemy) : CKdEnemyDie(a_Enemy), m_MovingEnemy(a_Enemy)
{
}

void CKdMoveDie::StartDying()
{
    // The walk stops before the base begins the death, so the body does not walk on while it dies.
    m_MovingEnemy.StopWalking();
    CKdEnemyDie::StartDying();
}

CKdMoveWait::CKdMoveWait(CKdMovingEnemy& a_Enemy, int a_LifeTime)
    : CKdEnemyWait(a_Enemy, a_LifeTime), m_MovingEnemy(a_Enemy), m_Wait(a_LifeTime)
{
}

void CKdMoveWait::DoOnEnter(int /*a_Now*/)
{
    StartWaitMotion();
    // The stand-still command is the timer of this state: DoOnFrameCall() keeps no clock and polls
    // the command until it reports its end.
    m_MovingEnemy.GetMoveCommand().MoveStandStill(m_Wait);
    m_MovingEnemy.StopWalking();
}

void CKdMoveWait::DoOnFrameCall(int /*a_Elapsed*/, int /*a_Now*/)
{
    if (!m_MovingEnemy.GetMoveCommand().GetIsFinished())
        return;
    m_MovingEnemy.ResumeWalking();
    SetFinished();
}

CKdMoveMoveToStart::CKdMoveMoveToStart(CKdMovingEnemy& a_Enemy) : CKdMoveState(a_Enemy)
{
}

bool CKdMoveMoveToStart::WalksOut() const
{
    return m_MovingEnemy.GetEntity().m_WalkOut != 0;
}

void CKdMoveMoveToStart::DoOnEnter(int /*a_Now*/)
{
    // The start way point is looked up just for an enemy that walks out; for others the state ends
    // after phase 0.
    if (WalksOut())
    {
        m_Start =
            m_MovingEnemy.GetSubLevel()->GetWayPointSystem()->GetWayPoint(m_MovingEnemy.GetStartWayPoint());
        WEXASSERT(m_Start);
    }
    // Keeps the enemy in place while the start sub-state of phase 0 runs.
    m_MovingEnemy.GetMoveCommand().MoveStandStill(-1);
    SetSubState(0, new CKdEnemyMoveToStart(m_Enemy));
}

void CKdMoveMoveToStart::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    switch (GetSubStateId())
    {
    case 0:
    {
        GetSubState().Run(a_Elapsed, a_Now);
        if (!GetSubState().IsFinished())
            return;
        // Set before the checks below, so the enemy leaves with its walking motion even when there
        // is nowhere to walk out to.
        WalkForward(m_Enemy);
        if (!WalksOut() || m_Start == nullptr || m_Start->GetNumberOfLinks() == 0)
        {
            SetFinished();
            return;
        }
        CZephWayPointId first;
        // Takes the lowest valid slot and stops there: with slot 0 empty and slot 1 filled, slot 1
        // is used and slot 2 is never read.
        for (int slot = 0; slot < MAX_WAYPOINT_LINKS && !first.IsValid(); ++slot)
            first = m_Start->GetLinkId(slot);
        WEXASSERT_MSG(first.IsValid(), "id != INVALID_MOVEPOINT");
        if (!first.IsValid())
        {
            SetFinished();
            return;
        }
        m_MovingEnemy.GetMoveCommand().MoveToWayPoint(first);
        // Phase 1 has no state object and is over once the move command set above has finished.
        SetSubState(1, nullptr);
        break;
    }
    case 1:
        if (m_MovingEnemy.GetMoveCommand().GetIsFinished())
            SetFinished();
        break;
    default:
        WEXASSERT_MSG(false, "Invalid substate in CKdMoveMoveToStart::DoOnFrameCall");
        break;
    }
}

CKdMoveMoveToStart::~CKdMoveMoveToStart()
{
    // The links go whenever the state is deleted, even if it was cut short before the walk began.
    // An enemy that did not walk out leaves the way points alone.
    if (!WalksOut() || m_Start == nullptr)
        return;
    // From the last link down, so that each removal leaves the links still to go in place.
    for (int index = MAX_WAYPOINT_LINKS - 1; index >= 0; --index)
    {
        const CZephWayPointId link = m_Start->GetLinkId(index);
        if (link.IsValid())
            m_Start->RemoveLink(link);
    }
}

CKdDropDeadState::CKdDropDeadState(CKdMovingEnemy& a_Enemy, int a_FallTime)
    : CKdMoveState(a_Enemy), m_Fall(a_FallTime < 0 && a_FallTime != ZEPHTIME_NONE ? 0 : a_FallTime),
      m_Start(a_Enemy.GetPosition())
{
    // clang-format off
    WEXASSERT((a_FallTime == ZEPHTIME_NONE ) || ( a_FallTime >= 0 ));
    // clang-format on
}

void CKdDropDeadState::DoOnEnter(int /*a_Now*/)
{
    m_MovingEnemy.StopWalking();
    KdStartDeathSmoke(m_Enemy);
    CZephActor& body = m_Enemy.GetActor();
    // A falling body no longer stands in the way of the player or the AI; the actor flags are
    // updated after both settings have changed.
    body.SetBlocksPlayer(false);
    body.SetBlocksAI(false);
    body.UpdateActorFlags();
    m_Enemy.SetMotion(CKdEnemy::EM_DEATH, false, CKdEnemy::RANDOM_SPEED);
    m_Enemy.FireScriptEvent("AfterDestroyCommand");
    // The floor is sought once, below the start position, so the fall has a fixed end.
    m_FloorHeight = m_MovingEnemy.FindFloor(m_Start).Y;
}

void CKdDropDeadState::DoOnFrameCall(int /*a_Elapsed*/, int a_Now)
{
    float height = m_FloorHeight;
    if (m_Fall.IsAlive(a_Now))
    {
        // The fraction is the share of time left, from 1 down to 0. With a start height of 100, a
        // floor at 20 and 0.25 left, the height is 15 + 25 = 40 and the alpha 63.75.
        const float f = m_Fall.GetFraction();
        height = (1.0f - f) * m_FloorHeight + f * m_Start.Y;
        m_Enemy.SetAlpha(f * 255.0f);
    }
    else
    {
        m_Enemy.SetAlpha(0.0f);
        // SetPosition() below still uses the enemy after this call, so the removal must not delete
        // it on the spot.
        m_Enemy.RemoveFromLevel();
        SetFinished();
    }
    // X and Z are written back each frame, so the body falls straight down whatever else moved it.
    m_Enemy.SetPosition({m_Start.X, height, m_Start.Z});
}
