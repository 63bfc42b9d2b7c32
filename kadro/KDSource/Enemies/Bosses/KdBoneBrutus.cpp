/*
 * Holds what sets this boss apart from the shooting enemy he is built on: his motions, voices,
 * body width, shots and the way he takes damage. His main state, made in CreateMainState, drives
 * the fight through these methods. One flag picks bone or skull for a shot, so it has to change
 * between salvos, not inside one.
 */
#include "KdBoneBrutus.h"

#include "KdBoneBrutusState.h"
#include "KdBossVoices.h"
#include "KdWeaponProjectile.h"

#include "WexAssert.h"
#include "ZephActor.h"
#include "ZephFrameTime.h"

#include "crt/Rand.h"

#include <array>

namespace
{
const CKdBossVoices MODULE_BrutusVoices("Brin0011.wav", "Brin0003.wav", "Brin0004.wav");

// Indexed by EXTRA_CHARGE (0), so the order here must follow the EXTRA constants of the class.
constexpr std::array<const char*, 1> EXTRA_MOTIONS = {"charge"};
constexpr float HALF_WIDTH = 20.0f;
} // namespace

CKdBoneBrutus::CKdBoneBrutus(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                             CZephWayPointSystem* a_System)
    : CKdBoss<CKdShootingEnemy>(a_ObjectName, "brutusb.act", a_System, a_Entity, "BoneBrutus")
{
}

void CKdBoneBrutus::CreateMainState()
{
    SetMainState(new CKdBoneBrutusMainState(*this));
}

bool CKdBoneBrutus::HasMotion(int a_Type) const
{
    return a_Type == EM_IDLE || a_Type == EM_WALKFW || a_Type == EM_HIT || a_Type == EM_DEATH ||
           a_Type == EM_SHOOT;
}

void CKdBoneBrutus::UpdateBodyBox()
{
    ReshapeBodyBox(HALF_WIDTH, std::nullopt);
}

bool CKdBoneBrutus::HasSound(int a_Event) const
{
    return CKdBossVoices::Has(a_Event);
}

void CKdBoneBrutus::PlaySound(int a_Event)
{
    MODULE_BrutusVoices.Play(*this, a_Event);
}

void CKdBoneBrutus::CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction)
{
    CKdWeaponProjectile::Shoot(GetSubLevel(), m_Skulls ? SKULL : BONE, a_Position, a_Direction, false);
}

bool CKdBoneBrutus::ToggleSkulls()
{
    m_Skulls = !m_Skulls;
    return m_Skulls;
}

void CKdBoneBrutus::SetExtraMotion(int a_Index, bool a_Loop, float a_Speed)
{
    WEXASSERT(a_Index >= 0 && a_Index < static_cast<int>(EXTRA_MOTIONS.size()));
    // The range is tested again after the assertion, since a negative index would turn into a huge
    // size_t in the lookup below.
    if (a_Index < 0 || a_Index >= static_cast<int>(EXTRA_MOTIONS.size()))
        return;
    GetActor().GetMotion().Start(EXTRA_MOTIONS[static_cast<size_t>(a_Index)], a_Loop, a_Speed);
}

void CKdBoneBrutus::DoOnDamage(float a_Amount, CZephGO* /*a_Attacker*/, const kyVec3d* /*a_Position*/)
{
    if (IsFrozen())
        return;
    // Even a hit that costs no health counts as a sighting, so shooting him keeps him aware of the
    // hero.
    SetLastSeen(ZephGetFrameTime(*this));
    if (IsDead())
        return;
    // Draws of 0, 3, 6 and so on hurt. Without a main state there is nobody to tell of the hit, so
    // only the pain sound plays.
    if (crt::rand() % 3 == 0 && HasMainState())
    {
        // The cast drops the fraction: a hit of 7.9 costs 7. Health goes down first, so OnHit
        // already sees what is left.
        LoseHealth(static_cast<int>(a_Amount));
        GetMainState().OnHit();
    }
    else
        PlaySound(ESND_PAIN);
    if (IsDead())
        Kill();
}
