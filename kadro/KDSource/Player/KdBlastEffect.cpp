/*
 * Runs a timed blast as a moving head that sheds particles from a ring of fixed slots. Start sets
 * the path and both timers and enables the object; each frame call then moves m_Head, launches a
 * particle from it when the launch timer has run out, and updates the particles. Rendering changes
 * none of this: it joins each live particle to the current head through BuildRibbon. When the life
 * timer ends, the object disables itself and can be started again.
 */
#include "KdBlastEffect.h"

#include "KdEffectBitmap.h"

#include "crt/Rand.h"
#include "ZephEngine.h"

#include "World/kyWorld.h"

namespace
{
constexpr float MODULE_BlastLaunchInterval = 50.0f;
constexpr float MODULE_BlastParticleRadiusTime = 3 * 0.5f;
constexpr float PARTICLE_LIFE = 3.0f;
constexpr float LAUNCH_SPEED = 20.0f;
constexpr float LAUNCH_KICK = 15.0f;

kyVec3d Minus(const kyVec3d& a_A, const kyVec3d& a_B)
{
    kyVec3d result;
    kyVec3d_Subtract(&a_A, &a_B, &result);
    return result;
}

kyVec3d Scaled(const kyVec3d& a_V, float a_Scale)
{
    kyVec3d result;
    kyVec3d_Scale(&a_V, a_Scale, &result);
    return result;
}

// Red is full at each corner, so green and blue alone shade the ribbon from one end to the other.
kyLVertex Vertex(const kyVec3d& a_Point, float a_U, float a_V, float a_Green, float a_Blue, float a_Alpha)
{
    return {a_Point.X, a_Point.Y, a_Point.Z, a_U, a_V, 255.0f, a_Green, a_Blue, a_Alpha};
}
} // namespace

CKdBlastEffect::CKdBlastEffect(const std::string& a_Name)
    : CZephGO(a_Name), m_Bitmap(KdLoadEffectBitmap("kaboom.bmp", "kaboom_a.bmp"))
{
    for (CKdParticle& particle : m_Particles)
    {
        particle.Init(0, 0, 0, 0, 0, 0, PARTICLE_LIFE, 0, nullptr, 0, CKdParticle::PM_PHYSICS, 0, 0.05f, 0,
                      100, 0, PARTICLE_LIFE, 0.1f, false, 20, 20, 20, false, false,
                      MODULE_BlastParticleRadiusTime, 0, 0, 12.5f, 1, 0, 0, 0, 0, 0, 0, 0);
        particle.SetOwner(this);
    }
}

bool CKdBlastEffect::Start(const kyVec3d& a_Start, const kyVec3d& a_End, int a_Duration,
                           const kyVec3d& a_Drift)
{
    if (GetEnabled())
        return false;
    m_Start = a_Start;
    m_End = a_End;
    m_Head = a_Start;
    // m_Direction is normalized before the drift is added, so the drift bends the head's path but
    // not the launch direction. From (0,0,0) to (100,0,0) in 2000 ms with drift (0,10,0), the head
    // travels (100,20,0) while particles are still launched along (1,0,0).
    m_Direction = Minus(a_End, a_Start);
    m_Travel = m_Direction;
    kyVec3d_Normalize(&m_Direction);
    kyVec3d_AddScaled(&m_Travel, static_cast<float>(a_Duration) * 0.001f, &a_Drift, &m_Travel);
    SetEnabled(true);
    m_LifeTimer = CZephLifeTime(a_Duration);
    m_LaunchTimer = CZephLifeTime(static_cast<int>(MODULE_BlastLaunchInterval));
    m_NextSlot = 0;
    return true;
}

void CKdBlastEffect::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    if (!GetEnabled())
        return;
    if (!m_LifeTimer.IsAlive(a_Now))
    {
        SetEnabled(false);
        // Particles still in flight end with the blast; otherwise they would be drawn again,
        // joined to the new head, when the next blast enables the object.
        for (CKdParticle& particle : m_Particles)
            particle.m_Alive = false;
        return;
    }
    // GetFraction is the share of time left, so 0.75 puts the head a quarter of the way along.
    // Working from m_Start each frame keeps rounding errors from adding up.
    kyVec3d_AddScaled(&m_Start, 1.0f - m_LifeTimer.GetFraction(), &m_Travel, &m_Head);
    // At most one particle leaves per frame, so a 200 ms frame launches one, not four.
    if (!m_LaunchTimer.IsAlive(a_Now))
        LaunchNext();
    for (CKdParticle& particle : m_Particles)
        particle.Update(a_Now, a_Elapsed);
}

void CKdBlastEffect::LaunchNext()
{
    CKdParticle& particle = m_Particles[static_cast<size_t>(m_NextSlot)];
    // Fifteen launches bring the ring back to its first slot, whose particle may still be flying;
    // it is then relaunched from the head.
    if (particle.m_Alive)
        particle.Relaunch();
    else
        particle.Launch();
    m_LaunchTimer = CZephLifeTime(static_cast<int>(MODULE_BlastLaunchInterval));
    // Position and velocity are written after the launch call, so these values stand whatever that
    // call sets.
    particle.m_Position = m_Head;
    // Ranges from -15 to 14.997. With direction (1,0,0) and a spread of 5 the velocity is
    // (15,15,5): the spread is taken from x and added to z, and the kick lifts y.
    const float spread = static_cast<float>(crt::rand() % 10000) * 0.003f - 15.0f;
    particle.m_Velocity = {LAUNCH_SPEED * m_Direction.X - spread, LAUNCH_SPEED * m_Direction.Y + LAUNCH_KICK,
                           LAUNCH_SPEED * m_Direction.Z + spread};
    m_NextSlot = (m_NextSlot + 1) % NR_PARTICLES;
}

std::array<kyLVertex, 4> CKdBlastEffect::BuildRibbon(const CKdParticle& a_Particle,
                                                     const kyVec3d& a_Camera) const
{
    const kyVec3d& p = a_Particle.m_Position;
    // Every ribbon is turned toward the camera; its width runs across the view.
    kyVec3d x = Minus(p, m_Head);
    const kyVec3d y = Minus(a_Camera, m_Head);
    x = Scaled(x, kyVec3d_DotProduct(&y, &x));
    kyVec3d z = Minus(x, y);
    kyVec3d_Normalize(&x);
    kyVec3d_Normalize(&z);
    kyVec3d w;
    // z is a multiple of x minus the line to the camera, so the cross product is perpendicular to
    // both the ribbon's axis and that line. This gives the direction in which the ribbon shows its
    // full width.
    kyVec3d_CrossProduct(&x, &z, &w);
    kyVec3d_Normalize(&w);
    const float f = a_Particle.m_LifeTimer.GetFraction();
    // f falls from 1 to 0 over the particle's life, so this half width grows from 10 to 20. At the
    // head it is a quarter of that, 2.5 to 5.
    const float width = 20.0f * (1.0f - f) + 10.0f * f;
    const kyVec3d v1 = Scaled(w, width);
    const kyVec3d v2 = Scaled(w, width * 0.25f);
    kyVec3d corners[4];
    // The corners go round the outline, two at the particle and two at the head; swapping either
    // pair would cross the ribbon over itself.
    kyVec3d_Subtract(&p, &v1, &corners[0]);
    kyVec3d_Add(&p, &v1, &corners[1]);
    kyVec3d_Add(&m_Head, &v2, &corners[2]);
    kyVec3d_Subtract(&m_Head, &v2, &corners[3]);
    const float alpha = static_cast<float>(a_Particle.GetAlpha());
    return {Vertex(corners[0], 0.0f, 1.0f, 25.0f, 25.0f, alpha),
            Vertex(corners[1], 1.0f, 1.0f, 25.0f, 25.0f, alpha),
            Vertex(corners[2], 1.0f, 0.0f, 251.0f, 50.0f, alpha),
            Vertex(corners[3], 0.0f, 0.0f, 251.0f, 50.0f, alpha)};
}

void CKdBlastEffect::DoOnRender()
{
    if (!GetEnabled())
        return;
    const kyVec3d camera = CZephEngine::Instance()->GetCurrentCamera()->GetPosition();
    kyWorld* world = GetSubLevel()->GetKyrrexWorld();
    for (const CKdParticle& particle : m_Particles)
    {
        if (!particle.m_Alive)
            continue;
        const std::array<kyLVertex, 4> ribbon = BuildRibbon(particle, camera);
        kyWorld_AddOneFramePoly(world, ribbon.data(), static_cast<int>(ribbon.size()),
                                m_Bitmap->GetKyrrexBitmap(), 0, 1, 0.0f);
    }
}

void CKdBlastEffect::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    if (a_New.IsNotNull())
        KdAddEffectBitmap(a_New, m_Bitmap);
}
