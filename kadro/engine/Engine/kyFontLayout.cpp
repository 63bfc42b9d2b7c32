/*
 * Breaks text into lines by the rectangle's width and passes each character that has a glyph to
 * the caller's function. The outer loop skips white space, asks LineEnd where the line stops and
 * walks a pen along it. Each line lies one font size below the last, and only the end of the text
 * stops the loop.
 */
#include "Engine/kyFontLayout.h"

#include <cctype>

namespace
{
bool IsWhiteSpace(unsigned char a_Character)
{
    return std::isspace(a_Character) != 0;
}

int Advance(const kyFont& a_Font, unsigned char a_Character)
{
    const kyFont_Glyph& glyph = a_Font.Glyphs[a_Character];
    return glyph.Page ? glyph.Advance : 0;
}

// The end of the line that starts at a_Start.
const unsigned char* LineEnd(const kyFont& a_Font, const unsigned char* a_Start, int a_Width,
                             uint32_t a_Flags)
{
    const unsigned char* end = a_Start;
    for (int used = 0; *end && used + Advance(a_Font, *end) <= a_Width; ++end)
        used += Advance(a_Font, *end);
    // Even a character wider than the line is taken, or the caller would never move on.
    if (end == a_Start)
        return end + 1;
    if ((a_Flags & KY_FONT_WORDBREAK) && *end && !IsWhiteSpace(*end))
    {
        // Goes back to the last white space so that the word moves to the next line whole; a word
        // that fills the line is split where it stops fitting.
        for (const unsigned char* space = end - 1; space > a_Start; --space)
            if (IsWhiteSpace(*space))
                return space;
    }
    return end;
}
} // namespace

bool kyFont_LayOut(const kyFont& a_Font, const char* a_Text, const kyRect& a_Rect, uint32_t a_Flags,
                   const std::function<bool(const kyFont_Placed&)>& a_Place)
{
    bool placedAll = true;
    const auto* next = reinterpret_cast<const unsigned char*>(a_Text);
    for (int32_t baseLine = a_Rect.Top + a_Font.Size;; baseLine += a_Font.Size)
    {
        while (*next && IsWhiteSpace(*next))
            ++next;
        if (!*next)
            return placedAll;
        const unsigned char* end = LineEnd(a_Font, next, a_Rect.Right - a_Rect.Left, a_Flags);
        for (int32_t pen = a_Rect.Left; next < end; ++next)
        {
            const kyFont_Glyph& glyph = a_Font.Glyphs[*next];
            if (!glyph.Page)
                continue;
            // The call stands before the && so that an earlier failure does not skip it.
            placedAll = a_Place({&glyph, pen + glyph.OriginX, baseLine - glyph.OriginY}) && placedAll;
            pen += glyph.Advance;
        }
    }
}
