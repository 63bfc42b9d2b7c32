/*
 * Hurts the target when the enemy's body collides with it, at most once per touch interval however
 * often collisions are reported.
 */
#include "KdTouchingEnemy.h"

#include "KdToucherState.h"

#include "ZephClock.h"
#include "ZephFrameTime.h"

CKdTouchingEnemy::CKdTouchingEnemy(const std::string& a_ObjectName, const std::string& a_ActorFileName,
                                   CZephWayPointSystem* a_System, const SKdMovingEnemyEntity& a_Entity,
                                   const std::string& a_SettingsName)
    : CKdMovingEnemy(a_ObjectName, a_ActorFileName, a_System, a_Entity, a_SettingsName),
      m_TouchInfo(a_SettingsName)
{
}

void CKdTouchingEnemy::CreateMainState()
{
    SetMainState(new CKdToucherMainState(*this));
}

void CKdTouchingEnemy::DoOnCollide(CZephGO* a_Other)
{
    CKdMovingEnemy::DoOnCollide(a_Other);
    if (IsDead() || a_Other == nullptr || GetTarget().IsNull() || !IsTargetObject(a_Other))
        return;
    const int now = ZephGetFrameTime(*this);
    // A last touch of -1 means none yet, so the first one counts at once. Were TOUCH_INTERVAL 500,
    // a difference of 499 would be refused and 500 accepted.
    if (m_LastTouch != -1 && CZephClock::TimeDiff(now, m_LastTouch) <= TOUCH_INTERVAL - 1)
        return;
    a_Other->OnDamage(m_TouchInfo.m_Damage, this, nullptr);
    // Set only after damage, so refused contacts do not prolong the interval.
    m_LastTouch = now;
}
