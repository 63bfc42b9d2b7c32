/*
 * Tests finding, sharing, measuring and drawing fonts on a running engine. Settings go into the
 * default ini text before the engine starts, and a font is then made through a counted handle.
 * Several handles can stand for one engine font, so releasing a handle does not end the font.
 * Tests that need the engine return early if it did not start.
 */
#include "ZephEngineTest.h"

#include "ZephFont.h"

#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyBitmapList.h"
#include "Engine/kyEngineRecord.h"
#include "Engine/kyFont.h"
#include "Engine/kyPixelFormat.h"

#include <gtest/gtest.h>

namespace
{
using zeph_engine_test::CZephEngineTest;

constexpr kyRGBA WHITE{255.0f, 255.0f, 255.0f, 255.0f};

class ZephFont : public CZephEngineTest
{
protected:
    // A log that does not exist reads as empty text, so a search in it finds nothing and counts as
    // no error.
    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }

    // The font of an installed face, on the engine in 640 x 480.
    CZephFont::FontPointer StartWithFont(const std::string& a_Debug = std::string())
    {
        // Has to be set before StartEngine. The extra text goes under the Debug section, so it
        // must be made of whole lines such as "DebugSkipHighASCIIValues=1\n".
        m_DefaultIni = "[Debug]\n" + a_Debug;
        StartEngine();
        // Without an engine the handle is null, so callers test IsNull before they use it.
        if (m_Engine == nullptr)
            return CZephFont::FontPointer();
        return CZephFont::CreateAlways("Arial", 16, 0, true);
    }
};

TEST(ZephFontText, HighAsciiLettersAreReplaced)
{
    struct TextCase
    {
        const char* Text;
        const char* Replaced;
    };
    // Codes up to ~ stay, F8 becomes o and the other high codes tried here become a dot. One
    // literal is split after \xDF because a hex escape takes in each hex digit that follows, and
    // the letter e is one.
    const TextCase cases[] = {
        {"plain ~", "plain ~"},
        {"\xF8ystein", "oystein"},
        {"Stra\xDF"
         "e \xE9t\xE9",
         "Stra.e .t."},
        {"\x80\xFF\xC4", "..."},
        {"", ""},
    };
    for (const TextCase& test : cases)
        EXPECT_EQ(ZephReplaceHighASCII(test.Text), test.Replaced) << test.Replaced;
}

TEST_F(ZephFont, InstalledFacesAreFoundWithoutRegardToCase)
{
    struct FaceCase
    {
        const char* Name;
        bool Exists;
    };
    // The whole name must match: Arial is installed, but Arial Black is not found through it.
    // Empty and overlong names are refused as well.
    const FaceCase cases[] = {
        {"Times New Roman", true},
        {"times NEW roman", true},
        {"ARIAL", true},
        {"DejaVu Sans Mono", true},
        {"Attic", false},
        {"Arial Black", false},
        {"", false},
        {"Times New Roman Times New Roman Times New Roman", false},
    };
    for (const FaceCase& test : cases)
        EXPECT_EQ(CZephFont::FontExists(test.Name), test.Exists) << test.Name;
}

TEST_F(ZephFont, AMissingFaceFallsBackWithAnErrorLine)
{
    StartEngine();
    if (m_Engine == nullptr)
        return;
    // The handle keeps the spelling it was asked for, here in small letters, and no error line is
    // written.
    const CZephFont::FontPointer installed = CZephFont::CreateAlways("arial", 12, 0, false);
    EXPECT_EQ(installed->GetName(), "arial");
    EXPECT_EQ(ErrorLog().find("not found"), std::string::npos);

    for (const std::string missing : {"Attic", "NoSuchFont"})
    {
        const CZephFont::FontPointer fallback = CZephFont::CreateAlways(missing, 12, 700, true);
        EXPECT_EQ(fallback->GetName(), "Times New Roman");
        // The log keeps growing, so the line is looked up by the missing face and not just by "not
        // found".
        EXPECT_NE(ErrorLog().find("CZephFont::CreateAlways() : font '" + missing +
                                  "' not found, trying 'Times New Roman'."),
                  std::string::npos);
    }
    // Create has no fallback: where CreateAlways takes another face, it asserts.
    EXPECT_WEXASSERT(CZephFont::Create("Attic", 12, 0, true), "CZephFont::FontExists( a_FontName )");
}

TEST_F(ZephFont, HandlesOfOneFaceSizeWeightAndSmoothingShareTheEnginesFont)
{
    CZephFont::FontPointer font = StartWithFont();
    if (font.IsNull())
        return;
    kyFont* shared = font->GetKyrrexFont();
    // Gives up the only handle on purpose. The first row must still get the same engine font, so
    // the engine keeps it without one.
    font = nullptr;
    const kyBitmapList* engineBitmaps = m_Engine->GetEngine()->Bitmaps;
    struct ShareCase
    {
        const char* Face;
        int Size;
        int Weight;
        bool Antialiased;
        bool Shared;
    };
    // Each middle row differs from the first font in one property, which is enough for a font of
    // its own. The last row repeats the first, to show that the fonts made in between have not
    // pushed it out.
    const ShareCase cases[] = {
        {"Arial", 16, 0, true, true},
        {"Arial", 17, 0, true, false},
        {"Arial", 16, 700, true, false},
        {"Arial", 16, 0, false, false},
        {"Times New Roman", 16, 0, true, false},
        {"Arial", 16, 0, true, true},
    };
    for (const ShareCase& test : cases)
    {
        const int bitmaps = kyBitmapList_GetCount(engineBitmaps);
        const CZephFont::FontPointer other =
            CZephFont::CreateAlways(test.Face, test.Size, test.Weight, test.Antialiased);
        EXPECT_EQ(other->GetKyrrexFont() == shared, test.Shared)
            << test.Face << " " << test.Size << " " << test.Weight << " " << test.Antialiased;
        // Sharing must also save memory: the engine's bitmap count may change only when a new font
        // is made.
        EXPECT_EQ(kyBitmapList_GetCount(engineBitmaps) == bitmaps, test.Shared)
            << "glyph pages only for a new font: " << test.Face << " " << test.Size;
        EXPECT_GT(other->GetTextWidth("Hello"), 0.0f);
    }
}

TEST_F(ZephFont, FontsAreNotMadeWhileSkipped)
{
    m_DefaultIni = "[Debug]\nDebugSkipFonts=1\n";
    StartEngine();
    if (m_Engine == nullptr)
        return;
    EXPECT_WEXASSERT(CZephFont::CreateAlways("Arial", 12, 0, true),
                     "! (bool) GET_GLOBAL_SETTING_DebugSkipFonts()");
}

TEST_F(ZephFont, TextIsMeasuredInFractionsOfTheScreen)
{
    const CZephFont::FontPointer font = StartWithFont();
    if (font.IsNull())
        return;
    EXPECT_EQ(font->GetTextWidth(""), 0.0f);
    const int pixels = kyFont_GetStringPixelWidth(font->GetKyrrexFont(), "Hello");
    // Rules out a width of 0, with which the comparison below would prove nothing.
    ASSERT_GT(pixels, 0);
    // The screen is 640 x 480, so widths are divided by 640 and heights by 480.
    EXPECT_FLOAT_EQ(font->GetTextWidth("Hello"), pixels / 640.0f);
    EXPECT_FLOAT_EQ(font->GetTextHeight("Hello"),
                    kyFont_GetStringPixelHeight(font->GetKyrrexFont(), "Hello") / 480.0f);
}

TEST_F(ZephFont, SkippedHighAsciiIsMeasuredAsItsReplacement)
{
    const CZephFont::FontPointer font = StartWithFont("DebugSkipHighASCIIValues=1\n");
    if (font.IsNull())
        return;
    // With the switch on, the text is measured after replacement: two F8 codes are as wide as
    // "oo", and E9 is as wide as a dot.
    EXPECT_FLOAT_EQ(font->GetTextWidth("\xF8\xF8"), font->GetTextWidth("oo"));
    EXPECT_FLOAT_EQ(font->GetTextWidth("a\xE9"), font->GetTextWidth("a."));
}

TEST_F(ZephFont, OutlinedTextIsDrawnOnlyInsideAFrame)
{
    const CZephFont::FontPointer font = StartWithFont();
    if (font.IsNull())
        return;
    EXPECT_WEXASSERT(font->PrintTextRelative("Hi", 0.1f, 0.1f, WHITE),
                     "CZephEngine::Instance().GetInFrame()");

    ASSERT_TRUE(m_Engine->BeginFrame());
    EXPECT_TRUE(font->PrintTextOutlined("HHHH", 0.25f, 0.25f, WHITE, true));
    ASSERT_TRUE(m_Engine->EndFrame());
    int white = 0;
    // The text starts at a quarter of the screen, 0.25 * 640 = 160 and 0.25 * 480 = 120, so the
    // search begins at that corner. It asks for a number of white pixels and not for exact shapes.
    for (int y = 120; y < 150; ++y)
        for (int x = 160; x < 220; ++x)
            white += ScreenPixel(x, y) == 0xFFFFFF ? 1 : 0;
    EXPECT_GT(white, 10);
    EXPECT_EQ(ScreenPixel(100, 100) == 0xFFFFFF, false);
}

TEST_F(ZephFont, TextIsDrawnIntoABitmapAndItsAlphaChannel)
{
    const CZephFont::FontPointer font = StartWithFont();
    if (font.IsNull())
        return;
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(64, 32, 1, KY_PIXELFORMAT_16BIT_565_RGB);
    kyBitmap* alpha = kyBitmap_CreateFromInfo(64, 32, 1, KY_PIXELFORMAT_8BIT_GRAY);
    ASSERT_TRUE(kyBitmap_SetAlpha(bitmap, alpha));
    // Drops the test's own hold on the alpha bitmap. The picture keeps it, as kyBitmap_GetAlpha
    // returns it below.
    kyBitmap_Destroy(&alpha);

    // The rectangle lists left, right, top and bottom, so 0, 64, 0, 32 covers the whole bitmap.
    EXPECT_TRUE(font->DrawTextToAlpha("HH", bitmap, kyRect{0, 64, 0, 32}));
    kyBitmap* drawn = kyBitmap_GetAlpha(bitmap);
    kyBitmap* view = nullptr;
    ASSERT_TRUE(kyBitmap_LockForWrite(drawn, &view, 0, 0));
    const auto* bits = static_cast<const uint8_t*>(kyBitmap_GetBits(view));
    int lit = 0;
    // The gray format has one byte a pixel, so 64 * 32 = 2048 bytes are looked at.
    for (int i = 0; i < 64 * 32; ++i)
        lit += bits[i] != 0 ? 1 : 0;
    // The bits may not be used after this, and the bitmap is unlocked before the font draws again.
    kyBitmap_UnLock(view);
    EXPECT_GT(lit, 10);

    EXPECT_TRUE(font->PrintTextOnTexture(bitmap, "HH", 4, 0, true, nullptr));
    kyBitmap_Destroy(&bitmap);
}
} // namespace
