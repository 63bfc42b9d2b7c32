/*
 * Fills in what sets three walking enemies apart from their base classes: the actor and settings
 * names passed up on construction, the motions and sounds they answer to, the zombie's body box
 * and the frog's shot. The kinds keep no state here. Each PlaySound hands its event and the enemy
 * itself to a constant sound table shared by that kind, and the HasMotion methods share one
 * helper, so a motion added there reaches all three.
 */
#include "KdWalkers.h"

#include "KdKindSounds.h"
#include "KdWeaponProjectile.h"

namespace
{
const CKdKindSounds MODULE_ZombieSounds("Zombie");
const CKdKindSounds MODULE_GuardianSounds("Wachter");
const CKdKindSounds MODULE_FrogSounds("Kikker");

constexpr int POISON = 7;
constexpr float ZOMBIE_HALF_WIDTH = 12.0f;
constexpr float ZOMBIE_TOP = 50.0f;

// Start, idle, walk forward, hit and death; the shoot motion when a_Shoots.
bool OffersMotion(int a_Type, bool a_Shoots)
{
    // EM_SHOOT counts only when the caller passes a_Shoots, so the frog answers true for it while
    // the zombie and the guardian answer false.
    return a_Type == CKdEnemy::EM_START || a_Type == CKdEnemy::EM_IDLE || a_Type == CKdEnemy::EM_WALKFW ||
           a_Type == CKdEnemy::EM_HIT || a_Type == CKdEnemy::EM_DEATH ||
           (a_Shoots && a_Type == CKdEnemy::EM_SHOOT);
}
} // namespace

CKdZombie::CKdZombie(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                     CZephWayPointSystem* a_System)
    : CKdTouchingEnemy(a_ObjectName, "zombie.act", a_System, a_Entity, "zombie")
{
}

bool CKdZombie::HasMotion(int a_Type) const
{
    return OffersMotion(a_Type, false);
}

void CKdZombie::UpdateBodyBox()
{
    ReshapeBodyBox(ZOMBIE_HALF_WIDTH, ZOMBIE_TOP);
}

void CKdZombie::PlaySound(int a_Event)
{
    MODULE_ZombieSounds.Play(*this, a_Event);
}

CKdGuardian::CKdGuardian(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                         CZephWayPointSystem* a_System)
    : CKdTouchingEnemy(a_ObjectName, "guardian.act", a_System, a_Entity, "guardian")
{
}

bool CKdGuardian::HasMotion(int a_Type) const
{
    return OffersMotion(a_Type, false);
}

void CKdGuardian::PlaySound(int a_Event)
{
    MODULE_GuardianSounds.Play(*this, a_Event);
}

CKdPoisonFrog::CKdPoisonFrog(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                             CZephWayPointSystem* a_System)
    : CKdShootingEnemy(a_ObjectName, "frog.act", a_System, a_Entity, "frog")
{
}

bool CKdPoisonFrog::HasMotion(int a_Type) const
{
    return OffersMotion(a_Type, true);
}

void CKdPoisonFrog::PlaySound(int a_Event)
{
    MODULE_FrogSounds.Play(*this, a_Event);
}

void CKdPoisonFrog::CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction)
{
    CKdWeaponProjectile* poison = nullptr;
    // Fire needs a variable for its last argument; its value is not read afterwards, so the frog
    // keeps no hold on the shot.
    CKdWeaponProjectile::Fire(GetSubLevel(), POISON, a_Position, a_Direction, false, poison);
}
