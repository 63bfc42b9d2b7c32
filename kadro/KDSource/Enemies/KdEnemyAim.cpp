/*
 * Turns an enemy's gun bone and its target into a shot: a place to fire from, a height to aim at
 * and a direction with random spread. The gun position goes into KdAimAtTarget as the start of the
 * line, the aim height as the lift above the target's position, and KdSpreadDirection finishes the
 * direction. Nothing is kept between calls, but a spread takes three numbers from crt::rand.
 */
#include "KdEnemyAim.h"

#include "WexAssert.h"
#include "ZephActor.h"

#include "Actor/kyActor.h"
#include "Engine/kyXForm3d.h"

#include "crt/Rand.h"

bool KdFindBonePlace(CZephActor& a_Actor, const char* a_BoneName, kyVec3d& a_Place)
{
    kyActor* actor = a_Actor.GetActor();
    kyXForm3d bone;
    // Either failure returns before a_Place is written, so the caller's value stays as it was.
    if (!kyActor_DefHasBone(kyActor_GetActorDef(actor), a_BoneName) ||
        !kyActor_GetBoneTransform(actor, a_BoneName, &bone))
        return false;
    kyXForm3d_Transform(&bone, &a_Actor.GetScale(), &a_Place);
    return true;
}

kyVec3d KdGetGunPosition(CKdEnemy& a_Enemy, const char* a_BoneName)
{
    CZephActor& body = a_Enemy.GetActor();
    kyVec3d gun;
    if (KdFindBonePlace(body, a_BoneName, gun))
        return gun;
    // The error log's established wording for a body without its gun bone; the shot then
    // leaves from the body, not from the world's origin.
    a_Enemy.ReportError("TODO: enemy does not have the correct bone for the gun");
    return body.GetPosition();
}

float KdGetAimHeight(const CKdEnemy::TargetPointer& a_Target, float a_Current)
{
    if (a_Target.IsNull())
        return a_Current;
    const CZephActor* actor = CZephObjectReference::GetActor(a_Target);
    if (actor == nullptr)
        return a_Current;
    const kyExtBox& box = actor->GetCollisionBox();
    // The difference does not depend on where the box sits: Min.Y -10 and Max.Y 62 give 36.
    return 0.5f * (box.Max.Y - box.Min.Y);
}

bool KdAimAtTarget(const CKdEnemy& a_Enemy, float a_AimHeight, float a_Deviation, const kyVec3d& a_Gun,
                   kyVec3d& a_Direction, kyVec3d* a_AimPoint)
{
    const CKdEnemy::TargetPointer target = a_Enemy.GetTarget();
    if (target.IsNull())
        return false;
    CZephGO* go = CZephObjectReference::GetGO(target);
    WEXASSERT(go != 0);
    if (go == nullptr)
        return false;
    kyVec3d aim = go->GetPosition();
    aim.Y += a_AimHeight;
    kyVec3d direction;
    kyVec3d_Subtract(&aim, &a_Gun, &direction);
    // The spread goes into the direction alone; a_AimPoint receives the exact point. Both outputs
    // stay untouched when there is no target.
    a_Direction = KdSpreadDirection(direction, a_Deviation);
    if (a_AimPoint != nullptr)
        *a_AimPoint = aim;
    return true;
}

kyVec3d KdSpreadDirection(const kyVec3d& a_Direction, float a_Deviation)
{
    kyVec3d direction = a_Direction;
    // Unit length first, so that a_Deviation scatters a near and a far shot by the same angle.
    kyVec3d_Normalize(&direction);
    // With a deviation of 0.05, a remainder of 0 moves the component by -0.05, 5000 by 0 and 9999
    // by just under 0.05.
    for (float* component : {&direction.X, &direction.Y, &direction.Z})
        *component += -a_Deviation + static_cast<float>(crt::rand() % 10000) * 0.0001f * 2.0f * a_Deviation;
    kyVec3d_Normalize(&direction);
    return direction;
}
