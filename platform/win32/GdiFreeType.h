#pragma once
// FreeType under the text calls: the library, one face per font file, and the font
// record a font handle stands for (a face at one pixel size), one per file, height and
// rendering, shared by every font handle made alike.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <array>
#include <memory>
#include <string>

namespace win32::gdi
{
struct FontRecord
{
    FontRecord(FT_Face a_Face, FT_Size a_Size, int a_Ascent, int a_Descent, bool a_Antialias);
    ~FontRecord();
    FontRecord(const FontRecord&) = delete;
    FontRecord& operator=(const FontRecord&) = delete;

    // Makes the record's size the face's current one.
    void Activate() const;

    FT_Face Face;
    FT_Size Size;
    int Ascent;  // pixels above the base line
    int Descent; // pixels below it
    bool Antialias;
    // The advance of each byte of the code page once measured (GlyphAdvance), -1 before:
    // text is measured far more often than its glyphs change.
    mutable std::array<int, 256> Advances;
};

// A font from a face file at a height as CreateFontA takes it; null when the file does
// not open or FreeType refuses the size. A font opened alike before is handed again,
// with the advances it has measured: programs make the same font for each measure.
std::shared_ptr<FontRecord> OpenFont(const std::string& a_File, int a_Height, bool a_Antialias);
// Closes every font, face and the library; font handles must be gone before.
void ResetFreeType();
} // namespace win32::gdi
