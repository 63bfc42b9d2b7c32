/*
 * Sets up a moving, shooting boss with his own body width, voices and projectile. The fighting
 * comes from the shooter base; the main state made here changes only what he does by default.
 */
#include "KdMushroomBrutus.h"

#include "KdMushroomMainState.h"
#include "KdWeaponProjectile.h"

#include <optional>

namespace
{
constexpr int MUSHROOM = 6;
constexpr float HALF_WIDTH = 20.0f;

const CKdBossVoices MODULE_Voices("Brin0011.wav", "Brin0003.wav", "Brin0004.wav");
} // namespace

CKdMushroomBrutus::CKdMushroomBrutus(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                                     CZephWayPointSystem* a_System)
    : CKdBoss(a_ObjectName, "brutusm.act", a_System, a_Entity, "MushroomBrutus")
{
}

void CKdMushroomBrutus::CreateMainState()
{
    SetMainState(new CKdMushroomMainState(*this));
}

void CKdMushroomBrutus::UpdateBodyBox()
{
    ReshapeBodyBox(HALF_WIDTH, std::nullopt);
}

void CKdMushroomBrutus::DoOnEnterSubLevel(CZephGO::OwnerPointer a_SubLevel)
{
    CKdBoss::DoOnEnterSubLevel(a_SubLevel);
    // Comes after the base entry, so that it has the last word on the music while he is disabled.
    if (!GetEnabled())
        SetSpecialMusic(false);
}

void CKdMushroomBrutus::PlaySound(int a_Event)
{
    MODULE_Voices.Play(*this, a_Event);
}

void CKdMushroomBrutus::CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction)
{
    CKdWeaponProjectile::Shoot(GetSubLevel(), MUSHROOM, a_Position, a_Direction, false);
}
