/*
 * Drives the boss through nested states: the main state starts the fight, the fight switches
 * between moves and salvos, and a move goes through its own phases. Each level runs the one below
 * it every frame and goes on once that has finished. A move is timed by the teleport motion and
 * the vanish effect, not by a clock. The invisible flag is set after a salvo and cleared when the
 * move ends or the fight is left.
 */
#include "KdJesterMaxState.h"

#include "KdJesterMax.h"
#include "KdStandShootState.h"
#include "KdVanishEffect.h"

#include "WexAssert.h"
#include "ZephActor.h"

#include "crt/Rand.h"

CKdJesterMainState::CKdJesterMainState(CKdJesterMax& a_Jester)
    : CKdStandMainState(a_Jester), m_Jester(a_Jester)
{
}

void CKdJesterMainState::DoOnEnter(int a_Now)
{
    CKdStandMainState::DoOnEnter(a_Now);
    // Comes last, so the fight replaces whatever sub state the base entry has chosen.
    SetAttack();
}

void CKdJesterMainState::SetAttack()
{
    SetSubState(ES_ATTACK, new CKdJmVisualState(m_Jester));
}

void CKdJesterMainState::OnHit()
{
    // Must come before the base call, which may replace the attack that LeaveFight tests for. The
    // same order holds in SetDefault and SetDie.
    LeaveFight();
    CKdStandMainState::OnHit();
}

void CKdJesterMainState::SetDefault()
{
    LeaveFight();
    CKdStandMainState::SetDefault();
}

void CKdJesterMainState::SetDie()
{
    LeaveFight();
    CKdStandMainState::SetDie();
}

void CKdJesterMainState::LeaveFight()
{
    // Wherever the fight has taken him, he is on his current place.
    if (!IsAttacking())
        return;
    m_Jester.ReturnToCurrentPoint();
    m_Jester.SetInvisible(false);
}

CKdJmVisualState::CKdJmVisualState(CKdJesterMax& a_Jester) : CKdStandState(a_Jester), m_Jester(a_Jester)
{
}

void CKdJmVisualState::DoOnEnter(int /*a_Now*/)
{
    Move();
}

void CKdJmVisualState::Move()
{
    // A move after a move is a new one: under the same phase the finished move would
    // stay and the new one would be dropped.
    if (GetSubStateId() == MOVING)
        SetSubState(-1, nullptr);
    SetSubState(MOVING, new CKdJmMoveState(m_Jester));
}

void CKdJmVisualState::Shoot()
{
    SetSubState(SALVO, new CKdStandShootShoot(m_Jester));
}

bool CKdJmVisualState::MovesAgain() const
{
    const int fullHealth = m_Jester.GetInfo().m_Health;
    const float share =
        fullHealth > 0 ? static_cast<float>(m_Jester.GetHealth()) / static_cast<float>(fullHealth) : 0.0f;
    // With 50 of 200 health the share is 0.25, so about three rolls in four bring another move. At
    // full health the share is 1 and the highest roll is 0.9999, so a salvo always follows. A full
    // health of 0 gives a share of 0 and always another move.
    return static_cast<float>(crt::rand() % 10000) * 0.0001f >= share;
}

void CKdJmVisualState::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    switch (GetSubStateId())
    {
    case SALVO:
        GetSubState().Run(a_Elapsed, a_Now);
        if (GetSubState().IsFinished())
        {
            Move();
            // Lasts for this one move, whose end clears it; a further move drawn by MovesAgain
            // runs without it.
            m_Jester.SetInvisible(true);
        }
        break;
    case MOVING:
        GetSubState().Run(a_Elapsed, a_Now);
        if (GetSubState().IsFinished())
        {
            if (MovesAgain())
                Move();
            else
                Shoot();
        }
        break;
    default:
        WEXASSERT_MSG(false, "Unreachable code: invalid JesterMaxState");
        break;
    }
}

CKdJmMoveState::CKdJmMoveState(CKdJesterMax& a_Jester) : CKdStandState(a_Jester), m_Jester(a_Jester)
{
}

void CKdJmMoveState::DoOnEnter(int /*a_Now*/)
{
    m_Jester.SetExtraMotion(CKdJesterMax::EXTRA_TELEPORT, false, 1.0f);
    m_Jester.GetEffect().Start(&m_Jester.GetActor(), CKdVanishEffect::MODE_SINK);
    SetSubState(VANISHING, nullptr);
}

void CKdJmMoveState::Sink()
{
    kyVec3d position = m_Jester.GetPosition();
    // With a box top of 40 he goes down by 60.
    position.Y -= 1.5f * m_Jester.GetActor().GetCollisionBox().Max.Y;
    m_Jester.SetPosition(position);
}

void CKdJmMoveState::DoOnFrameCall(int /*a_Elapsed*/, int /*a_Now*/)
{
    CKdVanishEffect& effect = m_Jester.GetEffect();
    switch (GetSubStateId())
    {
    case VANISHING:
        if (m_Jester.GetActor().GetMotion().IsFinished())
        {
            Sink();
            SetSubState(TRAVELLING, nullptr);
        }
        break;
    case TRAVELLING:
        // The effect switching itself off is the sign that the swirl has run out.
        if (!effect.GetEnabled())
        {
            // The result is not needed: on failure he is put back on his old place, so he is above
            // the floor either way. He has to be there before the rising swirl starts on him.
            m_Jester.ChoosePoint();
            effect.Start(&m_Jester.GetActor(), CKdVanishEffect::MODE_RISE);
            m_Jester.SetExtraMotion(CKdJesterMax::EXTRA_TELEPORT, false, 1.0f);
            SetSubState(APPEARING, nullptr);
        }
        break;
    case APPEARING:
        if (!effect.GetEnabled())
        {
            m_Jester.SetInvisible(false);
            SetFinished();
        }
        break;
    default:
        WEXASSERT_MSG(false, "Unreachable code");
        break;
    }
}
