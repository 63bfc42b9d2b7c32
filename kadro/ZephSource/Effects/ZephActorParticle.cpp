/*
 * Flies an actor as a thrown piece, one step per frame call. Launch starts the flight and can draw
 * a life time and a spin; DoOnFrameCall then either removes an expired particle or runs the
 * actor's frame, the fade and Move, in that order. Move applies gravity and drag, lets
 * CollideOnMove test the step, and calls ComeToRest once a slow particle has bounced often enough.
 * The flags m_IsMoving and m_IsFading tell the phases apart.
 */
#include "ZephActorParticle.h"

#include "WexTrace.h"
#include "WexUtils.h"
#include "ZephActorSettings.h"
#include "ZephApplication.h"
#include "ZephBoundingBox.h"
#include "ZephCollision.h"
#include "ZephRandom.h"

#include "Actor/kyActor.h"
#include "crt/Rand.h"

#include <algorithm>
#include <numbers>

namespace
{
constexpr float MODULE_PI = std::numbers::pi_v<float>;
constexpr float MODULE_IMPACT_OFFSET = 0.16f;
// Gravity settings are in units of 32 world units a second per second.
constexpr float MODULE_GRAVITY_PER_MS = 0.032f;

float MODULE_RandomAngle()
{
    // Maps the draw onto a full turn centred on zero: 0 gives -pi, 5000 about 0 and 7500 about pi
    // / 2.
    return ZephRandom10000() * 0.00062831852f - MODULE_PI;
}
} // namespace

CZephActorParticle::CZephActorParticle(const std::string& a_Name, const std::string& a_ActorName)
    : CZephActor(a_Name.empty() ? CZephGO::MakeNumberedName(a_ActorName) : a_Name, a_ActorName)
{
    SetAllowActorCollision(false);
}

void CZephActorParticle::Launch(bool a_RandomLifeTime, bool a_RandomRotation)
{
    // A call during the flight changes nothing, so neither life time nor bounce count restarts.
    // Once ComeToRest has cleared the flag, a new flight can begin.
    if (m_IsMoving)
        return;
    m_IsMoving = true;
    m_BounceCount = 0;
    const CZephActorSettings& settings = *GetSettings();
    if (a_RandomLifeTime)
    {
        const float min = settings.GetParticleMinLifeTimeSeconds();
        const float max = settings.GetParticleMaxLifeTimeSeconds();
        // The factor 0.1 combines the draw's 1 / 10000 with 1000 ms a second: for 2 to 4 seconds a
        // draw of 5000 gives 2000 + 5000 * 2 * 0.1 = 3000 ms.
        m_ParticleLifeTime =
            CZephLifeTime(static_cast<int>(min * 1000.0f + ZephRandom10000() * (max - min) * 0.1f));
    }
    if (a_RandomRotation && settings.GetParticleMustRotate())
    {
        RandomizeRotationSpeed();
        RotateX(MODULE_RandomAngle());
        RotateY(MODULE_RandomAngle());
        RotateZ(MODULE_RandomAngle());
    }
}

void CZephActorParticle::RandomizeRotationSpeed()
{
    float speeds[3];
    for (float& speed : speeds)
    {
        const float sign = crt::rand() % 2 != 0 ? -1.0f : 1.0f;
        // A draw of 5000 gives (0.314 + 2.513) * 3, about 8.48 radians a second. The constant part
        // keeps an axis from ending up with hardly any spin.
        speed = sign * (ZephRandom10000() * 0.000062831852f + 2.5132742f) * 3.0f;
    }
    SetRotationSpeed({speeds[0], speeds[1], speeds[2]});
}

void CZephActorParticle::ApplyRotationSpeed(int a_Elapsed)
{
    const CZephActorSettings& settings = *GetSettings();
    if (!settings.GetParticleMustRotate())
        return;
    // The stored spin is a nominal rate, scaled by flight speed and setting: at 200 units a second
    // and a setting of 100 the factor is 200 * 0.005 * 100 * 0.01 = 1.
    const float speed = m_IsMoving ? kyVec3d_Length(&m_Velocity) : 0.0f;
    const float turn =
        CZephClock::ToSeconds(a_Elapsed) * speed * 0.005f * settings.GetParticleRotationSpeed() * 0.01f;
    const kyVec3d& axis = GetRotationSpeed();
    RotateX(turn * axis.X);
    RotateY(turn * axis.Y);
    RotateZ(turn * axis.Z);
}

void CZephActorParticle::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    // Tested first, so a particle whose time is up makes no further fade or flight step in this
    // call.
    if (!m_ParticleLifeTime.IsAlive(a_Now))
    {
        ScheduleDestroy();
        return;
    }
    CZephActor::DoOnFrameCall(a_Now, a_Elapsed);
    // Runs before Move, so a fade that ComeToRest starts in this frame takes its first step in a
    // later one.
    if (m_IsFading)
        UpdateFade(a_Now);
    if (m_IsMoving)
        Move(a_Elapsed);
}

void CZephActorParticle::UpdateFade(int a_Now)
{
    // Clearing the flag does not leave the method: this last call still sets the final alpha.
    if (!m_FadeLifeTime.IsAlive(a_Now))
        m_IsFading = false;
    const float f = m_FadeLifeTime.GetFraction();
    // f is the share of the fade still left, and 2.55 turns per cent into a 0 to 255 alpha: from
    // 100 to 0 per cent, f = 0.25 gives 63.75.
    const float alpha = ((1.0f - f) * m_FadeEndPercent + f * m_FadeStartPercent) * 2.55f;
    if (alpha == m_Alpha)
        return;
    m_Alpha = alpha;
    if (TestSubLevel())
        kyActor_SetAlpha(GetActor(), alpha);
}

void CZephActorParticle::Move(int a_Elapsed)
{
    const CZephActorSettings& settings = *GetSettings();
    const float seconds = CZephClock::ToSeconds(a_Elapsed);
    kyVec3d velocity = m_Velocity;
    // The velocity changes before the position, so this step already falls at the new speed. With
    // a setting of 10, a 20 ms step takes 20 * 10 * 0.032 = 6.4 units a second off Y.
    velocity.Y -= static_cast<float>(a_Elapsed) * settings.GetParticleGravity() * MODULE_GRAVITY_PER_MS;
    const float air = settings.GetParticleAirFriction();
    // Values outside 0 up to 1 mean no drag. At 0.5 a 20 ms step keeps 1 - 0.5 * 0.02 = 0.99 of
    // the velocity; the clamp stops a very long frame from reversing the flight.
    if (air >= 0.0f && air < 1.0f)
        kyVec3d_Scale(&velocity, 1.0f - std::min((1.0f - air) * seconds, 1.0f), &velocity);
    m_Velocity = velocity;
    const kyVec3d position = GetPosition();
    kyVec3d target;
    kyVec3d_AddScaled(&position, seconds, &velocity, &target);
    if (settings.GetParticleTestCollision())
        target = CollideOnMove(target, velocity, seconds);
    SetPosition(target);
    m_Velocity = velocity;
    // Speed alone would not do, since a particle is also slow at the top of its arc. The count
    // must exceed 10, so the eleventh bounce is the first that can end the flight.
    if (kyVec3d_Length(&velocity) < REST_SPEED && m_BounceCount > REST_BOUNCES)
        ComeToRest();
}

kyVec3d CZephActorParticle::CollideOnMove(const kyVec3d& a_Target, kyVec3d& a_Velocity, float a_Seconds)
{
    const CZephActorSettings& settings = *GetSettings();
    const kyVec3d position = GetPosition();
    kyVec3d from = position;
    kyVec3d to = a_Target;
    kyVec3d offset{0.0f, 0.0f, 0.0f};
    kyVec3d mins;
    kyVec3d maxs;
    if (m_UsePoseBox)
    {
        // The pose box need not be centred on the actor's position, so the test moves the box
        // centre with half extents around it: Y from 10 to 30 gives centre 20 and extent 10. The
        // offset leads from that centre back to the position and is added to the impact point
        // after a hit.
        kyExtBox box = {position, position};
        kyActor_GetPoseExtBox(GetActor(), &box);
        kyVec3d_Add(&box.Min, &box.Max, &from);
        kyVec3d_Scale(&from, 0.5f, &from);
        kyVec3d_Subtract(&box.Max, &from, &maxs);
        kyVec3d_Scale(&maxs, -1.0f, &mins);
        kyVec3d_AddScaled(&from, a_Seconds, &a_Velocity, &to);
        kyVec3d_Subtract(&position, &from, &offset);
    }
    else
    {
        // This box is laid around the position itself: a SizeX of 100 reaches 16 units to either
        // side, while Y goes down by the floor offset and up by SizeY, each times 0.32.
        mins = {-0.16f * settings.GetParticleSizeX(), -0.32f * settings.GetParticleFloorOffset(),
                -0.16f * settings.GetParticleSizeZ()};
        maxs = {0.16f * settings.GetParticleSizeX(), 0.32f * settings.GetParticleSizeY(),
                0.16f * settings.GetParticleSizeZ()};
    }
    if (GetTraceCommands())
        WexTrace("ActorParticle %s has bbox [ %f, %f, %f ] [ %f, %f, %f ]", GetName().c_str(), mins.X, mins.Y,
                 mins.Z, maxs.X, maxs.Y, maxs.Z);
    CZephCollision collision(GetSubLevel());
    collision.m_BoxMin = mins;
    collision.m_BoxMax = maxs;
    collision.m_CollideActors = m_CollideWithActors;
    collision.m_CollideModels = true;
    collision.m_Contents1 = true;
    collision.m_Contents2 = true;
    collision.m_Contents4 = false;
    collision.m_Contents64 = false;
    collision.m_TestPlayer = false;
    collision.m_BackOffDistance = MODULE_IMPACT_OFFSET;
    kyVec3d target = a_Target;
    if (collision.Test(from, to))
    {
        // When the step is held, Bounce is not called, so the velocity and the bounce count stay
        // as they are for the next step.
        const kyVec3d& impact = collision.m_BackOffPoint;
        // A surface grazed at the very end of the move holds the particle for this step.
        if (!m_UsePoseBox && kyVec3d_Distance(&position, &a_Target) < kyVec3d_Distance(&position, &impact))
            target = position;
        else
        {
            if (m_UsePoseBox)
                kyVec3d_Add(&impact, &offset, &target);
            else
                target = impact;
            Bounce(collision.m_Result, a_Velocity);
        }
    }
    m_DebugBoxMins = mins;
    m_DebugBoxMaxs = maxs;
    m_DebugBoxPosition = target;
    return target;
}

void CZephActorParticle::Bounce(const kyCollision& a_Hit, kyVec3d& a_Velocity)
{
    const CZephActorSettings& settings = *GetSettings();
    ++m_BounceCount;
    float speedLost = 0.0f;
    WexClipVelocityToPlane(a_Hit, a_Velocity, settings.GetParticleElasticity(),
                           settings.GetParticleFriction(), a_Velocity, speedLost);
    kyVec3d spin;
    // The setting is the share that is kept: at 0.5 an eighth of the spin is left after three
    // bounces.
    kyVec3d_Scale(&GetRotationSpeed(), settings.GetParticleFriction(), &spin);
    SetRotationSpeed(spin);
}

void CZephActorParticle::ComeToRest()
{
    m_IsMoving = false;
    const CZephActorSettings& settings = *GetSettings();
    if (settings.GetParticleMustRotate())
    {
        ResetRotation();
        RotateX(-MODULE_PI / 2.0f);
        RotateY(MODULE_RandomAngle());
    }
    // A particle with unlimited life stays where it lies. For the others the remaining life is
    // replaced, not capped, so removal falls together with the end of the fade whether 5 seconds
    // or 100 ms were left.
    if (m_ParticleLifeTime.GetLifeTime() != ZEPHTIME_NONE && settings.GetParticleMustFade())
    {
        m_IsFading = true;
        m_FadeStartPercent = 100.0f;
        m_FadeEndPercent = 0.0f;
        m_FadeLifeTime = CZephLifeTime(FADE_TIME);
        m_ParticleLifeTime = CZephLifeTime(FADE_TIME);
    }
}

void CZephActorParticle::DoOnRender()
{
    if (CZephApplication::Instance()->GetRenderBoundingBoxes().GetInt() != 0 &&
        GetSettings()->GetParticleTestCollision())
    {
        CZephBoundingBox box(GetSubLevel());
        box.SetExtBox({m_DebugBoxMins, m_DebugBoxMaxs});
        box.Render(m_DebugBoxPosition, {255.0f, 55.0f, 120.0f, 255.0f});
    }
    CZephActor::DoOnRender();
}
