/*
 * Plays a timed beam show around one point and draws it from quads that are turned to the camera
 * every frame. Entering a sub level loads the sound and works out the points the beams run
 * between, and Start resets the state of the show. While the object is enabled and near the
 * camera, the frame call advances the beam schedule, rebuilds the quads and sizes the corona, and
 * the render call hands the result to the world. Both walk the beams only up to m_BeamIndex, so a
 * beam that has not started is neither updated nor drawn.
 */
#include "KdSavePoint.h"

#include "KdEffectBitmap.h"
#include "KdParticle.h"
#include "KdShowProbe.h"
#include "KdShowQuads.h"

#include "crt/Compare.h"
#include "WexAssert.h"
#include "ZephEngine.h"
#include "ZephModel.h"

#include "World/kyWorld.h"

#include <cmath>

const CEntityName ENTITY_SAVE_POINT("SavePoint");

namespace
{
constexpr float CEILING_RANGE = 10000.0f;
constexpr float NO_CEILING_HEIGHT = 200.0f;
constexpr float MEET_DROP = 0.5f;
constexpr float RING_DROP = 23.0f;
constexpr float RING_RADIUS = 11.0f;
// 60 degrees in radians, so six steps close the ring.
constexpr float RING_STEP = 1.0471976f;
constexpr float SCROLL_STEP = 0.01f;
constexpr float SCROLL_TURN = 0.03f;
// The corona grows from the start size to the flash size, then drops to the lasting size in one
// step.
constexpr float CORONA_START_SIZE = 0.8f;
constexpr float CORONA_FLASH_SIZE = 50.0f;
constexpr float CORONA_SIZE = 25.0f;

// Linear blend: a_Part 0 gives a_From and 1 gives a_To. The part is not clamped, so GrowBeam calls
// this only while the growth time has not run out.
kyVec3d Between(const kyVec3d& a_From, const kyVec3d& a_To, float a_Part)
{
    return {a_From.X + (a_To.X - a_From.X) * a_Part, a_From.Y + (a_To.Y - a_From.Y) * a_Part,
            a_From.Z + (a_To.Z - a_From.Z) * a_Part};
}

kyVec3d Scaled(const kyVec3d& a_V, float a_Factor)
{
    return {a_V.X * a_Factor, a_V.Y * a_Factor, a_V.Z * a_Factor};
}

// Writes the position and V only; U and the colour stay as the constructor set them.
void SetCorner(kyLVertex& a_Vertex, const kyVec3d& a_Point, float a_V)
{
    a_Vertex.X = a_Point.X;
    a_Vertex.Y = a_Point.Y;
    a_Vertex.Z = a_Point.Z;
    a_Vertex.V = a_V;
}
} // namespace

CZephGO* CKdSavePoint::CreateFromEntity(const KdSavePointRecord* a_Entity)
{
    WEXASSERT(a_Entity != nullptr);
    auto* savePoint = new CKdSavePoint(MakeObjectName(a_Entity->Name, "SavePoint"), a_Entity);
    savePoint->SetWexName(ZephEntityText(a_Entity->Name));
    savePoint->SetGroupName(ZephEntityText(a_Entity->GroupName));
    // An enabled save point shows what "enable" shows, from its first beam.
    if (a_Entity->Enabled != 0)
        savePoint->Start();
    return savePoint;
}

// The const is cast away because SetPosition writes to the record's Origin, so the record has to
// outlive the object.
CKdSavePoint::CKdSavePoint(const std::string& a_Name, const KdSavePointRecord* a_Entity)
    : CZephGO(a_Name), m_Entity(const_cast<KdSavePointRecord*>(a_Entity)), m_Corona(KdUnitQuad),
      m_BeamBitmap(KdLoadEffectBitmap("energybeam.bmp", "energybeam_a.bmp")),
      m_CoronaBitmap(KdLoadEffectBitmap("Coreff.bmp", "Coreff_A.bmp"))
{
    // U runs across the beam: corners 0 and 3 share one long edge, 1 and 2 the other, which has to
    // match the corner order in UpdateBeamQuad.
    static constexpr float BEAM_U[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    for (SBeam& beam : m_Beams)
        for (size_t i = 0; i < beam.m_Quad.size(); ++i)
            beam.m_Quad[i] = {0.0f, 0.0f, 0.0f, BEAM_U[i], 0.0f, 255.0f, 255.0f, 255.0f, 150.0f};
    for (kyLVertex& vertex : m_Corona)
    {
        vertex.R = 173.0f;
        vertex.G = 235.0f;
        vertex.B = 255.0f;
        vertex.A = 180.0f;
    }
}

void CKdSavePoint::Start()
{
    if (GetEnabled())
        return;
    SetEnabled(true);
    m_BeamIndex = -1;
    m_Growing = false;
    m_Finished = false;
    m_CoronaVisible = false;
    // A negative time makes UpdateBeams fix the schedule at the next frame it handles, so the show
    // waits for the camera to come near.
    m_NextBeamTime = -1;
}

// With an origin at height 100 the beams meet at 99.5 and the ring lies at 76.5.
void CKdSavePoint::PlaceBeams(const OwnerPointer& a_SubLevel)
{
    const kyVec3d& origin = m_Entity->Origin;
    m_TopPoint = KdFindCeiling(a_SubLevel, origin, CEILING_RANGE, NO_CEILING_HEIGHT);
    m_MeetPoint = KdRaised(origin, -MEET_DROP);
    m_RingCentre = KdRaised(m_MeetPoint, -RING_DROP);
    // Steps 1 to 6 fill slots 0 to 5. The first stands at 60 degrees: 5.5 along X and about -9.53
    // along Z from the ring's centre.
    for (int k = 1; k < NR_BEAMS; ++k)
    {
        const float angle = static_cast<float>(k) * RING_STEP;
        // (11, 0, 0) turned about the vertical axis.
        m_Beams[static_cast<size_t>(k - 1)].m_Start = {m_RingCentre.X + RING_RADIUS * std::cos(angle),
                                                       m_RingCentre.Y,
                                                       m_RingCentre.Z - RING_RADIUS * std::sin(angle)};
    }
    m_Beams[NR_BEAMS - 1].m_Start = m_MeetPoint;
}

// The caller makes sure that a beam is left to start. Growth counts from the scheduled time, not
// from the current frame, so a late frame shows the beam already partly grown.
void CKdSavePoint::StartBeam()
{
    m_GrowStart = m_NextBeamTime;
    m_NextBeamTime += BEAM_INTERVAL;
    m_Growing = true;
    ++m_BeamIndex;
    const bool top = m_BeamIndex == NR_BEAMS - 1;
    m_Sound.Play(false, BEAM_VOLUME, top ? TOP_BEAM_FREQUENCY : 1.0f);
}

void CKdSavePoint::GrowBeam(int a_Now)
{
    SBeam& beam = m_Beams[static_cast<size_t>(m_BeamIndex)];
    const bool top = m_BeamIndex == NR_BEAMS - 1;
    const kyVec3d& goal = top ? m_TopPoint : m_MeetPoint;
    const int grown = a_Now - m_GrowStart;
    if (grown < BEAM_GROWTH)
    {
        // 100 ms after its start a beam has covered 100 / 400 = 0.25 of its way; the cast keeps
        // this from being a whole-number division that gives 0.
        beam.m_End = Between(beam.m_Start, goal, static_cast<float>(grown) / BEAM_GROWTH);
        return;
    }
    beam.m_End = goal;
    m_Growing = false;
    if (top)
    {
        // The last sound plays out.
        m_Finished = true;
        return;
    }
    m_Sound.Stop();
    // The sixth beam closes the ring. If the show's first frame is at 1000 ms, this beam starts at
    // 4600 and the corona counts from 5000, even when the frame comes later.
    if (m_BeamIndex == NR_BEAMS - 2)
    {
        m_CoronaVisible = true;
        m_CoronaStart = m_GrowStart + BEAM_GROWTH;
    }
}

// Beams keep the times of their schedule whatever the frame times: beam k starts at the
// first frame at or after (k + 1) x 600 ms from the first frame of the show.
void CKdSavePoint::UpdateBeams(int a_Now)
{
    if (m_NextBeamTime < 0)
        m_NextBeamTime = a_Now + BEAM_INTERVAL;
    // At most one beam starts in a frame and none while another grows, so after a long gap the
    // overdue beams catch up frame by frame.
    if (!m_Finished && !m_Growing && m_BeamIndex < NR_BEAMS - 1 && a_Now >= m_NextBeamTime)
        StartBeam();
    // Has to follow StartBeam in the same frame: it gives a new beam its m_End before the quad is
    // built from it below.
    if (m_Growing)
        GrowBeam(a_Now);
    const kyVec3d camera = CZephEngine::Instance()->GetCurrentCamera()->GetPosition();
    for (int index = 0; index <= m_BeamIndex; ++index)
        UpdateBeamQuad(m_Beams[static_cast<size_t>(index)], camera);
}

void CKdSavePoint::UpdateBeamQuad(SBeam& a_Beam, const kyVec3d& a_Camera)
{
    kyVec3d along;
    kyVec3d toCamera;
    kyVec3d side;
    kyVec3d_Subtract(&a_Beam.m_End, &a_Beam.m_Start, &along);
    kyVec3d_Subtract(&a_Camera, &a_Beam.m_Start, &toCamera);
    // The cross product is at right angles to both the beam and the line to the camera, so
    // widening the beam along it shows its broad face. A width of 5 puts each edge 2.5 from the
    // middle.
    kyVec3d_CrossProduct(&along, &toCamera, &side);
    // A beam of no length or seen along its line has no side: it collapses to a line.
    if (kyVec3d_Length(&side) > 0.0f)
        kyVec3d_Normalize(&side);
    side = Scaled(side, a_Beam.m_Width * 0.5f);
    m_TextureOffset += m_TextureOffsetRising ? SCROLL_STEP : -SCROLL_STEP;
    if (m_TextureOffset >= SCROLL_TURN)
        m_TextureOffsetRising = false;
    const kyVec3d& s = a_Beam.m_Start;
    const kyVec3d& e = a_Beam.m_End;
    const float top = m_TextureOffset + 0.03f;
    const float bottom = m_TextureOffset + 0.97f;
    SetCorner(a_Beam.m_Quad[0], {e.X - side.X, e.Y - side.Y, e.Z - side.Z}, top);
    SetCorner(a_Beam.m_Quad[1], {e.X + side.X, e.Y + side.Y, e.Z + side.Z}, top);
    SetCorner(a_Beam.m_Quad[2], {s.X + side.X, s.Y + side.Y, s.Z + side.Z}, bottom);
    SetCorner(a_Beam.m_Quad[3], {s.X - side.X, s.Y - side.Y, s.Z - side.Z}, bottom);
}

void CKdSavePoint::UpdateCorona(int a_Now)
{
    if (!m_CoronaVisible)
        return;
    const int shown = a_Now - m_CoronaStart;
    if (shown <= CORONA_GROWTH)
    {
        const float part = static_cast<float>(shown) / CORONA_GROWTH;
        // After 100 ms the part is 0.5 and the size 0.5 x 50 + 0.5 x 0.8 = 25.4; at 200 ms it
        // reaches 50, and from 201 ms it stays at 25.
        m_CoronaSize = part * CORONA_FLASH_SIZE + (1.0f - part) * CORONA_START_SIZE;
    }
    else
        m_CoronaSize = CORONA_SIZE;
    KdFaceCamera(m_Corona, m_MeetPoint, CZephEngine::Instance()->GetCurrentCamera()->GetPosition(),
                 m_CoronaSize);
}

void CKdSavePoint::DoOnFrameCall(int a_Now, int /*a_Elapsed*/)
{
    if (!GetEnabled() || !IsNearCamera())
        return;
    UpdateBeams(a_Now);
    UpdateCorona(a_Now);
}

void CKdSavePoint::DoOnRender()
{
    if (!GetEnabled() || !GetNearCamera())
        return;
    kyWorld* world = GetSubLevel()->GetKyrrexWorld();
    // The polygons last one frame, so finished beams are added again at each render too.
    for (int index = 0; index <= m_BeamIndex; ++index)
    {
        const Quad& quad = m_Beams[static_cast<size_t>(index)].m_Quad;
        kyWorld_AddOneFramePoly(world, quad.data(), static_cast<int>(quad.size()),
                                m_BeamBitmap->GetKyrrexBitmap(), 0, 1, 0.0f);
    }
    if (m_CoronaVisible)
        kyWorld_AddOneFramePoly(world, m_Corona.data(), static_cast<int>(m_Corona.size()),
                                m_CoronaBitmap->GetKyrrexBitmap(), 0, 1, 0.0f);
}

bool CKdSavePoint::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    // Commands match in any letter case. After "disable", the next "enable" replays the show from
    // the start, because Start resets the state whenever the object is not enabled.
    if (crt::stricmp(a_Command.c_str(), "enable") == 0)
    {
        Start();
        return true;
    }
    if (crt::stricmp(a_Command.c_str(), "disable") == 0)
    {
        SetEnabled(false);
        return true;
    }
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

void CKdSavePoint::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    if (a_New.IsNull())
        return;
    KdAddEffectBitmap(a_New, m_BeamBitmap);
    KdAddEffectBitmap(a_New, m_CoronaBitmap);
    m_Sound.Load();
    PlaceBeams(a_New);
}
