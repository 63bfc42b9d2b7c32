#pragma once
// CKdBoneBrutus: Ravi Vavuvo, the boss of "MovingEnemy" type 8. Once he has noticed the
// hero he never stops attacking: he walks up to attack range, throws a salvo, charges,
// and throws again or walks on, throwing bones and skulls by turns from salvo to salvo.
// Only one hit in three hurts him.

#include "KdBoss.h"
#include "KdShootingEnemy.h"

class CKdBoneBrutus : public CKdBoss<CKdShootingEnemy>
{
public:
    static constexpr int KIND = 9;
    static constexpr int EXTRA_CHARGE = 0;
    static constexpr int BONE = 1;
    static constexpr int SKULL = 10;

    CKdBoneBrutus(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                  CZephWayPointSystem* a_System);

    // A CKdBoneBrutusMainState.
    void CreateMainState() override;
    // Idle, walk forward, hit, death and shoot.
    bool HasMotion(int a_Type) const override;
    // The height stays; 20 times the scale to each side.
    void UpdateBodyBox() override;
    int GetEnemyKind() const override { return KIND; }
    // Attack, pain and death only.
    bool HasSound(int a_Event) const override;
    void PlaySound(int a_Event) override;
    const char* GetGunBoneName() const override { return "BRUTUS BIP01 R FINGER01"; }
    // A skull while skulls are on, else a bone.
    void CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction) override;

    bool ThrowsSkulls() const { return m_Skulls; }
    // Bones after skulls and skulls after bones; answers whether skulls are now on.
    bool ToggleSkulls();
    // The motions beyond the kinds' seven: EXTRA_CHARGE, "charge".
    void SetExtraMotion(int a_Index, bool a_Loop, float a_Speed);

protected:
    // Nothing while frozen; a sighting, then only one draw in three hurts: the others
    // only play the pain sound.
    void DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position) override;

private:
    bool m_Skulls = false;
};
