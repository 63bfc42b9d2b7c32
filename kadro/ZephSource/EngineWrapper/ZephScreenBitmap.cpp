// Screen bitmaps of the engine wrapper: bitmaps added to and removed from the engine,
// and drawn as screen quads or unscaled.
#include "ZephScreenBitmap.h"

#include "WexFormat.h"
#include "WexLog.h"
#include "ZephEngine.h"

#include "Camera/kyCamera.h"
#include "Engine/kyDriver.h"
#include "Engine/kyEngine.h"

namespace
{
// 1/640 and 1/480 in single precision: a layout for 640 by 480 fills any mode.
constexpr float MODULE_LayoutScaleX = 0.0015625f;
constexpr float MODULE_LayoutScaleY = 0.0020833334f;
// Vertex alpha runs up to this value; DrawQuad compares with it exactly to choose between the two
// flag sets.
constexpr float MODULE_Opaque = 255.0f;
constexpr uint32_t MODULE_OpaqueFlags = 30;
constexpr uint32_t MODULE_BlendedFlags = 31;
} // namespace

// The position keeps its fraction while the size is cut to whole pixels. With a scale of 1.6,
// edges 10 and 74 give a left edge of 16, a width of 102 (from 102.4) and so a right edge of 118.
SZephScreenQuad ZephMakeScreenQuad(float a_Left, float a_Right, float a_Top, float a_Bottom, float a_ScaleX,
                                   float a_ScaleY, const kyRect* a_Source, int a_BitmapWidth,
                                   int a_BitmapHeight)
{
    const int pixelWidth = static_cast<int>((a_Right - a_Left) * a_ScaleX);
    const int pixelHeight = static_cast<int>((a_Bottom - a_Top) * a_ScaleY);
    // Zeroes the quad, so the branch without a source has to set just the far texture edges.
    SZephScreenQuad quad{};
    quad.Left = a_Left * a_ScaleX;
    quad.Top = a_Top * a_ScaleY;
    quad.Right = quad.Left + static_cast<float>(pixelWidth);
    quad.Bottom = quad.Top + static_cast<float>(pixelHeight);
    if (a_Source)
    {
        // Source columns 64 to 128 of a bitmap 256 wide become 0.25 to 0.5.
        quad.UMin = static_cast<float>(a_Source->Left) / static_cast<float>(a_BitmapWidth);
        quad.UMax = static_cast<float>(a_Source->Right) / static_cast<float>(a_BitmapWidth);
        quad.VMin = static_cast<float>(a_Source->Top) / static_cast<float>(a_BitmapHeight);
        quad.VMax = static_cast<float>(a_Source->Bottom) / static_cast<float>(a_BitmapHeight);
    }
    else
    {
        quad.UMax = 1.0f;
        quad.VMax = 1.0f;
    }
    // Pixels for a whole texture width, not for the part shown: 100 pixels over a share of 0.5
    // give 200. A source rectangle must have some width and height, as its spans are divisors
    // here.
    quad.PixelsPerU = static_cast<float>(pixelWidth) / (quad.UMax - quad.UMin);
    quad.PixelsPerV = static_cast<float>(pixelHeight) / (quad.VMax - quad.VMin);
    return quad;
}

// Works in place and edge by edge, so after a false result the quad may already be partly cut and
// must not be drawn. A quad that merely touches the rectangle from outside counts as gone.
bool ZephClipScreenQuad(SZephScreenQuad& a_Quad, const kyRect& a_Clip)
{
    const float clipLeft = static_cast<float>(a_Clip.Left);
    const float clipRight = static_cast<float>(a_Clip.Right);
    const float clipTop = static_cast<float>(a_Clip.Top);
    const float clipBottom = static_cast<float>(a_Clip.Bottom);
    if (a_Quad.Left < clipLeft)
    {
        if (a_Quad.Right <= clipLeft)
            return false;
        // The texture edge is worked out from the old pixel edge, so it has to come before Left is
        // overwritten. A quad from 0 to 200 at 200 pixels per unit, clipped at 50, starts at 0.25.
        a_Quad.UMin += (clipLeft - a_Quad.Left) / a_Quad.PixelsPerU;
        a_Quad.Left = clipLeft;
    }
    if (a_Quad.Top < clipTop)
    {
        if (a_Quad.Bottom <= clipTop)
            return false;
        a_Quad.VMin += (clipTop - a_Quad.Top) / a_Quad.PixelsPerV;
        a_Quad.Top = clipTop;
    }
    if (a_Quad.Right > clipRight)
    {
        if (a_Quad.Left >= clipRight)
            return false;
        // The texture is cut by the distance to the clip edge: for a right edge of 200 clipped at
        // 150, UMax falls from 1 to 0.75 while Right becomes 149. PixelsPerU still has its value
        // from before the left cut, so both cuts use one scale.
        a_Quad.UMax -= (a_Quad.Right - clipRight) / a_Quad.PixelsPerU;
        a_Quad.Right = clipRight - 1.0f;
    }
    if (a_Quad.Bottom > clipBottom)
    {
        if (a_Quad.Top >= clipBottom)
            return false;
        a_Quad.VMax -= (a_Quad.Bottom - clipBottom) / a_Quad.PixelsPerV;
        a_Quad.Bottom = clipBottom - 1.0f;
    }
    return true;
}

bool CZephEngine::AddBitmap(const BitmapPointer& a_Bitmap)
{
    WEXASSERT_MSG(! m_InFrame, "Kyrrex can't add bitmaps during frame");
    WEXASSERT(a_Bitmap.IsNotNull());
    WEXASSERT(! a_Bitmap->GetIsAddedToEngine());
    // The list is searched and emptied by name, so two bitmaps of one name could not be told
    // apart.
    WEXASSERT(! m_Bitmaps.Exists( a_Bitmap->GetName() ));
    WEXASSERT(m_Engine);
    a_Bitmap->SetIsAddedToEngine(true);
    m_Bitmaps.Add(a_Bitmap);
    if (kyEngine_AddBitmap(m_Engine, a_Bitmap->GetKyrrexBitmap()))
        return true;
    WexLogError(__FILE__, __LINE__, WexFormat("Cannot add bitmap %s to engine", a_Bitmap->GetName().c_str()));
    return false;
}

bool CZephEngine::RemoveBitmap(const BitmapPointer& a_Bitmap)
{
    WEXASSERT(a_Bitmap.IsNotNull());
    WEXASSERT(a_Bitmap->GetIsAddedToEngine());
    WEXASSERT(m_Bitmaps.Exists( a_Bitmap->GetName() ));
    // The caller's pointer may be the list's own element: hold the bitmap while it goes.
    const BitmapPointer bitmap = a_Bitmap;
    bitmap->SetIsAddedToEngine(false);
    m_Bitmaps.Remove(bitmap->GetName());
    // The flag and the list entry are already gone at this point, so a refusal by the engine is
    // logged and returned but does not keep the bitmap in the list.
    if (kyEngine_RemoveBitmap(GetEngine(), bitmap->GetKyrrexBitmap()))
        return true;
    WexLogError(__FILE__, __LINE__,
                WexFormat("Cannot remove bitmap %s from engine", bitmap->GetName().c_str()));
    return false;
}

void CZephEngine::RemoveAllBitmaps()
{
    // Takes the first element each time because the list shrinks under the loop. It also ends when
    // the engine refuses a bitmap, since RemoveBitmap drops the entry before it asks the engine.
    while (m_Bitmaps.Count() > 0)
        RemoveBitmap(m_Bitmaps[0]);
}

// Scales by the full screen size, so edges are fractions of the screen: 0.25 on a width of 1024 is
// pixel 256.
bool CZephEngine::DrawBitmap(const BitmapPointer& a_Bitmap, float a_Left, float a_Right, float a_Top,
                             float a_Bottom, const kyRect* a_Source, float a_Alpha, kyCamera* a_ClipCamera)
{
    const float width = static_cast<float>(m_Width);
    const float height = static_cast<float>(m_Height);
    return DrawQuad(a_Bitmap, width, height, a_Left, a_Right, a_Top, a_Bottom, a_Source, a_Alpha,
                    a_ClipCamera);
}

// Edges are in the 640 by 480 layout: on a width of 1280 the scale is 2, and a left edge of 320
// lands on pixel 640.
bool CZephEngine::DrawBitmapScaled(const BitmapPointer& a_Bitmap, float a_Left, float a_Right, float a_Top,
                                   float a_Bottom, const kyRect* a_Source, float a_Alpha,
                                   kyCamera* a_ClipCamera)
{
    const float width = MODULE_LayoutScaleX * static_cast<float>(m_Width);
    const float height = MODULE_LayoutScaleY * static_cast<float>(m_Height);
    return DrawQuad(a_Bitmap, width, height, a_Left, a_Right, a_Top, a_Bottom, a_Source, a_Alpha,
                    a_ClipCamera);
}

// Common end of both scaled draws: builds the quad in pixels, clips it, then sends it as one
// four-cornered polygon. It must be called within a frame, with a bitmap that has been added to
// the world.
bool CZephEngine::DrawQuad(const BitmapPointer& a_Bitmap, float a_ScaleX, float a_ScaleY, float a_Left,
                           float a_Right, float a_Top, float a_Bottom, const kyRect* a_Source, float a_Alpha,
                           kyCamera* a_ClipCamera)
{
    WEXASSERT(a_Bitmap.IsNotNull());
    WEXASSERT(m_Initialized);
    WEXASSERT(m_InFrame);
    WEXASSERT_MSG(a_Bitmap->GetIsAddedToWorld(), a_Bitmap->GetName());
    // The order is left, right, top, bottom, unlike the parameters of FillBlackRect. A clip
    // camera's rectangle is used in place of the whole screen.
    kyRect clip{0, m_Width, 0, m_Height};
    if (a_ClipCamera)
        kyCamera_GetRect(a_ClipCamera, &clip);
    SZephScreenQuad quad = ZephMakeScreenQuad(a_Left, a_Right, a_Top, a_Bottom, a_ScaleX, a_ScaleY, a_Source,
                                              a_Bitmap->GetWidth(), a_Bitmap->GetHeight());
    // A quad wholly outside the rectangle is no failure, there is just nothing to draw.
    if (!ZephClipScreenQuad(quad, clip))
        return true;
    // Corners run from the top left to the right and round, each paired with the texture edges of
    // its side, so clipping one edge moves two corners.
    const kyTLVertex vertices[4] = {
        {quad.Left, quad.Top, 1.0f, quad.UMin, quad.VMin, 255.0f, 255.0f, 255.0f, a_Alpha},
        {quad.Right, quad.Top, 1.0f, quad.UMax, quad.VMin, 255.0f, 255.0f, 255.0f, a_Alpha},
        {quad.Right, quad.Bottom, 1.0f, quad.UMax, quad.VMax, 255.0f, 255.0f, 255.0f, a_Alpha},
        {quad.Left, quad.Bottom, 1.0f, quad.UMin, quad.VMax, 255.0f, 255.0f, 255.0f, a_Alpha}};
    const uint32_t flags = a_Alpha != MODULE_Opaque ? MODULE_BlendedFlags : MODULE_OpaqueFlags;
    kyEngine_RenderPoly(m_Engine, vertices, 4, a_Bitmap->GetKyrrexBitmap(), flags);
    return true;
}

// Takes screen pixels as they are, with neither scaling nor clipping, so the caller chooses a
// rectangle that fits the screen.
void CZephEngine::FillBlackRect(int a_Left, int a_Top, int a_Right, int a_Bottom)
{
    WEXASSERT(m_InFrame);
    const float left = static_cast<float>(a_Left);
    const float top = static_cast<float>(a_Top);
    const float right = static_cast<float>(a_Right);
    const float bottom = static_cast<float>(a_Bottom);
    const kyTLVertex vertices[4] = {{left, top, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, MODULE_Opaque},
                                    {right, top, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, MODULE_Opaque},
                                    {right, bottom, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, MODULE_Opaque},
                                    {left, bottom, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, MODULE_Opaque}};
    // No bitmap is passed, so the black comes from the zero vertex colours and the texture
    // coordinates can all stay 0.
    kyEngine_RenderPoly(m_Engine, vertices, 4, nullptr, MODULE_OpaqueFlags);
}

// Hands the bitmap to the engine's own bitmap drawing with no quad, scale or alpha. It asks for a
// bitmap added to the engine, where DrawQuad asks for one added to the world, and it returns the
// engine's result.
bool CZephEngine::DrawBitmapAt(const BitmapPointer& a_Bitmap, int a_X, int a_Y, const kyRect* a_Source)
{
    WEXASSERT(a_Bitmap.IsNotNull());
    WEXASSERT(m_Initialized);
    WEXASSERT(m_InFrame);
    WEXASSERT(a_Bitmap->GetIsAddedToEngine());
    WEXASSERT(m_Engine);
    return kyEngine_DrawBitmap(m_Engine, a_Bitmap->GetKyrrexBitmap(), a_Source, a_X, a_Y);
}
