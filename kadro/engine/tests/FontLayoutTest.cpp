// Text laid out in lines, measured, and drawn into bitmaps.
#include "FontFixture.h"

#include "Engine/kyFontLayout.h"
#include "win32/GdiText.h"

#include <map>

namespace
{
using engine_test::ErrorLogMentions;
using font_test::FontTest;
using font_test::kWhite;

// Lays out, measures and draws text with a 16 pixel font, comparing the results with the font's
// glyph table, with its page pixels or with what GDI reports. The fixture gives m_Font glyphs for
// the characters from space to tilde, and tests that need the system's own drawing make a second
// font without glyphs. Lines and several tests pass a callback to kyFont_LayOut, which receives
// every placed glyph. The drawing test builds its expected bitmap from that same layout, so
// placement and copying are checked separately.
class FontLayout : public FontTest
{
protected:
    void SetUp() override
    {
        // The engine has to exist first, because MakeFont creates the font on m_Engine.
        Create();
        m_Font = MakeFont(16);
        ASSERT_TRUE(kyFont_AddCharacters(m_Font, ' ', '~'));
    }

    int Width(const char* a_Text) { return kyFont_GetStringPixelWidth(m_Font, a_Text); }

    // The text's lines as laid out, keyed by base line.
    std::map<int, std::string> Lines(const char* a_Text, const kyRect& a_Rect, uint32_t a_Flags)
    {
        std::map<int, std::string> lines;
        kyFont_LayOut(*m_Font, a_Text, a_Rect, a_Flags,
                      [&](const kyFont_Placed& a_Placed)
                      {
                          // A glyph's Y is its base line minus OriginY, so adding OriginY back
                          // gives one key for all glyphs of a line, whatever their height. The
                          // character code is the glyph's index in the font's table. The map sorts
                          // by base line, which puts the lines in order from top to bottom.
                          lines[a_Placed.Y + a_Placed.Glyph->OriginY] +=
                              char(a_Placed.Glyph - m_Font->Glyphs);
                          return true;
                      });
        return lines;
    }

    // Not freed by the tests: the base fixture's TearDown destroys all fonts.
    kyFont* m_Font = nullptr;
};

TEST_F(FontLayout, WidthsAreTheSumOfTheAdvancesOfCharactersWithGlyphs)
{
    int sum = 0;
    // The cast keeps codes above 127 from becoming negative indices where char is signed.
    for (char character : std::string("Wax on, wax off"))
        sum += m_Font->Glyphs[uint8_t(character)].Advance;
    EXPECT_EQ(Width("Wax on, wax off"), sum);
    EXPECT_EQ(Width(""), 0);
    EXPECT_EQ(Width("\x80\x81\xFF"), 0) << "characters without glyphs add nothing";
    // The space after each escape also ends it; a hex digit there would be read as part of the
    // character code.
    EXPECT_EQ(Width("Wax\x80 on, wax\xFF off"), sum);
    EXPECT_EQ(kyFont_GetStringPixelWidth(nullptr, "x"), 0);
    EXPECT_EQ(kyFont_GetStringPixelWidth(m_Font, nullptr), 0);

    // Without glyphs, and for heights always, the system's extent counts.
    kyFont* bare = MakeFont(16);
    const HDC context = GetDC(nullptr);
    // Same face, size and weight as MakeFont(16). The negative height asks GDI for a character
    // height of 16 without internal leading, which is why the measured line height is expected to
    // exceed 16.
    const HFONT system = CreateFontA(-16, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, OUT_TT_ONLY_PRECIS,
                                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, "Arial");
    SelectObject(context, system);
    SIZE extent{};
    GetTextExtentPoint32A(context, "Wax on", 6, &extent);
    EXPECT_EQ(kyFont_GetStringPixelWidth(bare, "Wax on"), extent.cx);
    EXPECT_EQ(kyFont_GetStringPixelHeight(bare, "Wax on"), extent.cy);
    EXPECT_EQ(kyFont_GetStringPixelHeight(m_Font, "Wax on"), extent.cy);
    EXPECT_GT(extent.cy, 16);
    DeleteObject(system);
    ReleaseDC(nullptr, context);
}

TEST_F(FontLayout, LinesTakeWhatFitsAndBreakBetweenWordsWithTheFlag)
{
    const int size = m_Font->Size;
    // Wide enough for "one two th" but not for the next letter, so a break without the flag falls
    // inside "three".
    const int narrow = Width("one two th");
    struct LayoutCase
    {
        const char* Text;
        int Width;
        uint32_t Flags;
        std::vector<std::string> Lines;
    };
    // Without the flag a line is cut at the last character that fits; with it the break moves back
    // to the space before the word. A word wider than the line is cut anyway: ten letters at a
    // width of three give 3, 3, 3 and 1. Spaces at the start of a line are dropped, so text of
    // spaces alone yields no lines.
    const LayoutCase cases[] = {
        {"one two three", narrow, 0, {"one two th", "ree"}},
        {"one two three", narrow, KY_FONT_WORDBREAK, {"one two", "three"}},
        {"one two   three", narrow, KY_FONT_WORDBREAK, {"one two", "three"}},
        {"   lead", narrow, 0, {"lead"}},
        {"aaaaaaaaaa", Width("aaa"), KY_FONT_WORDBREAK, {"aaa", "aaa", "aaa", "a"}},
        {"abc", 1, 0, {"a", "b", "c"}}, // a line takes at least one character
        {"one two", Width("one two"), KY_FONT_WORDBREAK, {"one two"}},
        {"   ", narrow, 0, {}},
    };
    for (const LayoutCase& layout : cases)
    {
        SCOPED_TRACE(layout.Text);
        // The members are in the order left, right, top, bottom, so the line width is the second
        // value minus the first.
        const kyRect rect{7, 7 + layout.Width, 3, 100};
        const std::map<int, std::string> lines = Lines(layout.Text, rect, layout.Flags);
        std::vector<std::string> texts;
        // The first base line lies one font size below the top, 3 + 16 = 19, and the following
        // ones are 16 apart: 35, 51, 67.
        int expectedBaseLine = rect.Top + size;
        for (const auto& [baseLine, text] : lines)
        {
            EXPECT_EQ(baseLine, expectedBaseLine);
            expectedBaseLine += size;
            // Without the trailing spaces, which draw nothing.
            texts.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
        }
        EXPECT_EQ(texts, layout.Lines);
    }
}

TEST_F(FontLayout, GlyphsSitOnTheBaseLineAfterTheAdvancesBeforeThem)
{
    const kyRect rect{20, 600, 10, 100};
    std::vector<kyFont_Placed> placed;
    kyFont_LayOut(*m_Font, "Tag", rect, 0,
                  [&](const kyFont_Placed& a_Placed)
                  {
                      placed.push_back(a_Placed);
                      return true;
                  });
    ASSERT_EQ(placed.size(), 3u);
    // The pen moves by advances only. OriginX shifts a single glyph and must not add up over the
    // line.
    int pen = rect.Left;
    for (const kyFont_Placed& glyph : placed)
    {
        EXPECT_EQ(glyph.X, pen + glyph.Glyph->OriginX);
        EXPECT_EQ(glyph.Y, rect.Top + m_Font->Size - glyph.Glyph->OriginY);
        pen += glyph.Glyph->Advance;
    }
}

TEST_F(FontLayout, TextDrawnIntoABitmapCopiesTheGlyphsInTheColour)
{
    // Differs from both blank and red pixels, so an untouched pixel can be told from one written
    // as 0.
    constexpr uint32_t kFill = 0x11223344;
    kyBitmap* target = MakeTarget(96, 40, kFill);
    const kyRect rect{10, 90, 2, 40};
    const kyRGBA red{255, 0, 0, 255};
    ASSERT_TRUE(kyFont_DrawTextToBitmap(m_Font, "Hey", &rect, red, 0, nullptr, target));
    // Where each glyph's box lands the page's pixels arrive as red of that level; the
    // rest of the bitmap is untouched.
    std::vector<uint32_t> expected(96 * 40, kFill);
    std::vector<uint8_t> page(KY_FONT_PAGE_SIZE * KY_FONT_PAGE_SIZE);
    ForEachPixel(m_Font->Pages->Bitmap, KY_PIXELFORMAT_8BIT_PAL,
                 [&](int a_X, int a_Y, uint32_t a_Pixel)
                 { page[a_Y * KY_FONT_PAGE_SIZE + a_X] = uint8_t(a_Pixel); });
    // Must use the same text, rectangle and flags as the draw call above, or the boxes would land
    // elsewhere.
    kyFont_LayOut(*m_Font, "Hey", rect, 0,
                  [&](const kyFont_Placed& a_Placed)
                  {
                      const kyFont_Glyph& glyph = *a_Placed.Glyph;
                      for (int y = glyph.Top; y < glyph.Bottom; ++y)
                          for (int x = glyph.Left; x < glyph.Right; ++x)
                          {
                              // A level becomes opaque red of that strength, so 128 gives
                              // 0xFF800000. Level 0 writes 0 over the fill, which means the whole
                              // glyph box is replaced and not just its ink.
                              const uint32_t level = page[y * KY_FONT_PAGE_SIZE + x];
                              expected[(a_Placed.Y + y - glyph.Top) * 96 + a_Placed.X + x - glyph.Left] =
                                  level == 0 ? 0 : 0xFF000000 | level << 16;
                          }
                      return true;
                  });
    int inked = 0;
    ForEachPixel(target, KY_PIXELFORMAT_32BIT_ARGB,
                 [&](int a_X, int a_Y, uint32_t a_Pixel)
                 {
                     EXPECT_EQ(a_Pixel, expected[a_Y * 96 + a_X]) << a_X << "," << a_Y;
                     // Counts fully red pixels. The fill's red is 0x22 and never counts, so the
                     // total proves that text was drawn.
                     inked += (a_Pixel >> 16 & 0xFF) == 255;
                 });
    EXPECT_GT(inked, 20);
    kyBitmap_Destroy(&target);
}

TEST_F(FontLayout, TextIntoABitmapIsCutToTheClipAndToTheBitmap)
{
    struct ClipCase
    {
        kyRect Rect;
        bool HasClip;
        kyRect Clip;
        kyRect Inked; // where ink may land
    };
    // The text rectangles reach past the right edge of the 64 by 32 bitmap. Inked is the part that
    // lies inside the bitmap, further cut by the clip in the first case.
    const ClipCase cases[] = {
        {{0, 200, 0, 40}, true, {0, 20, 0, 40}, {0, 20, 0, 40}},
        {{-9, 200, -6, 40}, false, {}, {0, 64, 0, 32}}, // off the top-left edge
        {{30, 200, 10, 40}, false, {}, {30, 64, 10, 32}},
    };
    for (const ClipCase& clip : cases)
    {
        SCOPED_TRACE(clip.Rect.Left);
        kyBitmap* target = MakeTarget(64, 32, 0);
        ASSERT_TRUE(kyFont_DrawTextToBitmap(m_Font, "WWWWWWW", &clip.Rect, kWhite, 0,
                                            clip.HasClip ? &clip.Clip : nullptr, target));
        int inside = 0;
        ForEachPixel(target, KY_PIXELFORMAT_32BIT_ARGB,
                     [&](int a_X, int a_Y, uint32_t a_Pixel)
                     {
                         const bool allowed = a_X >= clip.Inked.Left && a_X < clip.Inked.Right &&
                                              a_Y >= clip.Inked.Top && a_Y < clip.Inked.Bottom;
                         // Only ink outside the allowed area is an error; blank pixels inside it
                         // are normal, and the count below makes sure that some ink arrived.
                         EXPECT_TRUE(allowed || a_Pixel == 0) << a_X << "," << a_Y;
                         inside += a_Pixel != 0;
                     });
        EXPECT_GT(inside, 20);
        kyBitmap_Destroy(&target);
    }
}

TEST_F(FontLayout, AFontWithoutGlyphsDrawsWithTheSystemOverTheWholeBitmap)
{
    kyFont* bare = MakeFont(16);
    const kyRect rect{4, 60, 2, 30};
    const kyRGBA green{0, 200, 0, 255};
    // A colour bitmap gets the colour times the drawn level, opaque, everywhere.
    kyBitmap* colour = kyBitmap_CreateFromInfo(64, 32, 1, KY_PIXELFORMAT_24BIT_RGB);
    kyBitmap* view = nullptr;
    ASSERT_TRUE(kyBitmap_LockForWrite(colour, &view, 0, 0));
    // Gives every channel a non-zero start, so red or blue left over anywhere shows a pixel that
    // the draw did not replace.
    std::fill_n(static_cast<uint8_t*>(kyBitmap_GetBits(view)), 64 * 32 * 3, 0x55);
    kyBitmap_UnLock(view);
    ASSERT_TRUE(kyFont_DrawTextToBitmap(bare, "Go", &rect, green, 0, nullptr, colour));
    int lit = 0;
    ForEachPixel(colour, KY_PIXELFORMAT_32BIT_ARGB,
                 [&](int a_X, int a_Y, uint32_t a_Pixel)
                 {
                     EXPECT_EQ(a_Pixel & 0xFF00FF, 0u) << "only green";
                     // Right and bottom are included here, which allows ink one pixel further than
                     // the half-open test of the clip cases.
                     const bool inRect =
                         a_X >= rect.Left && a_X <= rect.Right && a_Y >= rect.Top && a_Y <= rect.Bottom;
                     EXPECT_TRUE(inRect || (a_Pixel & 0xFFFFFF) == 0) << a_X << "," << a_Y;
                     // Full ink has a green of 200, so above 150 means more than three quarters of
                     // the full level.
                     lit += (a_Pixel >> 8 & 0xFF) > 150;
                 });
    EXPECT_GT(lit, 20);
    // A palettised bitmap gets the drawn levels as indices.
    kyBitmap* indexed = kyBitmap_CreateFromInfo(64, 32, 1, KY_PIXELFORMAT_8BIT_PAL);
    kyPalette* palette = kyPalette_Create(KY_PIXELFORMAT_32BIT_XRGB, 256);
    kyBitmap_SetPalette(indexed, palette);
    kyPalette_Destroy(&palette);
    ASSERT_TRUE(kyFont_DrawTextToBitmap(bare, "Go", &rect, green, 0, nullptr, indexed));
    int full = 0;
    // The colour plays no part here: full ink is index 255 although the text is drawn in a green
    // of 200.
    ForEachPixel(indexed, KY_PIXELFORMAT_8BIT_PAL,
                 [&](int, int, uint32_t a_Pixel) { full += a_Pixel == 255; });
    EXPECT_GT(full, 10);
    kyBitmap_Destroy(&colour);
    kyBitmap_Destroy(&indexed);
    EXPECT_EQ(bare->Pages, nullptr) << "drawing adds no glyphs";
}

TEST_F(FontLayout, DrawCallsRefuseMissingArguments)
{
    kyBitmap* target = MakeTarget(8, 8, 0);
    const kyRect rect{0, 8, 0, 8};
    kyErrorLog_Reset();
    // Each call leaves out one argument in turn: the target, the text, the rectangle and the font.
    EXPECT_FALSE(kyFont_DrawTextToBitmap(m_Font, "x", &rect, kWhite, 0, nullptr, nullptr));
    EXPECT_FALSE(kyFont_DrawTextToBitmap(m_Font, nullptr, &rect, kWhite, 0, nullptr, target));
    EXPECT_FALSE(kyFont_DrawTextToBitmap(m_Font, "x", nullptr, kWhite, 0, nullptr, target));
    EXPECT_FALSE(kyFont_DrawText(nullptr, "x", &rect, kWhite, 0, nullptr));
    EXPECT_TRUE(ErrorLogMentions("kyFont_DrawText"));
    kyBitmap_Destroy(&target);
}
} // namespace
