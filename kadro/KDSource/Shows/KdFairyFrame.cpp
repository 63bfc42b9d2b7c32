// The fairy's frame and drawing: body, sparks, circling lights with their trails, light.
#include "KdFairy.h"

#include "KdRandom.h"
#include "KdShowLight.h"
#include "KdShowQuads.h"
#include "KdVectorHelpers.h"

#include "WexUtils.h"
#include "ZephEffectTexturedTrail.h"
#include "ZephEngine.h"
#include "ZephLight.h"

#include "Engine/kyXForm3d.h"
#include "World/kyWorld.h"

#include <cmath>

namespace
{
constexpr float PI = 3.1415927f;
constexpr float EMIT_SPEED = 30.0f;
constexpr float BURST_SPEED = 110.0f;
constexpr float LIGHT_RADIUS = 110.0f;
constexpr float SPIN_SPEED = 0.0009f; // radians a millisecond
constexpr float SPARK_QUAD_SIZE = 3.0f;
constexpr int RENDER_HALO = 8;

kyXForm3d Rotation(void (*a_Set)(kyXForm3d*, float), float a_Radians)
{
    kyXForm3d rotation;
    a_Set(&rotation, a_Radians);
    return rotation;
}

void AddQuad(kyWorld* a_World, const CKdFairy::Quad& a_Quad, const CWexRCPointer<CZephBitmap>& a_Bitmap,
             int a_Flags)
{
    kyWorld_AddOneFramePoly(a_World, a_Quad.data(), static_cast<int>(a_Quad.size()),
                            a_Bitmap->GetKyrrexBitmap(), 0, a_Flags, 0.0f);
}
} // namespace

// The direction is random but not normalised: x and z run from -a_Speed to a_Speed and y from 0 to
// a_Speed, so a spark at speed 110 can reach about 190 along a diagonal. Because y is drawn
// without a sign, a_NegateY alone decides whether the spark rises or sinks. Position and velocity
// are written after Launch() so that they are the values the flight begins with.
void CKdFairy::LaunchSpark(CKdParticle& a_Spark, const kyVec3d& a_Position, float a_Speed, bool a_NegateY)
{
    const float x = KdRandomRange(-1.0f, 1.0f);
    const float y = KdRandomRange(0.0f, 1.0f);
    const float z = KdRandomRange(-1.0f, 1.0f);
    a_Spark.Launch();
    a_Spark.m_Position = a_Position;
    a_Spark.m_Velocity = {x * a_Speed, (a_NegateY ? -y : y) * a_Speed, z * a_Speed};
}

// Runs two rhythms off two timers and does nothing while both are still alive. When the short one
// has run out, one spark leaves the body and the timer is set to 250 ms again. When only the long
// one has run out, that spark is joined by a burst of five and slot 2's sound, and the next burst
// is 2500 ms off. If both are out, the short one is served first and the burst follows on the next
// frame.
void CKdFairy::EmitSparks(int a_Now)
{
    if (!m_Body.m_Alive || !m_Body.m_Moving)
        return;
    if (m_EmitTimer.IsAlive(a_Now) && m_EmitTimer2.IsAlive(a_Now))
        return;
    // Only the first dead slot is used; with all 50 sparks in flight nothing is launched, but the
    // timers are still reset below. Three slots in four send their spark downwards here, the
    // reverse of BurstSparks().
    for (size_t index = 0; index < m_Sparks.size(); ++index)
        if (!m_Sparks[index].m_Alive)
        {
            LaunchSpark(m_Sparks[index], m_Body.m_Position, EMIT_SPEED, index % 4 != 0);
            break;
        }
    if (m_EmitTimer.IsAlive(a_Now))
    {
        m_EmitTimer2 = CZephLifeTime(EMIT_INTERVAL2);
        BurstSparks(5);
        PlayOnce(2);
    }
    else
        m_EmitTimer = CZephLifeTime(EMIT_INTERVAL);
}

void CKdFairy::BurstSparks(int a_Count)
{
    if (m_LowEnd)
        return;
    // A count of 5 stays 5, while 0 or 50 becomes 50, meaning every dead spark. Living sparks are
    // never restarted, so a burst can turn out smaller than asked for.
    const int count = a_Count < 1 || a_Count > NR_SPARKS - 1 ? NR_SPARKS : a_Count;
    int burst = 0;
    for (size_t index = 0; index < m_Sparks.size() && burst < count; ++index)
        if (!m_Sparks[index].m_Alive)
        {
            LaunchSpark(m_Sparks[index], m_FairyPosition, BURST_SPEED, index % 4 == 0);
            ++burst;
        }
}

// Moves m_Pulse between 1 and 2, fastest in the middle: 0.07 a second at either end and 0.77 at
// 1.5. The constant 0.07 matters because without it the step would be zero at 1 and the pulse
// would never leave it. m_CounterPulse takes the same step the other way.
void CKdFairy::StepPulse(float a_Seconds)
{
    const float step = a_Seconds * (0.7f - 0.7f * std::fabs(std::fabs(m_Pulse - 1.0f) - 0.5f) / 0.5f + 0.07f);
    m_Pulse += m_PulseRising ? step : -step;
    m_CounterPulse += m_PulseRising ? -step : step;
    // Overshoot is cut off at each end and the direction turned. Setting both values here also
    // stops rounding errors from piling up: from the first turn on, the two add up to 3.
    if (m_Pulse > 2.0f)
    {
        m_Pulse = 2.0f;
        m_CounterPulse = 1.0f;
        m_PulseRising = false;
    }
    else if (m_Pulse < 1.0f)
    {
        m_Pulse = 1.0f;
        m_CounterPulse = 2.0f;
        m_PulseRising = true;
    }
}

// Corner k of each body quad: the fairy's position + K x J x R x (size x unit corner k),
// J turning to the camera's side, K tilting to its height, R the petal's own turn.
void CKdFairy::BuildBodyQuads()
{
    const float c = m_Pulse * BODY_SIZE;
    const float d = m_CounterPulse * BODY_SIZE;
    kyVec3d view;
    const kyVec3d camera = CZephEngine::Instance()->GetCurrentCamera()->GetPosition();
    kyVec3d_Subtract(&m_FairyPosition, &camera, &view);
    const float yaw = WexGetAngleXZ(view);
    // A camera at the fairy sees it level.
    float pitch = KdGetPitch(view);
    if (yaw > -PI && yaw < 0.0f)
        pitch = -pitch;
    kyXForm3d facing;
    const kyXForm3d tilt = Rotation(kyXForm3d_SetXRotation, pitch);
    const kyXForm3d turn = Rotation(kyXForm3d_SetYRotation, yaw - PI * 0.5f);
    kyXForm3d_Multiply(&tilt, &turn, &facing);
    // Corners 0 and 2 take one size and corners 1 and 3 the other, so unequal sizes stretch the
    // quad along one diagonal into a petal. The spin is multiplied in last and so acts first,
    // while the corners still lie in the flat XY plane; the petal therefore turns within its own
    // plane before it is faced to the camera.
    const auto build = [&](Quad& a_Quad, float a_Spin, float a_Size02, float a_Size13)
    {
        kyXForm3d orientation;
        const kyXForm3d spin = Rotation(kyXForm3d_SetZRotation, a_Spin);
        kyXForm3d_Multiply(&facing, &spin, &orientation);
        for (size_t k = 0; k < a_Quad.size(); ++k)
        {
            const float size = k % 2 == 0 ? a_Size02 : a_Size13;
            const kyVec3d local = {KdUnitQuad[k].X * size, KdUnitQuad[k].Y * size, 0.0f};
            kyVec3d turned;
            kyXForm3d_Rotate(&orientation, &local, &turned);
            a_Quad[k].X = m_FairyPosition.X + turned.X;
            a_Quad[k].Y = m_FairyPosition.Y + turned.Y;
            a_Quad[k].Z = m_FairyPosition.Z + turned.Z;
        }
    };
    build(m_Quads[QUAD_CORE], 0.0f, c, c);
    if (!m_LowEnd)
    {
        Quad& mirrored = m_Quads[QUAD_PETAL2];
        build(mirrored, m_Spin, c, d);
        // The texture corners are read from KdUnitQuad and not from the quad itself, since
        // swapping in place would undo the mirroring on every second frame.
        for (size_t k = 0; k < mirrored.size(); ++k)
        {
            // Corners 0 and 1, and 2 and 3, swap their texture corners.
            const kyLVertex& source = KdUnitQuad[k ^ 1u];
            mirrored[k].U = source.U;
            mirrored[k].V = source.V;
        }
        // This petal turns against the other one, an eighth of a turn ahead, and its first
        // diagonal shrinks as the pulse grows: 33.3 at pulse 1, 15.3 at pulse 2.
        build(m_Quads[QUAD_PETAL1], -(m_Spin + PI * 0.25f), (1.75f - m_Pulse + 1.1f) * BODY_SIZE * 1.2f, d);
    }
    build(m_Quads[QUAD_HALO], 0.0f, BODY_SIZE * 4.0f, BODY_SIZE * 4.0f);
}

void CKdFairy::UpdateBody(int a_Elapsed)
{
    const float seconds = static_cast<float>(a_Elapsed) * 0.001f;
    m_Colour.Step(seconds);
    const std::array<float, 3>& rgb = m_Colour.GetColour();
    KdSetQuadColour(m_Quads[QUAD_HALO], 255.0f, 255.0f, 255.0f, 200.0f);
    KdSetQuadColour(m_Quads[QUAD_CORE], rgb[0], 255.0f, rgb[2], 180.0f);
    if (!m_LowEnd)
    {
        KdSetQuadColour(m_Quads[QUAD_PETAL1], rgb[0], rgb[1], rgb[2], 100.0f);
        KdSetQuadColour(m_Quads[QUAD_PETAL2], rgb[2], rgb[1], rgb[0], 100.0f);
    }
    StepPulse(seconds);
    // That is 0.9 radians a second, a full turn in about seven seconds.
    m_Spin += static_cast<float>(a_Elapsed) * SPIN_SPEED;
    BuildBodyQuads();
}

// Each circling light is stepped around the fairy's position, and its trail is fed the stretch it
// has just covered, which is why the old position is saved before Update(). A single dead light
// clears m_TrailsOn for all five: trails later in the loop are no longer fed, and DoOnRender()
// draws none.
void CKdFairy::UpdateOrbiters(int a_Now, int a_Elapsed)
{
    for (size_t i = 0; i < m_Orbiters.size(); ++i)
    {
        CKdParticle& orbiter = m_Orbiters[i];
        if (!orbiter.m_Alive)
        {
            m_TrailsOn = false;
            continue;
        }
        orbiter.m_Centre = m_FairyPosition;
        const kyVec3d before = orbiter.m_Position;
        orbiter.Update(a_Now, a_Elapsed);
        if (m_Trails[i] && m_TrailsOn)
            m_Trails[i]->DoOnFrameCall(a_Now, a_Elapsed, before, orbiter.m_Position);
    }
}

void CKdFairy::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    // Taken before Update() so that the one frame in which the body dies can be told from later
    // frames, when it is merely dead.
    const bool wasAlive = m_Body.m_Alive;
    m_Body.Update(a_Now, a_Elapsed);
    const bool alive = m_Body.m_Alive;
    if (!m_LowEnd)
    {
        for (CKdParticle& spark : m_Sparks)
            if (spark.m_Alive)
                spark.Update(a_Now, a_Elapsed);
        // Comes after the loop above, so a spark launched now takes its first step on the next
        // frame.
        EmitSparks(a_Now);
    }
    if (alive)
    {
        UpdateBody(a_Elapsed);
        m_FairyPosition = m_Body.m_Position;
    }
    else if (wasAlive)
    {
        // The flight has just ended. m_FairyPosition is left alone in this branch, so the burst
        // starts from the last place the living fairy held. Clearing m_Started lets Start() begin
        // another flight.
        BurstSparks(NR_SPARKS);
        m_Sounds[2].Stop();
        PlayOnce(1);
        m_Started = false;
    }
    if (!m_LowEnd)
        UpdateOrbiters(a_Now, a_Elapsed);
    if (CZephLight* light = GetLight())
    {
        // With the pulse between 1 and 2 the radius swings from 110 to 220.
        light->SetPosition(m_FairyPosition);
        light->SetRadius(LIGHT_RADIUS * m_Pulse);
        light->SetColor(KD_SHOW_LIGHT_COLOUR);
    }
}

void CKdFairy::DoOnRender()
{
    kyWorld* world = GetSubLevel()->GetKyrrexWorld();
    if (m_Body.m_Alive)
    {
        if (!m_LowEnd)
        {
            AddQuad(world, m_Quads[QUAD_PETAL1], m_Bitmaps[2], 1);
            AddQuad(world, m_Quads[QUAD_PETAL2], m_Bitmaps[2], 1);
        }
        AddQuad(world, m_Quads[QUAD_CORE], m_Bitmaps[1], 1);
        AddQuad(world, m_Quads[QUAD_HALO], m_Bitmaps[0], RENDER_HALO);
    }
    if (m_LowEnd)
        return;
    const kyVec3d camera = CZephEngine::Instance()->GetCurrentCamera()->GetPosition();
    const std::array<float, 3>& rgb = m_Colour.GetColour();
    // One local quad serves every spark and circling light; starting from KdUnitQuad gives it the
    // texture corners, and draw() sets place and colour anew for each particle.
    Quad quad = KdUnitQuad;
    const auto draw = [&](const CKdParticle& a_Particle)
    {
        KdFaceCamera(quad, a_Particle.m_Position, camera, SPARK_QUAD_SIZE);
        KdSetQuadColour(quad, rgb[0], 255.0f, rgb[2], static_cast<float>(a_Particle.GetAlpha()));
        AddQuad(world, quad, m_Bitmaps[3], 1);
    };
    // Sparks and circling lights are drawn whether or not the body lives, so the final burst stays
    // visible after the fairy has gone.
    for (const CKdParticle& spark : m_Sparks)
        if (spark.m_Alive)
            draw(spark);
    for (size_t i = 0; i < m_Orbiters.size(); ++i)
        if (m_Orbiters[i].m_Alive)
        {
            draw(m_Orbiters[i]);
            if (m_Trails[i] && m_TrailsOn)
                m_Trails[i]->DoOnRender();
        }
}
