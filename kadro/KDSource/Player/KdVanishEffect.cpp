/*
 * Runs a fixed set of orbiting particles as one swirl that sinks or rises. Start stores object,
 * position and mode, then Setup finds the ground and copies the mode's row of MODES into the
 * particles. Update launches them one by one, moves their centres from m_From to m_To as their
 * lives run out, and disables the effect at the end. Render turns them into squares facing the
 * camera, sized by the same life fraction.
 */
#include "KdVanishEffect.h"

#include "KdEffectBitmap.h"
#include "KdSmokeEffect.h"

#include "WexAssert.h"
#include "ZephActor.h"
#include "ZephCollision.h"
#include "ZephEngine.h"

#include "World/kyWorld.h"

namespace
{
constexpr float TWO_PI = 6.2831855f;
// The probe starts a little above the position, so ground level with it is still crossed.
constexpr float PROBE_RISE = 10.0f;
constexpr float PROBE_DEPTH = 10000.0f;

// The way of each mode: height of the start above the ground and of the end, the circle's
// radius at start and end, alphas in percent, the circling speed and the launch interval.
struct SVanishMode
{
    float m_FromHeight;
    float m_ToHeight;
    float m_RadiusStart;
    float m_RadiusEnd;
    float m_AlphaStart;
    float m_AlphaEnd;
    float m_AngularSpeed;
    int m_LaunchInterval;
    // Drawn size at launch and at the end of a particle's life.
    float m_SizeStart;
    float m_SizeEnd;
};
// Indexed by m_Mode, so the rows must stay in the order MODE_SINK, MODE_RISE.
constexpr SVanishMode MODES[2] = {{75.0f, 0.0f, 50.0f, 0.1f, 25.0f, 100.0f, 12.5f, 29, 40.0f, 5.0f},
                                  {0.0f, 50.0f, 0.1f, 30.0f, 100.0f, 35.0f, 18.5f, 19, 5.0f, 40.0f}};

kyVec3d Raised(const kyVec3d& a_Point, float a_Height)
{
    return {a_Point.X, a_Point.Y + a_Height, a_Point.Z};
}
} // namespace

CKdVanishEffect::CKdVanishEffect(const std::string& a_Name)
    : CZephGO(a_Name), m_Bitmap(KdLoadEffectBitmap("strail.bmp", "strail_a.bmp"))
{
    for (int index = 0; index < NR_PARTICLES; ++index)
    {
        CKdParticle& particle = m_Particles[static_cast<size_t>(index)].m_Particle;
        // The last argument spreads the particles evenly round the circle: index 5 of 15 starts at
        // about 2.09 radians, a third of a turn. Setup later replaces the radii, alphas, angular
        // speed and centre.
        particle.Init(m_Position.X, m_Position.Y, m_Position.Z, 0, 0, 0, 1.0f, 0, nullptr, 0,
                      CKdParticle::PM_ORBIT, 0, 0.05f, 0, 50, 0, 1.0f, 0.1f, false, 20, 20, 20, false, false,
                      0.5f, 0, 0, 12.5f, 1, 0, 0, 0, 0, 0, 0,
                      static_cast<float>(index) * TWO_PI / static_cast<float>(NR_PARTICLES));
        particle.SetOwner(this);
    }
}

bool CKdVanishEffect::Start(CZephGO* a_Object, int a_Mode)
{
    if (!a_Object || (GetEnabled() && m_Mode == a_Mode))
        return false;
    m_Object = a_Object->GetReference();
    m_Position = a_Object->GetPosition();
    // Any value other than MODE_RISE becomes MODE_SINK, which keeps the index into MODES within
    // its two rows.
    m_Mode = a_Mode == MODE_RISE ? MODE_RISE : MODE_SINK;
    m_Launched = 0;
    SetEnabled(true);
    // Setup reads m_Object, m_Position and m_Mode, so it has to follow their assignment.
    Setup();
    return true;
}

void CKdVanishEffect::Setup()
{
    const CZephActor* actor = CZephObjectReference::GetActor(m_Object);
    WEXASSERT(actor != 0);
    actor->GetActor();
    const SVanishMode& mode = MODES[m_Mode];
    const kyVec3d ground = FindGround();
    // With ground at 100, sinking runs from 175 to 100 and rising from 100 to 150.
    m_From = Raised(ground, mode.m_FromHeight);
    m_To = Raised(ground, mode.m_ToHeight);
    // Particles still alive from an earlier start take on the new figures at once as well.
    for (SEntry& entry : m_Particles)
    {
        entry.m_Anchor = m_From;
        entry.m_Particle.m_Centre = m_From;
        entry.m_Particle.m_RadiusStart = mode.m_RadiusStart;
        entry.m_Particle.m_RadiusEnd = mode.m_RadiusEnd;
        entry.m_Particle.m_AlphaStart = mode.m_AlphaStart;
        entry.m_Particle.m_AlphaEnd = mode.m_AlphaEnd;
        entry.m_Particle.m_AngularSpeed = mode.m_AngularSpeed;
    }
    m_LaunchTimer = CZephLifeTime(LaunchInterval());
}

kyVec3d CKdVanishEffect::FindGround()
{
    CZephCollision query(GetSubLevel());
    // Actors are left out so that the object standing here is not taken for the ground.
    query.m_CollideActors = false;
    query.m_CollideModels = true;
    query.m_Contents1 = true;
    query.m_Contents64 = false;
    query.m_Contents2 = true;
    query.m_Contents4 = false;
    if (query.Test(Raised(m_Position, PROBE_RISE), Raised(m_Position, -PROBE_DEPTH)))
        return query.m_Result.Impact;
    return m_Position;
}

int CKdVanishEffect::LaunchInterval() const
{
    return MODES[m_Mode].m_LaunchInterval;
}

void CKdVanishEffect::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    // Away from the camera the launches and the final disabling wait as well, so the effect stays
    // enabled until it is near again.
    if (GetEnabled() && IsNearCamera())
        Update(a_Now, a_Elapsed);
}

void CKdVanishEffect::Update(int a_Now, int a_Elapsed)
{
    // The last particle is also not alive before its launch, hence the test of the count.
    if (m_Launched == NR_PARTICLES && !m_Particles[NR_PARTICLES - 1].m_Particle.m_Alive)
    {
        SetEnabled(false);
        return;
    }
    // At most one launch a frame, with the timer started anew each time, so long frames stretch
    // the swirl instead of launching several particles together.
    if (m_Launched < NR_PARTICLES && !m_LaunchTimer.IsAlive(a_Now))
    {
        CKdParticle& next = m_Particles[static_cast<size_t>(m_Launched)].m_Particle;
        // A restart can find particles of the previous run still alive.
        if (next.m_Alive)
            next.Relaunch();
        else
            next.Launch();
        ++m_Launched;
        m_LaunchTimer = CZephLifeTime(LaunchInterval());
    }
    for (SEntry& entry : m_Particles)
    {
        // The fraction is the part of life left, 1 at launch and 0 at the end. Sinking from 175 to
        // 100, a fraction of 0.25 gives 0.75 * 100 + 0.25 * 175 = 118.75.
        const float f = entry.m_Particle.m_LifeTimer.GetFraction();
        entry.m_Anchor.Y = (1.0f - f) * m_To.Y + f * m_From.Y;
        // Set before the particle's own Update, so that this step already has the new height.
        entry.m_Particle.m_Centre = entry.m_Anchor;
        entry.m_Particle.Update(a_Now, a_Elapsed);
    }
}

void CKdVanishEffect::DoOnRender()
{
    if (GetEnabled() && IsNearCamera())
        Render();
}

void CKdVanishEffect::Render()
{
    const SVanishMode& mode = MODES[m_Mode];
    const kyVec3d camera = CZephEngine::Instance()->GetCurrentCamera()->GetPosition();
    kyWorld* world = GetSubLevel()->GetKyrrexWorld();
    std::array<kyLVertex, 4> quad;
    for (const SEntry& entry : m_Particles)
    {
        const CKdParticle& particle = entry.m_Particle;
        if (!particle.m_Alive)
            return;
        const float f = particle.m_LifeTimer.GetFraction();
        // Rising with a quarter of life left: 0.75 * 40 + 0.25 * 5 = 31.25.
        const float size = (1.0f - f) * mode.m_SizeEnd + f * mode.m_SizeStart;
        CKdSmokeEffect::BuildFacingQuad(quad, particle.m_Position, camera, false, size, size);
        for (kyLVertex& vertex : quad)
        {
            vertex.R = 211.0f;
            vertex.G = 63.0f;
            vertex.B = 255.0f;
            vertex.A = static_cast<float>(particle.GetAlpha());
        }
        kyWorld_AddOneFramePoly(world, quad.data(), static_cast<int>(quad.size()),
                                m_Bitmap->GetKyrrexBitmap(), 0, 1, 0.0f);
    }
}

void CKdVanishEffect::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    if (a_New.IsNotNull())
        KdAddEffectBitmap(a_New, m_Bitmap);
}
