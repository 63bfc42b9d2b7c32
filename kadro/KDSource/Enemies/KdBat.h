#pragma once
// The bats, "MovingEnemy" type 2: the first tier (subtype 1, "batg.act") touches, the
// second and third ("baty.act", "batr.act") shoot sparks from the right hand. Bats idle
// with "idle2", play their walks unscaled and drop dead when killed.

#include "KdShootingEnemy.h"
#include "KdTouchingEnemy.h"

class CKdTouchBat : public CKdTouchingEnemy
{
public:
    static constexpr int KIND = 0;

    CKdTouchBat(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                CZephWayPointSystem* a_System);

    // A CKdTouchGhostMainState.
    void CreateMainState() override;
    bool HasMotion(int a_Type) const override;
    void SetMotion(int a_Type, bool a_Loop, float a_Speed) override;
    void UpdateBodyBox() override {}
    int GetEnemyKind() const override { return KIND; }
    bool HasSound(int a_Event) const override { return a_Event >= ESND_IDLE && a_Event <= ESND_DEATH; }
    void PlaySound(int a_Event) override;
};

class CKdShootBat : public CKdShootingEnemy
{
public:
    CKdShootBat(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                CZephWayPointSystem* a_System);

    // A CKdShootGhostMainState.
    void CreateMainState() override;
    bool HasMotion(int a_Type) const override;
    void SetMotion(int a_Type, bool a_Loop, float a_Speed) override;
    void UpdateBodyBox() override {}
    // 1 for subtype 2, else 2.
    int GetEnemyKind() const override;
    bool HasSound(int a_Event) const override { return a_Event >= ESND_IDLE && a_Event <= ESND_DEATH; }
    void PlaySound(int a_Event) override;
    const char* GetGunBoneName() const override { return "BIP01 R HAND"; }
    // Projectile type 2.
    void CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction) override;
};
