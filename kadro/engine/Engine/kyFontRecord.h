#pragma once
// The font record, shared by the font's sources.

#include "Engine/kyFont.h"

struct kyPalette;

constexpr int KY_FONT_CHARACTERS = 256;
inline constexpr const char* KY_SOURCE_FONT = "Engine\\Font";

// A glyph page: its bitmap (one reference held) with its palette, the next free
// position, the tallest glyph of the current row, and the colour its palette shows.
struct kyFont_Page
{
    kyBitmap* Bitmap;
    kyPalette* Palette;
    int32_t X;
    int32_t Y;
    int32_t RowHeight;
    bool Colored;
    int32_t Color[4];
    kyFont_Page* Next;
};

// Where a character's glyph lies in its page (null page: no glyph) and how it sits on
// the base line.
struct kyFont_Glyph
{
    kyFont_Page* Page;
    int32_t Left;
    int32_t Right;
    int32_t Top;
    int32_t Bottom;
    int32_t OriginX; // the glyph's left edge from the pen position
    int32_t OriginY; // its top edge above the base line
    int32_t Advance;
};

struct kyFont
{
    char FaceName[KY_FONT_MAX_FACE_NAME + 1];
    int16_t Size;
    int16_t Weight;
    kyFont_Page* Pages; // newest first
    kyFont_Glyph Glyphs[KY_FONT_CHARACTERS];
    kyEngine* Engine;
    bool Antialias;
    kyFont* NextFont; // every font of the module
};

void kyFont_LogError(int a_Line, const char* a_Text);
#define KY_FONT_ERROR(a_Text) kyFont_LogError(__LINE__, a_Text)

inline bool kyFont_HasGlyphs(const kyFont* a_Font)
{
    return a_Font->Pages != nullptr;
}
