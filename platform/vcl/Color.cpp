/*
 * Turns component colours, including system colours, into device-context and pixel values.
 */
#include "vcl/Color.h"

#include "win32/GdiPaint.h"

namespace vcl
{
uint32_t ColorToRGB(TColor a_Color)
{
    const auto value = static_cast<uint32_t>(a_Color);
    if ((value & 0x80000000U) != 0)
    {
        return GetSysColor(static_cast<int>(value & 0xFF));
    }
    return value & 0xFFFFFF;
}

uint32_t RgbPixelOf(TColor a_Color)
{
    const uint32_t rgb = ColorToRGB(a_Color);
    // Swaps red and blue: clRed, 0x0000FF, becomes 0xFF0000.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
} // namespace vcl
