#include "KdStandingShooter.h"

#include "WexAssert.h"
#include "ZephActor.h"

#include "Actor/kyActor.h"
#include "Engine/kyXForm3d.h"

#include "crt/Rand.h"

CKdStandingShooter::CKdStandingShooter(const std::string& a_ObjectName, const std::string& a_ActorFileName,
                                       const SKdStandingEnemyEntity& a_Entity,
                                       const std::string& a_SettingsName)
    : CKdStandingEnemy(a_ObjectName, a_ActorFileName, a_Entity, a_SettingsName), m_ShootInfo(a_SettingsName)
{
}

void CKdStandingShooter::SetTarget(TargetPointer a_Target, bool a_IsHero)
{
    CKdStandingEnemy::SetTarget(a_Target, a_IsHero);
    if (a_Target.IsNull())
        return;
    if (const CZephActor* actor = CZephObjectReference::GetActor(a_Target))
    {
        const kyExtBox& box = actor->GetCollisionBox();
        m_AimHeight = 0.5f * (box.Max.Y - box.Min.Y);
    }
}

kyVec3d KdSpreadDirection(const kyVec3d& a_Direction, float a_Deviation)
{
    kyVec3d direction = a_Direction;
    kyVec3d_Normalize(&direction);
    for (float* component : {&direction.X, &direction.Y, &direction.Z})
        *component += -a_Deviation + static_cast<float>(crt::rand() % 10000) * 0.0001f * 2.0f * a_Deviation;
    kyVec3d_Normalize(&direction);
    return direction;
}

void CKdStandingShooter::Shoot()
{
    const TargetPointer target = GetTarget();
    if (target.IsNull())
        return;
    CZephGO* go = CZephObjectReference::GetGO(target);
    WEXASSERT(go != 0);
    if (go == nullptr)
        return;
    kyVec3d aim = go->GetPosition();
    aim.Y += m_AimHeight;
    const kyVec3d gun = GetGunPosition();
    kyVec3d direction;
    kyVec3d_Subtract(&aim, &gun, &direction);
    CreateShot(gun, KdSpreadDirection(direction, m_ShootInfo.m_BulletDeviation));
    PlaySound(ESND_ATTACK);
}

kyVec3d CKdStandingShooter::GetGunPosition()
{
    CZephActor& body = GetActor();
    kyActor* actor = body.GetActor();
    kyXForm3d bone;
    if (kyActor_DefHasBone(kyActor_GetActorDef(actor), GetGunBoneName()) &&
        kyActor_GetBoneTransform(actor, GetGunBoneName(), &bone))
    {
        kyVec3d gun;
        kyXForm3d_Transform(&bone, &body.GetScale(), &gun);
        return gun;
    }
    ReportError("TODO: enemy does not have the correct bone for the gun");
    return body.GetPosition();
}
