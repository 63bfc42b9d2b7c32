/*
 * Simulates a single particle and supplies the geometry helpers for drawing one as a quad. Init
 * stores the settings and leaves the particle dead; Launch brings it to life and starts its
 * timers; Update, called per frame, checks the life time, sets the alpha and then moves the
 * particle by its mode: pulled along path points, orbiting a centre, or flying freely with
 * optional wobble and collision. m_Alive gates all of this, while m_Moving tells whether the
 * motion is still going on. The owner is needed to reach the sub level for collision and for
 * drawing the box.
 */
#include "KdParticle.h"

#include "crt/Rand.h"
#include "WexNumber.h"
#include "WexUtils.h"
#include "ZephBoundingBox.h"
#include "ZephClock.h"
#include "ZephCollision.h"
#include "ZephGO.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float ARRIVAL_DISTANCE = 20.0f;
constexpr float MAX_PATH_SPEED = 75.0f;
constexpr float MAX_PULL_SPEED = 200.0f;
constexpr float WOBBLE_LIMIT = 0.8f;
constexpr float WOBBLE_SPEED = 2.0f;
// Share of the size that the collision box reaches to each side: a size of 10 gives a box from
// -1.6 to 1.6. Collide also uses the number itself as its back-off distance.
constexpr float BOX_FACTOR = 0.16f;
constexpr int REST_FADE_MS = 2000;
// Physics and path steps scale their accelerations by this per second.
constexpr float STEP_SCALE = 32.0f;

kyVec3d Vec(float a_X, float a_Y, float a_Z)
{
    return {a_X, a_Y, a_Z};
}

// Seconds to whole milliseconds, truncated.
int ToMs(float a_Seconds)
{
    return WexToInt(a_Seconds * 1000.0f);
}

// A timer of a_Seconds, or one without time when that is not positive.
CZephLifeTime TimerOf(float a_Seconds)
{
    return CZephLifeTime(a_Seconds > 0.0f ? ToMs(a_Seconds) : ZEPHTIME_NONE);
}

// Percent to a 0 to 255 alpha, truncated: 50 gives 127. Nothing is clamped, so the percentage has
// to be within 0 to 100.
int AlphaOfPercent(float a_Percent)
{
    return WexToInt(a_Percent * 2.55f);
}

// Only ever shortens: a length of 150 with a limit of 75 halves the vector. A zero vector fails
// the comparison, so there is no division by zero.
void ScaleToLength(kyVec3d& a_V, float a_Max)
{
    const float length = kyVec3d_Length(&a_V);
    if (length > a_Max)
        kyVec3d_Scale(&a_V, a_Max / length, &a_V);
}

// Rotation about X by a_Angle.
kyVec3d RotateX(const kyVec3d& a_V, float a_Angle)
{
    const float c = std::cos(a_Angle);
    const float s = std::sin(a_Angle);
    return Vec(a_V.X, a_V.Y * c - a_V.Z * s, a_V.Y * s + a_V.Z * c);
}

bool NearlyEqual(const kyVec3d& a_A, const kyVec3d& a_B)
{
    return std::fabs(a_A.X - a_B.X) <= 0.1f && std::fabs(a_A.Y - a_B.Y) <= 0.1f &&
           std::fabs(a_A.Z - a_B.Z) <= 0.1f;
}
} // namespace

// The corners go round the quad in the order that SIGNS in KdPlaceQuad repeats; change both
// together.
const std::array<kyLVertex, 4> KdUnitQuad = {{
    {-0.5f, 0.5f, 0.0f, 1.0f, 0.0f, 255.0f, 255.0f, 255.0f, 255.0f},
    {0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 255.0f, 255.0f, 255.0f, 255.0f},
    {0.5f, -0.5f, 0.0f, 0.0f, 1.0f, 255.0f, 255.0f, 255.0f, 255.0f},
    {-0.5f, -0.5f, 0.0f, 1.0f, 1.0f, 255.0f, 255.0f, 255.0f, 255.0f},
}};

// Finds two unit axes that span the plane of a_Normal, which must have unit length for the
// closeness test to work. The reference is the Y axis, or the Z axis when the normal almost lies
// on Y, since the cross product of parallel vectors has no direction. For the normal (0, 1, 0) the
// reference becomes (0, 0, 1), A is (1, 0, 0) and B is (0, 0, -1).
void KdGetPlaneAxes(const kyVec3d& a_Normal, kyVec3d& a_A, kyVec3d& a_B)
{
    kyVec3d reference = Vec(0.0f, a_Normal.Y >= 0.0f ? 1.0f : -1.0f, 0.0f);
    if (NearlyEqual(reference, a_Normal))
        reference = Vec(0.0f, 0.0f, a_Normal.Z >= 0.0f ? 1.0f : -1.0f);
    kyVec3d_CrossProduct(&a_Normal, &reference, &a_A);
    kyVec3d_Normalize(&a_A);
    kyVec3d_CrossProduct(&a_Normal, &a_A, &a_B);
    kyVec3d_Normalize(&a_B);
}

void KdPlaceQuad(std::array<kyLVertex, 4>& a_Quad, const kyVec3d& a_Centre, const kyVec3d& a_A,
                 const kyVec3d& a_B)
{
    // Signs of A and B per corner.
    static constexpr float SIGNS[4][2] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};
    // Only X, Y and Z are written, so the other vertex fields must already be filled. The unit
    // corner is added to the axes: with centre 0, A (10, 0, 0) and B (0, 10, 0), the first corner
    // lands at (-10.5, 10.5, 0).
    for (size_t i = 0; i < a_Quad.size(); ++i)
    {
        const float a = SIGNS[i][0];
        const float b = SIGNS[i][1];
        a_Quad[i].X = a_Centre.X + KdUnitQuad[i].X + a * a_A.X + b * a_B.X;
        a_Quad[i].Y = a_Centre.Y + KdUnitQuad[i].Y + a * a_A.Y + b * a_B.Y;
        a_Quad[i].Z = a_Centre.Z + KdUnitQuad[i].Z + a * a_A.Z + b * a_B.Z;
    }
}

CKdParticle::CKdParticle(const std::string& /*a_Name*/, CZephGO* a_Owner) : m_Owner(a_Owner)
{
}

void CKdParticle::Reset()
{
    // Everything but the owner goes back to its default, the path and the settings from Init
    // included, so Init has to follow before the next launch.
    CKdParticle fresh;
    fresh.m_Owner = m_Owner;
    *this = fresh;
}

// Stores the settings without starting anything; Launch must follow. Times are given in seconds
// and some are kept in milliseconds too. The damping, the bounce factors, m_Hover and
// m_CollideActors are not parameters and keep the values they have.
void CKdParticle::Init(float a_X, float a_Y, float a_Z, float a_VX, float a_VY, float a_VZ, float a_Life,
                       float a_PullSpeed, const kyVec3d* a_PathPoints, int a_PathCount, int a_Mode,
                       float a_AX, float a_AY, float a_AZ, float a_AlphaStart, float a_AlphaEnd,
                       float a_FadeTime, float a_HoldTime, bool a_CollideWorld, float a_SizeX, float a_SizeY,
                       float a_SizeZ, bool a_FadeWhenResting, bool a_Wobble, float a_RadiusTime,
                       float a_RadiusStart, float a_RadiusEnd, float a_AngularSpeed, int a_Axis, float a_CX,
                       float a_CY, float a_CZ, float a_Tilt1, float a_Tilt2, float /*a_Unused*/,
                       float a_StartAngle)
{
    m_Position = Vec(a_X, a_Y, a_Z);
    m_StartVelocity = Vec(a_VX, a_VY, a_VZ);
    m_Life = a_Life;
    m_LifeMs = static_cast<float>(ToMs(a_Life));
    m_PullSpeed = a_PullSpeed;
    SetPath(a_PathPoints, a_PathCount);
    m_Mode = a_Mode;
    m_Acceleration = Vec(a_AX, a_AY, a_AZ);
    m_AlphaStart = a_AlphaStart;
    m_AlphaEnd = a_AlphaEnd;
    m_FadeTime = a_FadeTime;
    m_HoldTime = a_HoldTime;
    m_HoldTimeMs = static_cast<float>(ToMs(a_HoldTime));
    m_CollideWorld = a_CollideWorld;
    m_Size = Vec(a_SizeX, a_SizeY, a_SizeZ);
    m_FadeWhenResting = a_FadeWhenResting;
    m_Wobble = a_Wobble;
    m_RadiusTime = a_RadiusTime;
    m_RadiusTimeMs = static_cast<float>(ToMs(a_RadiusTime));
    m_RadiusStart = a_RadiusStart;
    m_RadiusEnd = a_RadiusEnd;
    m_AngularSpeed = a_AngularSpeed;
    m_Axis = a_Axis;
    m_Centre = Vec(a_CX, a_CY, a_CZ);
    m_Tilt1 = a_Tilt1;
    m_Tilt2 = a_Tilt2;
    m_StartAngle = a_StartAngle;
    m_Alpha = AlphaOfPercent(a_AlphaStart);
    m_Alive = false;
    m_Moving = false;
    m_PathIndex = 0;
    m_WobbleUp = true;
    m_WobbleValue = 0.0f;
}

// Does nothing for a living particle. Velocity and alpha return to their starting values, but the
// position does not: a second launch begins where the particle is.
void CKdParticle::Launch()
{
    if (m_Alive)
        return;
    m_Alpha = AlphaOfPercent(m_AlphaStart);
    m_Velocity = m_StartVelocity;
    Relaunch();
}

// Also restarts a living particle, and leaves its velocity, alpha and position as they are.
void CKdParticle::Relaunch()
{
    m_Alive = true;
    m_Moving = true;
    m_Angle = m_StartAngle;
    m_PathIndex = 0;
    m_FadePhase = false;
    m_BounceCount = 0;
    StartTimers();
}

void CKdParticle::StartTimers()
{
    m_LifeTimer = TimerOf(m_Life);
    m_HoldTimer = TimerOf(m_HoldTime);
    m_RadiusTimer = TimerOf(m_RadiusTime);
    // No fade time yet: UpdateFade sets this timer when the hold time has run out.
    m_FadeTimer = CZephLifeTime(ZEPHTIME_NONE);
}

// Keeps the pointer and copies no points, so the caller's array must outlive its use here. Null
// switches the path off.
void CKdParticle::SetPath(const kyVec3d* a_Points, int a_Count)
{
    m_HasPath = a_Points != nullptr;
    if (!a_Points)
        return;
    m_PathPoints = a_Points;
    m_PathCount = a_Count;
}

void CKdParticle::Update(int a_Now, int a_Elapsed)
{
    if (!m_Alive)
        return;
    // Checked before anything else, so a particle whose time is up neither fades nor moves in that
    // frame.
    if (!m_LifeTimer.IsAlive(a_Now))
    {
        m_Alive = false;
        return;
    }
    UpdateFade(a_Now);
    switch (m_Mode)
    {
    case PM_PATH:
        if (m_Moving)
            FollowPath(a_Elapsed);
        else if (m_Hover)
            Hover(a_Elapsed);
        break;
    case PM_ORBIT:
        Orbit(a_Now, a_Elapsed);
        break;
    // Free flight serves every other mode value as well.
    default:
        if (m_Moving)
            Move(a_Elapsed);
        break;
    }
}

// Holds, then fades from start to end % over the fade time, again and again.
void CKdParticle::UpdateFade(int a_Now)
{
    if (!m_FadePhase && !m_HoldTimer.IsAlive(a_Now))
    {
        m_FadePhase = true;
        // A fade time below zero fades at once.
        m_FadeTimer = CZephLifeTime(std::max(ToMs(m_FadeTime), 0));
    }
    if (!m_FadePhase)
        return;
    // Ending the phase lets the next call start a new fade. The hold timer is not restarted, so
    // only the first fade waits for it.
    if (!m_FadeTimer.IsAlive(a_Now))
        m_FadePhase = false;
    // The fraction is the time left, running from 1 to 0. From 100 % to 0 % with a quarter left,
    // this gives 25 %, an alpha of 63.
    const float p = m_FadeTimer.GetFraction();
    m_Alpha = AlphaOfPercent((1.0f - p) * m_AlphaEnd + p * m_AlphaStart);
}

void CKdParticle::Move(int a_Elapsed)
{
    const float dt = CZephClock::ToSeconds(a_Elapsed);
    // A copy, so that the wobble bends this step only and does not build up in the stored
    // acceleration.
    kyVec3d acceleration = m_Acceleration;
    if (m_Wobble)
        BendByWobble(dt, acceleration);
    kyVec3d velocity;
    // The velocity is updated first and the position then moves with the new one. For a frame of
    // 0.02 s the factor is 0.64, so an acceleration of 10 adds 6.4.
    kyVec3d_AddScaled(&m_Velocity, dt * STEP_SCALE, &acceleration, &velocity);
    // A damping from 0 up to 1 takes off the rest of it per second: 0.5 over 0.1 s leaves 95 % of
    // the velocity. Other values damp nothing, and the inner limit keeps a long frame from
    // reversing the motion.
    if (m_Damping >= 0.0f && m_Damping < 1.0f)
        kyVec3d_Scale(&velocity, 1.0f - std::min((1.0f - m_Damping) * dt, 1.0f), &velocity);
    kyVec3d position;
    kyVec3d_AddScaled(&m_Position, dt, &velocity, &position);
    if (m_CollideWorld)
        Collide(m_Position, position, velocity);
    // Both conditions are needed: a bouncing particle is also slow at the top of its arc, so only
    // many collisions since the launch mark it as resting.
    if (kyVec3d_Length(&velocity) < 100.0f && m_BounceCount > 50)
    {
        m_Moving = false;
        if (m_Life > 0.0f && m_FadeWhenResting)
        {
            m_FadePhase = true;
            m_AlphaStart = 100.0f;
            m_AlphaEnd = 0.0f;
            m_FadeTimer = CZephLifeTime(REST_FADE_MS);
            // The life time is replaced by the fade time, so the particle dies as it becomes
            // invisible.
            m_LifeTimer = CZephLifeTime(REST_FADE_MS);
        }
    }
    m_Position = position;
    m_Velocity = velocity;
}

// Tests the step from a_From to a_To with the particle's box. On a hit it moves a_To to the
// backed-off point, counts the bounce and turns a_Velocity off the surface; otherwise both stay
// unchanged.
bool CKdParticle::Collide(const kyVec3d& a_From, kyVec3d& a_To, kyVec3d& a_Velocity)
{
    CZephCollision query(m_Owner->GetSubLevel());
    kyVec3d_Scale(&m_Size, -BOX_FACTOR, &query.m_BoxMin);
    kyVec3d_Scale(&m_Size, BOX_FACTOR, &query.m_BoxMax);
    query.m_CollideActors = m_CollideActors;
    query.m_CollideModels = true;
    query.m_Contents1 = true;
    query.m_Contents64 = false;
    query.m_Contents2 = true;
    query.m_Contents4 = false;
    query.m_BackOffDistance = BOX_FACTOR;
    if (!query.Test(a_From, a_To))
        return false;
    a_To = query.m_BackOffPoint;
    ++m_BounceCount;
    float speedLost = 0.0f;
    // Copied because a_Velocity is also the output of the clipping call.
    const kyVec3d velocity = a_Velocity;
    WexClipVelocityToPlane(query.m_Result, velocity, m_OverBounce, m_BounceScale, a_Velocity, speedLost);
    return true;
}

// Swings the wobble value between its limits and bends the acceleration off its
// dominant axis by it.
void CKdParticle::BendByWobble(float a_Dt, kyVec3d& a_Acceleration)
{
    const float step = WobbleStep(a_Dt);
    m_WobbleValue += m_WobbleUp ? step : -step;
    // Past a limit the value is set back onto it and the direction turns, so it stays within -0.8
    // to 0.8.
    if (m_WobbleValue < -WOBBLE_LIMIT || m_WobbleValue > WOBBLE_LIMIT)
    {
        m_WobbleValue = m_WobbleUp ? WOBBLE_LIMIT : -WOBBLE_LIMIT;
        m_WobbleUp = !m_WobbleUp;
    }
    const float w = m_WobbleValue;
    // Compared as whole numbers: (0, -9.8, 0) gives 0, 9, 0 and bends X and Z. Ties, such as
    // components all below 1, take the last branch as if Z were dominant.
    const int x = WexToInt(std::fabs(a_Acceleration.X));
    const int y = WexToInt(std::fabs(a_Acceleration.Y));
    const int z = WexToInt(std::fabs(a_Acceleration.Z));
    if (x > y && x > z)
    {
        a_Acceleration.Y += w;
        a_Acceleration.Z -= w;
    }
    else if (y > x && y > z)
    {
        a_Acceleration.X += w;
        a_Acceleration.Z += w;
    }
    else
    {
        a_Acceleration.X += w;
        a_Acceleration.Y -= w;
    }
}

// Slow at the limits, fast in the middle, with a push off the limits.
float CKdParticle::WobbleStep(float a_Dt) const
{
    // Works out as the value's distance from the middle, 0 there and 1 at the limits. At 0.4 it is
    // 0.5, giving a speed of 1.0 per second. At a limit that speed would be 0 and the value would
    // stick, hence the extra 0.4 above 0.7.
    const float g = std::fabs(std::fabs(m_WobbleValue + WOBBLE_LIMIT) - WOBBLE_LIMIT) / WOBBLE_LIMIT;
    const float m = WOBBLE_SPEED * (1.0f - g);
    return g > 0.7f ? a_Dt * (m + 0.4f) : a_Dt * m;
}

void CKdParticle::FollowPath(int a_Elapsed)
{
    if (!m_HasPath || m_PathCount <= 0)
    {
        m_Alive = false;
        return;
    }
    const float dt = CZephClock::ToSeconds(a_Elapsed);
    m_ArrivalDistance = ARRIVAL_DISTANCE;
    const int last = m_PathCount - 1;
    // On the way to the last point the velocity loses half its size per second, which lets the
    // particle settle instead of swinging past for ever.
    if (m_PathIndex >= last)
    {
        kyVec3d_Scale(&m_Velocity, 1.0f - std::min(dt * 0.5f, 1.0f), &m_Velocity);
        if (kyVec3d_Length(&m_Velocity) < 0.5f)
            m_Moving = false;
    }
    // Taken before the index moves on, so the frame of arrival still pulls towards the point just
    // reached.
    const kyVec3d target = m_PathPoints[std::min(m_PathIndex, last)];
    const float distance = kyVec3d_Distance(&m_Position, &target);
    if (distance < m_ArrivalDistance && m_PathIndex < last)
        ++m_PathIndex;
    PullTowards(target, dt, false);
}

void CKdParticle::Hover(int a_Elapsed)
{
    if (!m_HasPath || m_PathCount <= 0)
    {
        m_Alive = false;
        return;
    }
    m_ArrivalDistance = ARRIVAL_DISTANCE;
    kyVec3d target = m_PathPoints[m_PathCount - 1];
    if (kyVec3d_Distance(&m_Position, &target) < m_ArrivalDistance)
    {
        // Moves the target about 19.8 units away, just inside the arrival distance, so the pull
        // does not die out and the particle keeps drifting about the end point.
        target.X += 14.0f;
        target.Y += 14.0f;
    }
    PullTowards(target, CZephClock::ToSeconds(a_Elapsed), true);
}

void CKdParticle::PullTowards(const kyVec3d& a_Target, float a_Dt, bool a_Jitter)
{
    kyVec3d direction;
    kyVec3d_Subtract(&a_Target, &m_Position, &direction);
    const float distance = kyVec3d_Normalize(&direction);
    // The pull grows with the square of the distance: 60 at 100 units, and the limit of 200 from
    // about 183 units on.
    m_PullSpeed = std::min(distance * distance * 0.006f, MAX_PULL_SPEED);
    kyVec3d_Scale(&direction, m_PullSpeed, &m_Pull);
    if (a_Jitter)
    {
        // Random shifts of -2.5 to just under 2.5 in Z and -1.5 to just under 1.5 in X.
        m_Pull.Z += static_cast<float>(crt::rand() % 10000) * 0.0005f - 2.5f;
        m_Pull.X += static_cast<float>(crt::rand() % 10000) * 0.0003f - 1.5f;
    }
    kyVec3d velocity;
    kyVec3d_AddScaled(&m_Velocity, a_Dt * STEP_SCALE, &m_Pull, &velocity);
    // This step uses the velocity before it is limited; the limit applies to what the next frame
    // starts from.
    kyVec3d_AddScaled(&m_Position, a_Dt, &velocity, &m_Position);
    ScaleToLength(velocity, MAX_PATH_SPEED);
    m_Velocity = velocity;
}

void CKdParticle::Orbit(int a_Now, int a_Elapsed)
{
    float radius = m_RadiusEnd;
    if (m_RadiusTimer.IsAlive(a_Now))
    {
        const float p = m_RadiusTimer.GetFraction();
        radius = (1.0f - p) * m_RadiusEnd + p * m_RadiusStart;
    }
    else
        m_Moving = false;
    m_Angle += CZephClock::ToSeconds(a_Elapsed) * m_AngularSpeed;
    const float c = std::cos(m_Angle);
    const float s = std::sin(m_Angle);
    kyVec3d offset;
    // Axis 0 circles in the YZ plane, 2 in the XY plane and any other value in the XZ plane.
    if (m_Axis == 0)
        offset = Vec(0.0f, radius * c, radius * s);
    else if (m_Axis == 2)
        offset = Vec(radius * c, radius * s, 0.0f);
    else
        offset = Vec(radius * c, 0.0f, -radius * s);
    offset = RotateX(RotateX(offset, m_Tilt2), m_Tilt1);
    // Set anew from the centre each frame, so neither the velocity nor the previous position has a
    // part in an orbit.
    kyVec3d_Add(&m_Centre, &offset, &m_Position);
}

void CKdParticle::RenderBox()
{
    if (!m_Alive)
        return;
    kyExtBox box;
    // The same extents as in Collide, so the box drawn is the one tested; keep the two in step.
    kyVec3d_Scale(&m_Size, -BOX_FACTOR, &box.Min);
    kyVec3d_Scale(&m_Size, BOX_FACTOR, &box.Max);
    CZephBoundingBox(m_Owner->GetSubLevel(), box).Render(m_Position, kyRGBA{255.0f, 55.0f, 120.0f, 255.0f});
}
