/*
 * Turns one breath of the gargoyle into two objects that travel together: a hidden projectile that
 * does the hitting and a blast effect that is seen. The blast is made once in the constructor as a
 * child and handed to the sub level on entry, and each shot restarts that same object. Shoot()
 * aims first, then fires, then takes the blast's course from the projectile, so each step depends
 * on the one before it. A failed aim or a missing projectile ends the breath early.
 */
#include "KdGargoyle.h"

#include "KdBlastEffect.h"
#include "KdEnemyAim.h"
#include "KdKindSounds.h"
#include "KdKnightStates.h"
#include "KdWeaponProjectile.h"

#include "WexAssert.h"
#include "ZephActor.h"

#include "crt/Rand.h"

#include <array>

namespace
{
const CKdKindSounds MODULE_Sounds("Gargoyl");

constexpr int SHOT_TYPE = 2;
constexpr float ALERT_VOLUME = 1.5f;
constexpr float HALF_WIDTH = 3.0f;
constexpr float BOTTOM = 5.0f;
constexpr float TOP = 10.0f;
constexpr std::array<const char*, 3> IDLE_MOTIONS = {"idle0", "idle1", "static"};
} // namespace

CKdGargoyle::CKdGargoyle(const std::string& a_ObjectName, const SKdStandingEnemyEntity& a_Entity)
    : CKdStatue(a_ObjectName, "gargoyle.act", a_Entity, "gargoyle")
{
    auto* blast = new CKdBlastEffect(CZephGO::MakeNumberedName(a_ObjectName + "Blast"));
    WEXASSERT_MSG(blast != nullptr, "m_Effect");
    // Passing the address of m_BlastLink lets the link be cleared when the blast is deleted
    // elsewhere, which is why later uses test it for null.
    AddChild(blast, &m_BlastLink);
}

CKdGargoyle::~CKdGargoyle()
{
    // A blast that never joined a sub level is the gargoyle's own to delete.
    if (CZephGO* blast = m_BlastLink; blast != nullptr && !blast->TestSubLevel())
    {
        RemoveChild(blast);
        delete blast;
    }
}

CKdBlastEffect* CKdGargoyle::GetBlastEffect() const
{
    return static_cast<CKdBlastEffect*>(m_BlastLink);
}

void CKdGargoyle::DoOnEnterSubLevel(OwnerPointer a_SubLevel)
{
    CKdStatue::DoOnEnterSubLevel(a_SubLevel);
    WEXASSERT_MSG(m_BlastLink != nullptr, "m_Effect");
    // The sub level test keeps a blast that has already joined from being added twice.
    if (m_BlastLink != nullptr && !m_BlastLink->TestSubLevel())
        a_SubLevel->AddGameObject(m_BlastLink);
}

void CKdGargoyle::CreateMainState()
{
    SetMainState(new CKdGargoyleMainState(*this));
}

bool CKdGargoyle::HasMotion(int a_Type) const
{
    return a_Type == EM_IDLE || a_Type == EM_HIT || a_Type == EM_SHOOT;
}

void CKdGargoyle::SetMotion(int a_Type, bool a_Loop, float a_Speed)
{
    if (a_Type != EM_IDLE)
    {
        CKdStatue::SetMotion(a_Type, a_Loop, a_Speed);
        return;
    }
    const float speed = a_Speed == RANDOM_SPEED ? RandomMotionSpeed() : a_Speed;
    // The remainder is 0, 1 or 2, matching the three names; a changed list needs a changed
    // divisor. A remainder of 2 starts "static".
    GetActor().GetMotion().Start(IDLE_MOTIONS[static_cast<size_t>(crt::rand() % 3)], a_Loop, speed);
}

void CKdGargoyle::UpdateBodyBox()
{
    CKdActor& body = GetKdActor();
    const kyVec3d& scale = body.GetScale();
    // The scale stretches each axis separately: at scale 2 on all axes the box runs from -6 to 6
    // sideways and from 10 to 20 in height.
    body.SetBodyBox({{-HALF_WIDTH * scale.X, BOTTOM * scale.Y, -HALF_WIDTH * scale.Z},
                     {HALF_WIDTH * scale.X, TOP * scale.Y, HALF_WIDTH * scale.Z}});
}

void CKdGargoyle::PlaySound(int a_Event)
{
    // The alert bypasses CKdKindSounds::Play because that plays it at volume 1, not at
    // ALERT_VOLUME.
    if (a_Event == ESND_ALERT)
        PlaySoundFile(MODULE_Sounds.GetEventFile(ESND_ALERT), false, ALERT_VOLUME);
    else
        MODULE_Sounds.Play(*this, a_Event);
}

void CKdGargoyle::Shoot()
{
    if (GetTarget().IsNull())
        return;
    const kyVec3d gun = GetGunPosition();
    kyVec3d direction;
    kyVec3d aim;
    if (!KdAimAtTarget(*this, GetAimHeight(), GetShootInfo().m_BulletDeviation, gun, direction, &aim))
        return;
    CKdWeaponProjectile* spark = FireShot(gun, direction);
    // The sound comes before the null test, so it is heard even when no projectile was made.
    PlaySound(ESND_ATTACK);
    if (spark == nullptr)
        return;
    // A copy is normalised, so the spark keeps its own speed while the blast gets a pure
    // direction.
    kyVec3d flight = spark->m_Velocity;
    kyVec3d_Normalize(&flight);
    // Only the blast shows; the spark flies and hits unseen.
    spark->SetVisible(false);
    CKdBlastEffect* blast = GetBlastEffect();
    WEXASSERT_MSG(blast != nullptr, "m_Effect");
    if (blast != nullptr)
        blast->Start(gun, aim, BLAST_TIME, flight);
}

void CKdGargoyle::CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction)
{
    CKdWeaponProjectile::Shoot(GetSubLevel(), SHOT_TYPE, a_Position, a_Direction, false);
}

CKdWeaponProjectile* CKdGargoyle::FireShot(const kyVec3d& a_Position, const kyVec3d& a_Direction)
{
    // Starts as null so that a shot which yields no projectile is reported as such to Shoot().
    CKdWeaponProjectile* spark = nullptr;
    CKdWeaponProjectile::Fire(GetSubLevel(), SHOT_TYPE, a_Position, a_Direction, false, spark);
    return spark;
}
