// The teleporter's frame: sparks, colour, floor glow, flash, orbiters, rings, beams and
// light.
#include "KdTeleporterFX.h"

#include "KdShowLight.h"
#include "KdShowProbe.h"
#include "KdShowQuads.h"

#include "ZephEngine.h"
#include "ZephLight.h"

namespace
{
constexpr float SPARK_LIFE = 3.0f;
constexpr float SPARK_FADE = 2.4f;
constexpr float RING_SPARK_LIFE = 50.0f;
constexpr float RING_SPEED = 25.0f;
constexpr float BEAM_FALL_SPEED = 200.0f;
constexpr float BEAM_BELOW_FLOOR = 10.0f;
constexpr float BURST_SPEED = 110.0f;
constexpr float LIGHT_RADIUS = 110.0f;
constexpr float SHOW_EMIT_FACTOR = 0.01f;
constexpr float SHOW_EMIT_FACTOR2 = 0.55f;
} // namespace

// Either timer running out makes sparks due, so the two timers overlap as separate rhythms.
bool CKdTeleporterFX::EmissionDue(int a_Now)
{
    if (!m_EmitTimer.IsAlive(a_Now))
        return true;
    return !m_EmitTimer2.IsAlive(a_Now);
}

// One call renews one timer: the first if it has run out, otherwise the second. With both expired
// and a positive interval, the second stays due until another call finds the first alive.
void CKdTeleporterFX::RestartEmission(int a_Now, int a_Interval, int a_Interval2)
{
    if (m_EmitTimer.IsAlive(a_Now))
        m_EmitTimer2 = CZephLifeTime(a_Interval2);
    else
        m_EmitTimer = CZephLifeTime(a_Interval);
}

// Each emitter point gets one dead spark, the lowest indices first.
void CKdTeleporterFX::EmitIdleSparks(int a_Now)
{
    int emitter = 0;
    for (CKdParticle& spark : m_Sparks)
    {
        if (emitter >= m_EmitterCount)
            break;
        if (spark.m_Alive)
            continue;
        spark.m_Mode = CKdParticle::PM_PHYSICS;
        spark.m_Position = m_EmitterPoints[static_cast<size_t>(emitter++)];
        KdSetParticleLife(spark, SPARK_LIFE, SPARK_FADE);
        spark.Launch();
        // This runs for each launched spark, so two launches in one pass can renew both timers. If
        // no spark is dead, no timer restarts and the next frame tries again.
        RestartEmission(a_Now, EMIT_INTERVAL, EMIT_INTERVAL2);
    }
}

// The first dead spark starts circling the low ring (odd index) or the high one (even).
void CKdTeleporterFX::EmitRingSpark(int a_Now)
{
    for (size_t index = 0; index < m_Sparks.size(); ++index)
    {
        CKdParticle& spark = m_Sparks[index];
        if (spark.m_Alive)
            continue;
        KdSetParticleLife(spark, RING_SPARK_LIFE, RING_SPARK_LIFE);
        spark.m_Mode = CKdParticle::PM_ORBIT;
        spark.m_Centre = index % 2 == 1 ? m_RingLow : m_RingHigh;
        spark.Launch();
        // The product is cut to a whole number: with the factor 0.01 an interval of 250 would
        // become 2, and one below 100 would become 0.
        RestartEmission(a_Now, static_cast<int>(EMIT_INTERVAL * SHOW_EMIT_FACTOR),
                        static_cast<int>(EMIT_INTERVAL2 * SHOW_EMIT_FACTOR2));
        return;
    }
}

void CKdTeleporterFX::EmitSparks(int a_Now, int a_Elapsed)
{
    const bool showing = m_State == STATE_SHOWING;
    if (EmissionDue(a_Now))
    {
        if (showing)
            EmitRingSpark(a_Now);
        else
            EmitIdleSparks(a_Now);
    }
    // Sparks launched just above also move in this pass. While showing, indices such as 3 and 9
    // copy the low ring's centre and 0 and 6 the high one's. MoveRings runs later in the frame, so
    // these centres are one step behind.
    for (size_t index = 0; index < m_Sparks.size(); ++index)
    {
        CKdParticle& spark = m_Sparks[index];
        if (!spark.m_Alive)
            continue;
        // One spark in three follows the moving rings.
        if (showing && index % 3 == 0)
            spark.m_Centre = index % 2 == 1 ? m_RingLow : m_RingHigh;
        spark.Update(a_Now, a_Elapsed);
    }
}

// Scales the glow by the life left to the first orbiter. Once that orbiter is dead the glow hands
// over to the flash; clearing m_GlowOn keeps the timer and the sound from starting again on the
// next frame.
void CKdTeleporterFX::UpdateFloorGlow()
{
    float factor = 0.5f;
    const CKdParticle& lead = m_Orbiters[0];
    if (!lead.m_Alive)
    {
        m_FlashOn = true;
        m_GlowOn = false;
        m_FlashTimer = CZephLifeTime(FLASH_TIME);
        m_Sounds[1].Play(false, 1.0f, 0.0f);
    }
    else
    {
        const float left = lead.m_LifeTimer.GetFraction();
        // A fraction of 1 gives 1.8, 0.5 gives 1.15 and 0 gives 0.5, which is also the factor used
        // once the orbiter is dead, so the size does not jump.
        factor = (1.0f - left) * 0.5f + left * 1.8f;
    }
    KdSetQuadColour(m_Glow, 255.0f, 255.0f, 255.0f, 100.0f);
    kyVec3d a;
    kyVec3d b;
    KdGetPlaneAxes(m_FloorNormal, a, b);
    const float half = -factor * m_GlowSize;
    KdPlaceQuad(m_Glow, KdRaised(m_Floor, 1.0f), {a.X * half, a.Y * half, a.Z * half},
                {b.X * half, b.Y * half, b.Z * half});
}

// Called after the glow in the same frame, so a flash that has just begun gets its quad before it
// is drawn. Its end returns the show to idle and throws the live sparks outwards.
void CKdTeleporterFX::UpdateFlash(int a_Now)
{
    if (!m_FlashTimer.IsAlive(a_Now))
    {
        m_FlashOn = false;
        m_GlowOn = false;
        BurstSparks(NR_SPARKS);
        m_State = STATE_IDLE;
        m_Sounds[2].Stop();
        return;
    }
    const float left = m_FlashTimer.GetFraction();
    // As the fraction falls from 1 to 0 the size grows from 8 to 80, with 44 at the half. The
    // centre meanwhile moves from 10 to 95 percent of the way to the camera, never reaching it.
    m_FlashSize = (1.0f - left) * 80.0f + left * 8.0f;
    const kyVec3d camera = CZephEngine::Instance()->GetCurrentCamera()->GetPosition();
    const kyVec3d& origin = m_Entity->Origin;
    kyVec3d view;
    kyVec3d_Subtract(&camera, &origin, &view);
    const float way = (1.0f - left) * 0.95f + left * 0.1f;
    const kyVec3d centre = {origin.X + view.X * way, origin.Y + view.Y * way, origin.Z + view.Z * way};
    KdFaceCamera(m_Flash, centre, camera, m_FlashSize);
}

void CKdTeleporterFX::BurstSparks(int a_Count)
{
    // Zero, a negative count or one of NR_SPARKS and above means all. Only live sparks count
    // towards it.
    const int count = a_Count <= 0 || a_Count >= NR_SPARKS ? NR_SPARKS : a_Count;
    int burst = 0;
    for (CKdParticle& spark : m_Sparks)
    {
        if (burst >= count)
            break;
        if (!spark.m_Alive)
            continue;
        kyVec3d away;
        kyVec3d_Subtract(&spark.m_Position, &m_Entity->Origin, &away);
        // A spark exactly at the origin has no direction; it skips the division by zero length and
        // keeps zero velocity.
        if (kyVec3d_Length(&away) > 0.0f)
            kyVec3d_Normalize(&away);
        spark.m_Velocity = {away.X * BURST_SPEED, away.Y * BURST_SPEED, away.Z * BURST_SPEED};
        spark.m_Mode = CKdParticle::PM_PHYSICS;
        KdSetParticleLife(spark, SPARK_LIFE, SPARK_FADE);
        spark.Relaunch();
        ++burst;
    }
}

// The two ring centres sweep between the floor and the ring top in opposite directions.
void CKdTeleporterFX::MoveRings(float a_Seconds)
{
    const float step = a_Seconds * RING_SPEED;
    m_RingLow.Y += m_RingRising ? step : -step;
    m_RingHigh.Y += m_RingRising ? -step : step;
    // Only the low ring is tested. At a turn both rings are set to exact opposite ends, so an
    // overshoot from a long frame cannot build up.
    if (m_RingLow.Y > m_RingTop)
    {
        m_RingLow.Y = m_RingTop;
        m_RingHigh.Y = m_Floor.Y;
        m_RingRising = false;
    }
    else if (m_RingLow.Y < m_Floor.Y)
    {
        m_RingLow.Y = m_Floor.Y;
        m_RingHigh.Y = m_RingTop;
        m_RingRising = true;
    }
}

void CKdTeleporterFX::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    if (!IsNearCamera())
        return;
    const float seconds = static_cast<float>(a_Elapsed) * 0.001f;
    EmitSparks(a_Now, a_Elapsed);
    m_SparkColour.Step(seconds);
    if (m_GlowOn)
        UpdateFloorGlow();
    if (m_FlashOn)
        UpdateFlash(a_Now);
    for (CKdParticle& orbiter : m_Orbiters)
        if (orbiter.m_Alive)
            orbiter.Update(a_Now, a_Elapsed);
    MoveRings(seconds);
    // The bottom must pass below the floor, because BeamBottomNow tests for strictly less. With
    // the floor at 0 and the bottom at 3, a 20 ms frame moves it by 4 to -1, which counts as
    // landed.
    if (m_BeamBottom > m_Floor.Y - BEAM_BELOW_FLOOR)
        m_BeamBottom -= BEAM_FALL_SPEED * seconds;
    if (CZephLight* light = GetLight())
    {
        light->SetPosition(m_Entity->Origin);
        light->SetRadius(LIGHT_RADIUS * m_LightRadiusFactor);
        light->SetColor(KD_SHOW_LIGHT_COLOUR);
    }
}
