/*
 * Plays a one-second show at a point: five orbiting particles carry the outer edges of five thin
 * triangles, and a score quad may climb above them. The constructor stores the launch values and
 * loads the bitmaps; Start sets the point, starts the particles and picks the score picture. Each
 * frame call then advances colour and particles and rebuilds the vertices, which the render call
 * only hands to the world. Particle 0 is the clock of the show: once it is dead, the next frame
 * call disables the effect.
 */
#include "KdPickUpEffect.h"

#include "KdEffectBitmap.h"

#include "WexCompare.h"
#include "WexFormat.h"
#include "ZephCamera.h"
#include "ZephClock.h"
#include "ZephEngine.h"

#include "World/kyWorld.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
// Seconds the rays live and shrink; their orbit in radians a second.
constexpr float RAY_LIFE = 1.0f;
constexpr float RAY_RADIUS_TIME = 1.0f;
// Over a life of one second this makes about two full turns (12.5 / 6.28 = 1.99).
constexpr float RAY_ANGULAR_SPEED = 12.5f;
// Percent of the rays' alpha at the start and the end of their fade, and its times.
constexpr float RAY_ALPHA_START = 100.0f;
constexpr float RAY_ALPHA_END = 10.0f;
constexpr float RAY_FADE_TIME = 1.1f;
constexpr float RAY_HOLD_TIME = 0.1f;
constexpr float RAY_SIZE = 20.0f;
constexpr float RAY_START_ALPHA = 150.0f;
// The orbits circle a little below the centre.
constexpr float ORBIT_DROP = 0.1f;
// Milliseconds, unlike the ray times. As long as RAY_LIFE, because the score is neither moved nor
// drawn once the rays have ended.
constexpr int SCORE_LIFE_MS = 1000;
// The score rises this far over its life.
constexpr float SCORE_RISE = 75.0f;
const kyVec3d UP = {0.0f, 1.0f, 0.0f};

// The level unit vector across a_V seen from above; zero when a_V has no level part.
kyVec3d LevelAcross(const kyVec3d& a_V)
{
    kyVec3d across;
    kyVec3d_CrossProduct(&a_V, &UP, &across);
    const float length = kyVec3d_Length(&across);
    // A vertical or zero vector has a cross product of length zero, which must not be divided by;
    // a ray built on the result has no width.
    if (length <= 0.0f)
        return {0.0f, 0.0f, 0.0f};
    kyVec3d_Scale(&across, 1.0f / length, &across);
    return across;
}

void SetVertex(kyLVertex& a_Vertex, const kyVec3d& a_Point)
{
    a_Vertex.X = a_Point.X;
    a_Vertex.Y = a_Point.Y;
    a_Vertex.Z = a_Point.Z;
}

kyVec3d Along(const kyVec3d& a_From, const kyVec3d& a_Direction, float a_Distance)
{
    return {a_From.X + a_Direction.X * a_Distance, a_From.Y + a_Direction.Y * a_Distance,
            a_From.Z + a_Direction.Z * a_Distance};
}
} // namespace

CKdPickUpEffect::CKdPickUpEffect(const std::string& a_Name) : CZephGO(a_Name), m_Rays{}, m_ScoreQuad{}
{
    constexpr float RAY_CORNERS[3][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    for (Ray& ray : m_Rays)
        for (size_t i = 0; i < ray.size(); ++i)
        {
            ray[i].U = RAY_CORNERS[i][0];
            ray[i].V = RAY_CORNERS[i][1];
            ray[i].R = ray[i].G = ray[i].B = 255.0f;
            ray[i].A = RAY_START_ALPHA;
        }
    for (int i = 0; i < NR_RAYS; ++i)
    {
        m_Particles[static_cast<size_t>(i)].SetOwner(this);
        InitParticle(i);
    }
    m_BurstBitmap = KdLoadEffectBitmap("kaboom2.bmp", "kaboom2_a.bmp");
    ResetScore();
    for (int d = 0; d < NR_SCORE_PICTURES; ++d)
        m_ScoreBitmaps[static_cast<size_t>(d)] =
            KdLoadEffectBitmap(WexFormat("score%d.bmp", d), WexFormat("score%d_a.bmp", d));
}

void CKdPickUpEffect::InitParticle(int a_Index)
{
    const kyVec3d& p = m_Position;
    // A bare orbit without velocity, path or collision, its radius going from m_BurstRadius to 0.
    // The start angles lie 2 pi / 5 apart, so particle 2 begins at 144 degrees.
    m_Particles[static_cast<size_t>(a_Index)].Init(
        p.X, p.Y, p.Z, 0.0f, 0.0f, 0.0f, RAY_LIFE, 0.0f, nullptr, 0, CKdParticle::PM_ORBIT, 0.0f, 0.0f, 0.0f,
        RAY_ALPHA_START, RAY_ALPHA_END, RAY_FADE_TIME, RAY_HOLD_TIME, false, RAY_SIZE, RAY_SIZE, RAY_SIZE,
        false, false, RAY_RADIUS_TIME, m_BurstRadius, 0.0f, RAY_ANGULAR_SPEED, 1, p.X, p.Y, p.Z, 0.0f, 0.0f,
        0.0f, static_cast<float>(a_Index) * TWO_PI / static_cast<float>(NR_RAYS));
}

void CKdPickUpEffect::ResetScore()
{
    m_ScoreQuad = {{
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 255.0f, 255.0f, 255.0f, 255.0f},
        {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 255.0f, 255.0f, 255.0f, 255.0f},
        {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 255.0f, 255.0f, 255.0f, 255.0f},
        {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 255.0f, 255.0f, 255.0f, 255.0f},
    }};
    m_ScoreSize = 20.0f;
    m_ScorePicture = NO_PICTURE;
    m_ScoreLifeTime = CZephLifeTime(ZEPHTIME_NONE);
    m_ScorePosition = {0.0f, 0.0f, 0.0f};
}

bool CKdPickUpEffect::Start(float a_X, float a_Y, float a_Z, int a_Picture)
{
    // The comparison is exact, so a start even slightly away from the present point restarts a
    // running show there.
    if (GetEnabled() && a_X == m_Position.X && a_Y == m_Position.Y && a_Z == m_Position.Z)
        return false;
    m_Position = {a_X, a_Y, a_Z};
    SetEnabled(true);
    for (CKdParticle& particle : m_Particles)
    {
        if (particle.m_Alive)
            particle.Relaunch();
        else
            particle.Launch();
        // Init stored the point known at construction, so each start must set the new centre. A
        // later SetPosition leaves the orbits here, while PlaceRay moves the inner tips to the new
        // point.
        particle.m_Centre = {a_X, a_Y - ORBIT_DROP, a_Z};
    }
    // Cleared first, so that a picture out of range also removes a score left from the show
    // before.
    m_ScorePicture = NO_PICTURE;
    if (a_Picture >= 0 && a_Picture < NR_SCORE_PICTURES)
    {
        m_ScoreLifeTime = CZephLifeTime(SCORE_LIFE_MS);
        m_ScorePicture = a_Picture;
        m_ScorePosition = m_Position;
    }
    return true;
}

void CKdPickUpEffect::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    if (!GetEnabled())
        return;
    // All five particles have the same life and start together, so the first answers for them. The
    // test precedes Update, so the effect stays enabled for the rest of the frame in which the
    // particle dies.
    if (!m_Particles[0].m_Alive)
    {
        SetEnabled(false);
        return;
    }
    m_Colour.Step(CZephClock::ToSeconds(a_Elapsed));
    for (int i = 0; i < NR_RAYS; ++i)
    {
        m_Particles[static_cast<size_t>(i)].Update(a_Now, a_Elapsed);
        PlaceRay(i);
    }
    if (m_ScorePicture != NO_PICTURE)
        UpdateScore(a_Now);
}

void CKdPickUpEffect::PlaceRay(int a_Index)
{
    const CKdParticle& particle = m_Particles[static_cast<size_t>(a_Index)];
    kyVec3d out;
    kyVec3d_Subtract(&particle.m_Position, &m_Position, &out);
    const kyVec3d side = LevelAcross(out);
    Ray& ray = m_Rays[static_cast<size_t>(a_Index)];
    // The outer edge is 20 wide with m_RayWidth at 10; the single inner corner lies 2.5 to the
    // side of the centre.
    SetVertex(ray[0], Along(particle.m_Position, side, -m_RayWidth));
    SetVertex(ray[1], Along(particle.m_Position, side, m_RayWidth));
    SetVertex(ray[2], Along(m_Position, side, m_RayWidth / 4.0f));
    const std::array<float, 3>& colour = m_Colour.GetColour();
    for (kyLVertex& vertex : ray)
    {
        vertex.R = colour[0];
        vertex.G = colour[1];
        vertex.B = colour[2];
        vertex.A = static_cast<float>(particle.GetAlpha());
    }
}

void CKdPickUpEffect::UpdateScore(int a_Now)
{
    if (!m_ScoreLifeTime.IsAlive(a_Now))
        m_ScorePicture = NO_PICTURE;
    // One factor drives height, size and alpha. At fraction 1, f is 0.1: 7.5 up, half size 2,
    // alpha 229.5. At fraction 0, f is 1: 75 up, half size 20, alpha 0.
    const float f = 1.0f - 0.9f * m_ScoreLifeTime.GetFraction();
    const kyVec3d centre = {m_ScorePosition.X, m_ScorePosition.Y + SCORE_RISE * f, m_ScorePosition.Z};
    kyVec3d toCamera;
    const kyVec3d camera = CZephEngine::Instance()->GetCurrentCamera()->GetPosition();
    kyVec3d_Subtract(&camera, &centre, &toCamera);
    // Across the view, level: the camera's right hand.
    const kyVec3d across = LevelAcross({-toCamera.X, -toCamera.Y, -toCamera.Z});
    const float half = f * m_ScoreSize;
    for (size_t i = 0; i < m_ScoreQuad.size(); ++i)
    {
        const float sideways = KdUnitQuad[i].X < 0.0f ? -1.0f : 1.0f;
        const float upwards = KdUnitQuad[i].Y < 0.0f ? -1.0f : 1.0f;
        // Height is added along the world's Y axis and across is level, so the picture stays
        // upright however steeply the camera looks at it.
        m_ScoreQuad[i].X = centre.X + KdUnitQuad[i].X + sideways * half * across.X;
        m_ScoreQuad[i].Y = centre.Y + KdUnitQuad[i].Y + upwards * half;
        m_ScoreQuad[i].Z = centre.Z + sideways * half * across.Z;
        m_ScoreQuad[i].A = (1.0f - f) * 255.0f;
    }
}

void CKdPickUpEffect::DoOnRender()
{
    if (!GetEnabled())
        return;
    kyWorld* world = GetSubLevel()->GetKyrrexWorld();
    for (int i = 0; i < NR_RAYS; ++i)
    {
        // Leaves the whole method, so a dead particle also drops the later rays and the score.
        if (!m_Particles[static_cast<size_t>(i)].m_Alive)
            return;
        Ray& ray = m_Rays[static_cast<size_t>(i)];
        kyWorld_AddOneFramePoly(world, ray.data(), static_cast<int>(ray.size()),
                                m_BurstBitmap->GetKyrrexBitmap(), 0, 1, 0.0f);
    }
    if (m_ScorePicture == NO_PICTURE)
        return;
    const CWexRCPointer<CZephBitmap>& picture = m_ScoreBitmaps[static_cast<size_t>(m_ScorePicture)];
    kyWorld_AddOneFramePoly(world, m_ScoreQuad.data(), static_cast<int>(m_ScoreQuad.size()),
                            picture->GetKyrrexBitmap(), 0, 1, 0.0f);
}

bool CKdPickUpEffect::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    for (const bool enable : {true, false})
        if (WexCompareNoCase(a_Command, enable ? "enable" : "disable") == CR_EQUAL)
        {
            // Enabling launches nothing: if particle 0 is dead, the next frame call switches the
            // effect off again.
            SetEnabled(enable);
            return true;
        }
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

void CKdPickUpEffect::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    if (a_New.IsNull())
        return;
    KdAddEffectBitmap(a_New, m_BurstBitmap);
    for (const CWexRCPointer<CZephBitmap>& picture : m_ScoreBitmaps)
        KdAddEffectBitmap(a_New, picture);
}
