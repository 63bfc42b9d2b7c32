/*
 * Runs a statue's cycle from stone to alert and back, and the knight's sword swings inside the
 * alert. Being stone is tied to the lifetime of the CKdStoned object, whose constructor and
 * destructor switch the awake flag. The alert moves through numbered phases and leaves the choice
 * of attack to its subclass. An attack that finishes leads back to watching, and from there the
 * alert either attacks again or ends.
 */
#include "KdKnightStates.h"

#include "KdGargoyle.h"
#include "KdKnight.h"

#include "WexAssert.h"
#include "ZephActor.h"

template <class T> CKdStoned<T>::CKdStoned(T& a_Enemy) : CKdStandState(a_Enemy), m_Statue(a_Enemy)
{
    m_Statue.SetAwake(false);
    CZephActorMotion& motion = m_Statue.GetActor().GetMotion();
    // A motion not yet initialised is left untouched.
    if (motion.IsInitialized())
        motion.SetLoop(false);
}

template <class T> CKdStoned<T>::~CKdStoned()
{
    // Done in the destructor, so the enemy is awake whichever state takes over, be it the alert, a
    // hit or death.
    m_Statue.SetAwake(true);
}

// The member bodies are visible in this file alone, so a further statue kind needs its own line
// here and its extern twin in the header.
template class CKdStoned<CKdKnight>;
template class CKdStoned<CKdGargoyle>;

void CKdStonedAlert::DoOnEnter(int /*a_Now*/)
{
    // The knight has a start motion and passes through WAKING; the gargoyle has none and watches
    // at once.
    if (m_Enemy.HasMotion(CKdEnemy::EM_START))
    {
        m_Enemy.SetMotion(CKdEnemy::EM_START, false, WAKE_SPEED);
        SetSubState(WAKING, nullptr);
        return;
    }
    m_Enemy.SetMotion(CKdEnemy::EM_IDLE, true, CKdEnemy::RANDOM_SPEED);
    SetSubState(WATCHING, nullptr);
}

void CKdStonedAlert::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    switch (GetSubStateId())
    {
    case WAKING:
        if (m_Enemy.GetActor().GetMotion().IsFinished())
            SetSubState(WATCHING, nullptr);
        break;
    case WATCHING:
        // Reach is tested before notice, so a hero in range is attacked without the second
        // question.
        if (m_Enemy.IsPlayerInAttackRange(a_Now))
            StartAttack();
        else if (!m_Enemy.IsPlayerNoticed(a_Now))
        {
            // CKdStoned starts no motion of its own, so the reversed one begun here is what brings
            // the body back to its stone pose.
            if (m_Enemy.HasMotion(CKdEnemy::EM_START))
                m_Enemy.SetMotion(CKdEnemy::EM_START, false, -WAKE_SPEED);
            SetFinished();
        }
        break;
    case ATTACKING:
        // ATTACKING is the one phase with a state object; the other two are set with nullptr and
        // must not call GetSubState().
        GetSubState().Run(a_Elapsed, a_Now);
        if (GetSubState().IsFinished())
            SetSubState(WATCHING, nullptr);
        break;
    default:
        WEXASSERT_MSG(false, "Invalid substate in CKdStonedAlert::DoOnFrameCall");
        break;
    }
}

CKdKnightAlert::CKdKnightAlert(CKdKnight& a_Knight) : CKdStonedAlert(a_Knight), m_Knight(a_Knight)
{
}

void CKdKnightAlert::StartAttack()
{
    SetSubState(ATTACKING, new CKdKnightAttack(m_Knight));
}

CKdGargoyleAlert::CKdGargoyleAlert(CKdGargoyle& a_Gargoyle)
    : CKdStonedAlert(a_Gargoyle), m_Gargoyle(a_Gargoyle)
{
}

void CKdGargoyleAlert::StartAttack()
{
    SetSubState(ATTACKING, new CKdStandShootAttack(m_Gargoyle));
}

CKdKnightAttack::CKdKnightAttack(CKdKnight& a_Knight) : CKdStandAttack(a_Knight), m_Knight(a_Knight)
{
}

void CKdKnightAttack::DoOnEnter(int /*a_Now*/)
{
    m_Knight.SetMotion(CKdEnemy::EM_SHOOT, false, SWING_SPEED);
}

void CKdKnightAttack::DoOnFrameCall(int /*a_Elapsed*/, int a_Now)
{
    if (!m_Knight.IsPlayerNoticed(a_Now))
    {
        SetFinished();
        return;
    }
    const CZephActorMotion& motion = m_Knight.GetActor().GetMotion();
    if (motion.IsFinished())
    {
        // Each new swing may strike again, so the mark is cleared along with the restart.
        m_HitDone = false;
        m_Knight.SetMotion(CKdEnemy::EM_SHOOT, false, SWING_SPEED);
    }
    if (m_HitDone)
        return;
    const float progress = motion.GetProgress();
    // Both bounds are exclusive: with a window of 0.4 to 0.6, progress 0.5 strikes and 0.4 does
    // not. A false from Strike() leaves the swing armed for the next frame in the window.
    if (m_Knight.GetCollisionStart() < progress && progress < m_Knight.GetCollisionEnd())
        m_HitDone = Strike();
}

bool CKdKnightAttack::Strike()
{
    kyVec3d sword;
    // A body without the sword bone has been reported and strikes nothing.
    if (!m_Knight.GetBonePosition(m_Knight.GetSwordBoneName(), sword))
        return false;
    const kyVec3d centre = m_Knight.GetActor().GetCenter();
    kyVec3d outward;
    kyVec3d_Subtract(&sword, &centre, &outward);
    kyVec3d point;
    // Lengthens the line from centre to bone by three tenths: a bone 10 units from the centre
    // gives a point 13 units away.
    kyVec3d_AddScaled(&sword, 0.3f, &outward, &point);
    return m_Knight.TestBlow(point, centre);
}
