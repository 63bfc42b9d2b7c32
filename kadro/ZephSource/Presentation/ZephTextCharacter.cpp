/*
 * Converts between the two measures a glyph lives in: whole pixels on the sheet and fractions of
 * the screen. Place fixes the pixel box once from the font, and Render and the size queries divide
 * it by the current screen size.
 */
#include "ZephTextCharacter.h"

#include "ZephBitmap.h"
#include "ZephEngine.h"
#include "ZephFont.h"
#include "ZephTextCharacterNewline.h"

#include <limits>

namespace
{
float ScreenWidth()
{
    return static_cast<float>(CZephEngine::Instance()->GetWidth());
}

float ScreenHeight()
{
    return static_cast<float>(CZephEngine::Instance()->GetHeight());
}
} // namespace

void CZephTextCharacter::Place(BitmapPointer a_Sheet, FontPointer a_Font, int a_X, int a_Y)
{
    m_Rect.Left = a_X;
    m_Rect.Top = a_Y;
    m_Rect.Right = m_Rect.Left + GetPixelWidth(a_Font);
    m_Rect.Bottom = m_Rect.Top + GetPixelHeight(a_Font);
    a_Font->DrawTextToAlpha(GetText(), a_Sheet->GetKyrrexBitmap(), m_Rect);
}

// Source and target grow by the same 2 and 5 pixels, so the glyph keeps its scale. The extra strip
// must stay within the gap the printer leaves between glyphs, or a neighbour would show.
void CZephTextCharacter::Render(CZephEngine& a_Engine, BitmapPointer a_Sheet, float a_X, float a_Y,
                                int a_Alpha)
{
    const kyRect source{m_Rect.Left, m_Rect.Right + 2, m_Rect.Top, m_Rect.Bottom + 5};
    a_Engine.DrawBitmap(a_Sheet, a_X, a_X + GetWidth() + 2.0f / ScreenWidth(), a_Y,
                        a_Y + GetHeight() + 5.0f / ScreenHeight(), &source, static_cast<float>(a_Alpha));
}

float CZephTextCharacter::GetWidth() const
{
    return static_cast<float>(m_Rect.Right - m_Rect.Left) / ScreenWidth();
}

float CZephTextCharacter::GetHeight() const
{
    return static_cast<float>(m_Rect.Bottom - m_Rect.Top) / ScreenHeight();
}

int CZephTextCharacter::GetPixelWidth(FontPointer a_Font) const
{
    return static_cast<int>(a_Font->GetTextWidth(GetText()) * ScreenWidth());
}

int CZephTextCharacter::GetPixelHeight(FontPointer a_Font) const
{
    return static_cast<int>(a_Font->GetTextHeight(GetText()) * ScreenHeight());
}

float CZephTextCharacterNewline::GetWidth() const
{
    return std::numeric_limits<float>::max();
}

// Nothing may be added to this value, as it would overflow; the printer's AddCharacters handles
// the newline apart and does not measure it.
int CZephTextCharacterNewline::GetPixelWidth(FontPointer) const
{
    return std::numeric_limits<int>::max();
}
