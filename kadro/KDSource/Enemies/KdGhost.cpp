/*
 * Gives the three ghost tiers their look, sounds and motions through two classes, one that touches
 * and one that shoots. The shooting class serves two tiers and asks the entity's subtype each time
 * it needs an actor file, tint, kind or sound set. Both classes let their family's base enter the
 * sub level first and then put the shared tinted material on the body.
 */
#include "KdGhost.h"

#include "KdEffectBitmap.h"
#include "KdGhostMainStates.h"
#include "KdKindSounds.h"
#include "KdWeaponProjectile.h"

#include "WexAssert.h"
#include "ZephActor.h"

#include "Actor/kyActor.h"

namespace
{
// Each base name expands to six files, here "Ghostl1.wav" to "Ghostl6.wav", so the bases differ by
// just the number of l's at the end.
const CKdKindSounds MODULE_Tier1Sounds("Ghostl");
const CKdKindSounds MODULE_Tier2Sounds("Ghostll");
const CKdKindSounds MODULE_Tier3Sounds("Ghostlll");

constexpr int SHOT_TYPE = 2;
constexpr float HALF_WIDTH = 20.0f;
constexpr kyRGBA GREEN{0.0f, 255.0f, 0.0f, 255.0f};
constexpr kyRGBA YELLOW{255.0f, 255.0f, 0.0f, 255.0f};
constexpr kyRGBA RED{255.0f, 0.0f, 0.0f, 255.0f};

// A shooting ghost's tier: the name, or the actor file, of subtype 2 or 3.
const char* ByTier(int a_SubType, const char* a_Second, const char* a_Third)
{
    WEXASSERT(a_SubType == 2 || a_SubType == 3);
    // Subtype 2 takes the first name and whatever else gets past the assertion takes the other.
    return a_SubType == 2 ? a_Second : a_Third;
}
} // namespace

void KdApplyGhostMaterial(CKdEnemy& a_Ghost, const kyRGBA& a_Tint)
{
    const CWexRCPointer<CZephBitmap> bitmap = KdLoadEffectBitmap("transghost.bmp", "transghost_a.bmp");
    // The tint's R, G and B are handed on, its A is not; the translucency comes with the bitmap.
    kyActor_SetMaterial(a_Ghost.GetActor().GetActor(), 0, bitmap->GetKyrrexBitmap(), a_Tint.R, a_Tint.G,
                        a_Tint.B);
}

CKdTouchGhost::CKdTouchGhost(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                             CZephWayPointSystem* a_System)
    : CKdTouchingEnemy(a_ObjectName, "ghostg.act", a_System, a_Entity, "ghost1")
{
}

void CKdTouchGhost::DoOnEnterSubLevel(OwnerPointer a_SubLevel)
{
    CKdTouchingEnemy::DoOnEnterSubLevel(a_SubLevel);
    KdApplyGhostMaterial(*this, GREEN);
}

void CKdTouchGhost::CreateMainState()
{
    SetMainState(new CKdTouchGhostMainState(*this));
}

bool CKdTouchGhost::HasMotion(int a_Type) const
{
    // Backward walking and shooting are left out, as this tier attacks by touch.
    return a_Type == EM_START || a_Type == EM_IDLE || a_Type == EM_WALKFW || a_Type == EM_HIT ||
           a_Type == EM_DEATH;
}

void CKdTouchGhost::UpdateBodyBox()
{
    ReshapeBodyBox(HALF_WIDTH, std::nullopt);
}

void CKdTouchGhost::PlaySound(int a_Event)
{
    MODULE_Tier1Sounds.Play(*this, a_Event);
}

// The subtype is read from a_Entity because GetEntity() belongs to the base, which is not yet
// built while its arguments are worked out.
CKdShootGhost::CKdShootGhost(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                             CZephWayPointSystem* a_System)
    : CKdShootingEnemy(a_ObjectName, ByTier(a_Entity.m_SubType, "ghosty.act", "ghostr.act"), a_System,
                       a_Entity, ByTier(a_Entity.m_SubType, "ghost2", "ghost3"))
{
}

void CKdShootGhost::DoOnEnterSubLevel(OwnerPointer a_SubLevel)
{
    CKdShootingEnemy::DoOnEnterSubLevel(a_SubLevel);
    WEXASSERT(GetEntity().m_SubType == 2 || GetEntity().m_SubType == 3);
    KdApplyGhostMaterial(*this, GetEntity().m_SubType == 2 ? YELLOW : RED);
}

void CKdShootGhost::CreateMainState()
{
    SetMainState(new CKdShootGhostMainState(*this));
}

bool CKdShootGhost::HasMotion(int a_Type) const
{
    // The range test relies on the order of the motion constants: a new one placed between
    // EM_START and EM_SHOOT would count as present.
    return a_Type >= EM_START && a_Type <= EM_SHOOT && a_Type != EM_WALKBW;
}

void CKdShootGhost::UpdateBodyBox()
{
    ReshapeBodyBox(HALF_WIDTH, std::nullopt);
}

int CKdShootGhost::GetEnemyKind() const
{
    // Together with the touching ghost's 3, the tiers have the kinds 3, 4 and 5.
    return GetEntity().m_SubType == 2 ? 4 : 5;
}

void CKdShootGhost::PlaySound(int a_Event)
{
    // The same subtype test as for the tint, so a yellow ghost sounds as tier 2 and a red one as
    // tier 3.
    WEXASSERT(GetEntity().m_SubType == 2 || GetEntity().m_SubType == 3);
    (GetEntity().m_SubType == 2 ? MODULE_Tier2Sounds : MODULE_Tier3Sounds).Play(*this, a_Event);
}

void CKdShootGhost::CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction)
{
    CKdWeaponProjectile::Shoot(GetSubLevel(), SHOT_TYPE, a_Position, a_Direction, false);
}
