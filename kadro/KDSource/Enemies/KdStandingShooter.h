#pragma once
// CKdStandingShooter: a standing enemy that fires projectiles at its target from the
// gun bone of its body (the plant, the gargoyle and two bosses). The kind makes the shot;
// this class aims it, a little off by the settings' deviation.

#include "KdStandingEnemy.h"

class CKdStandingShooter : public CKdStandingEnemy
{
public:
    CKdStandingShooter(const std::string& a_ObjectName, const std::string& a_ActorFileName,
                       const SKdStandingEnemyEntity& a_Entity, const std::string& a_SettingsName);

    const CKdShootInfo& GetShootInfo() const { return m_ShootInfo; }
    float GetAimHeight() const { return m_AimHeight; }

    // An actor target is aimed at half its body's height.
    void SetTarget(TargetPointer a_Target, bool a_IsHero) override;
    // Aims from the gun at the target, spreads the direction and fires; the attack sound.
    // Nothing without a target.
    virtual void Shoot();
    // Fires the kind's projectile.
    virtual void CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction) = 0;
    // The gun bone's place; the body's position, reported, when the body lacks the bone.
    virtual kyVec3d GetGunPosition();
    virtual const char* GetGunBoneName() const = 0;

private:
    CKdShootInfo m_ShootInfo;
    float m_AimHeight = 0.0f;
};
