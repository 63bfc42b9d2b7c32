/*
 * Lets tests compare what drawing calls leave behind with plain numbers, by reading the bitmap's
 * memory directly. The constructor creates the context and the section and selects one into the
 * other; drawing calls then go through Dc(), while the pixel methods use the pointer that
 * CreateDIBSection handed out. The object owns both handles, so it can't be copied and the pointer
 * ends with it. Coordinates are not checked against the size.
 */
#pragma once
// A memory device context with a top-down 32-bit DIB section selected, whose pixels
// tests set and read as colours.

#include "win32/GdiBitmap.h"

#include <cstdint>
#include <cstring>

namespace win32_test
{
class Canvas
{
public:
    Canvas(int a_Width, int a_Height, WORD a_BitCount = 32) : m_Width(a_Width), m_BitCount(a_BitCount)
    {
        BITMAPINFO info{};
        // The negative height puts row 0 first in memory, which Pixel relies on.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), a_Width, -a_Height, 1, a_BitCount, BI_RGB, 0, 0, 0, 0, 0};
        m_Context = CreateCompatibleDC(nullptr);
        m_Bitmap =
            CreateDIBSection(m_Context, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_Bits), nullptr, 0);
        m_Previous = SelectObject(m_Context, m_Bitmap);
    }
    ~Canvas()
    {
        // A selected bitmap can't be deleted, so the previous one goes back first.
        SelectObject(m_Context, m_Previous);
        DeleteObject(m_Bitmap);
        DeleteDC(m_Context);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_Context; }
    HBITMAP Bitmap() const { return m_Bitmap; }

    // 0x00RRGGBB, as COLORREF would be written the other way round.
    uint32_t At(int a_X, int a_Y) const
    {
        const BYTE* pixel = Pixel(a_X, a_Y);
        return (uint32_t{pixel[2]} << 16) | (uint32_t{pixel[1]} << 8) | pixel[0];
    }
    BYTE Alpha(int a_X, int a_Y) const { return m_BitCount == 32 ? Pixel(a_X, a_Y)[3] : 0; }

    void Set(int a_X, int a_Y, uint32_t a_Rgb, BYTE a_Alpha = 0)
    {
        BYTE* pixel = Pixel(a_X, a_Y);
        pixel[0] = static_cast<BYTE>(a_Rgb);
        pixel[1] = static_cast<BYTE>(a_Rgb >> 8);
        pixel[2] = static_cast<BYTE>(a_Rgb >> 16);
        if (m_BitCount == 32)
        {
            pixel[3] = a_Alpha;
        }
    }

    // The height is passed in because the canvas doesn't store it; the fourth byte becomes 0.
    void Fill(uint32_t a_Rgb, int a_Height)
    {
        for (int y = 0; y < a_Height; ++y)
        {
            for (int x = 0; x < m_Width; ++x)
            {
                Set(x, y, a_Rgb);
            }
        }
    }

private:
    BYTE* Pixel(int a_X, int a_Y) const
    {
        // Rows are padded to 32 bits: 5 pixels of 24 bits are 120 bits, so (120 + 31) / 32 * 4 =
        // 16 bytes.
        const size_t stride = (static_cast<size_t>(m_Width) * m_BitCount + 31) / 32 * 4;
        return m_Bits + stride * static_cast<size_t>(a_Y) + static_cast<size_t>(a_X) * (m_BitCount / 8);
    }

    int m_Width;
    WORD m_BitCount;
    HDC m_Context = nullptr;
    HBITMAP m_Bitmap = nullptr;
    HGDIOBJ m_Previous = nullptr;
    BYTE* m_Bits = nullptr;
};
} // namespace win32_test
