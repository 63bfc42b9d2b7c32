#pragma once
// CKdPlant: the simplest standing shooter, a "StandingEnemy" of type 1. It plays idle
// motions drawn from four, turns toward a hero it notices and spits goo at it from its
// ponytail while the hero is within attack range.

#include "KdStandingShooter.h"

class CKdPlant : public CKdStandingShooter
{
public:
    static constexpr int KIND = 19;

    CKdPlant(const std::string& a_ObjectName, const SKdStandingEnemyEntity& a_Entity);

    // A CKdPlantMainState.
    void CreateMainState() override;
    // Idle, hit, death and shoot.
    bool HasMotion(int a_Type) const override;
    // The idle motion is one of "idle0" to "idle3".
    void SetMotion(int a_Type, bool a_Loop, float a_Speed) override;
    // The box keeps its height and reaches 25 times the scale to each side.
    void UpdateBodyBox() override;
    int GetEnemyKind() const override { return KIND; }
    bool HasSound(int a_Event) const override { return a_Event >= ESND_IDLE && a_Event <= ESND_DEATH; }
    void PlaySound(int a_Event) override;
    // Projectile type 3.
    void CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction) override;
    const char* GetGunBoneName() const override { return "FEP BIP01 PONYTAIL22"; }
};
