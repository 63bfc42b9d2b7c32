#pragma once
// CKdGargoyle: the stone gargoyle, a "StandingEnemy" of type 3 ("gargoyle.act"). It
// waits as a statue; awake, it breathes fire at the hero in salvos: each breath is an
// unseen spark from its head that still hits, shown by the gargoyle's blast effect. The
// blast effect is the gargoyle's child until its sub level owns it.

#include "KdStandingShooter.h"
#include "KdStatue.h"

class CKdBlastEffect;
class CKdWeaponProjectile;

class CKdGargoyle : public CKdStatue<CKdStandingShooter>
{
public:
    static constexpr int KIND = 17;
    static constexpr int BLAST_TIME = 1000;

    CKdGargoyle(const std::string& a_ObjectName, const SKdStandingEnemyEntity& a_Entity);
    ~CKdGargoyle() override;

    // Null once the sub level has deleted it.
    CKdBlastEffect* GetBlastEffect() const;

    // The standing enemy's, then the blast effect joins the sub level.
    void DoOnEnterSubLevel(OwnerPointer a_SubLevel) override;
    // A CKdGargoyleMainState.
    void CreateMainState() override;
    // Idle, hit and shoot; no start and no death motion.
    bool HasMotion(int a_Type) const override;
    // The idle motion is "idle0", "idle1" or "static".
    void SetMotion(int a_Type, bool a_Loop, float a_Speed) override;
    // 3 times the scale to each side, from 5 up to 10 times the y scale.
    void UpdateBodyBox() override;
    int GetEnemyKind() const override { return KIND; }
    bool HasSound(int a_Event) const override { return a_Event >= ESND_IDLE && a_Event <= ESND_DEATH; }
    // The alert is louder than the rest.
    void PlaySound(int a_Event) override;
    // The fire breath: an unseen spark at the target and the blast along it; nothing
    // without a target.
    void Shoot() override;
    // Projectile type 2.
    void CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction) override;
    const char* GetGunBoneName() const override { return "BIP01 HEAD"; }
    // Projectile type 2, handed back; null when none was made.
    CKdWeaponProjectile* FireShot(const kyVec3d& a_Position, const kyVec3d& a_Direction);

private:
    CZephGO* m_BlastLink = nullptr;
};
