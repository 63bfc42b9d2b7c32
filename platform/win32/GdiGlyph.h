#pragma once
// One character of a font rendered: its coverage image and metrics in whole pixels.

#include <cstdint>
#include <vector>

namespace win32::gdi
{
struct FontRecord;

// A 2 x 2 matrix in 16.16 fixed point, applied to outlines before rendering.
struct GlyphTransform
{
    int32_t XX = 0x10000;
    int32_t XY = 0;
    int32_t YX = 0;
    int32_t YY = 0x10000;
};

struct Glyph
{
    int Width = 0; // 0 x 0 for a character without pixels
    int Height = 0;
    int OriginX = 0; // the image's left edge from the pen position
    int OriginY = 0; // its top edge above the base line
    int AdvanceX = 0;
    int AdvanceY = 0;              // upwards
    std::vector<uint8_t> Coverage; // Width x Height, 0 to 255 (only 0 and 255 when mono)
};

// Renders a byte of the Western code page; false when FreeType fails.
bool RenderGlyph(const FontRecord& a_Font, unsigned char a_Code, bool a_Mono,
                 const GlyphTransform& a_Transform, Glyph* a_Glyph);
// The advance of a character as the font draws it (antialiased or not); 0 on failure.
int GlyphAdvance(const FontRecord& a_Font, unsigned char a_Code);
} // namespace win32::gdi
