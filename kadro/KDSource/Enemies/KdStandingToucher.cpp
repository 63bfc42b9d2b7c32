/*
 * Tests one blow, given as a line segment, against the current target and deals the damage if it
 * lands. The caller chooses the segments and when to test them.
 */
#include "KdStandingToucher.h"

#include "ZephActor.h"
#include "ZephCollision.h"

// The two collision parts are read through m_TouchInfo, so it must stay declared before them:
// members are initialised in declaration order, not in the order of this list.
CKdStandingToucher::CKdStandingToucher(const std::string& a_ObjectName, const std::string& a_ActorFileName,
                                       const SKdStandingEnemyEntity& a_Entity,
                                       const std::string& a_SettingsName)
    : CKdStandingEnemy(a_ObjectName, a_ActorFileName, a_Entity, a_SettingsName), m_TouchInfo(a_SettingsName),
      m_CollisionStart(m_TouchInfo.ReadFloat("ShootMotionCollisionStart", 0.4f)),
      m_CollisionEnd(m_TouchInfo.ReadFloat("ShootMotionCollisionEnd", 0.6f))
{
}

bool CKdStandingToucher::TestBlow(const kyVec3d& a_From, const kyVec3d& a_To)
{
    const TargetPointer target = GetTarget();
    if (target.IsNull())
        return false;
    CZephActor* body = CZephObjectReference::GetActor(target);
    if (body == nullptr)
        return false;
    CZephCollision collision(GetSubLevel());
    // The segment may begin inside the enemy's own body, which would otherwise be the first thing
    // hit.
    collision.AddIgnoreActor(&GetActor());
    collision.m_CollideActors = true;
    collision.m_CollideModels = true;
    collision.m_Contents1 = true;
    collision.m_Contents64 = false;
    collision.m_Contents2 = true;
    collision.m_Contents4 = false;
    collision.m_TestPlayer = false;
    collision.m_UserFlags = CZephActor::USER_FLAG_CAN_BE_SHOT_B;
    // Only the target's own body is struck, never through a wall.
    if (!collision.Test(a_From, a_To) || collision.GetHitActor() != body)
        return false;
    // Each successful call deals the full damage; nothing here limits repeats, so a caller testing
    // every frame must stop after the first true to land a single blow.
    body->OnDamage(m_TouchInfo.m_Damage, this, nullptr);
    return true;
}
