/*
 * Turns the shared projectile launch and flight into the hero's three shots. The constructors bind
 * each class to a static settings record, a hit sound, an explosion kind and an explosion size;
 * all else sits in the common base. At launch the frame names are gathered first, then the
 * settings are applied to the projectile. When the flight ends, the base class asks for the
 * explosion built here. The records are shared by all shots of a class, so a change to one reaches
 * later shots too.
 */
#include "KdHeroShots.h"

#include "KdExplosionA.h"
#include "KdProjectileFrames.h"
#include "KDRegisteredFiles.h"

#include "KdRandom.h"
#include "ZephFileSystem.h"

#include <new>

namespace
{
// The settings of each class, with its defaults, read at its first shot of the run.
SKdShotSettings MODULE_ShotSettings;
// The two values fill the first two members, damage 50 and explosion radius 75; the other seven
// numbers keep the struct's own defaults.
SKdShotSettings MODULE_PowerShotSettings{50.0f, 75.0f};
SKdShotSettings MODULE_SuperShotSettings{50.0f, 75.0f};

// Both ends count, so 0 to 5 gives six pairs, from psht0.bmp with psht0_a.bmp to psht5.bmp with
// psht5_a.bmp.
constexpr SKdFramePairs POWER_SHOT_FRAMES{"psht%d.bmp", "psht%d_a.bmp", 0, 5};
constexpr SKdFramePairs SUPER_SHOT_FRAMES{"sshlo%d.bmp", "sshlo%d_A.bmp", 0, 5};

// The power shot's frames; the sparks are the framework's, the super shot's the game's.
const CKdFrameFileNames MODULE_PowerShotNames{POWER_SHOT_FRAMES};

// The hit sounds; the super shot's is the game's.
CZephSoundFileName MODULE_PowerShotSound(ZEPH_SOUNDS_FOLDER, "kdshoot5.wav");
CZephSoundFileName MODULE_ShotSound(ZEPH_SOUNDS_FOLDER, "kdshoot4.wav");
} // namespace

// The values must match the initialisers above, because Load passes the current members as the
// defaults for missing keys. Assigning a fresh record also clears m_Loaded.
void CKdHeroShot::ResetSettingsForTests()
{
    MODULE_ShotSettings = SKdShotSettings();
    MODULE_PowerShotSettings = SKdShotSettings{50.0f, 75.0f};
    MODULE_SuperShotSettings = SKdShotSettings{50.0f, 75.0f};
}

// Settings and sound are kept as references, so both must outlive the shot; the three classes pass
// objects of static lifetime.
CKdHeroShot::CKdHeroShot(const std::string& a_Name, SKdShotSettings& a_Settings,
                         const CZephSoundFileName& a_Sound, int a_ExplosionKind, float a_ExplosionSize)
    : CKdWeaponProjectile(a_Name), m_Settings(a_Settings), m_Sound(a_Sound), m_ExplosionKind(a_ExplosionKind),
      m_ExplosionSize(a_ExplosionSize)
{
    SetLightColor(LIGHT_COLOR, LIGHT_RADIUS, 0);
}

void CKdHeroShot::ApplySettings(const std::string& a_FileName, const std::string& a_Section,
                                const kyVec3d& a_Direction)
{
    // Only the first call for a record reads the file; later shots reuse the numbers.
    m_Settings.Load(a_FileName, a_Section);
    // The direction is not normalised here: with length 1 and speed 25 the shot starts at 25, with
    // length 2 at 50.
    kyVec3d_Scale(&a_Direction, m_Settings.m_InitialSpeed, &m_Velocity);
    m_SpeedIncreasePerSecond = m_Settings.m_SpeedIncreasePerSecond;
    m_Gravity = m_Settings.m_Gravity;
    SetLifeTime(CZephLifeTime(
        KdSecondsToMs(KdRandomRange(m_Settings.m_MinimumLifeTime, m_Settings.m_MaximumLifeTime))));
    m_MaximumSpeed = m_Settings.m_MaximumSpeed;
    m_Damage = m_Settings.m_Damage;
    // The cast drops a fraction: 1.9 becomes 1, which Fire turns into 1000 ms.
    m_RechargeTime = static_cast<int>(m_Settings.m_RechargeTime);
    m_ExplosionRadius = m_Settings.m_ExplosionRadius;
}

CZephExplosionA* CKdHeroShot::DoCreateExplosion()
{
    // With nothrow a failed allocation gives null, and Explode then ends the shot without an
    // explosion.
    auto* explosion = new (std::nothrow) CKdExplosionA(m_Sound, m_ExplosionKind, m_ExplosionSize);
    if (explosion)
        explosion->SetEnabled(true);
    return explosion;
}

CKdWeaponShot::CKdWeaponShot(const std::string& a_Name)
    : CKdHeroShot(a_Name, MODULE_ShotSettings, MODULE_ShotSound, CKdExplosionA::EK_YELLOW, 50.0f)
{
}

void CKdWeaponShot::GetBitmapNames(std::vector<std::string>& a_Names)
{
    KdAppendFramePairs(a_Names, KD_SPARK_FRAMES);
    // Animate copies this span into its timer at each frame change; four sparks of 50 ms make a
    // loop of about 200 ms.
    m_FrameTime = CZephLifeTime(KD_PROJECTILE_FRAME_TIME);
}

CKdWeaponPowerShot::CKdWeaponPowerShot(const std::string& a_Name)
    : CKdHeroShot(a_Name, MODULE_PowerShotSettings, MODULE_PowerShotSound, CKdExplosionA::EK_RED, 35.0f)
{
}

void CKdWeaponPowerShot::GetBitmapNames(std::vector<std::string>& a_Names)
{
    KdAppendFramePairs(a_Names, POWER_SHOT_FRAMES);
    m_FrameTime = CZephLifeTime(KD_PROJECTILE_FRAME_TIME);
}

CKdWeaponSuperShot::CKdWeaponSuperShot(const std::string& a_Name)
    : CKdHeroShot(a_Name, MODULE_SuperShotSettings, SOUND_SUPER_SHOT, CKdExplosionA::EK_GENERIC, 75.0f)
{
}

void CKdWeaponSuperShot::GetBitmapNames(std::vector<std::string>& a_Names)
{
    KdAppendFramePairs(a_Names, SUPER_SHOT_FRAMES);
    m_FrameTime = CZephLifeTime(KD_PROJECTILE_FRAME_TIME);
}
