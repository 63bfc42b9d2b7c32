/*
 * Puts pictures and bitmaps on the canvas, scaled and with a transparent or replaced colour. Both
 * Draw calls pass a rectangle of the picture's own size to StretchDraw. Transparent pictures and
 * BrushCopy go through OverCopy, which reads the target area into a 32-bit surface, lets a
 * callback change its pixels and writes the area back; an opaque bitmap is stretched directly by
 * GDI.
 */
#include "vcl/Canvas.h"

#include "vcl/Bitmap.h"
#include "vcl/Offscreen.h"

#include "win32/GdiBitmap.h"
#include "win32/GdiBlit.h"

namespace vcl
{
namespace
{
// Runs a_Put(x, y, pixel) for every pixel of a_Rect on a 32-bit copy of what lies there
// (x and y counted from a_Rect's corner), then puts the copy back.
template <class Put> void OverCopy(HDC a_Handle, const RECT& a_Rect, Put a_Put)
{
    const int width = a_Rect.right - a_Rect.left;
    const int height = a_Rect.bottom - a_Rect.top;
    const TOffscreen surface(a_Handle, width, height);
    uint32_t* pixels = surface.Pixels();
    if (pixels == nullptr)
    {
        // Without a pixel surface nothing is drawn and the target stays as it was.
        return;
    }
    // The target is read first because callbacks leave transparent pixels untouched, and these
    // must go back unchanged.
    BitBlt(surface.Context(), 0, 0, width, height, a_Handle, a_Rect.left, a_Rect.top, SRCCOPY);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            a_Put(x, y, pixels[int64_t{y} * width + x]);
        }
    }
    BitBlt(a_Handle, a_Rect.left, a_Rect.top, width, height, surface.Context(), 0, 0, SRCCOPY);
}

// The source coordinate of target coordinate a_Target when a_Source pixels are
// stretched over a_Extent.
int SourceOf(int a_Target, int a_Source, int a_Extent)
{
    // Rounds down, so 3 source pixels over 6 target ones give 0, 0, 1, 1, 2, 2. A target below
    // a_Extent gives a result below a_Source, and the 64-bit product cannot overflow. a_Extent
    // must not be 0, which the callers' IsEmpty checks ensure.
    return static_cast<int>(int64_t{a_Target} * a_Source / a_Extent);
}

bool IsEmpty(const RECT& a_Rect)
{
    return a_Rect.right <= a_Rect.left || a_Rect.bottom <= a_Rect.top;
}
} // namespace

void TCanvas::Draw(int a_X, int a_Y, const TDIB& a_Picture)
{
    StretchDraw({a_X, a_Y, a_X + a_Picture.Width(), a_Y + a_Picture.Height()}, a_Picture);
}

void TCanvas::StretchDraw(const RECT& a_Rect, const TDIB& a_Picture)
{
    if (a_Picture.Empty() || IsEmpty(a_Rect))
    {
        return;
    }
    const int width = a_Rect.right - a_Rect.left;
    const int height = a_Rect.bottom - a_Rect.top;
    const uint32_t key = a_Picture.EffectiveTransparentColor();
    OverCopy(m_Handle, a_Rect,
             [&](int a_X, int a_Y, uint32_t& a_Pixel)
             {
                 const int x = SourceOf(a_X, a_Picture.Width(), width);
                 const int y = SourceOf(a_Y, a_Picture.Height(), height);
                 // The key is matched against Pixel, while the colour written comes from PixelRgb;
                 // the two are not interchangeable here.
                 if (!a_Picture.Transparent() || a_Picture.Pixel(x, y) != key)
                 {
                     a_Pixel = a_Picture.PixelRgb(x, y);
                 }
             });
}

void TCanvas::Draw(int a_X, int a_Y, const TBitmap& a_Bitmap)
{
    StretchDraw({a_X, a_Y, a_X + a_Bitmap.Width(), a_Y + a_Bitmap.Height()}, a_Bitmap);
}

void TCanvas::StretchDraw(const RECT& a_Rect, const TBitmap& a_Bitmap)
{
    if (a_Bitmap.Empty() || IsEmpty(a_Rect))
    {
        return;
    }
    const int width = a_Rect.right - a_Rect.left;
    const int height = a_Rect.bottom - a_Rect.top;
    if (!a_Bitmap.Transparent())
    {
        StretchBlt(m_Handle, a_Rect.left, a_Rect.top, width, height, a_Bitmap.DeviceContext(), 0, 0,
                   a_Bitmap.Width(), a_Bitmap.Height(), SRCCOPY);
        return;
    }
    // Converted to the 32-bit pixel layout, with blue lowest, so that it can be compared with what
    // PixelRgb returns.
    const uint32_t key = RgbPixelOf(a_Bitmap.TransparentColor());
    OverCopy(m_Handle, a_Rect,
             [&](int a_X, int a_Y, uint32_t& a_Pixel)
             {
                 const uint32_t pixel = a_Bitmap.PixelRgb(SourceOf(a_X, a_Bitmap.Width(), width),
                                                          SourceOf(a_Y, a_Bitmap.Height(), height));
                 if (pixel != key)
                 {
                     a_Pixel = pixel;
                 }
             });
}

void TCanvas::BrushCopy(const RECT& a_Rect, const TBitmap& a_Bitmap, const RECT& a_SourceRect, TColor a_Color)
{
    if (IsEmpty(a_Rect) || IsEmpty(a_SourceRect))
    {
        return;
    }
    const int width = a_Rect.right - a_Rect.left;
    const int height = a_Rect.bottom - a_Rect.top;
    const int sourceWidth = a_SourceRect.right - a_SourceRect.left;
    const int sourceHeight = a_SourceRect.bottom - a_SourceRect.top;
    const uint32_t key = RgbPixelOf(a_Color);
    const uint32_t brush = RgbPixelOf(m_Brush.Color);
    OverCopy(m_Handle, a_Rect,
             [&](int a_X, int a_Y, uint32_t& a_Pixel)
             {
                 const uint32_t pixel =
                     a_Bitmap.PixelRgb(a_SourceRect.left + SourceOf(a_X, sourceWidth, width),
                                       a_SourceRect.top + SourceOf(a_Y, sourceHeight, height));
                 // Unlike StretchDraw this writes each target pixel, so nothing of the old surface
                 // shows through.
                 a_Pixel = pixel == key ? brush : pixel;
             });
}
} // namespace vcl
