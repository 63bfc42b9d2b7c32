/*
 * Converts between colours and the stored form of one pixel, choosing the path by the section's
 * bit depth. Below 8 bits a pixel is found as a byte, a shift and a mask; at 8 bits the byte
 * itself is the table index; deeper pixels are blue, green and red bytes in that order. Writes to
 * indexed sections search the colour table on each call. Coordinates are not checked here, so
 * callers clip first.
 */
#include "win32/GdiPixels.h"

namespace
{
COLORREF FromEntry(const win32::gdi::DibSection& a_Section, size_t a_Index)
{
    // A section may have fewer table entries than its depth can index; such pixels read as black.
    if (a_Index >= a_Section.Colors.size())
    {
        return RGB(0, 0, 0);
    }
    const RGBQUAD& entry = a_Section.Colors[a_Index];
    return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

// The index of a pixel of a section below 8 bits, and where its bits sit.
struct PackedPixel
{
    size_t Offset;
    int Shift;
    BYTE Mask;
};

// The leftmost pixel takes the highest bits of its byte. At 4 bits, x = 2 starts at bit 8, so it
// is byte 1 with shift 4; x = 3 starts at bit 12, so it is byte 1 with shift 0. The mask is 15 for
// both.
PackedPixel Packed(const win32::gdi::DibSection& a_Section, LONG a_X, LONG a_Y)
{
    const int bits = a_Section.BitCount;
    const size_t bit = static_cast<size_t>(a_X) * bits;
    return {a_Section.RowOffset(a_Y) + bit / 8, 8 - bits - static_cast<int>(bit % 8),
            static_cast<BYTE>((1 << bits) - 1)};
}
} // namespace

namespace win32::gdi
{
COLORREF ReadPixel(const DibSection& a_Section, LONG a_X, LONG a_Y)
{
    if (a_Section.BitCount < 8)
    {
        const PackedPixel at = Packed(a_Section, a_X, a_Y);
        return FromEntry(a_Section, (a_Section.Pixels[at.Offset] >> at.Shift) & at.Mask);
    }
    const BYTE* pixel = a_Section.Pixels.data() + a_Section.RowOffset(a_Y) +
                        static_cast<size_t>(a_X) * (a_Section.BitCount / 8);
    if (a_Section.BitCount == 8)
    {
        return FromEntry(a_Section, *pixel);
    }
    return RGB(pixel[2], pixel[1], pixel[0]);
}

void WritePixel(DibSection& a_Section, LONG a_X, LONG a_Y, COLORREF a_Color)
{
    if (a_Section.BitCount < 8)
    {
        const PackedPixel at = Packed(a_Section, a_X, a_Y);
        BYTE& packed = a_Section.Pixels[at.Offset];
        // Clears this pixel's bits before setting them, so the neighbours sharing the byte keep
        // theirs.
        packed = static_cast<BYTE>((packed & ~(at.Mask << at.Shift)) |
                                   ((NearestEntry(a_Section, a_Color) & at.Mask) << at.Shift));
        return;
    }
    BYTE* pixel = a_Section.Pixels.data() + a_Section.RowOffset(a_Y) +
                  static_cast<size_t>(a_X) * (a_Section.BitCount / 8);
    if (a_Section.BitCount == 8)
    {
        *pixel = NearestEntry(a_Section, a_Color);
        return;
    }
    pixel[0] = GetBValue(a_Color);
    pixel[1] = GetGValue(a_Color);
    pixel[2] = GetRValue(a_Color);
}

BYTE NearestEntry(const DibSection& a_Section, COLORREF a_Color)
{
    size_t best = 0;
    // Negative until an entry has been measured, so the first is taken whatever its distance. An
    // empty table yields index 0.
    int bestDistance = -1;
    for (size_t index = 0; index < a_Section.Colors.size(); ++index)
    {
        const RGBQUAD& entry = a_Section.Colors[index];
        const int red = entry.rgbRed - GetRValue(a_Color);
        const int green = entry.rgbGreen - GetGValue(a_Color);
        const int blue = entry.rgbBlue - GetBValue(a_Color);
        const int distance = red * red + green * green + blue * blue;
        if (bestDistance < 0 || distance < bestDistance)
        {
            best = index;
            bestDistance = distance;
        }
    }
    return static_cast<BYTE>(best);
}

} // namespace win32::gdi
