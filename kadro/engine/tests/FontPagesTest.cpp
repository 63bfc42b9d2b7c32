// Fonts made and glyph pages filled, without a driver.
#include "FontFixture.h"

#include "Bitmap/kyBitmapList.h"
#include "win32/GdiText.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
using engine_test::ErrorLogMentions;
using font_test::FontTest;

// Creates fonts, adds character ranges to them and inspects the glyph table, the page list and the
// page pixels directly. Each test calls Create first, since fonts and the bitmaps of their pages
// belong to an engine. Adding characters places glyphs on the newest page, starts another when it
// is full and leaves glyphs already present where they are. Expected pixels come from GDI through
// GetGlyphOutlineA, converted by PageValue to the values a page stores.
TEST_F(FontTest, FontsAreMadeOnlyFromSoundArguments)
{
    Create();
    struct BadFont
    {
        kyEngine* Engine;
        const char* Face;
        int Size;
        int Weight;
    };
    // Every entry breaks one argument and keeps the others valid. Sizes 0 and 40000 and weights -1
    // and 1001 are out of range, while a weight of 0 is accepted further down.
    for (const BadFont& bad : {BadFont{nullptr, "Arial", 16, 400}, BadFont{m_Engine, nullptr, 16, 400},
                               BadFont{m_Engine, "Arial", 0, 400}, BadFont{m_Engine, "Arial", 40000, 400},
                               BadFont{m_Engine, "Arial", 16, -1}, BadFont{m_Engine, "Arial", 16, 1001}})
    {
        // Cleared every round, so the message found must come from this call.
        kyErrorLog_Reset();
        EXPECT_EQ(kyFont_Create(bad.Engine, bad.Face, bad.Size, bad.Weight, true), nullptr);
        EXPECT_TRUE(ErrorLogMentions("kyFont_Create")) << bad.Size << " " << bad.Weight;
    }
    // A face name that is too long is cut to the maximum length; the font is still made.
    const std::string longName(70, 'F');
    kyFont* font = kyFont_Create(m_Engine, longName.c_str(), 20, 0, false);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(std::string(font->FaceName), longName.substr(0, KY_FONT_MAX_FACE_NAME));
    EXPECT_EQ(font->Size, 20);
    EXPECT_EQ(font->Pages, nullptr) << "no glyphs before characters are added";
    EXPECT_TRUE(kyFont_Destroy(&font));
    EXPECT_EQ(font, nullptr);
    // Destroying sets the pointer to null, so a second call has nothing to free and answers false.
    EXPECT_FALSE(kyFont_Destroy(&font));
}

TEST_F(FontTest, CharactersGoIntoAPaletteRampPageOfTheEngine)
{
    Create();
    kyFont* font = MakeFont(20);
    // A range whose first character lies after its last counts as empty: the call succeeds and no
    // page is made.
    EXPECT_TRUE(kyFont_AddCharacters(font, 'Z', 'A'));
    EXPECT_EQ(font->Pages, nullptr);
    ASSERT_TRUE(kyFont_AddCharacters(font, ' ', '~'));
    ASSERT_EQ(Pages(font).size(), 1u);
    kyBitmap* page = font->Pages->Bitmap;
    kyBitmap_Info info{};
    kyBitmap_GetInfo(page, &info, nullptr);
    EXPECT_EQ(info.Width, KY_FONT_PAGE_SIZE);
    EXPECT_EQ(info.Height, KY_FONT_PAGE_SIZE);
    EXPECT_EQ(info.Format, KY_PIXELFORMAT_8BIT_PAL);
    EXPECT_EQ(info.HasColorKey, 1);
    // Index 0 is the background of a page, and as the colour key it marks the pixels without ink.
    EXPECT_EQ(info.ColorKey, 0u);
    EXPECT_EQ(kyBitmapList_GetUses(m_Engine->Bitmaps, page), 1);
    // Samples both ends and the middle of the palette, where entry i must be the grey (i, i, i). A
    // pixel's index is therefore also its brightness.
    for (int i : {0, 1, 128, 255})
    {
        uint32_t entry = 0;
        ASSERT_TRUE(kyPalette_GetEntry(kyBitmap_GetPalette(page), i, &entry));
        int r = 0, g = 0, b = 0, a = 0;
        kyPixelFormat_DecomposePixel(KY_PIXELFORMAT_32BIT_XRGB, entry, &r, &g, &b, &a);
        EXPECT_EQ(r, i);
        EXPECT_EQ(g, i);
        EXPECT_EQ(b, i);
    }
    for (int code = ' '; code <= '~'; ++code)
        EXPECT_EQ(font->Glyphs[code].Page, font->Pages) << char(code);
    // The code just past the range must stay without a page. 'A' - 1 is '@', which lies inside the
    // range and so has one.
    EXPECT_EQ(font->Glyphs[uint8_t('~' + 1)].Page, nullptr);
    EXPECT_EQ(font->Glyphs[uint8_t('A' - 1)].Page, font->Pages);
}

// The page value of a pixel of the system's image: 255 for a set bit of a one-bit
// image, four times the level (0 to 64, at most 255) of a grey one.
int PageValue(const std::vector<BYTE>& a_Image, UINT a_Format, UINT a_Width, UINT a_X, UINT a_Y)
{
    // One-bit rows are padded to 4 bytes and start at the highest bit. A width of 33 takes (33 +
    // 31) / 32 * 4 = 8 bytes a row, and X = 10 is bit 0x20 of byte 1.
    if (a_Format == GGO_BITMAP)
        return (a_Image[a_Y * ((a_Width + 31) / 32 * 4) + a_X / 8] & (0x80 >> (a_X % 8))) ? 255 : 0;
    // Grey rows hold one byte a pixel, also padded to 4, so a width of 5 takes 8 bytes.
    const int level = a_Image[a_Y * ((a_Width + 3) / 4 * 4) + a_X];
    // Level 16 becomes 64 and 63 becomes 252. Level 64 would become 256, which does not fit in a
    // byte, hence the separate case.
    return level >= 64 ? 255 : level * 4;
}

TEST_F(FontTest, GlyphPixelsAreTheSystemsImagesAtTheirPlaces)
{
    Create();
    const HDC context = GetDC(nullptr);
    // Must match what MakeFont(24) asks for in face, size and weight, as the images are compared
    // pixel by pixel.
    const HFONT system = CreateFontA(-24, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, OUT_TT_ONLY_PRECIS,
                                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, "Arial");
    SelectObject(context, system);
    for (bool antialias : {true, false})
    {
        SCOPED_TRACE(antialias);
        kyFont* font = MakeFont(24, antialias);
        ASSERT_TRUE(kyFont_AddCharacters(font, ' ', '~'));
        std::vector<uint8_t> page(KY_FONT_PAGE_SIZE * KY_FONT_PAGE_SIZE);
        // Copies the page once, so that the letters below can be compared by plain indexing
        // without locking the bitmap for each.
        ForEachPixel(font->Pages->Bitmap, KY_PIXELFORMAT_8BIT_PAL,
                     [&](int a_X, int a_Y, uint32_t a_Pixel)
                     { page[a_Y * KY_FONT_PAGE_SIZE + a_X] = uint8_t(a_Pixel); });
        const UINT format = antialias ? GGO_GRAY8_BITMAP : GGO_BITMAP;
        for (char letter : std::string("AgW@j"))
        {
            SCOPED_TRACE(letter);
            // Each entry is a fraction followed by a whole part, so {0, 1} is 1.0 and the outline
            // is neither scaled nor turned.
            const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
            GLYPHMETRICS metrics{};
            // With no buffer the call returns the number of bytes needed; the second call fills
            // the image, once it has that size.
            std::vector<BYTE> image(
                GetGlyphOutlineA(context, BYTE(letter), format, &metrics, 0, nullptr, &identity));
            GetGlyphOutlineA(context, BYTE(letter), format, &metrics, DWORD(image.size()), image.data(),
                             &identity);
            const kyFont_Glyph& glyph = font->Glyphs[BYTE(letter)];
            // Fatal on purpose: the pixel loop below uses GDI's box to index the page, which only
            // makes sense if both boxes have the same size.
            ASSERT_EQ(glyph.Right - glyph.Left, int(metrics.gmBlackBoxX));
            ASSERT_EQ(glyph.Bottom - glyph.Top, int(metrics.gmBlackBoxY));
            EXPECT_EQ(glyph.OriginX, metrics.gmptGlyphOrigin.x);
            EXPECT_EQ(glyph.OriginY, metrics.gmptGlyphOrigin.y);
            EXPECT_EQ(glyph.Advance, metrics.gmCellIncX);
            for (UINT y = 0; y < metrics.gmBlackBoxY; ++y)
                for (UINT x = 0; x < metrics.gmBlackBoxX; ++x)
                    ASSERT_EQ(page[(glyph.Top + y) * KY_FONT_PAGE_SIZE + glyph.Left + x],
                              PageValue(image, format, metrics.gmBlackBoxX, x, y))
                        << x << "," << y;
        }
        // A space takes one blank pixel and its advance.
        const kyFont_Glyph& space = font->Glyphs[uint8_t(' ')];
        // Code that reads a glyph's box can thus count on at least one pixel, even for a character
        // without ink.
        EXPECT_EQ(space.Right - space.Left, 1);
        EXPECT_EQ(page[space.Top * KY_FONT_PAGE_SIZE + space.Left], 0);
        EXPECT_GT(space.Advance, 0);
    }
    DeleteObject(system);
    ReleaseDC(nullptr, context);
}

TEST_F(FontTest, FullPagesMakeNewOnesAndGlyphsNeverOverlap)
{
    Create();
    for (bool antialias : {true, false})
    {
        SCOPED_TRACE(antialias);
        // Large enough that the ranges below, up to 126 characters in all, do not fit on one page.
        kyFont* font = MakeFont(42, antialias);
        ASSERT_TRUE(kyFont_AddCharacters(font, 'A', 'Z'));
        // Remembered before more characters arrive, to show later that a new page neither moves
        // nor replaces this one.
        kyFont_Page* first = font->Glyphs[uint8_t('A')].Page;
        ASSERT_TRUE(kyFont_AddCharacters(font, 'a', 'z'));
        ASSERT_TRUE(kyFont_AddCharacters(font, 0xC0, 0xFF)); // accented letters, some taller than the size
        ASSERT_TRUE(kyFont_AddCharacters(font, '0', '9'));
        const std::vector<kyFont_Page*> pages = Pages(font);
        ASSERT_GE(pages.size(), 2u);
        EXPECT_EQ(pages.back(), first) << "newest first";
        EXPECT_EQ(font->Glyphs[uint8_t('A')].Page, first) << "glyphs placed earlier keep their page";
        std::vector<const kyFont_Glyph*> placed;
        for (const kyFont_Glyph& glyph : font->Glyphs)
        {
            if (!glyph.Page)
                continue;
            EXPECT_GE(glyph.Left, 0);
            EXPECT_GE(glyph.Top, 0);
            // Right and Bottom are one past the glyph's last pixel, so this limit keeps the last
            // column and row of the page free.
            EXPECT_LE(glyph.Right, KY_FONT_PAGE_SIZE - 1);
            EXPECT_LE(glyph.Bottom, KY_FONT_PAGE_SIZE - 1);
            // Only glyphs seen earlier are in the list, so each pair is compared once.
            for (const kyFont_Glyph* other : placed)
            {
                // Boxes are half open: a glyph starting at 10 beside one whose Right is 10 touches
                // it without overlapping. Glyphs on different pages cannot collide.
                const bool overlap = other->Page == glyph.Page && glyph.Left < other->Right &&
                                     other->Left < glyph.Right && glyph.Top < other->Bottom &&
                                     other->Top < glyph.Bottom;
                EXPECT_FALSE(overlap) << (&glyph - font->Glyphs) << " and " << (other - font->Glyphs);
            }
            placed.push_back(&glyph);
        }
        // Aliased glyphs are pure ink and background; antialiased ones have the ramp between.
        int between = 0;
        ForEachPixel(first->Bitmap, KY_PIXELFORMAT_8BIT_PAL,
                     [&](int, int, uint32_t a_Pixel) { between += a_Pixel != 0 && a_Pixel != 255; });
        EXPECT_EQ(between > 0, antialias);
        kyFont_Destroy(&font);
    }
}

TEST_F(FontTest, CharactersAddedAgainKeepTheirGlyphsAndTakeNoRoom)
{
    Create();
    kyFont* font = MakeFont(20);
    ASSERT_TRUE(kyFont_AddCharacters(font, 'a', 'm'));
    // A copy by value, since the table itself is what the later calls may change. The end pointer
    // is one past 'm', which gives 13 glyphs.
    const std::vector<kyFont_Glyph> glyphs(font->Glyphs + 'a', font->Glyphs + 'm' + 1);
    // Also a copy: X and Y of the page show whether room was taken, and the live page would only
    // be compared with itself.
    const kyFont_Page before = *font->Pages;
    const int bitmaps = kyBitmapList_GetCount(m_Engine->Bitmaps);
    for (const auto& [first, last] : {std::pair{'a', 'm'}, std::pair{'c', 'c'}})
        ASSERT_TRUE(kyFont_AddCharacters(font, first, last)) << first << last;
    EXPECT_TRUE(font->Pages->X == before.X && font->Pages->Y == before.Y) << "they took no room";
    // Overlaps the first range: k, l and m exist already, and only n, o and p need room.
    ASSERT_TRUE(kyFont_AddCharacters(font, 'k', 'p'));
    for (char code = 'a'; code <= 'm'; ++code)
    {
        const kyFont_Glyph& glyph = font->Glyphs[uint8_t(code)];
        const kyFont_Glyph& old = glyphs[size_t(code - 'a')];
        EXPECT_TRUE(glyph.Page == old.Page && glyph.Left == old.Left && glyph.Top == old.Top &&
                    glyph.Right == old.Right && glyph.Bottom == old.Bottom)
            << code << " keeps its place";
    }
    EXPECT_NE(font->Glyphs[uint8_t('p')].Page, nullptr) << "the new ones of a range are added";
    EXPECT_EQ(Pages(font).size(), 1u);
    // No bitmap was added to the engine's list either, so the new glyphs went onto the existing
    // page.
    EXPECT_EQ(kyBitmapList_GetCount(m_Engine->Bitmaps), bitmaps);
}

TEST_F(FontTest, AFontIsFoundByItsFaceSizeWeightAndAntialiasing)
{
    Create();
    kyFont* font = MakeFont(20, true, "Arial");
    kyFont* aliased = MakeFont(20, false, "Arial");
    struct FindCase
    {
        const char* Face;
        int Size;
        int Weight;
        bool Antialias;
        kyFont* Found;
    };
    // All four properties must match exactly. Face names are case sensitive here, a weight of 0
    // does not stand for 400, and the two Arial fonts differ only in antialiasing.
    for (const FindCase& test :
         {FindCase{"Arial", 20, 400, true, font}, FindCase{"Arial", 20, 400, false, aliased},
          FindCase{"arial", 20, 400, true, nullptr}, FindCase{"Arial", 21, 400, true, nullptr},
          FindCase{"Arial", 20, 0, true, nullptr}, FindCase{"Courier", 20, 400, true, nullptr},
          FindCase{nullptr, 20, 400, true, nullptr}})
        EXPECT_EQ(kyFont_Find(m_Engine, test.Face, test.Size, test.Weight, test.Antialias), test.Found)
            << (test.Face ? test.Face : "null") << " " << test.Size << " " << test.Weight << " "
            << test.Antialias;
    EXPECT_EQ(kyFont_Find(nullptr, "Arial", 20, 400, true), nullptr)
        << "another engine's fonts are not found";
    // Destroy clears the local pointer, so the lookup has to go by the font's properties.
    kyFont_Destroy(&font);
    EXPECT_EQ(kyFont_Find(m_Engine, "Arial", 20, 400, true), nullptr) << "a freed font is gone";
}

TEST_F(FontTest, AGlyphLargerThanAPageIsRefused)
{
    Create();
    kyFont* font = MakeFont(300);
    kyErrorLog_Reset();
    EXPECT_FALSE(kyFont_AddCharacters(font, 'W', 'W'));
    EXPECT_TRUE(ErrorLogMentions("kyFont_AddCharacters"));
    EXPECT_EQ(font->Glyphs[uint8_t('W')].Page, nullptr);
    // A refused glyph leaves no empty page behind.
    EXPECT_EQ(font->Pages, nullptr);
    // Characters that fit are added beside one that does not.
    EXPECT_FALSE(kyFont_AddCharacters(font, 'z', '|'));
    // The range covers 'z', '{' and '|'. The call answers false because of a glyph that does not
    // fit, yet 'z' is placed, so false does not mean that nothing was added.
    EXPECT_NE(font->Glyphs[uint8_t('z')].Page, nullptr);
    EXPECT_EQ(font->Glyphs[uint8_t('|')].Page, nullptr);
    // The refusals leave the font usable: a small glyph is still accepted afterwards.
    EXPECT_TRUE(kyFont_AddCharacters(font, '.', '.'));
}
} // namespace
