#pragma once
// The walking kinds of one tier each: the zombie ("MovingEnemy" type 4) and the guardian
// (type 10) touch, the poison frog (type 5) spits poison.

#include "KdShootingEnemy.h"
#include "KdTouchingEnemy.h"

class CKdZombie : public CKdTouchingEnemy
{
public:
    static constexpr int KIND = 13;

    CKdZombie(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
              CZephWayPointSystem* a_System);

    bool HasMotion(int a_Type) const override;
    // 12 times the scale to each side, the top at 50 times the y scale.
    void UpdateBodyBox() override;
    int GetEnemyKind() const override { return KIND; }
    bool HasSound(int a_Event) const override { return a_Event >= ESND_IDLE && a_Event <= ESND_DEATH; }
    void PlaySound(int a_Event) override;
};

class CKdGuardian : public CKdTouchingEnemy
{
public:
    static constexpr int KIND = 15;

    CKdGuardian(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                CZephWayPointSystem* a_System);

    bool HasMotion(int a_Type) const override;
    void UpdateBodyBox() override {}
    int GetEnemyKind() const override { return KIND; }
    bool HasSound(int a_Event) const override { return a_Event >= ESND_IDLE && a_Event <= ESND_DEATH; }
    void PlaySound(int a_Event) override;
};

class CKdPoisonFrog : public CKdShootingEnemy
{
public:
    static constexpr int KIND = 18;

    CKdPoisonFrog(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                  CZephWayPointSystem* a_System);

    bool HasMotion(int a_Type) const override;
    void UpdateBodyBox() override {}
    int GetEnemyKind() const override { return KIND; }
    bool HasSound(int a_Event) const override { return a_Event >= ESND_IDLE && a_Event <= ESND_DEATH; }
    void PlaySound(int a_Event) override;
    const char* GetGunBoneName() const override { return "FROG COM BIP01 PONYTAIL1"; }
    // Projectile type 7, fired.
    void CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction) override;
};
