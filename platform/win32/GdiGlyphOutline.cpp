/*
 * Renders one character through a 2 x 2 matrix and hands it out as a one-bit or 65-level grey
 * image with its metrics. GetGlyphOutlineA converts the matrix, renders the glyph, fills the
 * metrics and then either answers the size needed or writes the image. A caller usually asks for
 * the size without a buffer first and then calls again with one; the glyph is rendered both times.
 */
#include "win32/GdiText.h"

#include "win32/GdiDeviceContext.h"
#include "win32/GdiGlyph.h"

#include <cstring>

namespace
{
constexpr int kGrayLevels = 64;

// Joins the signed whole part and the fraction into 16.16 fixed point. Shifting as unsigned keeps
// negative values well defined: value -1 with fract 0x8000 gives 0xFFFF8000, which is -0.5.
int32_t Fixed(const FIXED& a_Value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(a_Value.value)) << 16 |
                                a_Value.fract);
}

win32::gdi::GlyphTransform TransformOf(const MAT2& a_Matrix)
{
    // The transform's order is XX, XY, YX, YY, so eM21 comes before eM12 here.
    return {Fixed(a_Matrix.eM11), Fixed(a_Matrix.eM21), Fixed(a_Matrix.eM12), Fixed(a_Matrix.eM22)};
}

// Bytes per row of an image in the format, padded to four.
DWORD RowBytes(UINT a_Format, int a_Width)
{
    const DWORD width = static_cast<DWORD>(a_Width);
    // A width of 10 takes 4 bytes as a bitmap and 12 in grey.
    return a_Format == GGO_BITMAP ? (width + 31) / 32 * 4 : (width + 3) / 4 * 4;
}

void FillMetrics(const win32::gdi::Glyph& a_Glyph, GLYPHMETRICS* a_Metrics)
{
    // A character without pixels reports a 1 x 1 box, though its image has no rows and needs 0
    // bytes.
    const bool empty = a_Glyph.Width == 0;
    a_Metrics->gmBlackBoxX = empty ? 1 : static_cast<UINT>(a_Glyph.Width);
    a_Metrics->gmBlackBoxY = empty ? 1 : static_cast<UINT>(a_Glyph.Height);
    a_Metrics->gmptGlyphOrigin = POINT{a_Glyph.OriginX, a_Glyph.OriginY};
    a_Metrics->gmCellIncX = static_cast<short>(a_Glyph.AdvanceX);
    a_Metrics->gmCellIncY = static_cast<short>(a_Glyph.AdvanceY);
}

void WriteImage(const win32::gdi::Glyph& a_Glyph, UINT a_Format, BYTE* a_Buffer)
{
    const DWORD rowBytes = RowBytes(a_Format, a_Glyph.Width);
    // Clearing first is required: bitmap bits are only ORed in, and padding bytes are not written
    // later.
    std::memset(a_Buffer, 0, rowBytes * static_cast<DWORD>(a_Glyph.Height));
    for (int y = 0; y < a_Glyph.Height; ++y)
    {
        BYTE* row = a_Buffer + static_cast<size_t>(y) * rowBytes;
        const uint8_t* coverage = a_Glyph.Coverage.data() + static_cast<size_t>(y) * a_Glyph.Width;
        for (int x = 0; x < a_Glyph.Width; ++x)
        {
            if (a_Format == GGO_BITMAP)
            {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the second byte.
                row[x >> 3] |= coverage[x] >= 128 ? static_cast<BYTE>(0x80 >> (x & 7)) : 0;
            }
            else
            {
                // Scales 0 to 255 onto 0 to 64, so 128 becomes 32 and 255 becomes 64.
                row[x] = static_cast<BYTE>((coverage[x] * kGrayLevels + 127) / 255);
            }
        }
    }
}
} // namespace

DWORD GetGlyphOutlineA(HDC a_DeviceContext, UINT a_Char, UINT a_Format, GLYPHMETRICS* a_Metrics, DWORD a_Size,
                       LPVOID a_Buffer, const MAT2* a_Matrix)
{
    const win32::gdi::FontRecord* font = win32::gdi::SelectedFont(a_DeviceContext);
    const bool offered = a_Format == GGO_BITMAP || a_Format == GGO_GRAY8_BITMAP;
    if (font == nullptr || !offered || a_Char > 0xFF || a_Metrics == nullptr || a_Matrix == nullptr)
    {
        return GDI_ERROR;
    }
    win32::gdi::Glyph glyph;
    if (!win32::gdi::RenderGlyph(*font, static_cast<unsigned char>(a_Char), a_Format == GGO_BITMAP,
                                 TransformOf(*a_Matrix), &glyph))
    {
        return GDI_ERROR;
    }
    // The metrics are filled before the buffer is looked at, so a call that only asks for the size
    // gets them too.
    FillMetrics(glyph, a_Metrics);
    const DWORD needed = RowBytes(a_Format, glyph.Width) * static_cast<DWORD>(glyph.Height);
    if (a_Buffer == nullptr || a_Size == 0)
    {
        return needed;
    }
    if (a_Size < needed)
    {
        return GDI_ERROR;
    }
    WriteImage(glyph, a_Format, static_cast<BYTE*>(a_Buffer));
    return needed;
}
