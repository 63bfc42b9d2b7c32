// Text drawn with the glyph pages: on the screen as decals, or into bitmaps.
#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyBlit.h"
#include "Bitmap/kyPalette.h"
#include "Engine/kyEngine.h"
#include "Engine/kyFontLayout.h"
#include "Engine/kyFontRecord.h"

#include <algorithm>
#include <array>

// Draws into a bitmap without glyphs (kyFontGdiDraw.cpp).
bool kyFont_DrawTextWithSystem(const kyFont& a_Font, const char* a_Text, const kyRect& a_Rect,
                               const std::array<int, 4>& a_Color, uint32_t a_Flags, kyBitmap* a_Target);

namespace
{
// Clamps before dropping the fraction: 300 becomes 255, -5 becomes 0 and 127.9 becomes 127.
std::array<int, 4> ColorOf(const kyRGBA& a_Color)
{
    auto component = [](float a_Value) { return static_cast<int>(std::clamp(a_Value, 0.0f, 255.0f)); };
    return {component(a_Color.R), component(a_Color.G), component(a_Color.B), component(a_Color.A)};
}

// Gives the page's palette the ramp from transparent black to the colour (entry i is
// the colour times i / 255); nothing to do when it shows that colour already.
bool ShowColor(kyFont_Page& a_Page, const std::array<int, 4>& a_Color)
{
    // Color means something only while Colored is set. A failed palette change clears Colored, so
    // the next call tries again even for the same colour.
    if (a_Page.Colored && std::equal(a_Color.begin(), a_Color.end(), a_Page.Color))
        return true;
    // Integer steps round down: for a red of 200, entry 128 gets 128 * 200 / 255 = 100 and entry
    // 255 the full 200. Alpha is scaled too, so faint glyph pixels are also more transparent.
    for (int i = 0; i < 256; ++i)
        kyPalette_SetEntryColor(a_Page.Palette, i, i * a_Color[0] / 255, i * a_Color[1] / 255,
                                i * a_Color[2] / 255, i * a_Color[3] / 255);
    a_Page.Colored = kyBitmap_SetPalette(a_Page.Bitmap, a_Page.Palette);
    std::copy(a_Color.begin(), a_Color.end(), a_Page.Color);
    if (!a_Page.Colored)
        KY_FONT_ERROR("kyFont: cannot give a glyph page its colour");
    return a_Page.Colored;
}

// Lays the text out and hands every glyph, coloured and cut to the clip box when there
// is one, to a_Draw with its source rectangle and position.
template <typename Draw>
bool DrawGlyphs(const kyFont& a_Font, const char* a_Text, const kyRect& a_Rect, const kyRGBA& a_Color,
                uint32_t a_Flags, const kyRect* a_Clip, Draw&& a_Draw)
{
    // The colour is converted once for the whole text; previous remembers the page of the last
    // glyph, so a run of glyphs on one page checks the palette just once.
    const std::array<int, 4> color = ColorOf(a_Color);
    const kyFont_Page* previous = nullptr;
    return kyFont_LayOut(a_Font, a_Text, a_Rect, a_Flags,
                         [&](const kyFont_Placed& a_Placed)
                         {
                             // The page is used without a test, so the layout must hand over only
                             // glyphs that have one.
                             kyFont_Page& page = *a_Placed.Glyph->Page;
                             // If colouring a page fails, the first glyph of the run reports it;
                             // the following glyphs on that page count as coloured and do not
                             // repeat the error.
                             const bool colored = &page == previous || ShowColor(page, color);
                             previous = &page;
                             kyRect source{a_Placed.Glyph->Left, a_Placed.Glyph->Right, a_Placed.Glyph->Top,
                                           a_Placed.Glyph->Bottom};
                             int x = a_Placed.X;
                             int y = a_Placed.Y;
                             // Clipping shrinks the source rectangle and moves x and y to match. A
                             // glyph wholly outside the clip box is not a failure, so only the
                             // colouring result is returned for it.
                             if (a_Clip &&
                                 !kyBitmap_ClipRect(&source, &x, &y, a_Placed.X, a_Placed.Y, a_Clip->Left,
                                                    a_Clip->Right, a_Clip->Top, a_Clip->Bottom, false))
                                 return colored;
                             // The draw call stands first so that the glyph is drawn even when its
                             // page could not take the colour.
                             return a_Draw(page, source, x, y) && colored;
                         });
}

// Logs the caller's own message, so that each public function is named in its refusal.
bool CheckArguments(const kyFont* a_Font, const char* a_Text, const kyRect* a_Rect, const char* a_Refusal)
{
    if (a_Font && a_Text && a_Rect)
        return true;
    KY_FONT_ERROR(a_Refusal);
    return false;
}
} // namespace

bool kyFont_DrawText(kyFont* a_Font, const char* a_Text, const kyRect* a_Rect, kyRGBA a_Color,
                     uint32_t a_Flags, const kyRect* a_Clip)
{
    if (!CheckArguments(a_Font, a_Text, a_Rect, "kyFont_DrawText: no font, text or rectangle"))
        return false;
    // The screen path has no system text to fall back on, unlike kyFont_DrawTextToBitmap, so
    // glyphs must have been added before.
    if (!kyFont_HasGlyphs(a_Font))
    {
        KY_FONT_ERROR("kyFont_DrawText: the font has no glyphs");
        return false;
    }
    // Each glyph becomes one kyEngine_DrawBitmap call on the font's own engine; a_Clip is passed
    // on as given and may be null.
    return DrawGlyphs(*a_Font, a_Text, *a_Rect, a_Color, a_Flags, a_Clip,
                      [&](kyFont_Page& a_Page, const kyRect& a_Source, int a_X, int a_Y)
                      { return kyEngine_DrawBitmap(a_Font->Engine, a_Page.Bitmap, &a_Source, a_X, a_Y); });
}

bool kyFont_DrawTextToBitmap(kyFont* a_Font, const char* a_Text, const kyRect* a_Rect, kyRGBA a_Color,
                             uint32_t a_Flags, const kyRect* a_Clip, kyBitmap* a_Target)
{
    if (!CheckArguments(a_Font, a_Text, a_Rect, "kyFont_DrawTextToBitmap: no font, text or rectangle"))
        return false;
    if (!a_Target)
    {
        KY_FONT_ERROR("kyFont_DrawTextToBitmap: no bitmap");
        return false;
    }
    // The system path takes the colour already clamped to whole numbers from 0 to 255, as the
    // glyph path makes it for itself.
    if (!kyFont_HasGlyphs(a_Font))
        return kyFont_DrawTextWithSystem(*a_Font, a_Text, *a_Rect, ColorOf(a_Color), a_Flags, a_Target);
    // Glyphs are cut to the bitmap as well, so that text may run off its edges.
    kyRect clip{0, kyBitmap_Width(a_Target), 0, kyBitmap_Height(a_Target)};
    // Intersects the two boxes; kyRect lists left, right, top, bottom. A 100 x 50 bitmap with a
    // clip of -10 to 60 across and 20 to 80 down leaves 0 to 60 and 20 to 50.
    if (a_Clip)
        clip = {std::max(clip.Left, a_Clip->Left), std::min(clip.Right, a_Clip->Right),
                std::max(clip.Top, a_Clip->Top), std::min(clip.Bottom, a_Clip->Bottom)};
    return DrawGlyphs(*a_Font, a_Text, *a_Rect, a_Color, a_Flags, &clip,
                      [&](kyFont_Page& a_Page, const kyRect& a_Source, int a_X, int a_Y)
                      {
                          // The blit takes a width and a height, so the source edges are turned
                          // into differences; Right and Bottom lie just outside the glyph.
                          return kyBitmap_Blit(a_Page.Bitmap, a_Source.Left, a_Source.Top, a_Target, a_X, a_Y,
                                               a_Source.Right - a_Source.Left,
                                               a_Source.Bottom - a_Source.Top);
                      });
}
