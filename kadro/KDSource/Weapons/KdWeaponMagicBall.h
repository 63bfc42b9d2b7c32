#pragma once
// CKdWeaponMagicBall: the witch's ball. It is aimed at a target when fired and, after
// every step of its flight, turned straight at the target's centre again, so that it
// follows a moving hero at its initial speed. It has no projectile type number: its own
// Fire takes a target instead of a direction. It holds the target through the target's
// counted reference; once the target has gone the ball keeps its last velocity.

#include "KdEnemyProjectiles.h"

#include "ZephObjectReference.h"

class CKdWeaponMagicBall : public CKdEnemyProjectile
{
public:
    using TargetPointer = CWexRCPointer<CZephObjectReference>;

    // Launches a ball from the position at the target (which must not be null) into the
    // sub level; a_Ball receives it. Answers the recharge time as a life span not yet
    // started.
    static CZephLifeTime Fire(SubLevelPointer a_SubLevel, kyVec3d a_Position, TargetPointer a_Target,
                              CKdWeaponMagicBall*& a_Ball);
    // Fire without handing the ball back: the witch's way.
    static CZephLifeTime Shoot(SubLevelPointer a_SubLevel, kyVec3d a_Position, TargetPointer a_Target);
    // Tests: the record is read again at the next ball.
    static void ResetSettingsForTests();

    explicit CKdWeaponMagicBall(const std::string& a_Name);

    void SetTarget(TargetPointer a_Target) { m_Target = std::move(a_Target); }

protected:
    // The flight step, then the turn toward the target's centre.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void GetBitmapNames(std::vector<std::string>& a_Names) override;

private:
    TargetPointer m_Target;
};
