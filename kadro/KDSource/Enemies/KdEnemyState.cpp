/*
 * Drives an enemy's behaviour as a main state with one current sub-state. The first Run of a state
 * enters it and later ones give it a frame; the main state hands that frame down and afterwards
 * tests for a transition. Entry targets the hero and starts with the start motion or the default
 * state. Noticing the player leads from default to attack, a finished attack leads back to
 * default, and a finished hit leads to attack. Replacing a sub-state deletes the old one at once,
 * so no reference to it may be kept across SetSubState.
 */
#include "KdEnemyState.h"

#include "CharAnimActor.h"
#include "KdEnemy.h"
#include "KdEnemySubStates.h"
#include "KDPlayer.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "ZephActor.h"

CKdEnemyState::~CKdEnemyState() = default;

void CKdEnemyState::Run(int a_Elapsed, int a_Now)
{
    if (!m_Enemy.HasActor() || !m_Enemy.GetActor().TestSubLevel())
        return;
    if (!m_Entered)
        Enter(a_Now);
    else
        DoOnFrameCall(a_Elapsed, a_Now);
}

void CKdEnemyState::Enter(int a_Now)
{
    m_EntryTime = a_Now;
    DoOnEnter(a_Now);
    // Set after DoOnEnter, so IsEntered is still false while the entry code runs. The entering
    // call runs no frame.
    m_Entered = true;
}

void CKdEnemyState::SetSubState(int a_Id, CKdEnemyState* a_State)
{
    if (a_Id == m_SubStateId)
    {
        // The caller gives up a_State in every case and must not use it afterwards. Passing the
        // running sub-state itself must not delete it, hence the comparison.
        if (a_State != m_SubState.get())
            delete a_State;
        return;
    }
    m_SubStateId = a_Id;
    // The new state was constructed before the old one is deleted here. Going from an attack to a
    // hit, the attack counter runs 1, 2, 1 and never touches 0, so the ambient music does not cut
    // in.
    if (a_State != m_SubState.get())
        m_SubState.reset(a_State);
}

CKdEnemyState& CKdEnemyState::GetSubState() const
{
    if (m_SubState == nullptr)
        WexTrace("Substate = NULL for %s", "CKdEnemyState");
    WEXASSERT(m_SubState != 0);
    return *m_SubState;
}

void CKdEnemyMainState::DoOnEnter(int /*a_Now*/)
{
    CZephGO* player = m_Enemy.GetSubLevel()->GetPlayer();
    WEXASSERT(player != 0);
    auto* hero = dynamic_cast<CKDPlayer*>(player);
    WEXASSERT(hero != 0);
    m_Enemy.SetTarget(hero->GetActor()->GetReference(), true);
    if (m_Enemy.HasMotion(CKdEnemy::EM_START))
        SetMoveToStart();
    else
        SetDefault();
}

void CKdEnemyMainState::DoOnFrameCall(int a_Elapsed, int a_Now)
{
    // Idle holds no sub-state: nothing runs until something else is asked for.
    if (GetSubStateId() != ES_IDLE)
        GetSubState().Run(a_Elapsed, a_Now);
    // The id is read again because the sub-state's frame may have changed it. ES_DIE has no way
    // out through the table.
    if (GetSubStateId() != ES_DIE)
        CheckTransitions(a_Elapsed, a_Now);
}

void CKdEnemyMainState::CheckTransitions(int /*a_Elapsed*/, int a_Now)
{
    switch (GetSubStateId())
    {
    case ES_MOVETOSTART:
        if (GetSubState().IsFinished())
        {
            m_Enemy.PlaySound(CKdEnemy::ESND_IDLE);
            SetDefault();
        }
        break;
    case ES_DEFAULT:
        if (m_Enemy.IsPlayerNoticed(a_Now))
        {
            m_Enemy.PlaySound(CKdEnemy::ESND_ALERT);
            SetAttack();
        }
        break;
    case ES_ATTACK:
        if (GetSubState().IsFinished())
        {
            m_Enemy.PlaySound(CKdEnemy::ESND_IDLE);
            SetDefault();
        }
        break;
    case ES_IDLE:
        // SetIdle stores a null sub-state, which GetSubState must not dereference.
        if (HasSubState() && GetSubState().IsFinished())
            SetDefault();
        break;
    case ES_HIT:
        // An enemy that had not noticed the hero also goes on to attack after being hit.
        if (GetSubState().IsFinished())
            SetAttack();
        break;
    default:
        WEXASSERT_MSG(false, "Invalid case");
        break;
    }
}

void CKdEnemyMainState::SetMoveToStart()
{
    WEXASSERT(m_Enemy.HasMotion(CKdEnemy::EM_START));
    SetSubState(ES_MOVETOSTART, new CKdEnemyMoveToStart(m_Enemy));
}

void CKdEnemyMainState::SetIdle()
{
    SetSubState(ES_IDLE, nullptr);
    m_Enemy.SetMotion(CKdEnemy::EM_IDLE, true, CKdEnemy::RANDOM_SPEED);
    if (m_Enemy.IsTargetHero())
        m_Enemy.SetTarget(CKdEnemy::TargetPointer(), true);
}

void CKdEnemyMainState::OnHit()
{
    // A further hit does not restart the reaction. Since SetWait also uses ES_HIT, a waiting enemy
    // does not react either.
    if (GetSubStateId() == ES_DIE || GetSubStateId() == ES_HIT)
        return;
    SetSubState(ES_HIT, new CKdEnemyHit(m_Enemy));
}
