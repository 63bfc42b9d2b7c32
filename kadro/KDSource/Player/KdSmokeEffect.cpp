/*
 * Plays one puff of smoke and a rising score picture per Start, with the enabled flag serving as
 * the running flag. Start fixes the centre, relaunches the particles around it and sets up the
 * picture; frame calls then age both, and render calls draw them as squares turned to the camera.
 * The particles are set up once in the constructor and reused by later starts. Their end switches
 * the whole effect off, picture included.
 */
#include "KdSmokeEffect.h"

#include "KdEffectBitmap.h"

#include "WexFormat.h"
#include "ZephActor.h"
#include "ZephActorDef.h"
#include "ZephEngine.h"

#include "Actor/kyActor.h"
#include "Actor/kyBody.h"
#include "World/kyWorld.h"

namespace
{
constexpr float SMOKE_LIFE = 7.0f;
constexpr float START_RADIUS = 20.0f;
constexpr float SCORE_SECONDS = 1.5f;
constexpr float SCORE_RISE = 75.0f;
constexpr kyVec3d UP = {0.0f, 1.0f, 0.0f};
constexpr float SMOKE_RED = 211.0f;
constexpr float SMOKE_GREEN = 63.0f;
constexpr float SMOKE_BLUE = 255.0f;

kyVec3d CameraPosition()
{
    return CZephEngine::Instance()->GetCurrentCamera()->GetPosition();
}

kyVec3d Offset(const kyVec3d& a_Point, float a_X, float a_Y, float a_Z)
{
    return {a_Point.X + a_X, a_Point.Y + a_Y, a_Point.Z + a_Z};
}

void AddQuad(const CZephGO& a_Effect, const std::array<kyLVertex, 4>& a_Quad, const CZephBitmap& a_Bitmap)
{
    kyWorld_AddOneFramePoly(a_Effect.GetSubLevel()->GetKyrrexWorld(), a_Quad.data(),
                            static_cast<int>(a_Quad.size()), a_Bitmap.GetKyrrexBitmap(), 0, 1, 0.0f);
}
} // namespace

CKdSmokeEffect::CKdSmokeEffect(const std::string& a_Name)
    : CZephGO(a_Name), m_Bitmap(KdLoadEffectBitmap("strail.bmp", "strail_a.bmp")),
      m_ScoreQuad{{
          {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 255.0f, 255.0f, 255.0f, 255.0f},
          {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 255.0f, 255.0f, 255.0f, 255.0f},
          {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 255.0f, 255.0f, 255.0f, 255.0f},
          {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 255.0f, 255.0f, 255.0f, 255.0f},
      }}
{
    for (int index = 0; index < NR_SCORE_PICTURES; ++index)
        m_ScoreBitmaps[static_cast<size_t>(index)] =
            KdLoadEffectBitmap(WexFormat("score%d.bmp", index), WexFormat("score%d_a.bmp", index));
    for (CKdParticle& particle : m_Particles)
    {
        particle.Init(m_Position.X, m_Position.Y, m_Position.Z, 0, 0, 0, SMOKE_LIFE, 0, nullptr, 0,
                      CKdParticle::PM_PHYSICS, 0, 0.05f, 0, 50, 0, 6.2f, 1.0f, false, 20, 20, 20, false,
                      false, SMOKE_LIFE, 0, 0, 12.5f, 1, 0, 0, 0, 0, 0, 0, 0);
        particle.SetOwner(this);
    }
}

bool CKdSmokeEffect::Start(CZephActor* a_Actor, int a_ScoreIndex)
{
    if (!a_Actor || GetEnabled())
        return false;
    // The actor and the centre must be set before EmitFromBones, which reads both.
    m_Actor = a_Actor;
    m_Position = a_Actor->GetCenter();
    SetEnabled(true);
    EmitFromBones();
    ShowScore(m_Position, SCORE_SECONDS, a_ScoreIndex);
    return true;
}

void CKdSmokeEffect::EmitFromBones()
{
    const kyBody* body = kyActor_GetBody(m_Actor->GetActorDef()->GetDefinition());
    const int bones = body ? kyBody_GetBoneCount(body) : 0;
    int bone = 0;
    for (int index = 0; index < NR_PARTICLES; ++index)
    {
        CKdParticle& particle = m_Particles[static_cast<size_t>(index)];
        particle.Relaunch();
        kyVec3d direction = UP;
        if (bones > 0)
        {
            // Steps through every second bone and wraps before the last one: five bones give 0, 2,
            // 0, 2 and so on, six give 0, 2, 4, 0. A single bone is used for each puff.
            if (bone >= bones - 1)
                bone = 0;
            const char* name = nullptr;
            kyXForm3d attachment;
            int parent = -1;
            kyBody_GetBone(body, bone, &name, &attachment, &parent);
            // A bone at the body's origin gives no direction: that puff rises too.
            if (kyVec3d_Normalize(&attachment.Translation) > 0.0f)
                direction = attachment.Translation;
        }
        kyVec3d_AddScaled(&m_Position, START_RADIUS, &direction, &particle.m_Position);
        // The speed grows with the index, from 0 for the first puff to 7 for the fifteenth, so the
        // puffs spread out instead of moving as one shell.
        kyVec3d_Scale(&direction, static_cast<float>(index) * 0.5f, &particle.m_Velocity);
        bone += 2;
    }
}

void CKdSmokeEffect::ShowScore(const kyVec3d& a_Position, float a_Seconds, int a_Index)
{
    // Cleared before the range check, so an index without a picture also removes one still
    // showing.
    m_ScoreIndex = -1;
    if (a_Index < 0 || a_Index >= NR_SCORE_PICTURES)
        return;
    // The timer counts in milliseconds: 1.5 seconds become 1500.
    m_ScoreTimer = CZephLifeTime(static_cast<int>(a_Seconds * 1000.0f));
    m_ScoreIndex = a_Index;
    m_ScorePosition = a_Position;
}

void CKdSmokeEffect::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    if (!GetEnabled())
        return;
    // Particle 0 stands for them all, as they share one lifetime and are relaunched together. The
    // test precedes the updates, so a death in this frame is noticed by the next render or frame
    // call.
    if (!m_Particles[0].m_Alive)
    {
        SetEnabled(false);
        return;
    }
    for (CKdParticle& particle : m_Particles)
        particle.Update(a_Now, a_Elapsed);
    UpdateScore(a_Now);
}

void CKdSmokeEffect::UpdateScore(int a_Now)
{
    if (m_ScoreIndex < 0)
        return;
    // The square is still placed once more below, but RenderSmoke skips it now that the index is
    // -1.
    if (!m_ScoreTimer.IsAlive(a_Now))
        m_ScoreIndex = -1;
    const float c = m_ScoreTimer.GetFraction();
    // Runs from 0.1 at a fraction of 1 to 1 at a fraction of 0. The picture thus starts 7.5 above
    // its position with a size of 2 and an alpha of 229.5, and ends 75 above it with a size of 20
    // and an alpha of 0.
    const float f = 1.0f - c + c * 0.1f;
    const kyVec3d centre = Offset(m_ScorePosition, 0.0f, f * SCORE_RISE, 0.0f);
    const kyVec3d toCamera = Offset(CameraPosition(), -centre.X, -centre.Y, -centre.Z);
    // Horizontal and at right angles to the camera direction, so the picture turns about the
    // vertical axis only and stays upright. A camera along +Z gives a side along +X.
    kyVec3d side = {toCamera.Z, 0.0f, -toCamera.X};
    kyVec3d_Normalize(&side);
    const float s = f * m_ScoreSize;
    kyVec3d_Scale(&side, s, &side);
    // Half a unit is added to each half extent: at size 20 the picture is 41 high.
    const kyVec3d corners[4] = {
        Offset(centre, -0.5f - side.X, 0.5f + s, -side.Z), Offset(centre, 0.5f + side.X, 0.5f + s, side.Z),
        Offset(centre, 0.5f + side.X, -0.5f - s, side.Z), Offset(centre, -0.5f - side.X, -0.5f - s, -side.Z)};
    for (size_t i = 0; i < m_ScoreQuad.size(); ++i)
    {
        m_ScoreQuad[i].X = corners[i].X;
        m_ScoreQuad[i].Y = corners[i].Y;
        m_ScoreQuad[i].Z = corners[i].Z;
        m_ScoreQuad[i].A = (1.0f - f) * 255.0f;
    }
}

void CKdSmokeEffect::BuildFacingQuad(std::array<kyLVertex, 4>& a_Quad, const kyVec3d& a_Position,
                                     const kyVec3d& a_Camera, bool a_Flip, float a_SizeA, float a_SizeB)
{
    static constexpr float TEXTURE[4][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    kyVec3d direction;
    kyVec3d_Subtract(&a_Camera, &a_Position, &direction);
    // Reversed before the axes are derived, so that the square faces away from the camera.
    if (a_Flip)
        kyVec3d_Scale(&direction, -1.0f, &direction);
    // Unit length, so that a camera straight above or below still finds its axes.
    kyVec3d_Normalize(&direction);
    kyVec3d a;
    kyVec3d b;
    KdGetPlaneAxes(direction, a, b);
    // Negating both axes turns the square by half a turn within its own plane; the side it faces
    // stays the same.
    const float sign = a_Camera.Y > a_Position.Y ? -1.0f : 1.0f;
    kyVec3d_Scale(&a, a_SizeA * sign, &a);
    kyVec3d_Scale(&b, a_SizeB * sign, &b);
    KdPlaceQuad(a_Quad, a_Position, a, b);
    // Position and texture corners are set on every call, so a caller may pass a fresh quad, but
    // the colour and alpha are left to the caller.
    for (size_t i = 0; i < a_Quad.size(); ++i)
    {
        a_Quad[i].U = TEXTURE[i][0];
        a_Quad[i].V = TEXTURE[i][1];
    }
}

void CKdSmokeEffect::DoOnRender()
{
    if (GetEnabled() && IsNearCamera())
        RenderSmoke();
}

void CKdSmokeEffect::RenderSmoke()
{
    const kyVec3d camera = CameraPosition();
    std::array<kyLVertex, 4> quad;
    for (const CKdParticle& particle : m_Particles)
    {
        // The first dead particle ends the effect, and the return also skips the score picture.
        // Squares already added in this pass remain.
        if (!particle.m_Alive)
        {
            SetEnabled(false);
            return;
        }
        const float f = particle.m_LifeTimer.GetFraction();
        // The size goes from 20 at a fraction of 1 through 40 at one half to 60 at 0.
        const float size = (1.0f - f) * 60.0f + f * 20.0f;
        BuildFacingQuad(quad, particle.m_Position, camera, false, size, size);
        for (kyLVertex& vertex : quad)
        {
            vertex.R = SMOKE_RED;
            vertex.G = SMOKE_GREEN;
            vertex.B = SMOKE_BLUE;
            vertex.A = static_cast<float>(particle.GetAlpha());
        }
        AddQuad(*this, quad, *m_Bitmap);
    }
    // The index must be checked here, since -1 would lie outside the bitmap array.
    if (m_ScoreIndex >= 0)
        AddQuad(*this, m_ScoreQuad, *m_ScoreBitmaps[static_cast<size_t>(m_ScoreIndex)]);
}

void CKdSmokeEffect::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    // Without a new sub level there is nothing to register the bitmaps with.
    if (a_New.IsNull())
        return;
    KdAddEffectBitmap(a_New, m_Bitmap);
    for (const CWexRCPointer<CZephBitmap>& bitmap : m_ScoreBitmaps)
        KdAddEffectBitmap(a_New, bitmap);
}
