#include "win32/GdiGlyph.h"

#include "win32/GdiCodePage.h"
#include "win32/GdiFreeType.h"

#include FT_OUTLINE_H

#include <algorithm>

namespace
{
int RoundedPixels(FT_Pos a_Value)
{
    return static_cast<int>((a_Value + 32) >> 6);
}

FT_Int32 LoadFlags(bool a_Mono)
{
    return FT_LOAD_DEFAULT | (a_Mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
}

// Loads the character's outline into the face's glyph slot with the transform set.
bool LoadGlyph(const win32::gdi::FontRecord& a_Font, unsigned char a_Code, bool a_Mono,
               const win32::gdi::GlyphTransform& a_Transform)
{
    a_Font.Activate();
    FT_Matrix matrix{a_Transform.XX, a_Transform.XY, a_Transform.YX, a_Transform.YY};
    FT_Set_Transform(a_Font.Face, &matrix, nullptr);
    const FT_UInt index = FT_Get_Char_Index(a_Font.Face, win32::gdi::WesternCharacter(a_Code));
    return FT_Load_Glyph(a_Font.Face, index, LoadFlags(a_Mono)) == 0;
}

// Whether the loaded outline fits in a box of some cells of the font: a damaged font file
// can give an outline of any size, whose image would take minutes to render and
// gigabytes to hold.
bool HasCellSize(const win32::gdi::FontRecord& a_Font)
{
    const FT_GlyphSlot slot = a_Font.Face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
    {
        return true;
    }
    constexpr long CELLS = 16;
    const long limit = CELLS * (a_Font.Ascent + a_Font.Descent + 1) * 64;
    FT_BBox box{};
    FT_Outline_Get_CBox(&slot->outline, &box);
    return box.xMax - box.xMin <= limit && box.yMax - box.yMin <= limit;
}

bool CopyCoverage(const FT_Bitmap& a_Bitmap, win32::gdi::Glyph* a_Glyph)
{
    const bool mono = a_Bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && a_Bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
    {
        return false;
    }
    a_Glyph->Width = static_cast<int>(a_Bitmap.width);
    a_Glyph->Height = static_cast<int>(a_Bitmap.rows);
    a_Glyph->Coverage.assign(static_cast<size_t>(a_Glyph->Width) * static_cast<size_t>(a_Glyph->Height), 0);
    for (int y = 0; y < a_Glyph->Height; ++y)
    {
        const unsigned char* row = a_Bitmap.buffer + static_cast<ptrdiff_t>(y) * a_Bitmap.pitch;
        uint8_t* target =
            a_Glyph->Coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(a_Glyph->Width);
        for (int x = 0; x < a_Glyph->Width; ++x)
        {
            target[x] = mono ? ((row[x >> 3] & (0x80 >> (x & 7))) != 0 ? 255 : 0) : row[x];
        }
    }
    return true;
}
} // namespace

namespace win32::gdi
{
bool RenderGlyph(const FontRecord& a_Font, unsigned char a_Code, bool a_Mono,
                 const GlyphTransform& a_Transform, Glyph* a_Glyph)
{
    *a_Glyph = Glyph{};
    if (!LoadGlyph(a_Font, a_Code, a_Mono, a_Transform))
    {
        return false;
    }
    FT_GlyphSlot slot = a_Font.Face->glyph;
    if (!HasCellSize(a_Font) ||
        FT_Render_Glyph(slot, a_Mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0 ||
        !CopyCoverage(slot->bitmap, a_Glyph))
    {
        return false;
    }
    a_Glyph->AdvanceX = RoundedPixels(slot->advance.x);
    a_Glyph->AdvanceY = RoundedPixels(slot->advance.y);
    // An empty outline has no image (the one-bit renderer gives one blank pixel).
    if (std::all_of(a_Glyph->Coverage.begin(), a_Glyph->Coverage.end(),
                    [](uint8_t a_Value) { return a_Value == 0; }))
    {
        a_Glyph->Width = 0;
        a_Glyph->Height = 0;
        a_Glyph->Coverage.clear();
        return true;
    }
    a_Glyph->OriginX = slot->bitmap_left;
    a_Glyph->OriginY = slot->bitmap_top;
    return true;
}

int GlyphAdvance(const FontRecord& a_Font, unsigned char a_Code)
{
    int& advance = a_Font.Advances[a_Code];
    if (advance < 0)
    {
        // A glyph that does not load measures 0 now and on every later call.
        advance = LoadGlyph(a_Font, a_Code, !a_Font.Antialias, GlyphTransform{})
                      ? RoundedPixels(a_Font.Face->glyph->advance.x)
                      : 0;
    }
    return advance;
}
} // namespace win32::gdi
