#pragma once
// How the shooting enemies, standing or moving, aim: the gun bone of the body, the
// target's aim height and the spread of each shot.

#include "KdEnemy.h"

#include "Engine/kyVec3d.h"

// The named bone's place on an actor (the bone's transform applied to the actor's
// scale); false when the actor lacks the bone.
bool KdFindBonePlace(CZephActor& a_Actor, const char* a_BoneName, kyVec3d& a_Place);
// The named bone's place on the enemy's body (the bone's transform applied to the body's
// scale); the body's position, reported through the enemy, when the body lacks the bone.
kyVec3d KdGetGunPosition(CKdEnemy& a_Enemy, const char* a_BoneName);
// Half the height of the target's body box; a_Current for a target that is no actor.
float KdGetAimHeight(const CKdEnemy::TargetPointer& a_Target, float a_Current);
// The direction from a_Gun at the target's position raised by a_AimHeight (that point
// into a_AimPoint when given), spread by a_Deviation; false without a target.
bool KdAimAtTarget(const CKdEnemy& a_Enemy, float a_AimHeight, float a_Deviation, const kyVec3d& a_Gun,
                   kyVec3d& a_Direction, kyVec3d* a_AimPoint = nullptr);
// a_Direction made a unit vector, each component moved by up to a_Deviation either way,
// and made a unit vector again; three random numbers.
kyVec3d KdSpreadDirection(const kyVec3d& a_Direction, float a_Deviation);
