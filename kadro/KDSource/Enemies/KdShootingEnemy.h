#pragma once
// CKdShootingEnemy: a moving enemy that fires projectiles at its target from the gun
// bone of its body (bats, ghosts, the frog and some bosses). The kind makes the shot.

#include "KdMovingEnemy.h"

class CKdShootingEnemy : public CKdMovingEnemy
{
public:
    CKdShootingEnemy(const std::string& a_ObjectName, const std::string& a_ActorFileName,
                     CZephWayPointSystem* a_System, const SKdMovingEnemyEntity& a_Entity,
                     const std::string& a_SettingsName);

    const CKdShootInfo& GetShootInfo() const { return m_ShootInfo; }
    float GetAimHeight() const { return m_AimHeight; }

    // A CKdShooterMainState.
    void CreateMainState() override;
    // An actor target is aimed at half its body's height.
    void SetTarget(TargetPointer a_Target, bool a_IsHero) override;
    // Aims from the gun at the target, spreads the direction and fires; the attack sound.
    // Nothing without a target.
    void Shoot();
    kyVec3d GetGunPosition();
    virtual const char* GetGunBoneName() const = 0;
    // Fires the kind's projectile.
    virtual void CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction) = 0;

private:
    CKdShootInfo m_ShootInfo;
    float m_AimHeight = 0.0f;
};
