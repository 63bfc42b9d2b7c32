#include "KdMushroomBrutus.h"

#include "KdBossVoices.h"
#include "KdMushroomMainState.h"
#include "KdWeaponProjectile.h"

#include <optional>

namespace
{
constexpr int MUSHROOM = 6;
constexpr float HALF_WIDTH = 20.0f;

const CKdBossVoices MODULE_Voices({{CKdEnemy::ESND_ATTACK, "Brin0011.wav"},
                                   {CKdEnemy::ESND_PAIN, "Brin0003.wav"},
                                   {CKdEnemy::ESND_DEATH, "Brin0004.wav"}});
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

bool CKdMushroomBrutus::HasSound(int a_Event) const
{
    return MODULE_Voices.Has(a_Event);
}

void CKdMushroomBrutus::PlaySound(int a_Event)
{
    MODULE_Voices.Play(*this, a_Event);
}

void CKdMushroomBrutus::CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction)
{
    CKdWeaponProjectile::Shoot(GetSubLevel(), MUSHROOM, a_Position, a_Direction, false);
}
