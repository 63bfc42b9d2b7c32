#include "vcl/Canvas.h"

#include "win32/GdiBitmap.h"
#include "win32/GdiBlit.h"

namespace vcl
{
namespace
{
uint8_t Expand5(uint32_t a_Value)
{
    return static_cast<uint8_t>((a_Value << 3) | (a_Value >> 2));
}

// The pixel's colour as 0x00RRGGBB.
uint32_t RgbAt(const TDIB& a_Picture, int a_X, int a_Y)
{
    const uint32_t raw = a_Picture.Pixel(a_X, a_Y);
    switch (a_Picture.BitCount())
    {
    case 32:
        return raw & 0xFFFFFF;
    case 24:
        return ((raw & 0xFF) << 16) | (raw & 0xFF00) | ((raw >> 16) & 0xFF);
    case 16:
        return (uint32_t{Expand5((raw >> 10) & 31)} << 16) | (uint32_t{Expand5((raw >> 5) & 31)} << 8) |
               Expand5(raw & 31);
    default:
        return raw < a_Picture.Colors().size() ? a_Picture.Colors()[raw] & 0xFFFFFF : 0;
    }
}
} // namespace

void TCanvas::Draw(int a_X, int a_Y, const TDIB& a_Picture)
{
    StretchDraw({a_X, a_Y, a_X + a_Picture.Width(), a_Y + a_Picture.Height()}, a_Picture);
}

void TCanvas::StretchDraw(const RECT& a_Rect, const TDIB& a_Picture)
{
    const int width = a_Rect.right - a_Rect.left;
    const int height = a_Rect.bottom - a_Rect.top;
    if (a_Picture.Empty() || width <= 0 || height <= 0)
    {
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const HDC surface = CreateCompatibleDC(m_Handle);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(surface, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr)
    {
        const HGDIOBJ previous = SelectObject(surface, bitmap);
        BitBlt(surface, 0, 0, width, height, m_Handle, a_Rect.left, a_Rect.top, SRCCOPY);
        auto* pixels = static_cast<uint32_t*>(bits);
        const uint32_t key = a_Picture.EffectiveTransparentColor();
        for (int y = 0; y < height; ++y)
        {
            const int sourceY = static_cast<int>(int64_t{y} * a_Picture.Height() / height);
            for (int x = 0; x < width; ++x)
            {
                const int sourceX = static_cast<int>(int64_t{x} * a_Picture.Width() / width);
                if (!a_Picture.Transparent() || a_Picture.Pixel(sourceX, sourceY) != key)
                {
                    pixels[int64_t{y} * width + x] = RgbAt(a_Picture, sourceX, sourceY);
                }
            }
        }
        BitBlt(m_Handle, a_Rect.left, a_Rect.top, width, height, surface, 0, 0, SRCCOPY);
        SelectObject(surface, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(surface);
}
} // namespace vcl
