/*
 * Fills and transfers blocks of pixels by evaluating a raster operation per destination pixel.
 * Raster settles what the operation reads, maps both axes, clips the box to the drawable area and
 * to the pixels the source has, and then either copies whole rows or runs the general loop. Inside
 * the loop every operand is a DWORD with blue in the lowest byte, so Ternary can combine them
 * bitwise. Axis must not be asked to map before the zero-length checks have passed.
 */
#include "win32/GdiRaster.h"

#include "win32/GdiBlit.h"
#include "win32/GdiPixels.h"

#include <cstdlib>
#include <cstring>

namespace
{
using win32::gdi::DibSection;

constexpr DWORD kColorBits = 0x00FFFFFF;

// The ternary operation on every bit: bit (P, S, D) of the code's index byte.
DWORD Ternary(BYTE a_Index, DWORD a_Pattern, DWORD a_Source, DWORD a_Destination)
{
    // Each set bit of the index contributes one combination of the operands, with weight 4 for the
    // pattern, 2 for the source and 1 for the destination. Index 0xCC has bits 2, 3, 6 and 7 set,
    // exactly the combinations where the source bit is 1, so the result is the source.
    DWORD result = 0;
    for (int minterm = 0; minterm < 8; ++minterm)
    {
        if ((a_Index >> minterm) & 1)
        {
            result |= ((minterm & 4) ? a_Pattern : ~a_Pattern) & ((minterm & 2) ? a_Source : ~a_Source) &
                      ((minterm & 1) ? a_Destination : ~a_Destination);
        }
    }
    return result;
}

// The index sits in bits 16 to 23 of the code: 0x00CC0020 gives 0xCC.
BYTE IndexOf(DWORD a_Rop)
{
    return static_cast<BYTE>(a_Rop >> 16);
}

// Colours as they sit in a pixel: blue lowest.
DWORD Swapped(COLORREF a_Color)
{
    return (static_cast<DWORD>(GetRValue(a_Color)) << 16) | (static_cast<DWORD>(GetGValue(a_Color)) << 8) |
           GetBValue(a_Color);
}

// One axis of the mapping from destination to source pixels.
struct Axis
{
    LONG To = 0; // normalised destination start
    LONG ToLength = 0;
    LONG From = 0; // normalised source start
    LONG FromLength = 0;
    bool Mirror = false;

    // A negative length runs leftwards from the start and includes it: start 10 with length -4
    // covers 7 to 10, so To becomes 7. When both lengths are negative the two reversals cancel and
    // nothing is mirrored.
    Axis(LONG a_To, LONG a_ToLength, LONG a_From, LONG a_FromLength)
        : To(a_ToLength < 0 ? a_To + a_ToLength + 1 : a_To), ToLength(std::abs(a_ToLength)),
          From(a_FromLength < 0 ? a_From + a_FromLength + 1 : a_From), FromLength(std::abs(a_FromLength)),
          Mirror((a_ToLength < 0) != (a_FromLength < 0))
    {
    }

    // Samples at the centre of the destination pixel, hence the doubled offset plus one. Shrinking
    // 4 source pixels to 2 takes offsets 1 * 4 / 4 = 1 and 3 * 4 / 4 = 3; stretching 2 to 4 gives
    // 0, 0, 1, 1. The product is formed in 64 bits because two LONG factors can exceed 32.
    // ToLength must not be 0.
    LONG Map(LONG a_Position) const
    {
        const LONG offset = static_cast<LONG>((static_cast<int64_t>(a_Position - To) * 2 + 1) * FromLength /
                                              (int64_t{2} * ToLength));
        return Mirror ? From + FromLength - 1 - offset : From + offset;
    }
};

class Pattern
{
public:
    explicit Pattern(const win32::gdi::Object* a_Brush) : m_Brush(a_Brush) {}

    bool Hollow() const { return m_Brush == nullptr || m_Brush->Hollow; }

    // Needs a brush, so callers test Hollow first. A brush without a usable tile gives its plain
    // colour everywhere.
    DWORD At(LONG a_X, LONG a_Y) const
    {
        const DibSection* tile = m_Brush->Pattern.get();
        if (tile == nullptr || tile->Width <= 0 || tile->Height <= 0)
        {
            return Swapped(m_Brush->Color);
        }
        // Tiles repeat from the target's own origin, not from the box being filled. The second
        // modulo brings negative coordinates into range: -1 with width 8 becomes -1, then 7.
        return Swapped(win32::gdi::ReadPixel(*tile, ((a_X % tile->Width) + tile->Width) % tile->Width,
                                             ((a_Y % tile->Height) + tile->Height) % tile->Height));
    }

private:
    const win32::gdi::Object* m_Brush;
};

// A 32-bit pixel is taken as it is, so its fourth byte takes part in the operation. Other depths
// go through ReadPixel and have that byte 0.
DWORD SourceAt(const win32::gdi::RasterSource& a_Source, LONG a_X, LONG a_Y)
{
    const DibSection& section = *a_Source.Section;
    if (section.BitCount == 32)
    {
        DWORD pixel = 0;
        std::memcpy(&pixel, section.Pixels.data() + section.RowOffset(a_Y) + static_cast<size_t>(a_X) * 4, 4);
        return pixel;
    }
    const COLORREF color = win32::gdi::ReadPixel(section, a_X, a_Y);
    if (section.Monochrome)
    {
        // The table colour only decides between two cases here: exact black becomes Black, and
        // every other colour becomes White.
        return Swapped(color == RGB(0, 0, 0) ? a_Source.Black : a_Source.White);
    }
    return Swapped(color);
}

DWORD DestinationAt(const DibSection& a_Target, BYTE* a_Pixel)
{
    if (a_Target.BitCount == 32)
    {
        DWORD pixel = 0;
        std::memcpy(&pixel, a_Pixel, 4);
        return pixel;
    }
    return static_cast<DWORD>(a_Pixel[0]) | (static_cast<DWORD>(a_Pixel[1]) << 8) |
           (static_cast<DWORD>(a_Pixel[2]) << 16);
}

// A 24-bit target gets three bytes only; a fourth would spill into the next pixel.
void Store(const DibSection& a_Target, BYTE* a_Pixel, DWORD a_Value)
{
    if (a_Target.BitCount == 32)
    {
        std::memcpy(a_Pixel, &a_Value, 4);
        return;
    }
    a_Pixel[0] = static_cast<BYTE>(a_Value);
    a_Pixel[1] = static_cast<BYTE>(a_Value >> 8);
    a_Pixel[2] = static_cast<BYTE>(a_Value >> 16);
}

// Narrows [a_Begin, a_End) to the positions whose source lies in [0, a_Limit); the
// mapping is monotonic, so they form one run. False when none is left.
bool KeepInside(const Axis& a_Axis, LONG a_Limit, LONG& a_Begin, LONG& a_End)
{
    auto inside = [&](LONG a_Position)
    {
        const LONG from = a_Axis.Map(a_Position);
        return from >= 0 && from < a_Limit;
    };
    // Trims one position at a time from the left, then from the right. With an unscaled source
    // starting at -2, a limit of 4 and destination [0, 10), the positions map to -2 to 7 and [2,
    // 6) remains.
    while (a_Begin < a_End && !inside(a_Begin))
    {
        ++a_Begin;
    }
    while (a_End > a_Begin && !inside(a_End - 1))
    {
        --a_End;
    }
    return a_Begin < a_End;
}

// A plain copy between two 32-bit sections of the same size per pixel: whole rows.
bool CopyRows(DibSection& a_Target, const RECT& a_Box, const win32::gdi::RasterSource& a_Source,
              const Axis& a_X, const Axis& a_Y)
{
    const DibSection& source = *a_Source.Section;
    if (source.BitCount != 32 || a_Target.BitCount != 32 || a_X.Mirror || a_Y.Mirror ||
        a_X.ToLength != a_X.FromLength || a_Y.ToLength != a_Y.FromLength)
    {
        return false;
    }
    // Without scaling or mirroring, source and destination differ by a constant on each axis, so
    // no per-pixel mapping is needed.
    const LONG shiftX = a_X.From - a_X.To;
    const LONG shiftY = a_Y.From - a_Y.To;
    for (LONG y = a_Box.top; y < a_Box.bottom; ++y)
    {
        std::memmove(a_Target.Pixels.data() + a_Target.RowOffset(y) + static_cast<size_t>(a_Box.left) * 4,
                     source.Pixels.data() + source.RowOffset(y + shiftY) +
                         static_cast<size_t>(a_Box.left + shiftX) * 4,
                     static_cast<size_t>(a_Box.right - a_Box.left) * 4);
    }
    return true;
}
} // namespace

namespace win32::gdi
{
// Compares the results for source bit 1 (index bits 2, 3, 6, 7, shifted down) with those for
// source bit 0 (bits 0, 1, 4, 5). If they match, the source has no influence. Index 0xCC gives
// 0x33 against 0, so it reads the source; 0xF0 gives 0x30 twice, so it does not.
bool UsesSource(DWORD a_Rop)
{
    const BYTE index = IndexOf(a_Rop);
    return ((index >> 2) & 0x33) != (index & 0x33);
}

// The same test for the pattern, whose bit selects the high or low half of the index: 0xF0
// compares 15 with 0 and needs the brush, 0xCC compares 12 with 12 and does not.
bool UsesPattern(DWORD a_Rop)
{
    const BYTE index = IndexOf(a_Rop);
    return ((index >> 4) & 0x0F) != (index & 0x0F);
}

bool Raster(const DeviceContext& a_Context, const BlitRect& a_To, const RasterSource* a_Source, DWORD a_Rop)
{
    DibSection* target = DrawingTarget(a_Context);
    if (target == nullptr || target->BitCount < 24)
    {
        return false;
    }
    const bool withSource = UsesSource(a_Rop);
    // A missing source is an error only when the operation reads one; otherwise a_Source is
    // ignored, even if given.
    if (withSource && (a_Source == nullptr || a_Source->Section == nullptr))
    {
        return false;
    }
    const Pattern pattern(SelectedBrush(a_Context));
    // Painting with a hollow brush leaves the target alone and counts as success.
    if (UsesPattern(a_Rop) && pattern.Hollow())
    {
        return true;
    }
    // Gives the reference below something to bind to when there is no source. The axes then use
    // the destination's extents for both sides.
    const RasterSource none;
    const RasterSource& source = withSource ? *a_Source : none;
    const Axis axisX(a_To.X, a_To.Width, source.From.X, withSource ? source.From.Width : a_To.Width);
    const Axis axisY(a_To.Y, a_To.Height, source.From.Y, withSource ? source.From.Height : a_To.Height);
    // A zero extent covers no pixels, and Map would divide by a zero ToLength.
    if (axisX.ToLength == 0 || axisY.ToLength == 0 ||
        (withSource && (axisX.FromLength == 0 || axisY.FromLength == 0)))
    {
        return true;
    }
    RECT box{axisX.To, axisY.To, axisX.To + axisX.ToLength, axisY.To + axisY.ToLength};
    const RECT drawable = DrawingBox(a_Context, *target);
    if (!IntersectRect(&box, &box, &drawable))
    {
        return true;
    }
    if (withSource)
    {
        // Destination pixels whose source lies outside the source's pixels stay.
        if (!KeepInside(axisX, source.Section->Width, box.left, box.right) ||
            !KeepInside(axisY, source.Section->Height, box.top, box.bottom))
        {
            return true;
        }
        // The row copy comes after clipping because it trusts the box to lie inside both sections.
        // When it declines, nothing has been written and the loop below does the work.
        if (a_Rop == SRCCOPY && CopyRows(*target, box, source, axisX, axisY))
        {
            return true;
        }
    }
    const size_t pixelSize = target->BitCount / 8;
    const BYTE index = IndexOf(a_Rop);
    for (LONG y = box.top; y < box.bottom; ++y)
    {
        BYTE* row = target->Pixels.data() + target->RowOffset(y);
        const LONG fromY = withSource ? axisY.Map(y) : 0;
        for (LONG x = box.left; x < box.right; ++x)
        {
            BYTE* pixel = row + static_cast<size_t>(x) * pixelSize;
            const DWORD destination = DestinationAt(*target, pixel);
            const DWORD sourceValue = withSource ? SourceAt(source, axisX.Map(x), fromY) : 0;
            // The brush can be hollow here only if the operation ignores the pattern, so the 0
            // cannot affect the result.
            const DWORD patternValue = pattern.Hollow() ? 0 : pattern.At(x, y);
            DWORD value = Ternary(index, patternValue, sourceValue, destination);
            if (!withSource || source.Section->BitCount != 32)
            {
                // Only 32-bit sources carry a fourth byte; the rest keep the destination's.
                value = (value & kColorBits) | (destination & ~kColorBits);
            }
            Store(*target, pixel, value);
        }
    }
    return true;
}
} // namespace win32::gdi
