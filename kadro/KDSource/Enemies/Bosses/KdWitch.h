#pragma once
// CKdWitch: a boss, "MovingEnemy" type 9. It walks its way points as any moving shooter
// and fires homing magic balls at its target. Its health never drops below 2: the hit
// that brings it there ends the fight, and it leaves the level at once, without a death
// motion.

#include "KdBoss.h"
#include "KdShootingEnemy.h"

class CKdWitch : public CKdBoss<CKdShootingEnemy>
{
public:
    static constexpr int KIND = 16;
    // The health at which the fight is over.
    static constexpr int LAST_HEALTH = 2;

    CKdWitch(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
             CZephWayPointSystem* a_System);

    // The boss's; entering disabled also switches the special music off.
    void DoOnEnterSubLevel(CZephGO::OwnerPointer a_SubLevel) override;
    // A CKdWitchMain.
    void CreateMainState() override;
    // Every motion but walking backward.
    bool HasMotion(int a_Type) const override
    {
        return a_Type >= EM_START && a_Type < NR_MOTION && a_Type != EM_WALKBW;
    }
    // The enemy's: the walking motions keep their speed.
    void SetMotion(int a_Type, bool a_Loop, float a_Speed) override;
    // 15 times the scale to each side, the top at 40 times the z scale.
    void UpdateBodyBox() override;
    int GetEnemyKind() const override { return KIND; }
    // Attack and pain.
    bool HasSound(int a_Event) const override { return a_Event == ESND_ATTACK || a_Event == ESND_PAIN; }
    void PlaySound(int a_Event) override;
    const char* GetGunBoneName() const override { return "WITCHBIP01 R FINGER0"; }
    // A magic ball that homes on the target; the direction is not used.
    void CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction) override;

protected:
    // Health down to 2 at the least; reaching it kills the witch.
    void DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position) override;
};
