/*
 * Aims and fires for standing enemies that shoot: the target sets the aim height, the gun position
 * and deviation give the direction, and the derived kind creates the projectile.
 */
#include "KdStandingShooter.h"

#include "KdEnemyAim.h"

CKdStandingShooter::CKdStandingShooter(const std::string& a_ObjectName, const std::string& a_ActorFileName,
                                       const SKdStandingEnemyEntity& a_Entity,
                                       const std::string& a_SettingsName)
    : CKdStandingEnemy(a_ObjectName, a_ActorFileName, a_Entity, a_SettingsName), m_ShootInfo(a_SettingsName)
{
}

void CKdStandingShooter::SetTarget(TargetPointer a_Target, bool a_IsHero)
{
    CKdStandingEnemy::SetTarget(a_Target, a_IsHero);
    m_AimHeight = KdGetAimHeight(a_Target, m_AimHeight);
}

void CKdStandingShooter::Shoot()
{
    if (GetTarget().IsNull())
        return;
    // Read once, so the aim and the projectile start from the same point.
    const kyVec3d gun = GetGunPosition();
    kyVec3d direction;
    // When no aim is found, neither the projectile nor the sound follows.
    if (!KdAimAtTarget(*this, m_AimHeight, m_ShootInfo.m_BulletDeviation, gun, direction))
        return;
    CreateShot(gun, direction);
    PlaySound(ESND_ATTACK);
}

kyVec3d CKdStandingShooter::GetGunPosition()
{
    return KdGetGunPosition(*this, GetGunBoneName());
}
