/*
 * Runs a particle spout whose randomness is settled in the constructor: it prepares the particles,
 * derives a cone axis with two side directions, and from these draws a launch position, velocity
 * and delay for each slot. Start() then arms two timers, one for the next launch and one for the
 * spout's life. Each frame near the camera launches at most one particle into a free slot, moves
 * the living ones and checks the life timer. Once that has run out, launching stops, and the spout
 * switches itself off only when no particle is left. Drawing rebuilds one shared quad for each
 * living particle.
 */
#include "KdParticleSystem.h"

#include "KdEffectBitmap.h"
#include "KdRandom.h"
#include "KdShowQuads.h"
#include "KdShowTime.h"

#include "crt/Compare.h"
#include "ZephEngine.h"

#include "World/kyWorld.h"

#include <algorithm>
#include <cmath>

const CEntityName ENTITY_EFFECT_SPOUT("EffectSpoutEntity");

namespace
{
constexpr float DEGREES = 0.017453292f;
constexpr float COLOUR_SWING_TIME = 0.5f;
constexpr float NEAR = 0.1f;

kyVec3d Add(const kyVec3d& a_A, const kyVec3d& a_B)
{
    return {a_A.X + a_B.X, a_A.Y + a_B.Y, a_A.Z + a_B.Z};
}

kyVec3d Scaled(const kyVec3d& a_V, float a_Factor)
{
    return {a_V.X * a_Factor, a_V.Y * a_Factor, a_V.Z * a_Factor};
}

kyVec3d Cross(const kyVec3d& a_A, const kyVec3d& a_B)
{
    kyVec3d result;
    kyVec3d_CrossProduct(&a_A, &a_B, &result);
    return result;
}

kyVec3d Normalised(kyVec3d a_V)
{
    kyVec3d_Normalize(&a_V);
    return a_V;
}

// Up or down by a_V's Y; along Z instead when a_V lies within 0.1 of that.
kyVec3d Reference(const kyVec3d& a_V)
{
    const kyVec3d up = {0.0f, a_V.Y < 0.0f ? -1.0f : 1.0f, 0.0f};
    // A reference parallel to a_V would make the cross products in MakeAxes() zero and leave the
    // cone without side directions. For the default axis (0, 1, 0) the up vector matches exactly,
    // so (0, 0, 1) is returned instead.
    const bool close =
        std::fabs(up.X - a_V.X) <= NEAR && std::fabs(up.Y - a_V.Y) <= NEAR && std::fabs(up.Z - a_V.Z) <= NEAR;
    return close ? kyVec3d{0.0f, 0.0f, a_V.Z < 0.0f ? -1.0f : 1.0f} : up;
}
} // namespace

// The record's const is cast away because SetPosition() writes to its origin. MakeAxes() has to
// run before DrawLaunches(), which builds the velocities from the axis and its sides. Without a
// colour cycle the quad gets its colour here once, and BuildQuad() later changes only place and
// alpha.
CKdParticleSystem::CKdParticleSystem(const std::string& a_Name, const KdEffectSpoutRecord* a_Entity)
    : CZephGO(a_Name),
      m_Entity(const_cast<KdEffectSpoutRecord*>(a_Entity)), m_Colour{a_Entity->Color1.X, a_Entity->Color1.Y,
                                                                     a_Entity->Color1.Z},
      m_Quad(KdUnitQuad), m_SizeStart(a_Entity->SizePercentageStart * 0.01f),
      m_SizeEnd(a_Entity->SizePercentageEnd * 0.01f), m_QuadScale(10.0f * a_Entity->Scale),
      m_LifeTime(a_Entity->LifeTime > 0.0f ? KdShowMs(a_Entity->LifeTime) : -1)
{
    InitParticles();
    if (m_Entity->ColorCycle == 0)
        for (kyLVertex& vertex : m_Quad)
        {
            vertex.R = m_Colour[0];
            vertex.G = m_Colour[1];
            vertex.B = m_Colour[2];
            vertex.A = 255.0f;
        }
    MakeAxes();
    DrawLaunches();
}

void CKdParticleSystem::InitParticles()
{
    const KdEffectSpoutRecord& e = *m_Entity;
    const kyVec3d& o = e.Origin;
    for (CKdParticle& particle : m_Particles)
    {
        // Drawn once per slot, so a slot's particle has the same lifetime on each launch; the same
        // value is passed twice below. A Gravity of 100 gives a pull of -75 along Y.
        const float life = KdRandomRange(e.MinLife, e.MaxLife);
        particle.Init(o.X, o.Y, o.Z, 0.0f, 0.0f, 0.0f, life, 0.0f, nullptr, 10, CKdParticle::PM_PHYSICS, 0.0f,
                      -0.75f * e.Gravity, 0.0f, e.AlphaPercentageStart, e.AlphaPercentageEnd, life, 0.001f,
                      false, 20.0f, 20.0f, 20.0f, false, false, 0.0f, 1.0f, 10.0f, 1.0f, 2, o.X, o.Y, o.Z,
                      1.5707964f, 0.0f, 0.0f, 0.0f);
        particle.SetOwner(this);
    }
}

void CKdParticleSystem::MakeAxes()
{
    if (m_Entity->Target != nullptr)
    {
        kyVec3d_Subtract(m_Entity->Target, &m_Entity->Origin, &m_Axis);
        // A target on the origin leaves the axis straight up.
        if (kyVec3d_Length(&m_Axis) > 0.0f)
            m_Axis = Normalised(m_Axis);
        else
            m_Axis = {0.0f, 1.0f, 0.0f};
    }
    // Both sides are perpendicular to the axis and to each other. For an axis straight up they
    // come out as (-1, 0, 0) and (0, 0, -1).
    const kyVec3d reference = Reference(m_Axis);
    m_SideA = Cross(reference, m_Axis);
    m_SideB = Cross(m_SideA, m_Axis);
}

void CKdParticleSystem::DrawLaunches()
{
    const KdEffectSpoutRecord& e = *m_Entity;
    const float radius = e.StartRadius;
    for (SLaunch& launch : m_Launches)
    {
        const float angle = KdRandomRange(e.MinAngle, e.MaxAngle) * DEGREES;
        const float speed = KdRandomRange(3.0f * e.MinSpeed, 3.0f * e.MaxSpeed);
        // The speed is split into a part along the axis and a part across it; tan(angle) times the
        // axial part is speed times sin(angle). With a speed of 30 and an angle of 30 degrees that
        // is about 26 along and 15 across. The random turn then picks the direction around the
        // axis.
        const float axial = speed * std::cos(angle);
        const float side = std::tan(angle) * axial;
        const float turn = KdRandomRange(0.0f, 360.0f) * DEGREES;
        launch.m_Velocity =
            Add(Add(Scaled(m_SideA, side * std::sin(turn)), Scaled(m_SideB, side * std::cos(turn))),
                Scaled(m_Axis, axial));
        // The offsets are drawn separately, so the start area is a level square around the origin
        // whatever way the axis points.
        const float x = KdRandomRange(-radius, radius);
        const float z = KdRandomRange(-radius, radius);
        launch.m_Position = {e.Origin.X + x, e.Origin.Y, e.Origin.Z + z};
        launch.m_Delay = static_cast<int>(KdRandomRange(static_cast<float>(KdShowMs(e.MinDelay)),
                                                        static_cast<float>(KdShowMs(e.MaxDelay))));
    }
}

// Also serves as a restart: both timers are set afresh, while particles still in flight are left
// to finish. A life of -1 gives a timer that does not run out.
void CKdParticleSystem::Start()
{
    SetEnabled(true);
    m_LaunchTimer = CZephLifeTime(m_Launches[0].m_Delay);
    m_LifeTimer = CZephLifeTime(m_LifeTime);
}

int CKdParticleSystem::CountAlive() const
{
    return static_cast<int>(std::count_if(m_Particles.begin(), m_Particles.end(),
                                          [](const CKdParticle& a_P) { return a_P.m_Alive; }));
}

float CKdParticleSystem::GetHalfSize(float a_LifeLeft) const
{
    // Blends from the start size to the end size as life runs down. With Scale 1 and percentages
    // 50 and 200, the half size is 5 at birth, 12.5 at half life and 20 at the end.
    return m_QuadScale * (a_LifeLeft * m_SizeStart + (1.0f - a_LifeLeft) * m_SizeEnd);
}

void CKdParticleSystem::SetPosition(const kyVec3d& a_Position)
{
    m_Entity->Origin = a_Position;
}

// Takes the first dead slot and waits that slot's own delay before the next launch. If all 15
// particles are alive the timer is not set again, so it stays expired and each following frame
// tries anew until a slot is free.
void CKdParticleSystem::LaunchNext()
{
    for (size_t slot = 0; slot < m_Particles.size(); ++slot)
    {
        CKdParticle& particle = m_Particles[slot];
        if (particle.m_Alive)
            continue;
        particle.Launch();
        particle.m_Position = m_Launches[slot].m_Position;
        particle.m_Velocity = m_Launches[slot].m_Velocity;
        m_LaunchTimer = CZephLifeTime(m_Launches[slot].m_Delay);
        return;
    }
}

// The colour swings from Color1 to Color2 in half a second and back, each channel
// staying between its two values.
void CKdParticleSystem::StepColour(float a_Seconds)
{
    const float step = a_Seconds / COLOUR_SWING_TIME;
    m_CyclePosition += m_TowardsColor2 ? step : -step;
    if (m_CyclePosition >= 1.0f || m_CyclePosition <= 0.0f)
    {
        // Overshoot is dropped, not reflected: at 0.9 a frame of 0.1 s adds 0.2, the result is cut
        // to 1.0, and the next such frame goes back to 0.8.
        m_CyclePosition = std::clamp(m_CyclePosition, 0.0f, 1.0f);
        m_TowardsColor2 = !m_TowardsColor2;
    }
    const kyVec3d& from = m_Entity->Color1;
    const kyVec3d& to = m_Entity->Color2;
    m_Colour = {from.X + (to.X - from.X) * m_CyclePosition, from.Y + (to.Y - from.Y) * m_CyclePosition,
                from.Z + (to.Z - from.Z) * m_CyclePosition};
}

void CKdParticleSystem::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    // Away from the camera nothing launches or moves, and the end of the spout's life is not
    // noticed until it is near again.
    if (!IsNearCamera())
        return;
    if (!m_LaunchTimer.IsAlive(a_Now))
        LaunchNext();
    if (m_Entity->ColorCycle != 0)
        StepColour(static_cast<float>(a_Elapsed) * 0.001f);
    // Counts the particles that were alive before their update, so one that dies in this frame
    // still keeps the spout enabled until the next.
    int alive = 0;
    for (CKdParticle& particle : m_Particles)
        if (particle.m_Alive)
        {
            particle.Update(a_Now, a_Elapsed);
            ++alive;
        }
    // ZEPHTIME_NONE keeps the launch timer from expiring, so LaunchNext() is not called again
    // while the remaining particles fly out their time.
    if (!m_LifeTimer.IsAlive(a_Now))
    {
        if (alive == 0)
            SetEnabled(false);
        else
            m_LaunchTimer = CZephLifeTime(ZEPHTIME_NONE);
    }
}

void CKdParticleSystem::BuildQuad(const CKdParticle& a_Particle, const kyVec3d& a_Camera)
{
    // The fraction of life left is 1 at birth, which is what GetHalfSize() expects.
    KdFaceCamera(m_Quad, a_Particle.m_Position, a_Camera, GetHalfSize(a_Particle.m_LifeTimer.GetFraction()));
    for (kyLVertex& vertex : m_Quad)
    {
        vertex.A = static_cast<float>(a_Particle.GetAlpha());
        if (m_Entity->ColorCycle != 0)
        {
            vertex.R = m_Colour[0];
            vertex.G = m_Colour[1];
            vertex.B = m_Colour[2];
        }
    }
}

void CKdParticleSystem::DoOnRender()
{
    if (!GetEnabled() || !GetNearCamera())
        return;
    kyWorld* world = GetSubLevel()->GetKyrrexWorld();
    const kyVec3d camera = CZephEngine::Instance()->GetCurrentCamera()->GetPosition();
    for (const CKdParticle& particle : m_Particles)
    {
        if (!particle.m_Alive)
            continue;
        // m_Quad is overwritten for each particle, so it has to be handed to the world before the
        // next one is built. SetBitmap() must have been called by the time a living particle is
        // drawn.
        BuildQuad(particle, camera);
        kyWorld_AddOneFramePoly(world, m_Quad.data(), static_cast<int>(m_Quad.size()),
                                m_Bitmap->GetKyrrexBitmap(), 0, 1, 0.0f);
    }
}

bool CKdParticleSystem::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender,
                                    const CWSArgs& a_Arguments)
{
    // Commands are compared without regard to case, so "Enable" works as well.
    if (crt::stricmp(a_Command.c_str(), "enable") == 0)
    {
        Start();
        return true;
    }
    if (crt::stricmp(a_Command.c_str(), "disable") == 0)
    {
        // The spout is not switched off at once. The zero life timer makes the next frame near the
        // camera treat its life as over, and living particles finish their flight first.
        m_LaunchTimer = CZephLifeTime(ZEPHTIME_NONE);
        m_LifeTimer = CZephLifeTime(0);
        return true;
    }
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

void CKdParticleSystem::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    // A null new owner means the object is only leaving its sub level, and there is nowhere to
    // register the bitmap.
    if (a_New.IsNotNull())
        KdAddEffectBitmap(a_New, m_Bitmap);
}
