// The teleporter's drawing: floor glow, flash, sparks and the orbiters' beams, all
// one-frame polygons.
#include "KdTeleporterFX.h"

#include "KdShowQuads.h"

#include "ZephEngine.h"

#include "World/kyWorld.h"

namespace
{
constexpr float SPARK_QUAD_SIZE = 4.0f;
constexpr float BEAM_HALF_WIDTH = 20.0f;
constexpr float SCROLL_STEP = 0.01f;
constexpr float SCROLL_TURN = 0.03f;
constexpr float LOW_COLOUR = 20.0f;
// The beams' top corners lie this far below the ceiling: the world keeps a polygon in the
// leaf of its first corner, and one inside the ceiling is never drawn.
constexpr float BEAM_TOP_BELOW_CEILING = 1.0f;

void AddQuad(kyWorld* a_World, const CKdTeleporterFX::Quad& a_Quad,
             const CWexRCPointer<CZephBitmap>& a_Bitmap)
{
    kyWorld_AddOneFramePoly(a_World, a_Quad.data(), static_cast<int>(a_Quad.size()),
                            a_Bitmap->GetKyrrexBitmap(), 0, 1, 0.0f);
}
} // namespace

// The colour variables live outside the loop on purpose of the drawing: a live spark at a multiple
// of three sets them, and the sparks after it inherit them. If spark 3 is dead, sparks 4 and 5
// keep the colour set earlier.
void CKdTeleporterFX::RenderSparks(kyWorld* a_World, const kyVec3d& a_Camera)
{
    const std::array<float, 3>& colour = m_SparkColour.GetColour();
    Quad quad = KdUnitQuad;
    float r = colour[0];
    float g = LOW_COLOUR;
    float b = colour[2];
    for (size_t index = 0; index < m_Sparks.size(); ++index)
    {
        const CKdParticle& spark = m_Sparks[index];
        if (!spark.m_Alive)
            continue;
        if (index % 3 == 0)
        {
            r = LOW_COLOUR;
            // Green and blue swap with parity: spark 0 takes colours 1 and 2, spark 3 takes
            // colours 2 and 1.
            g = index % 2 == 0 ? colour[1] : colour[2];
            b = index % 2 == 0 ? colour[2] : colour[1];
        }
        KdFaceCamera(quad, spark.m_Position, a_Camera, SPARK_QUAD_SIZE);
        KdSetQuadColour(quad, r, g, b, static_cast<float>(spark.GetAlpha()));
        AddQuad(a_World, quad, m_Bitmaps[BITMAP_SPARK]);
    }
}

// Returns the height of the beams' lower end and also changes state: the first call that finds the
// end below the floor starts the floor glow. The m_BeamAtFloor latch stops later calls from
// switching the glow on again after UpdateFloorGlow has ended it.
float CKdTeleporterFX::BeamBottomNow()
{
    if (m_BeamAtFloor)
        return m_Floor.Y;
    if (m_BeamBottom < m_Floor.Y)
    {
        m_BeamAtFloor = true;
        m_GlowOn = true;
        return m_Floor.Y;
    }
    return m_BeamBottom;
}

void CKdTeleporterFX::RenderBeams(kyWorld* a_World, const kyVec3d& a_Camera)
{
    m_BeamScroll += m_BeamScrollUp ? SCROLL_STEP : -SCROLL_STEP;
    if (m_BeamScroll >= SCROLL_TURN)
        m_BeamScrollUp = false;
    Quad quad = KdUnitQuad;
    static constexpr float BEAM_U[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    for (const CKdParticle& orbiter : m_Orbiters)
    {
        if (!orbiter.m_Alive)
            continue;
        const kyVec3d& p = orbiter.m_Position;
        kyVec3d view;
        kyVec3d_Subtract(&a_Camera, &p, &view);
        kyVec3d a;
        kyVec3d unused;
        // The axis lies in the plane across the line to the camera, so the beam's width turns to
        // face the viewer.
        KdGetPlaneAxes(view, a, unused);
        // The sign swaps the beam's two side edges when the camera passes above or below the
        // orbiter.
        const float size = a_Camera.Y > p.Y ? -BEAM_HALF_WIDTH : BEAM_HALF_WIDTH;
        a = {a.X * size, a.Y * size, a.Z * size};
        const float top = m_Ceiling.Y - BEAM_TOP_BELOW_CEILING;
        // Asked only for live orbiters, so without one the landing is not noticed and the glow
        // does not start from here.
        const float bottom = BeamBottomNow();
        // The corners run round the quad, top pair first. This one must stay first, since it
        // decides the leaf: with a level axis and the ceiling at 200 it lies at 199.5.
        quad[0] = {p.X - a.X - 0.5f,
                   top - a.Y + 0.5f,
                   p.Z - a.Z,
                   BEAM_U[0],
                   m_BeamScroll + 0.03f,
                   0.0f,
                   0.0f,
                   0.0f,
                   0.0f};
        quad[1] = {p.X + a.X + 0.5f,
                   top + a.Y + 0.5f,
                   p.Z + a.Z,
                   BEAM_U[1],
                   m_BeamScroll + 0.03f,
                   0.0f,
                   0.0f,
                   0.0f,
                   0.0f};
        // The bitmap's vertical range is 0.03 to 0.97 plus the scroll at any beam length, so a
        // longer beam stretches the picture instead of repeating it.
        quad[2] = {p.X + a.X + 0.5f,
                   bottom + a.Y - 0.5f,
                   p.Z + a.Z,
                   BEAM_U[2],
                   m_BeamScroll + 0.97f,
                   0.0f,
                   0.0f,
                   0.0f,
                   0.0f};
        quad[3] = {p.X - a.X - 0.5f,
                   bottom - a.Y - 0.5f,
                   p.Z - a.Z,
                   BEAM_U[3],
                   m_BeamScroll + 0.97f,
                   0.0f,
                   0.0f,
                   0.0f,
                   0.0f};
        KdSetQuadColour(quad, 210.0f, 210.0f, 255.0f, static_cast<float>(orbiter.GetAlpha()));
        AddQuad(a_World, quad, m_Bitmaps[BITMAP_BEAM]);
    }
}

// The glow and flash quads were placed by the frame step and are only handed over here, while
// sparks and beams are built now for the current camera. The glow comes before the beams, so a
// landing noticed in RenderBeams shows no glow until a later render.
void CKdTeleporterFX::DoOnRender()
{
    if (!GetEnabled() || !GetNearCamera())
        return;
    kyWorld* world = GetSubLevel()->GetKyrrexWorld();
    const kyVec3d camera = CZephEngine::Instance()->GetCurrentCamera()->GetPosition();
    if (m_GlowOn)
        AddQuad(world, m_Glow, m_Bitmaps[BITMAP_GLOW]);
    if (m_FlashOn)
        AddQuad(world, m_Flash, m_Bitmaps[BITMAP_FLASH]);
    RenderSparks(world, camera);
    RenderBeams(world, camera);
}
