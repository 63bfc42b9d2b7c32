#pragma once
// CKdMushroomBrutus: a boss, "MovingEnemy" type 7. It stands idle where it is placed
// until it notices the hero, then fights with the moving shooter's attack, throwing
// mushrooms that leave a trail. It shares Ravi Vavuvo's kind, gun bone and voices.

#include "KdBoss.h"
#include "KdBossVoices.h"
#include "KdShootingEnemy.h"

class CKdMushroomBrutus : public CKdBoss<CKdShootingEnemy>
{
public:
    static constexpr int KIND = 9;

    CKdMushroomBrutus(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                      CZephWayPointSystem* a_System);

    // The boss's; entering disabled also switches the special music off.
    void DoOnEnterSubLevel(CZephGO::OwnerPointer a_SubLevel) override;
    // A CKdMushroomMainState.
    void CreateMainState() override;
    // Idle to shoot; no start motion.
    bool HasMotion(int a_Type) const override { return a_Type >= EM_IDLE && a_Type <= EM_SHOOT; }
    // 20 times the scale to each side.
    void UpdateBodyBox() override;
    int GetEnemyKind() const override { return KIND; }
    // Attack, pain and death.
    bool HasSound(int a_Event) const override { return CKdBossVoices::Has(a_Event); }
    void PlaySound(int a_Event) override;
    const char* GetGunBoneName() const override { return "BRUTUS BIP01 R FINGER01"; }
    // Projectile type 6, the mushroom.
    void CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction) override;
};
