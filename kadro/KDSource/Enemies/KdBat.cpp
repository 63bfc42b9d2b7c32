/*
 * Sets up three tiers of bat with two classes, one that touches and one that shoots; the shooting
 * one picks its actor file, settings, kind and sounds by its subtype. Both start their motions
 * through one helper, which swaps the idle motion and leaves the others to the base enemy. Each
 * installs its own ghost main state, which is made with a reference to the bat.
 */
#include "KdBat.h"

#include "KdGhostMainStates.h"
#include "KdKindSounds.h"
#include "KdWeaponProjectile.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephActor.h"

namespace
{
const CKdKindSounds MODULE_Tier1Sounds("Batl", "BaFXI1.wav");
const CKdKindSounds MODULE_Tier2Sounds("Batll", "BaIIFX1.wav");
const CKdKindSounds MODULE_Tier3Sounds("Batlll", "BaIIIFX1.wav");

constexpr int SHOT_TYPE = 2;

// Start, idle, walk forward, hit, death and shoot.
bool OffersMotion(int a_Type)
{
    // The range covers 0 to 6, which is every motion type, so only 3, walking backward, is
    // refused.
    return a_Type >= CKdEnemy::EM_START && a_Type <= CKdEnemy::EM_SHOOT && a_Type != CKdEnemy::EM_WALKBW;
}

// A shooting bat's tier: the name, or the actor file, of subtype 2 or 3.
const char* ByTier(int a_SubType, const char* a_Second, const char* a_Third)
{
    // Past the assertion, any subtype but 2 is taken as the third tier: 3 gives "batr.act" and
    // "bat3".
    WEXASSERT_MSG(a_SubType == 2 || a_SubType == 3, WexFormat("Invalid subtype %d for bat", a_SubType));
    return a_SubType == 2 ? a_Second : a_Third;
}

// The bats' own motions: "idle2" for idling, the walks unscaled.
void StartBatMotion(CKdEnemy& a_Bat, int a_Type, bool a_Loop, float a_Speed)
{
    // The random speed is drawn here because idling goes straight to the body's motion and never
    // reaches the base method that would draw it.
    const float speed = a_Speed == CKdEnemy::RANDOM_SPEED ? CKdEnemy::RandomMotionSpeed() : a_Speed;
    // The call for the other motions names the base class on purpose: a virtual call would come
    // back to this helper without end.
    if (a_Type == CKdEnemy::EM_IDLE)
        a_Bat.GetActor().GetMotion().Start("idle2", a_Loop, speed);
    else
        a_Bat.CKdEnemy::SetMotion(a_Type, a_Loop, speed);
}
} // namespace

CKdTouchBat::CKdTouchBat(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                         CZephWayPointSystem* a_System)
    : CKdTouchingEnemy(a_ObjectName, "batg.act", a_System, a_Entity, "bat1")
{
}

void CKdTouchBat::CreateMainState()
{
    SetMainState(new CKdTouchGhostMainState(*this));
}

bool CKdTouchBat::HasMotion(int a_Type) const
{
    return OffersMotion(a_Type);
}

void CKdTouchBat::SetMotion(int a_Type, bool a_Loop, float a_Speed)
{
    StartBatMotion(*this, a_Type, a_Loop, a_Speed);
}

void CKdTouchBat::PlaySound(int a_Event)
{
    MODULE_Tier1Sounds.Play(*this, a_Event);
}

CKdShootBat::CKdShootBat(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                         CZephWayPointSystem* a_System)
    : CKdShootingEnemy(a_ObjectName, ByTier(a_Entity.m_SubType, "baty.act", "batr.act"), a_System, a_Entity,
                       ByTier(a_Entity.m_SubType, "bat2", "bat3"))
{
}

void CKdShootBat::CreateMainState()
{
    SetMainState(new CKdShootGhostMainState(*this));
}

bool CKdShootBat::HasMotion(int a_Type) const
{
    return OffersMotion(a_Type);
}

void CKdShootBat::SetMotion(int a_Type, bool a_Loop, float a_Speed)
{
    // Idling bypasses the base method and its check of the motion, so the check is made here.
    if (a_Type == EM_IDLE)
        WEXASSERT(HasMotion(a_Type));
    StartBatMotion(*this, a_Type, a_Loop, a_Speed);
}

int CKdShootBat::GetEnemyKind() const
{
    return GetEntity().m_SubType == 2 ? 1 : 2;
}

void CKdShootBat::PlaySound(int a_Event)
{
    WEXASSERT(GetEntity().m_SubType == 2 || GetEntity().m_SubType == 3);
    (GetEntity().m_SubType == 2 ? MODULE_Tier2Sounds : MODULE_Tier3Sounds).Play(*this, a_Event);
}

void CKdShootBat::CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction)
{
    CKdWeaponProjectile::Shoot(GetSubLevel(), SHOT_TYPE, a_Position, a_Direction, false);
}
