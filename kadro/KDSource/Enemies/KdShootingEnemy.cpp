/*
 * Aims and fires in two steps: SetTarget stores an aim height, and Shoot later joins it with the
 * gun position and the deviation from the settings into a direction, which the derived class's
 * CreateShot turns into a projectile.
 */
#include "KdShootingEnemy.h"

#include "KdEnemyAim.h"
#include "KdShooterState.h"

CKdShootingEnemy::CKdShootingEnemy(const std::string& a_ObjectName, const std::string& a_ActorFileName,
                                   CZephWayPointSystem* a_System, const SKdMovingEnemyEntity& a_Entity,
                                   const std::string& a_SettingsName)
    : CKdMovingEnemy(a_ObjectName, a_ActorFileName, a_System, a_Entity, a_SettingsName),
      m_ShootInfo(a_SettingsName)
{
}

void CKdShootingEnemy::CreateMainState()
{
    SetMainState(new CKdShooterMainState(*this));
}

void CKdShootingEnemy::SetTarget(TargetPointer a_Target, bool a_IsHero)
{
    CKdMovingEnemy::SetTarget(a_Target, a_IsHero);
    m_AimHeight = KdGetAimHeight(a_Target, m_AimHeight);
}

void CKdShootingEnemy::Shoot()
{
    if (GetTarget().IsNull())
        return;
    const kyVec3d gun = GetGunPosition();
    kyVec3d direction;
    // A failed aim ends the call here, so neither a projectile nor the attack sound comes of it.
    if (!KdAimAtTarget(*this, m_AimHeight, m_ShootInfo.m_BulletDeviation, gun, direction))
        return;
    CreateShot(gun, direction);
    PlaySound(ESND_ATTACK);
}

kyVec3d CKdShootingEnemy::GetGunPosition()
{
    return KdGetGunPosition(*this, GetGunBoneName());
}
