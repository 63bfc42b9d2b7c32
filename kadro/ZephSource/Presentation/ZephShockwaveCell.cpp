/*
 * Draws a shockwave as two textured quads rebuilt at each render call. DoExecute binds the object
 * at the first firing and advances m_LifeSpan; DoOnRender reads the remaining fraction from it and
 * derives size and alpha, so drawing depends on a firing having come first. The upright square is
 * built from a side and an up vector of the half size, and DrawSplash reuses the side vector for
 * the floor quad. Both go to the world of the object's sub level through AddQuad.
 */
#include "ZephShockwaveCell.h"

#include "WexAssert.h"
#include "ZephBitmap.h"
#include "ZephBitmapMgr.h"
#include "ZephCamera.h"
#include "ZephCollision.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephGO.h"

#include <cmath>

namespace
{
constexpr float MODULE_FLOOR_OFFSET = 0.64f;
constexpr float MODULE_SPLASH_REACH = 0.85f;

kyLVertex MODULE_Vertex(const kyVec3d& a_Point, float a_U, float a_V, float a_Alpha)
{
    return {a_Point.X, a_Point.Y, a_Point.Z, a_U, a_V, 255.0f, 255.0f, 255.0f, a_Alpha};
}

// a_Point + a_A x a_U + a_B x a_V.
kyVec3d MODULE_Offset(const kyVec3d& a_Point, float a_A, const kyVec3d& a_U, float a_B, const kyVec3d& a_V)
{
    kyVec3d result;
    kyVec3d_AddScaled(&a_Point, a_A, &a_U, &result);
    kyVec3d_AddScaled(&result, a_B, &a_V, &result);
    return result;
}

// The vector scaled to a_Length; zero stays zero.
kyVec3d MODULE_Scaled(kyVec3d a_V, float a_Length)
{
    kyVec3d_Normalize(&a_V);
    kyVec3d_Scale(&a_V, a_Length, &a_V);
    return a_V;
}
} // namespace

CZephShockwaveCell::CZephShockwaveCell(int a_StartTime, const std::string& a_GameObjectName,
                                       const CZeph3DBitmapFileName& a_FileName)
    : CZephAnimationCell(a_StartTime), m_GameObjectName(a_GameObjectName)
{
    CZephBitmapMgr* bitmapMgr = CZephEngine::Instance()->GetBitmapMgr();
    WEXASSERT_MSG(bitmapMgr != nullptr, "m_BitmapMgr");
    m_Bitmap = bitmapMgr->GetOrAddBitmapFromFileName(a_FileName);
}

CZephShockwaveCell::~CZephShockwaveCell()
{
    m_Bitmap = nullptr;
}

float CZephShockwaveCell::GetHalfSize(float a_Fraction) const
{
    // The fraction runs from 1 at the start to 0 at the end. With scales 0.1 and 1 the half size
    // begins at 5 and ends at 50; halfway it is 50 x sqrt(0.505), about 35.5, well above the 27.5
    // of a linear radius.
    return BASE_HALF_SIZE * std::sqrt((1.0f - a_Fraction) * m_EndScale * m_EndScale +
                                      a_Fraction * m_StartScale * m_StartScale);
}

void CZephShockwaveCell::DoExecute(int a_Time, int /*a_Step*/, bool /*a_First*/, CZephGO* a_GameObject)
{
    if (m_Go == nullptr)
    {
        m_Go = a_GameObject;
        WEXASSERT(m_Go != 0 && m_Go->GetName() == m_GameObjectName);
    }
    // Called for its effect on the life span; the result is dropped, and an ended ring is not
    // stopped here.
    m_LifeSpan.IsAlive(a_Time);
}

void CZephShockwaveCell::DoOnRender()
{
    if (m_Go == nullptr)
        return;
    const kyVec3d centre = m_Go->GetPosition();
    kyWorld* world = m_Go->GetSubLevel()->GetKyrrexWorld();
    const float f = m_LifeSpan.GetFraction();
    const float halfSize = GetHalfSize(f);
    const CZephEngine::CameraPointer camera = CZephEngine::Instance()->GetCurrentCamera();
    if (camera.IsNull())
        return;
    kyVec3d toCentre;
    kyVec3d_Subtract(&centre, &camera->GetPosition(), &toCentre);
    const kyVec3d view = MODULE_Scaled(toCentre, halfSize);
    // Swapping X and Z with one sign changed gives a horizontal vector at right angles to the
    // view: a view along (0, 0, h) gives the side (h, 0, 0). Y is 0, so the square stays upright
    // however the camera is pitched.
    const kyVec3d side = MODULE_Scaled({view.Z, 0.0f, -view.X}, halfSize);
    const kyVec3d up{0.0f, halfSize, 0.0f};
    const float alpha = (1.0f - f) * m_EndAlpha + f * m_StartAlpha;
    const kyLVertex square[4] = {
        MODULE_Vertex(MODULE_Offset(centre, -1.0f, side, 1.0f, up), 0.0f, 0.0f, alpha),
        MODULE_Vertex(MODULE_Offset(centre, 1.0f, side, 1.0f, up), 1.0f, 0.0f, alpha),
        MODULE_Vertex(MODULE_Offset(centre, 1.0f, side, -1.0f, up), 1.0f, 1.0f, alpha),
        MODULE_Vertex(MODULE_Offset(centre, -1.0f, side, -1.0f, up), 0.0f, 1.0f, alpha)};
    AddQuad(world, square);
    DrawSplash(world, centre, view, side, halfSize, alpha);
}

// The lower part of the ring lies on the floor towards the camera, the more of it the
// nearer the floor is to the centre.
void CZephShockwaveCell::DrawSplash(kyWorld* a_World, const kyVec3d& a_Centre, const kyVec3d& a_View,
                                    const kyVec3d& a_Side, float a_HalfSize, float a_Alpha) const
{
    CZephCollision floor(m_Go->GetSubLevel());
    floor.m_CollideActors = true;
    floor.m_CollideModels = true;
    floor.m_Contents1 = true;
    floor.m_Contents2 = true;
    floor.m_Contents64 = false;
    floor.m_Contents4 = false;
    floor.m_BackOffDistance = MODULE_FLOOR_OFFSET;
    // The test reaches down just one half size, so a floor below the square's lower edge gets no
    // splash.
    const kyVec3d below{a_Centre.X, a_Centre.Y - a_HalfSize, a_Centre.Z};
    if (!floor.Test(a_Centre, below))
        return;
    const kyVec3d& hit = floor.m_BackOffPoint;
    const float distance = kyVec3d_Distance(&hit, &a_Centre);
    // Keeps k above 0, and also stops a half size of 0 before the division.
    if (!(distance < a_HalfSize))
        return;
    // Nearness of the floor: 0 at the edge of the reach, 1 at the centre. For half size 50 and
    // distance 25, k is 0.5, the splash is 0.5 x 50 x 0.85 = 21.25 long, and b is 0.75, so the
    // lowest quarter of the picture lies on the floor.
    const float k = 1.0f - distance / a_HalfSize;
    const kyVec3d reach = MODULE_Scaled({a_View.X, 0.0f, a_View.Z}, k * a_HalfSize * MODULE_SPLASH_REACH);
    const float b = 1.0f - k / 2.0f;
    // The view points away from the camera, so minus reach runs towards it. The near edge is
    // narrowed to 0.85 of the width and takes the picture's bottom row.
    const kyLVertex splash[4] = {
        MODULE_Vertex(MODULE_Offset(hit, -1.0f, a_Side, 0.0f, reach), 0.0f, b, a_Alpha),
        MODULE_Vertex(MODULE_Offset(hit, 1.0f, a_Side, 0.0f, reach), 1.0f, b, a_Alpha),
        MODULE_Vertex(MODULE_Offset(hit, MODULE_SPLASH_REACH, a_Side, -1.0f, reach), 1.0f, 1.0f, a_Alpha),
        MODULE_Vertex(MODULE_Offset(hit, -MODULE_SPLASH_REACH, a_Side, -1.0f, reach), 0.0f, 1.0f, a_Alpha)};
    AddQuad(a_World, splash);
}

void CZephShockwaveCell::AddQuad(kyWorld* a_World, const kyLVertex (&a_Quad)[4]) const
{
    // The polygon is added for one frame, so it has to be added again at each render.
    kyWorld_AddOneFramePoly(a_World, a_Quad, 4, m_Bitmap->GetKyrrexBitmap(), KY_USERPOLY_TEXTURED,
                            KY_USERPOLY_NO_ZWRITE, 1.0f);
}
