/*
 * Supplies what the shooting family leaves open for the skeleton: its actor and settings names,
 * main state, motions, body box, sounds and the projectile that the inherited Shoot launches once
 * it has aimed.
 */
#include "KdSkeleton.h"

#include "KdKindSounds.h"
#include "KdSkeletonStates.h"
#include "KdWeaponProjectile.h"

namespace
{
const CKdKindSounds MODULE_Sounds("Bones");

constexpr int BONE = 1;
constexpr float HALF_WIDTH = 10.0f;
constexpr float TOP = 50.0f;
} // namespace

CKdSkeleton::CKdSkeleton(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                         CZephWayPointSystem* a_System)
    : CKdShootingEnemy(a_ObjectName, "skeleton.act", a_System, a_Entity, "Skeleton")
{
}

void CKdSkeleton::CreateMainState()
{
    SetMainState(new CKdSkeletonMainState(*this));
}

bool CKdSkeleton::HasMotion(int a_Type) const
{
    // EM_WALKBW serves CKdSkeletonMoveBack, and EM_START serves CKdSkeletonDefault, which runs it
    // backwards to sink and forwards to rise.
    return a_Type == EM_START || a_Type == EM_IDLE || a_Type == EM_WALKBW || a_Type == EM_HIT ||
           a_Type == EM_DEATH || a_Type == EM_SHOOT;
}

void CKdSkeleton::UpdateBodyBox()
{
    ReshapeBodyBox(HALF_WIDTH, TOP);
}

void CKdSkeleton::PlaySound(int a_Event)
{
    MODULE_Sounds.Play(*this, a_Event);
}

void CKdSkeleton::CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction)
{
    CKdWeaponProjectile::Shoot(GetSubLevel(), BONE, a_Position, a_Direction, false);
}
