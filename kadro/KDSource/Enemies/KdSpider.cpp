/*
 * Sets up the touching and the shooting spiders: each constructor picks the actor file and the
 * settings name, and the family base does the rest. The subtype separates the two touching tiers
 * wherever they differ, in files, kind number and sounds. The two free functions serve the
 * CKdSpider template, which reads the fall speed once at construction and asks for the view angle
 * on each call.
 */
#include "KdSpider.h"

#include "KdKindSounds.h"
#include "KdSpiderStates.h"
#include "KdWeaponProjectile.h"

#include "WexAssert.h"
#include "WexSetting.h"

#include <numbers>

namespace
{
const CKdKindSounds MODULE_Tier1Sounds("Spiderl");
const CKdKindSounds MODULE_Tier2Sounds("Spiderll");
const CKdKindSounds MODULE_Tier3Sounds("Spiderlll");

constexpr int SHOT_TYPE = 2;
constexpr int DEFAULT_FALL_SPEED = 50;

// A touching spider's tier: the name, or the actor file, of subtype 1 or 2.
const char* ByTier(int a_SubType, const char* a_First, const char* a_Second)
{
    // Works on the subtype handed in, because it runs in the constructor's initialiser list,
    // before the base that holds the entity exists.
    WEXASSERT(a_SubType == 1 || a_SubType == 2);
    return a_SubType == 1 ? a_First : a_Second;
}
} // namespace

float KdReadFallSpeed(const std::string& a_SettingsName)
{
    const CKdInfo info(a_SettingsName);
    return CWexSetting("FallSpeed", CKdInfo::GetSectionName(), DEFAULT_FALL_SPEED, info.GetFileName())
        .GetFloat();
}

float KdSpiderViewAngle(const CKdEnemy& a_Spider, float a_Otherwise)
{
    // Only the hanging spider sees the full circle; from the moment it leaves the default
    // sub-state the caller's angle applies again.
    return a_Spider.GetMainState().IsDefault() ? 2.0f * std::numbers::pi_v<float> : a_Otherwise;
}

CKdTouchSpider::CKdTouchSpider(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                               CZephWayPointSystem* a_System)
    : CKdSpider(a_ObjectName, ByTier(a_Entity.m_SubType, "spiderg.act", "spidery.act"), a_System, a_Entity,
                ByTier(a_Entity.m_SubType, "spider1", "spider2"))
{
}

void CKdTouchSpider::CreateMainState()
{
    SetMainState(new CKdTouchSpiderMainState(*this));
}

int CKdTouchSpider::GetEnemyKind() const
{
    // Subtypes 1 and 2 give kinds 6 and 7, next to the shooting spider's 8.
    return GetEntity().m_SubType == 1 ? 6 : 7;
}

void CKdTouchSpider::PlaySound(int a_Event)
{
    WEXASSERT(GetEntity().m_SubType == 1 || GetEntity().m_SubType == 2);
    (GetEntity().m_SubType == 1 ? MODULE_Tier1Sounds : MODULE_Tier2Sounds).Play(*this, a_Event);
}

CKdShootSpider::CKdShootSpider(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                               CZephWayPointSystem* a_System)
    : CKdSpider(a_ObjectName, "spiderr.act", a_System, a_Entity, "spider3")
{
}

void CKdShootSpider::CreateMainState()
{
    SetMainState(new CKdShootSpiderMainState(*this));
}

void CKdShootSpider::PlaySound(int a_Event)
{
    MODULE_Tier3Sounds.Play(*this, a_Event);
}

void CKdShootSpider::CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction)
{
    CKdWeaponProjectile::Shoot(GetSubLevel(), SHOT_TYPE, a_Position, a_Direction, false);
}
