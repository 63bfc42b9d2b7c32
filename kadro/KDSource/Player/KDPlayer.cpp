/*
 * Ties the hero to its parts and to the game's rules for skills, damage and respawning. The
 * constructor makes the glows and the target cursor, DoInit adds the camera and the visible body,
 * and the create hooks supply input, properties and HUD, with the properties needed before the
 * HUD. Parts are held through base pointers and read through casting getters. DoOnSubLevelChange
 * brings them into the new sub level and stores the save point, to which DoRespawn later returns
 * the hero at the price of a life.
 */
#include "KDPlayer.h"

#include "CharAnimActor.h"
#include "KDApplication.h"
#include "KdChildObject.h"
#include "KdDop.h"
#include "KdEnemyBody.h"
#include "KdHUD.h"
#include "KdHeroSounds.h"
#include "KDGame.h"
#include "KdPlayerInput.h"
#include "KdPlayerProperties.h"
#include "KdTargetEffect.h"
#include "KDRegisteredFiles.h"

#include "WexAssert.h"
#include "WexSetting.h"
#include "WexTrace.h"
#include "WexUtils.h"
#include "ZephApplication.h"
#include "ZephGame.h"
#include "Zeph3DSpriteX.h"
#include "ZephHUD.h"
#include "ZephLight.h"
#include "ZephPlayerFile.h"

#include <array>

namespace
{
constexpr int MAX_POTIONS = 100;
constexpr float HERO_GLOW_RADIUS = 120.0f;
constexpr float GLOW_OFF_RADIUS = 1.0f;
constexpr float GLOW_SPRITE_OFF_SIZE = 0.01f;
// Skill bits by the scripts' skill types 0 to 4.
constexpr std::array<int, 5> SKILL_BITS = {
    CKdPlayerProperties::SKILL_SHOT, CKdPlayerProperties::SKILL_POWER_SHOT,
    CKdPlayerProperties::SKILL_SUPER_SHOT, CKdPlayerProperties::SKILL_SUPER_JUMP,
    CKdPlayerProperties::SKILL_POWER_MOVE};

bool IsLowEndPC()
{
    return CZephApplication::Instance()->GetIsLowEndPC().GetInt() != 0;
}

// An unlimited light without shadows, lit and enabled.
CZephLight* NewGlow(const char* a_Name, float a_Radius, const kyRGBA& a_Color)
{
    auto* light = new CZephLight(CZephGO::MakeNumberedName(a_Name));
    light->SetLifeTime(ZEPHTIME_NONE);
    light->SetRadiusLifeTime(ZEPHTIME_NONE);
    light->SetRadius(a_Radius);
    light->SetColor(a_Color);
    light->SetCastShadow(false);
    light->SetEnabled(true);
    return light;
}

// The weapon's glow on the hand: unlimited, hidden and tiny until a shot starts.
CZeph3DSpriteX* NewGlowSprite()
{
    auto* sprite = new CZeph3DSpriteX(CZephGO::MakeNumberedName("glowsprite"), &BITMAP_CORONA_YELLOW);
    sprite->SetLifeTime(ZEPHTIME_NONE);
    sprite->SetEnabled(false);
    sprite->SetVisible(false);
    sprite->SetSize(GLOW_SPRITE_OFF_SIZE);
    return sprite;
}

void AddToSubLevel(const CZephGO::OwnerPointer& a_SubLevel, CZephGO* a_Object)
{
    // Null covers the lights left out on a low-end PC; an object that already has a sub level is
    // left where it is.
    if (a_Object && !a_Object->TestSubLevel())
        a_SubLevel->AddGameObject(a_Object);
}
} // namespace

bool KdIsTriggerCameraMode(int a_CameraMode)
{
    // Mode 9 is not among them, so this cannot be shortened to a range test.
    return a_CameraMode == 7 || a_CameraMode == 8 || a_CameraMode == 10 || a_CameraMode == 11;
}

CKDPlayer::CKDPlayer()
    : m_CutScene(this)
    , m_ControlMode(CWexSetting("ControlMode", "Player", 0, ZephGetGameIniFileName()).GetInt())
{
    // The game object must exist and be a CKDGame before a hero is made; its settings are copied,
    // not referred to.
    const CKDGame* game = dynamic_cast<CKDGame*>(CZephApplication::Instance()->GetGame());
    WEXASSERT(game);
    m_DetectionRange = game->m_DetectionRange;
    m_SJumpMinTapTime = game->m_SJumpMinTapTime;
    m_SJumpMaxTapTime = game->m_SJumpMaxTapTime;
    m_SJumpHeightFactor = game->m_SJumpHeightFactor;
    EnableControl();
    const bool lights = !IsLowEndPC();
    AddChild(NewGlowSprite(), &m_GlowSprite);
    // A low-end PC gets neither this light nor the hero's glow, so GetWeaponGlow and GetHeroGlow
    // have no light to return there and callers must test the result.
    if (lights)
        AddChild(NewGlow("weapon glow", GLOW_OFF_RADIUS, kyRGBA{255.0f, 0.0f, 0.0f, 254.0f}), &m_WeaponGlow);
    AddChild(new CKdTargetEffect(MakeNumberedName("targetcursor")), &m_TargetEffect);
    if (lights)
        AddChild(NewGlow("kd glow", HERO_GLOW_RADIUS, kyRGBA{200.0f, 200.0f, 200.0f, 254.0f}), &m_HeroGlow);
}

CKDPlayer::~CKDPlayer()
{
    KdReleaseChild(m_GlowSprite);
    KdReleaseChild(m_WeaponGlow);
    KdReleaseChild(m_HeroGlow);
    KdReleaseChild(m_TargetEffect);
    KdReleaseChild(m_Actor);
    KdReleaseChild(m_Camera);
    m_WeaponSound = CWexRCPointer<CZephSound>();
}

CCharAnimActor* CKDPlayer::GetActor() const
{
    // Stricter than the neighbouring getters, which pass null on: the body is made in DoInit, so
    // calling this earlier fails.
    WEXASSERT(m_Actor != 0);
    return static_cast<CCharAnimActor*>(m_Actor);
}

CKdDop* CKDPlayer::GetDop() const
{
    return static_cast<CKdDop*>(m_Camera);
}

int CKDPlayer::GetCameraMode() const
{
    // Until DoInit has made the camera, the follow mode is reported.
    return m_Camera ? GetDop()->GetCameraMode() : CAMERA_FOLLOW;
}

void CKDPlayer::ShowTargetEnemy(CZephActor* a_Enemy) const
{
    // An actor that is not a CKdEnemyBody casts to null and so clears the target, just as a null
    // a_Enemy does. Without a HUD, which is fetched on entering a sub level, the call does
    // nothing.
    if (m_KdHUD)
        m_KdHUD->SetTargetEnemy(dynamic_cast<CKdEnemyBody*>(a_Enemy));
}

CKdTargetEffect* CKDPlayer::GetTargetEffect() const
{
    return static_cast<CKdTargetEffect*>(m_TargetEffect);
}

CZephLight* CKDPlayer::GetWeaponGlow() const
{
    return static_cast<CZephLight*>(m_WeaponGlow);
}

CZephLight* CKDPlayer::GetHeroGlow() const
{
    return static_cast<CZephLight*>(m_HeroGlow);
}

CZeph3DSpriteX* CKDPlayer::GetGlowSprite() const
{
    return static_cast<CZeph3DSpriteX*>(m_GlowSprite);
}

CKdPlayerProperties& CKDPlayer::GetProperties() const
{
    auto* properties = dynamic_cast<CKdPlayerProperties*>(GetGameProperties());
    WEXASSERT(properties != 0);
    return *properties;
}

CKdPlayerInput& CKDPlayer::GetInput() const
{
    auto* input = dynamic_cast<CKdPlayerInput*>(GetPlayerInput());
    WEXASSERT(input != 0);
    return *input;
}

bool CKDPlayer::HasPotionsForSkill(int a_SkillType) const
{
    // Script values are checked before they index the table: 3 picks SKILL_SUPER_JUMP, while -1
    // and 5 give false.
    if (a_SkillType < 0 || a_SkillType >= static_cast<int>(SKILL_BITS.size()))
        return false;
    return GetProperties().HasPotionsForSkillBit(SKILL_BITS[a_SkillType]);
}

bool CKDPlayer::EnableSkill(int a_SkillType)
{
    if (a_SkillType < 0 || a_SkillType >= static_cast<int>(SKILL_BITS.size()))
        return false;
    GetProperties().EnableSkills(SKILL_BITS[a_SkillType]);
    // True means that the skill type is known, not that the skill was newly gained.
    return true;
}

void CKDPlayer::SetHintMotion(int a_HintMotion)
{
    // A number outside 0 to 15 leaves the previous hint in place.
    if (a_HintMotion >= 0 && a_HintMotion <= 15)
        m_HintMotion = a_HintMotion;
}

void CKDPlayer::DoOnDamage(float a_Damage, CZephGO* a_Attacker, const kyVec3d* a_Position)
{
    WEXASSERT(a_Damage >= 0.0f);
    // A dead or just placed hero only reacts to the hit; the base class's damage handling is
    // skipped.
    if (IsDead() || IsJustPlaced())
    {
        ReactToHit(a_Damage, a_Attacker);
        return;
    }
    CZephPlayer::DoOnDamage(a_Damage, a_Attacker, a_Position);
    // The hero was alive at the test above, so being dead here means that this hit killed him, and
    // the camera changes at that moment only.
    if (IsDead() && m_Camera)
        GetDop()->SetCameraMode(CM_FOLLOW);
}

void CKDPlayer::DoRespawn()
{
    auto* prop = dynamic_cast<CKdPlayerProperties*>(GetGameProperties());
    WEXASSERT_MSG(prop != NULL, "Could not find player properties");
    if (prop->GetLives() < 0)
        return;
    // The result of taking the life decides: on true the hero goes back to the save point, on
    // false the game is asked to restart. With lives already below zero, the test above returns
    // before either happens.
    if (prop->AddLives(-1))
    {
        StopMoving();
        DoKill(prop->GetSavePointPosition(), prop->GetSavePointAngle());
    }
    else
        CZephApplication::Instance()->GetGame()->m_RestartRequested = true;
}

void CKDPlayer::DoKill(const kyVec3d& a_Position, float a_Heading)
{
    // A second call while a respawn is under way is dropped, so the first position and heading
    // stand.
    if (m_Respawning)
        return;
    CZephPlayer::DoKill(a_Position, a_Heading);
    DisableControl();
    m_Respawning = true;
}

const SZephPlayerSoundNames* CKDPlayer::DoGetSoundNames() const
{
    return &KdGetHeroSoundNames();
}

bool CKDPlayer::DoInit()
{
    // The camera receives the addresses of two members of this hero, so it must not use them after
    // the hero is gone.
    AddChild(new CKdDop(this, {&m_CameraBlocked, &m_MotionState}), &m_Camera);
    AddChild(new CCharAnimActor("Kadro", "Kadro.act"), &m_Actor);
    return true;
}

CZephPlayerInput* CKDPlayer::DoCreatePlayerInput()
{
    return new CKdPlayerInput();
}

CZephPlayerGameProperties* CKDPlayer::DoCreateGameProperties()
{
    return new CKdPlayerProperties(this);
}

CZephHUD* CKDPlayer::DoCreateHUD(CZephPlayer* /*a_Player*/)
{
    // The HUD is built on the properties object, so DoCreateGameProperties must have supplied it
    // by now.
    WEXASSERT(GetGameProperties() != 0);
    auto* properties = dynamic_cast<CKdPlayerProperties*>(GetGameProperties());
    WEXASSERT(properties != 0);
    return new CKdHUD(properties);
}

void CKDPlayer::DoOnRender()
{
    CZephPlayer::DoOnRender();
    if (m_TargetEffect)
        m_TargetEffect->OnRender();
}

void CKDPlayer::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    // The base class and the cut scene are told of leaving as well as entering; the rest applies
    // only when there is a new sub level.
    CZephPlayer::DoOnSubLevelChange(a_Old, a_New);
    m_CutScene.DoOnSubLevelChange(a_Old, a_New);
    if (a_New.IsNull())
        return;
    kyVec3d floor;
    // Raising the origin yields the raise alone, and taking that from the position gives the point
    // on the floor. With a raise of 0, 50, 0, position 10, 50, 20 gives 10, 0, 20.
    const kyVec3d raise = GetRaisedPosition(kyVec3d{0.0f, 0.0f, 0.0f});
    const kyVec3d position = GetPosition();
    kyVec3d_Subtract(&position, &raise, &floor);
    // Set on each entry, so a hero who dies before another save point is set comes back where he
    // entered.
    GetProperties().SetSavePoint(floor, WexAngleToClock(GetYaw()));
    GetProperties().SetMaxPotions(MAX_POTIONS);
    if (m_Camera)
    {
        WexTrace("Adding GO to a_NewSubLevel");
        // The camera joins the sub level before its level camera is activated.
        AddToSubLevel(a_New, m_Camera);
        GetDop()->ActivateLevelCamera();
    }
    if (m_Actor)
    {
        GetActor()->SetMotion("idle", true, 1.0f);
        WexTrace("Adding Actor GO to a_NewSubLevel");
        AddToSubLevel(a_New, m_Actor);
    }
    AddToSubLevel(a_New, m_GlowSprite);
    AddToSubLevel(a_New, m_WeaponGlow);
    AddToSubLevel(a_New, m_TargetEffect);
    AddToSubLevel(a_New, m_HeroGlow);
    // The HUD is fetched on the first entry and kept for later sub levels; it must be a CKdHUD.
    if (!m_KdHUD)
    {
        WEXASSERT(GetHUD() != 0);
        m_KdHUD = dynamic_cast<CKdHUD*>(GetHUD());
        WEXASSERT_MSG(m_KdHUD != NULL, "KdPlayer HUD not created");
    }
}
