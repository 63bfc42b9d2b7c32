#pragma once
// CKdSkeleton: a "MovingEnemy" of type 6 ("skeleton.act"). It lies sunk in the ground
// until it notices the hero, rises, throws bones in salvos without walking, backs away
// from a hero who comes too close, and sinks back when it loses the hero (the states in
// KdSkeletonStates.h). Bumping into the hero does not pause it.

#include "KdShootingEnemy.h"

class CKdSkeleton : public CKdShootingEnemy
{
public:
    static constexpr int KIND = 12;

    CKdSkeleton(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                CZephWayPointSystem* a_System);

    // A CKdSkeletonMainState.
    void CreateMainState() override;
    // Start, idle, walk backward, hit, death and shoot; it never walks forward.
    bool HasMotion(int a_Type) const override;
    // 10 times the scale to each side, the top at 50 times the y scale.
    void UpdateBodyBox() override;
    int GetEnemyKind() const override { return KIND; }
    bool HasSound(int a_Event) const override { return a_Event >= ESND_IDLE && a_Event <= ESND_DEATH; }
    void PlaySound(int a_Event) override;
    const char* GetGunBoneName() const override { return "SKELET BIP01 L FINGER1"; }
    // Projectile type 1, a bone.
    void CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction) override;

protected:
    // No collision pause.
    void DoOnCollide(CZephGO* /*a_Other*/) override {}
};
