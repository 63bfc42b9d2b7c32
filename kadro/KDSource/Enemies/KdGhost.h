#pragma once
// The ghosts, "MovingEnemy" type 3: the first tier (subtype 1, "ghostg.act") touches,
// the second and third ("ghosty.act", "ghostr.act") shoot sparks. Every ghost wears the
// one shared translucent "transghost.bmp", tinted green, yellow or red by its tier, and
// drops dead when killed.

#include "KdShootingEnemy.h"
#include "KdTouchingEnemy.h"

#include "Engine/kyRGBA.h"

class CKdTouchGhost : public CKdTouchingEnemy
{
public:
    static constexpr int KIND = 3;

    CKdTouchGhost(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                  CZephWayPointSystem* a_System);

    // The moving enemy's, then the tinted ghost material.
    void DoOnEnterSubLevel(OwnerPointer a_SubLevel) override;
    // A CKdTouchGhostMainState.
    void CreateMainState() override;
    bool HasMotion(int a_Type) const override;
    void UpdateBodyBox() override;
    int GetEnemyKind() const override { return KIND; }
    bool HasSound(int a_Event) const override { return a_Event >= ESND_IDLE && a_Event <= ESND_DEATH; }
    void PlaySound(int a_Event) override;
};

class CKdShootGhost : public CKdShootingEnemy
{
public:
    CKdShootGhost(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                  CZephWayPointSystem* a_System);

    void DoOnEnterSubLevel(OwnerPointer a_SubLevel) override;
    // A CKdShootGhostMainState.
    void CreateMainState() override;
    bool HasMotion(int a_Type) const override;
    void UpdateBodyBox() override;
    // 4 for subtype 2, else 5.
    int GetEnemyKind() const override;
    bool HasSound(int a_Event) const override { return a_Event >= ESND_IDLE && a_Event <= ESND_DEATH; }
    void PlaySound(int a_Event) override;
    const char* GetGunBoneName() const override { return "GHOST COM BIP01 R HAND"; }
    // Projectile type 2.
    void CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction) override;
};

// Material 0 of the enemy's body: the shared ghost bitmap with its alpha, in the tint.
void KdApplyGhostMaterial(CKdEnemy& a_Ghost, const kyRGBA& a_Tint);
