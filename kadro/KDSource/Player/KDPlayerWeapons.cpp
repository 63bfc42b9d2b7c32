// The hero's aim and weapons: the target search, the shot's charge and its leaving the
// hand, the weapon's glow and sound.
#include "KDPlayer.h"

#include "CharAnimActor.h"
#include "KdDop.h"
#include "KdHeroSounds.h"
#include "KdPlayerProperties.h"
#include "KDRegisteredFiles.h"
#include "KdShotCharge.h"
#include "KdTargetEffect.h"
#include "KdTargetList.h"
#include "KdWeaponProjectile.h"

#include "WexAssert.h"
#include "Zeph3DSpriteX.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephInput.h"
#include "ZephLight.h"
#include "ZephSoundSystem.h"

#include "Actor/kyActor.h"

#include <algorithm>
#include <cmath>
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
// Glow sprite sizes: off, on, and the most a charge adds and reaches.
constexpr float GLOW_SPRITE_OFF_SIZE = 0.01f;
constexpr float GLOW_SPRITE_ON_SIZE = 0.7f;
constexpr float GLOW_SPRITE_CHARGE_SIZE = 1.5f;
constexpr float GLOW_SPRITE_MAX_SIZE = 2.2f;
// Parts of the "shoot1" motion: a held super shot waits at the first, the shot ends at
// the second.
constexpr float SHOT_HOLD_PART = 0.26f;
constexpr float SHOT_END_PART = 0.8f;
// The shot leaves the hand once the motion is past this part.
constexpr float SHOT_LEAVE_PART = 0.46f;
constexpr float SHOT_SPEED = 1.9f;
constexpr const char* HAND_BONE = "KDGC_BIP01 R HAND";
// A super shot is fully charged after this many ms.
constexpr float FULL_CHARGE_TIME = 1500.0f;

// When the fire action was first seen pressed (-1 while released), and the charge.
int MODULE_ChargeStart = -1;
// Keeps its last value after the release, when the shot it belongs to is still to leave the hand.
float MODULE_Charge = 0.0f;

bool IsFirePressed()
{
    return CZephApplication::Instance()->GetInput()->IsFirePressed();
}

bool IsLowEndPC()
{
    return CZephApplication::Instance()->GetIsLowEndPC().GetInt() != 0;
}
} // namespace

void CKDPlayer::UpdateTarget()
{
    CZephActor* enemy = nullptr;
    CZephGO* button = nullptr;
    // Replaces both targets on each call, so a target is not carried over from an earlier search.
    m_TargetFound = CKdTargetList::Instance().FindTarget(GetActor(), GetYaw(), TARGET_CONE, m_DetectionRange,
                                                         enemy, button);
    m_TargetEnemy = enemy;
    m_TargetButton = button;
    CKdTargetEffect* marker = GetTargetEffect();
    if (m_TargetFound != CKdTargetList::TARGET_NONE)
    {
        // With both found, the marker goes on the enemy; the second argument tells an enemy from a
        // button.
        if (marker)
            marker->SetTarget(enemy ? static_cast<CZephGO*>(enemy) : button, enemy != nullptr);
        return;
    }
    ShowTargetEnemy(nullptr);
    RestoreTargetCamera();
    if (marker)
        marker->Clear();
    // Only a lost target ends the aim here; UpdateShot is what starts it.
    m_Aiming = false;
}

bool CKDPlayer::IsFireHeld(int a_Now) const
{
    // A shot started at 10000 counts as held up to 13699, even if the fire action is let go at
    // once.
    return IsFirePressed() || a_Now - m_FireStartTime < FIRE_HOLD_TIME;
}

void CKDPlayer::StartShot(int a_Now)
{
    WEXASSERT(a_Now != ZEPHTIME_NONE);
    SetGlowColor();
    // The super shot sounds while it charges. The others sound on leaving the hand, so a sound
    // still held from the shot before is dropped first, or PlayWeaponSound would do nothing.
    if (GetWeaponType() == WEAPON_SUPER_SHOT)
        PlayWeaponSound();
    else
        StopWeaponSound();
    // Allows this run of the motion its one projectile.
    m_Fired = false;
    m_FireStartTime = a_Now;
    m_Firing = true;
}

void CKDPlayer::UpdateShot(int a_Now)
{
    if (m_Firing && IsControlEnabled() && !m_CameraBlocked)
    {
        // Taken anew each frame, so a shot begins or stops aiming as targets come and go.
        m_Aiming = m_TargetFound != CKdTargetList::TARGET_NONE;
        AimAndFire(a_Now);
        if (GetActor()->GetMotion().GetProgress() >= SHOT_END_PART)
        {
            SwitchGlowOff();
            // No motion state is 0, so the next frame sees a change and starts its motion, even if
            // that is another shot.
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
    const kyVec3d direction = GetAimDirection();
    // Has to come before the test for leaving the hand, since it sets m_ReadyToFire and the
    // motion's speed.
    ChargeShot(a_Now);
    if (m_GlowEnabled)
    {
        if (m_WeaponGlow && !IsLowEndPC())
            m_WeaponGlow->SetPosition(GetActor()->GetCenter());
        // The sprite follows the hand, while the light sits at the body's centre.
        m_GlowSprite->SetPosition(GetWeaponPosition());
    }
    // m_ReadyToFire keeps back a super shot that is still charging, and m_Fired stops a second
    // projectile while the motion runs on from 0.46 to 0.8.
    if (GetActor()->GetMotion().GetProgress() > SHOT_LEAVE_PART && m_ReadyToFire && !m_Fired)
        FireShot(direction);
}

kyVec3d CKDPlayer::GetAimDirection()
{
    // Besides giving the direction, this moves the camera and the enemy display to the target, or
    // back when there is none.
    if (m_Aiming && (m_TargetEnemy || m_TargetButton))
    {
        const kyVec3d target = m_TargetEnemy ? m_TargetEnemy->GetCenter() : m_TargetButton->GetPosition();
        AimCameraAt(m_TargetEnemy ? static_cast<CZephGO*>(m_TargetEnemy) : m_TargetButton,
                    m_TargetEnemy ? 1 : 0);
        ShowTargetEnemy(m_TargetEnemy);
        const kyVec3d hand = GetWeaponPosition();
        kyVec3d direction;
        kyVec3d_Subtract(&target, &hand, &direction);
        // Not normalized: its length is the distance from hand to target, while the heading below
        // has length 1.
        return direction;
    }
    ShowTargetEnemy(nullptr);
    RestoreTargetCamera();
    const float heading = GetYaw();
    // Heading 0 gives (1, 0, 0) and PI / 2 gives (0, 0, -1).
    return {std::cos(heading), 0.0f, -std::sin(heading)};
}

void CKDPlayer::ChargeShot(int a_Now)
{
    CZephActorMotion& motion = GetActor()->GetMotion();
    if (GetWeaponType() != WEAPON_SUPER_SHOT)
    {
        // The other weapons need no charge: the motion runs at once, with full damage.
        motion.SetTimeFactor(SHOT_SPEED);
        m_ShotCharge = 100.0f;
        m_ReadyToFire = true;
        return;
    }
    const float charge = GetShotCharge(a_Now);
    // In the frame of the press the charge is 0 and the earlier value stays; the next frames
    // replace it.
    if (charge > 0.0f)
        m_ShotCharge = charge;
    if (IsFirePressed())
    {
        if (!m_ReadyToFire)
            PlayWeaponSound();
        // Set again in each frame while fire is held, so the motion can't reach the part where the
        // shot leaves or ends.
        motion.SetPart(SHOT_HOLD_PART);
        motion.SetTimeFactor(0.0f);
        SetGlowIntensity(m_ShotCharge / 100.0f);
        // Pressing again before the motion ends takes it back to the hold part and allows a new
        // projectile.
        m_Fired = false;
        m_ReadyToFire = false;
        return;
    }
    StopWeaponSound();
    // The first frame after the release lets the motion run on from the hold part. After FireShot
    // has cleared the flag this happens once more, but m_Fired prevents a second shot.
    if (!m_ReadyToFire)
    {
        m_ReadyToFire = true;
        motion.SetTimeFactor(SHOT_SPEED);
    }
}

void CKDPlayer::FireShot(const kyVec3d& a_Direction)
{
    const int weapon = GetWeaponType();
    // The super shot's sound belongs to its charging and ends here; for the others it starts here.
    if (weapon == WEAPON_SUPER_SHOT)
        StopWeaponSound();
    else
        PlayWeaponSound();
    SwitchGlowOff();
    CKdWeaponProjectile* projectile = nullptr;
    CKdWeaponProjectile::Fire(GetSubLevel(), weapon, GetWeaponPosition(), a_Direction, true, projectile);
    // Fire hands the projectile out through its last argument, which may still be null.
    if (projectile)
    {
        // A damage of 40 at 50 per cent becomes 20; even the weakest charge does at least 1.
        projectile->SetDamage(std::max(1.0f, projectile->GetDamage() * m_ShotCharge / 100.0f));
        GetSubLevel()->AddShot();
    }
    // Set without a projectile too, so a failed shot is not tried again in each frame of the same
    // motion.
    m_Fired = true;
    m_ReadyToFire = false;
}

kyVec3d CKDPlayer::GetWeaponPosition() const
{
    kyXForm3d hand;
    if (!kyActor_GetBoneTransform(GetActor()->GetActor(), HAND_BONE, &hand))
        return {0.0f, 0.0f, 0.0f};
    return hand.Translation;
}

void CKDPlayer::AimCameraAt(CZephGO* a_Target, int a_Value)
{
    if (!m_Camera)
        return;
    GetDop()->SetCameraModeFor(CM_AIM, a_Target, a_Value);
    // Remembers that there is a mode to give back; RestoreTargetCamera acts on this alone.
    m_CameraOnTarget = true;
}

void CKDPlayer::RestoreTargetCamera()
{
    // Several steps of one frame may call this; the flag makes just the first of them restore the
    // mode.
    if (!m_CameraOnTarget || !m_Camera)
        return;
    GetDop()->RestoreCameraMode();
    m_CameraOnTarget = false;
}

void KdResetShotChargeForTests()
{
    MODULE_ChargeStart = -1;
    MODULE_Charge = 0.0f;
}

float CKDPlayer::GetShotCharge(int a_Now)
{
    if (!IsFirePressed())
    {
        // The next press starts counting from 0, while the charge reached is still returned for
        // the shot now leaving.
        MODULE_ChargeStart = -1;
        return MODULE_Charge;
    }
    if (MODULE_ChargeStart < 0)
        MODULE_ChargeStart = a_Now;
    // 750 ms give 50 per cent; from 1500 ms on it stays at 100.
    MODULE_Charge =
        std::min(static_cast<float>(a_Now - MODULE_ChargeStart) / FULL_CHARGE_TIME * 100.0f, 100.0f);
    return MODULE_Charge;
}

int CKDPlayer::GetWeaponType() const
{
    const CKdPlayerProperties& properties = GetProperties();
    // The strongest skill decides, so a hero with both skills fires super shots.
    if (properties.HasSkill(CKdPlayerProperties::SKILL_SUPER_SHOT))
        return WEAPON_SUPER_SHOT;
    if (properties.HasSkill(CKdPlayerProperties::SKILL_POWER_SHOT))
        return WEAPON_POWER_SHOT;
    return WEAPON_SHOT;
}

void CKDPlayer::SwitchGlowOn(int a_Now)
{
    if (!m_GlowEnabled)
        return;
    if (m_WeaponGlow && !IsLowEndPC())
    {
        GetWeaponGlow()->SetRadius(GLOW_ON_RADIUS);
        // A frame call with no time elapsed lets the light take up its new radius now.
        m_WeaponGlow->OnFrameCall(a_Now, 0);
    }
    m_GlowSprite->SetEnabled(true);
    m_GlowSprite->SetVisible(true);
    SetGlowSpriteSize(GLOW_SPRITE_ON_SIZE);
}

void CKDPlayer::SwitchGlowOff()
{
    if (!m_GlowEnabled)
        return;
    if (m_WeaponGlow && !IsLowEndPC())
        GetWeaponGlow()->SetRadius(GLOW_OFF_RADIUS);
    m_GlowSprite->SetEnabled(false);
    m_GlowSprite->SetVisible(false);
    SetGlowSpriteSize(GLOW_SPRITE_OFF_SIZE);
}

void CKDPlayer::SetGlowIntensity(float a_Intensity)
{
    // Half a charge gives a radius of 85 + 52.5 = 137.5 and a sprite size of 0.7 + 0.75 = 1.45; a
    // full one reaches the limits of 190 and 2.2.
    if (m_WeaponGlow && !IsLowEndPC())
        GetWeaponGlow()->SetRadius(
            std::min(GLOW_ON_RADIUS + GLOW_CHARGE_RADIUS * a_Intensity, GLOW_MAX_RADIUS));
    SetGlowSpriteSize(
        std::min(GLOW_SPRITE_ON_SIZE + GLOW_SPRITE_CHARGE_SIZE * a_Intensity, GLOW_SPRITE_MAX_SIZE));
}

// The sprite takes a new size as the 100 per cent it keeps.
void CKDPlayer::SetGlowSpriteSize(float a_Size)
{
    CZeph3DSpriteX* sprite = GetGlowSprite();
    sprite->SetSize(a_Size);
    sprite->m_CaptureBase = true;
}

void CKDPlayer::SetGlowColor()
{
    const int weapon = GetWeaponType();
    const CZeph3DBitmapFileName& bitmap = weapon == WEAPON_SUPER_SHOT   ? BITMAP_CORONA_BLUE
                                          : weapon == WEAPON_POWER_SHOT ? BITMAP_CORONA_RED
                                                                        : BITMAP_CORONA_YELLOW;
    // Set before the check for the light, because the sprite needs its colour even where no light
    // exists.
    GetGlowSprite()->SetBitmapFileName(&bitmap);
    if (!m_WeaponGlow)
        return;
    switch (weapon)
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
    // One sound at a time: the pointer stays set after a sound has played out, so the next one
    // needs StopWeaponSound first.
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
    // Dropping the reference is what lets PlayWeaponSound start a new sound.
    m_WeaponSound = CWexRCPointer<CZephSound>();
}
