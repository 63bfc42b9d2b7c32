// The hero's aim and weapons: the target search, the shot's state, the weapon's glow
// and sound. The shot itself leaves the hand with the projectiles.
#include "KDPlayer.h"

#include "CharAnimActor.h"
#include "KdDop.h"
#include "KdHeroSounds.h"
#include "KdPlayerProperties.h"
#include "KdTargetEffect.h"
#include "KdTargetList.h"

#include "WexAssert.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephInput.h"
#include "ZephLight.h"
#include "ZephSoundSystem.h"

#include <algorithm>
#include <numbers>

namespace
{
constexpr float TARGET_CONE = std::numbers::pi_v<float>;
// Weapon types of the projectiles.
constexpr int WEAPON_SUPER_SHOT = 11;
constexpr int WEAPON_POWER_SHOT = 8;
constexpr int WEAPON_SHOT = 9;
// Glow radii of the weapon light: off, on, and the most a charge adds.
constexpr float GLOW_OFF_RADIUS = 1.0f;
constexpr float GLOW_ON_RADIUS = 85.0f;
constexpr float GLOW_CHARGE_RADIUS = 105.0f;
constexpr float GLOW_MAX_RADIUS = 190.0f;
// Parts of the "shoot1" motion: a held super shot waits at the first, the shot ends at
// the second.
constexpr float SHOT_HOLD_PART = 0.26f;
constexpr float SHOT_END_PART = 0.8f;
constexpr float SHOT_SPEED = 1.9f;
// A super shot is fully charged after this many ms.
constexpr float FULL_CHARGE_TIME = 1500.0f;

bool IsFirePressed()
{
    return CZephApplication::Instance()->GetInput()->IsFirePressed();
}
} // namespace

void CKDPlayer::UpdateTarget()
{
    CZephActor* enemy = nullptr;
    CZephGO* button = nullptr;
    m_TargetFound = CKdTargetList::Instance().FindTarget(GetActor(), GetYaw(), TARGET_CONE, m_DetectionRange,
                                                         enemy, button);
    m_TargetEnemy = enemy;
    m_TargetButton = button;
    CKdTargetEffect* marker = GetTargetEffect();
    if (m_TargetFound != CKdTargetList::TARGET_NONE)
    {
        if (marker)
            marker->SetTarget(enemy ? static_cast<CZephGO*>(enemy) : button, enemy != nullptr);
        return;
    }
    ShowTargetEnemy(nullptr);
    RestoreTargetCamera();
    if (marker)
        marker->Clear();
    m_Aiming = false;
}

bool CKDPlayer::IsFireHeld(int a_Now) const
{
    return IsFirePressed() || a_Now - m_FireStartTime < FIRE_HOLD_TIME;
}

void CKDPlayer::StartShot(int a_Now)
{
    WEXASSERT(a_Now != ZEPHTIME_NONE);
    SetGlowColor();
    if (GetWeaponType() == WEAPON_SUPER_SHOT)
        PlayWeaponSound();
    else
        StopWeaponSound();
    m_FireStartTime = a_Now;
    m_Firing = true;
}

void CKDPlayer::UpdateShot(int a_Now)
{
    if (m_Firing && IsControlEnabled() && !m_CameraBlocked)
    {
        m_Aiming = m_TargetFound != CKdTargetList::TARGET_NONE;
        AimAndFire(a_Now);
        if (GetActor()->GetMotion().GetProgress() >= SHOT_END_PART)
        {
            SwitchGlowOff();
            m_LastMotionState = 0;
            m_Firing = false;
        }
    }
    else if (!IsFireHeld(a_Now))
    {
        m_Firing = false;
        m_Aiming = false;
        ShowTargetEnemy(nullptr);
        RestoreTargetCamera();
    }
}

void CKDPlayer::AimAndFire(int a_Now)
{
    if (!m_TargetEnemy)
    {
        if (m_TargetEffect)
            GetTargetEffect()->Clear();
        RestoreTargetCamera();
    }
    if (m_Aiming && (m_TargetEnemy || m_TargetButton))
        AimCameraAt(m_TargetEnemy ? static_cast<CZephGO*>(m_TargetEnemy) : m_TargetButton,
                    m_TargetEnemy ? 1 : 0);
    else
        RestoreTargetCamera();
    ShowTargetEnemy(m_Aiming ? m_TargetEnemy : nullptr);
    CZephActorMotion& motion = GetActor()->GetMotion();
    if (GetWeaponType() == WEAPON_SUPER_SHOT)
    {
        const float charge = GetShotCharge(a_Now);
        if (charge > 0.0f)
            m_ShotCharge = charge;
        if (IsFirePressed())
        {
            if (!m_ReadyToFire)
                PlayWeaponSound();
            motion.SetPart(SHOT_HOLD_PART);
            motion.SetTimeFactor(0.0f);
            SetGlowIntensity(m_ShotCharge / 100.0f);
            m_ReadyToFire = false;
        }
        else
        {
            StopWeaponSound();
            if (!m_ReadyToFire)
            {
                m_ReadyToFire = true;
                motion.SetTimeFactor(SHOT_SPEED);
            }
        }
    }
    else
    {
        motion.SetTimeFactor(SHOT_SPEED);
        m_ShotCharge = 100.0f;
        m_ReadyToFire = true;
    }
    if (m_WeaponGlow)
        m_WeaponGlow->SetPosition(GetActor()->GetCenter());
}

void CKDPlayer::AimCameraAt(CZephGO* a_Target, int a_Value)
{
    if (!m_Camera)
        return;
    GetDop()->SetCameraModeFor(CM_AIM, a_Target, a_Value);
    m_CameraOnTarget = true;
}

void CKDPlayer::RestoreTargetCamera()
{
    if (!m_CameraOnTarget || !m_Camera)
        return;
    GetDop()->RestoreCameraMode();
    m_CameraOnTarget = false;
}

float CKDPlayer::GetShotCharge(int a_Now)
{
    if (!IsFirePressed())
    {
        m_ChargeStart = -1;
        return m_Charge;
    }
    if (m_ChargeStart < 0)
        m_ChargeStart = a_Now;
    m_Charge = std::min(static_cast<float>(a_Now - m_ChargeStart) / FULL_CHARGE_TIME * 100.0f, 100.0f);
    return m_Charge;
}

int CKDPlayer::GetWeaponType() const
{
    const CKdPlayerProperties& properties = GetProperties();
    if (properties.HasSkill(CKdPlayerProperties::SKILL_SUPER_SHOT))
        return WEAPON_SUPER_SHOT;
    if (properties.HasSkill(CKdPlayerProperties::SKILL_POWER_SHOT))
        return WEAPON_POWER_SHOT;
    return WEAPON_SHOT;
}

// The weapon's glow sprite joins the light in these four once the sprite exists.
void CKDPlayer::SwitchGlowOn()
{
    if (m_WeaponGlow)
        GetWeaponGlow()->SetRadius(GLOW_ON_RADIUS);
}

void CKDPlayer::SwitchGlowOff()
{
    if (m_WeaponGlow)
        GetWeaponGlow()->SetRadius(GLOW_OFF_RADIUS);
}

void CKDPlayer::SetGlowIntensity(float a_Intensity)
{
    if (m_WeaponGlow)
        GetWeaponGlow()->SetRadius(
            std::min(GLOW_ON_RADIUS + GLOW_CHARGE_RADIUS * a_Intensity, GLOW_MAX_RADIUS));
}

void CKDPlayer::SetGlowColor()
{
    if (!m_WeaponGlow)
        return;
    switch (GetWeaponType())
    {
    case WEAPON_SUPER_SHOT:
        GetWeaponGlow()->SetColor(kyRGBA{60.0f, 241.0f, 252.0f, 254.0f});
        break;
    case WEAPON_POWER_SHOT:
        GetWeaponGlow()->SetColor(kyRGBA{255.0f, 0.0f, 0.0f, 254.0f});
        break;
    default:
        GetWeaponGlow()->SetColor(kyRGBA{244.0f, 203.0f, 5.0f, 254.0f});
    }
}

void CKDPlayer::PlayWeaponSound()
{
    if (m_WeaponSound.IsNotNull())
        return;
    const int weapon = GetWeaponType();
    const CZephSoundFileName& sound = weapon == WEAPON_SUPER_SHOT   ? SOUND_HERO_SUPER_SHOT
                                      : weapon == WEAPON_POWER_SHOT ? SOUND_HERO_POWER_SHOT
                                                                    : SOUND_HERO_SHOT;
    CZephSoundSystem* soundSystem = CZephEngine::Instance()->GetSoundSystem();
    WEXASSERT(soundSystem);
    m_WeaponSound = soundSystem->PlaySound(sound, GetPosition(), false, false);
}

void CKDPlayer::StopWeaponSound()
{
    if (m_WeaponSound.IsNull())
        return;
    m_WeaponSound->Stop();
    m_WeaponSound = CWexRCPointer<CZephSound>();
}
