// A projectile's flight: one step of movement and animation, the hit test along the
// step, and the explosion at its end.
#include "KdWeaponProjectile.h"

#include "WexAssert.h"
#include "WexObject.h"
#include "WexTrace.h"
#include "ZephActor.h"
#include "ZephApplication.h"
#include "ZephCollision.h"
#include "ZephDebugSwitches.h"
#include "ZephExplosionA.h"
#include "ZephLight.h"
#include "ZephModel.h"

#include "crt/Rand.h"

namespace
{
// Gravity is given in units of this many world units per second squared.
constexpr float GRAVITY_UNIT = 32.0f;
// Base time in ms between two trail objects; the random part adds 0 to 19, since 9999 * 0.002 is
// cut to 19, giving 130 to 149.
constexpr int TRAIL_TIME = 130;
} // namespace

// One step runs in a fixed order: the end of life is checked first, then the new velocity and end
// point are worked out, and the position changes only if the path to that point is free.
void CKdWeaponProjectile::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    WEXASSERT(a_Elapsed != ZEPHTIME_NONE);
    const float dt = CZephClock::ToSeconds(a_Elapsed);
    // The light joins the sub level once, on the first step, when the projectile is already in
    // one.
    if (m_FirstFrame)
    {
        if (CZephApplication::Instance()->GetIsLowEndPC().GetInt() == 0 && !m_NoLight && m_Light != nullptr)
            GetSubLevel()->AddGameObject(m_Light);
        m_FirstFrame = false;
    }
    if (!m_LifeTime.IsAlive(a_Now))
    {
        // No hit is recorded on this path, so the explosion starts from the projectile's own
        // position.
        Explode();
        return;
    }
    if (!m_SpawnTimer.IsAlive(a_Now))
    {
        if (CZephGO* trail = DoCreateTrailObject())
            GetSubLevel()->AddGameObject(trail);
        m_SpawnTimer =
            CZephLifeTime(TRAIL_TIME + static_cast<int>(static_cast<float>(crt::rand() % 10000) * 0.002f));
    }
    StartFlightSound();
    const kyVec3d velocity = StepVelocity(dt);
    const kyVec3d from = GetPosition();
    kyVec3d to;
    kyVec3d_AddScaled(&from, dt, &velocity, &to);
    Animate(a_Now);
    // TestHit has already exploded the projectile. Leaving here keeps the old position and
    // m_Velocity.
    if (TestHit(from, to))
        return;
    m_Velocity = velocity;
    SetPosition(to);
}

// Works on a copy and leaves m_Velocity alone, so the caller can drop the result on a hit. With
// speed 25, increase 100 and a step of 0.1 s the length becomes 35, a factor of 1.4; gravity 5
// then takes 0.1 * 5 * 32 = 16 off Y.
kyVec3d CKdWeaponProjectile::StepVelocity(float a_Dt) const
{
    kyVec3d velocity = m_Velocity;
    const float speed = kyVec3d_Length(&velocity);
    // A resting projectile has no direction to speed up along, and the test keeps the division
    // away from zero.
    if (m_SpeedIncreasePerSecond > 0.0f && speed > 0.0f)
        kyVec3d_Scale(&velocity, (speed + m_SpeedIncreasePerSecond * a_Dt) / speed, &velocity);
    const float bounded = kyVec3d_Length(&velocity);
    if (bounded > m_MaximumSpeed)
        kyVec3d_Scale(&velocity, m_MaximumSpeed / bounded, &velocity);
    // Gravity comes after the bound, so a fall can carry the result above m_MaximumSpeed within
    // the step.
    velocity.Y -= a_Dt * m_Gravity * GRAVITY_UNIT;
    return velocity;
}

void CKdWeaponProjectile::Animate(int a_Now)
{
    if (!m_FrameTimer.IsAlive(a_Now))
    {
        // One call advances by at most one frame, however long the step was; after the last frame
        // the index wraps to 0.
        ++m_FrameIndex;
        if (m_FrameIndex >= GetFrameCount())
            m_FrameIndex = 0;
        m_FrameTimer = m_FrameTime;
    }
    WEXASSERT_MSG(m_FrameIndex >= 0 && m_FrameIndex < GetFrameCount(), "a_Index>=0 && a_Index<Count()");
    // With an empty frame list index 0 is not below the count, so no element is read and the
    // bitmap stays as it was.
    if (m_FrameIndex < GetFrameCount())
        SetBitmap(m_Frames[static_cast<size_t>(m_FrameIndex)]);
}

// Sweeps a small box along the step. On a hit it deals the damage, moves a_To to the backed-off
// point and explodes the projectile; without one it changes nothing of the projectile.
bool CKdWeaponProjectile::TestHit(const kyVec3d& a_From, kyVec3d& a_To)
{
    CZephCollision collision(GetSubLevel());
    collision.m_BoxMin = {-HIT_BOX, -HIT_BOX, -HIT_BOX};
    collision.m_BoxMax = {HIT_BOX, HIT_BOX, HIT_BOX};
    collision.m_BackOffDistance = HIT_OFFSET;
    collision.m_CollideActors = true;
    collision.m_CollideModels = true;
    collision.m_Contents1 = true;
    collision.m_Contents2 = true;
    collision.m_Contents4 = false;
    collision.m_Contents64 = false;
    // The shooter decides which actors can be struck: the player's shots look for flag A, the
    // others for flag B.
    collision.m_UserFlags =
        m_FiredByPlayer ? CZephActor::USER_FLAG_CAN_BE_SHOT_A : CZephActor::USER_FLAG_CAN_BE_SHOT_B;
    if (!collision.Test(a_From, a_To))
        return false;
    if (CZephActor* actor = collision.GetHitActor())
    {
        // An actor that is not destroyable takes no damage and counts no hit, yet it still stops
        // the projectile.
        if (actor->GetDestroyable())
        {
            const kyVec3d position = GetPosition();
            actor->OnDamage(m_Damage, this, &position);
            // The sub level counts the player's aim, not the enemies'.
            if (m_FiredByPlayer)
                GetSubLevel()->AddShotHit();
        }
        if (GET_GLOBAL_SETTING_DebugProjectile().GetBool())
            WexTrace("Projectile collides with actor %s of type %s", actor->GetName().c_str(),
                     WexGetClassName(*actor).c_str());
    }
    else if (auto* model = dynamic_cast<CZephModel*>(collision.GetHitGameObject()))
        model->OnHit(0.0f);
    a_To = collision.m_BackOffPoint;
    m_HitPosition = collision.m_BackOffPoint;
    // Must be set before Explode, which picks the hit position over the projectile's own by this
    // flag.
    m_HasHit = true;
    Explode();
    return true;
}

void CKdWeaponProjectile::Explode()
{
    StopFlightSound();
    DoOnExplode(this);
    if (CZephExplosionA* explosion = DoCreateExplosion())
    {
        // Without a hit the explosion takes the projectile's own position, and without a
        // direction it stays on the point.
        kyVec3d position = m_HasHit ? m_HitPosition : GetPosition();
        kyVec3d direction = m_Velocity;
        // The explosion is moved back against the flight, away from the surface struck; a zero
        // velocity gives no direction, so the shift is skipped.
        if (kyVec3d_Normalize(&direction) > 0.0f)
            kyVec3d_AddScaled(&position, -EXPLOSION_BACK_OFF, &direction, &position);
        explosion->SetEnabled(true);
        explosion->SetPosition(position);
        explosion->m_DamagePercentage = m_Damage;
        explosion->m_SizePercentage = m_ExplosionRadius;
        GetSubLevel()->AddGameObject(explosion);
        PlayFireSound();
    }
    ScheduleDestroy();
    SetEnabled(false);
}
