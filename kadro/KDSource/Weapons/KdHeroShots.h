#pragma once
// The hero's three shots: the plain shot (type 9), the power shot (8) and the super shot
// (11). They share one way of reading their nine settings once per run and class and
// differ in their defaults, their frames and the explosion they leave.

#include "KdShotProperties.h"
#include "KdWeaponProjectile.h"

// The shots' common part: settings applied, explosion of the class's kind, size and
// sound.
class CKdHeroShot : public CKdWeaponProjectile
{
public:
    // Tests: every hero shot class reads its settings again at its next shot.
    static void ResetSettingsForTests();

protected:
    CKdHeroShot(const std::string& a_Name, SKdShotSettings& a_Settings, const CZephSoundFileName& a_Sound,
                int a_ExplosionKind, float a_ExplosionSize);

    void ApplySettings(const std::string& a_FileName, const std::string& a_Section,
                       const kyVec3d& a_Direction) override;
    // A new, enabled CKdExplosionA with the class's hit sound; null when it cannot be made.
    CZephExplosionA* DoCreateExplosion() override;

private:
    SKdShotSettings& m_Settings;
    const CZephSoundFileName& m_Sound;
    int m_ExplosionKind;
    float m_ExplosionSize;
};

class CKdWeaponShot : public CKdHeroShot
{
public:
    explicit CKdWeaponShot(const std::string& a_Name);

protected:
    void GetBitmapNames(std::vector<std::string>& a_Names) override;
};

class CKdWeaponPowerShot : public CKdHeroShot
{
public:
    explicit CKdWeaponPowerShot(const std::string& a_Name);

protected:
    void GetBitmapNames(std::vector<std::string>& a_Names) override;
};

class CKdWeaponSuperShot : public CKdHeroShot
{
public:
    explicit CKdWeaponSuperShot(const std::string& a_Name);

protected:
    void GetBitmapNames(std::vector<std::string>& a_Names) override;
};
