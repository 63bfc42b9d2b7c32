/*
 * Keeps a textured square on a chosen target and gives it to the world anew at each render.
 * SetTarget stores the target and restarts the pulse; DoOnFrameCall then finds the point, colour,
 * size and spin and writes them into m_Quad, which DoOnRender submits unchanged. What is drawn is
 * therefore the result of the last frame step, not of SetTarget. The target is a raw pointer read
 * in each active step, so it must be alive then or have been cleared before.
 */
#include "KdTargetEffect.h"

#include "KdEffectBitmap.h"
#include "KdVectorHelpers.h"

#include "WexUtils.h"
#include "ZephActor.h"
#include "ZephCollision.h"
#include "ZephEngine.h"

#include "World/kyWorld.h"

#include <algorithm>
#include <numbers>

namespace
{
constexpr float PI = std::numbers::pi_v<float>;
// The impact on the target sits this far off its surface.
constexpr float SURFACE_OFFSET = 5.0f;

// Corner x, y of the unit square in the plane z = 0, and its texture corner.
struct SCorner
{
    float X, Y, U, V;
};
constexpr std::array<SCorner, 4> CORNERS = {{
    {-0.5f, 0.5f, 1.0f, 0.0f},
    {0.5f, 0.5f, 0.0f, 0.0f},
    {0.5f, -0.5f, 0.0f, 1.0f},
    {-0.5f, -0.5f, 1.0f, 1.0f},
}};

kyVec3d CameraPosition()
{
    return CZephEngine::Instance()->GetCurrentCamera()->GetPosition();
}
} // namespace

CKdTargetEffect::CKdTargetEffect(const std::string& a_Name)
    : CZephGO(a_Name), m_Bitmap(KdLoadEffectBitmap("crosshair.bmp", "crosshair_a.bmp")), m_Quad{}
{
    for (size_t i = 0; i < m_Quad.size(); ++i)
    {
        // Texture corners are set once here; the frame step rewrites only positions and colours.
        m_Quad[i].U = CORNERS[i].U;
        m_Quad[i].V = CORNERS[i].V;
    }
    SetEnabled(false);
}

bool CKdTargetEffect::SetTarget(CZephGO* a_Target, bool a_IsActor)
{
    if (!a_Target || (m_Active && m_Target == a_Target))
        return false;
    m_Active = true;
    m_Target = a_Target;
    // The checked cast happens here once, which is what allows GetTargetPoint its unchecked
    // static_cast.
    m_TargetIsActor = a_IsActor && dynamic_cast<CZephActor*>(a_Target) != nullptr;
    m_Size = MIN_SIZE;
    m_Growing = true;
    // Gives GetPosition a useful answer before the first frame step.
    m_Position = GetTargetPoint();
    return true;
}

kyVec3d CKdTargetEffect::GetTargetPoint() const
{
    if (m_TargetIsActor)
        return static_cast<CZephActor*>(m_Target)->GetCenter();
    return m_Target->GetPosition();
}

void CKdTargetEffect::DoOnFrameCall(int /*a_Now*/, int a_Elapsed)
{
    if (!m_Active)
        return;
    if (!m_Target)
    {
        Clear();
        return;
    }
    // Milliseconds to seconds: a step of 20 gives 0.02, which adds 0.07 radians of spin and
    // changes the size by 0.5.
    const float seconds = static_cast<float>(a_Elapsed) * 0.001f;
    kyVec3d point = GetTargetPoint();
    CycleColor(seconds);
    const kyVec3d camera = CameraPosition();
    if (m_TargetIsActor)
        point = FaceCamera(point, camera);
    // The pull toward the camera comes after the surface probe, so for an actor in view it adds to
    // SURFACE_OFFSET.
    point = KdMoveTowards(point, camera, CAMERA_OFFSET);
    Pulse(seconds);
    m_Spin += seconds * SPIN_RATE;
    PlaceQuad(point, camera);
    m_Position = point;
}

void CKdTargetEffect::CycleColor(float a_Seconds)
{
    m_Colour.Step(a_Seconds);
    const std::array<float, 3>& colour = m_Colour.GetColour();
    for (kyLVertex& vertex : m_Quad)
    {
        vertex.R = colour[0];
        vertex.G = colour[1];
        vertex.B = colour[2];
        vertex.A = 255.0f;
    }
}

void CKdTargetEffect::Pulse(float a_Seconds)
{
    m_Size += (m_Growing ? 1.0f : -1.0f) * SIZE_RATE * a_Seconds;
    if (m_Size > MAX_SIZE || m_Size < MIN_SIZE)
    {
        // A step from 49.9 to 50.4 is cut to 50 and the direction flips. Without the clamp a
        // shorter next step could stay out of bounds and flip the direction again.
        m_Size = std::clamp(m_Size, MIN_SIZE, MAX_SIZE);
        m_Growing = !m_Growing;
    }
}

kyVec3d CKdTargetEffect::FaceCamera(const kyVec3d& a_Point, const kyVec3d& a_Camera) const
{
    CZephCollision query(GetSubLevel());
    query.m_CollideActors = true;
    query.m_CollideModels = true;
    query.m_Contents1 = true;
    query.m_Contents2 = true;
    query.m_Contents4 = false;
    query.m_Contents64 = false;
    query.m_BackOffDistance = SURFACE_OFFSET;
    // The hit must be the target itself; an obstacle in front would otherwise draw the marker onto
    // its own surface.
    if (query.Test(a_Camera, a_Point) && query.GetHitActor() == m_Target)
        return query.m_BackOffPoint;
    return a_Point;
}

void CKdTargetEffect::PlaceQuad(const kyVec3d& a_Point, const kyVec3d& a_Camera)
{
    kyVec3d view;
    kyVec3d_Subtract(&a_Point, &a_Camera, &view);
    const float heading = WexGetAngleXZ(view);
    float elevation = KdGetPitch(view);
    // The pitch changes sign for headings strictly between -PI and 0: heading -1 with pitch 0.3
    // turns by -0.3 about X.
    if (-PI < heading && heading < 0.0f)
        elevation = -elevation;

    kyXForm3d turn;
    kyXForm3d_SetZRotation(&turn, -m_Spin);
    kyXForm3d_RotateY(&turn, heading - PI / 2.0f);
    kyXForm3d_RotateX(&turn, elevation);
    for (size_t i = 0; i < m_Quad.size(); ++i)
    {
        // Corners lie at half a unit, so m_Size is the side length: 40 puts them at 20 either way.
        const kyVec3d corner{m_Size * CORNERS[i].X, m_Size * CORNERS[i].Y, 0.0f};
        kyVec3d turned;
        kyXForm3d_Rotate(&turn, &corner, &turned);
        m_Quad[i].X = a_Point.X + turned.X;
        m_Quad[i].Y = a_Point.Y + turned.Y;
        m_Quad[i].Z = a_Point.Z + turned.Z;
    }
}

void CKdTargetEffect::DoOnRender()
{
    if (!m_Active)
        return;
    if (!m_Target)
    {
        Clear();
        return;
    }
    kyWorld_AddOneFramePoly(GetSubLevel()->GetKyrrexWorld(), m_Quad.data(), static_cast<int>(m_Quad.size()),
                            m_Bitmap->GetKyrrexBitmap(), 0, 1, 0.0f);
}

void CKdTargetEffect::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    // The new owner is null when the marker leaves a sub level without entering another.
    if (a_New.IsNotNull())
        KdAddEffectBitmap(a_New, m_Bitmap);
}
