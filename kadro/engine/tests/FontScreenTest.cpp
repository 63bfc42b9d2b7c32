// Text drawn on the headless screen through the Glide driver library.
#include "FontFixture.h"

namespace
{
using engine_test::ErrorLogMentions;

// Starts a test with a font that holds the glyphs from space to tilde and has been through one
// empty frame, so a draw meets pages the driver already has.
class FontScreen : public font_test::FontTest
{
protected:
    void SetUp() override
    {
        StartGlide();
        // A fatal failure or skip inside StartGlide only leaves that function, so SetUp has to
        // stop here itself before it uses the engine.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tests count lit pixels over the whole screen, and statistics drawn there would be
        // counted as text.
        ASSERT_TRUE(kyEngine_ShowFrameStats(m_Engine, false));
        m_Font = MakeFont(20);
        ASSERT_TRUE(kyFont_AddCharacters(m_Font, ' ', '~'));
        Frame(); // the new pages go to the driver
    }

    // One frame drawing the text; the result of the draw.
    bool DrawFrame(const char* a_Text, const kyRect& a_Rect, const kyRGBA& a_Color, uint32_t a_Flags = 0,
                   const kyRect* a_Clip = nullptr)
    {
        EXPECT_TRUE(kyEngine_BeginFrame(m_Engine, nullptr, true));
        // The result is kept so that EndFrame still runs when the draw fails; EXPECT is used
        // around it because ASSERT can't return from a function with a result.
        const bool drawn = kyFont_DrawText(m_Font, a_Text, &a_Rect, a_Color, a_Flags, a_Clip);
        EXPECT_TRUE(kyEngine_EndFrame(m_Engine));
        return drawn;
    }

    // Lit pixels of the screen whose colour has other channels than a_Channels.
    int ForeignPixels(uint32_t a_Channels) const
    {
        int foreign = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                foreign += (ScreenPixel(x, y) & ~a_Channels) != 0;
        return foreign;
    }

    kyFont* m_Font = nullptr;
};

TEST_F(FontScreen, TextAppearsInItsColourWhereItIsLaidOut)
{
    const kyRect rect{100, 400, 50, 100};
    const int lineBottom = rect.Top + kyFont_GetStringPixelHeight(m_Font, "Hello");
    struct ColorCase
    {
        kyRGBA Color;
        uint32_t Channels;
    };
    // Changing the colour gives the page a new palette that the driver shows at once.
    for (const ColorCase& color :
         {ColorCase{{255, 0, 0, 255}, 0xFF0000}, ColorCase{{0, 0, 255, 255}, 0x0000FF},
          ColorCase{{255, 255, 255, 255}, 0xFFFFFF}})
    {
        SCOPED_TRACE(color.Channels);
        ASSERT_TRUE(DrawFrame("Hello", rect, color.Color));
        const int inside = LitPixels(rect.Left, rect.Top, kyFont_GetStringPixelWidth(m_Font, "Hello"),
                                     lineBottom - rect.Top);
        EXPECT_GT(inside, 60);
        // The whole screen holding as many lit pixels as the text's box means that none lie
        // outside it.
        EXPECT_EQ(LitPixels(0, 0, 640, 480), inside) << "ink outside the text's line";
        EXPECT_EQ(ForeignPixels(color.Channels), 0);
    }
}

TEST_F(FontScreen, ClipRectanglesAndWordBreaksShapeTheText)
{
    // The width holds "word wo" but not the second word whole, so the break has to fall at the
    // space. The rectangle's order is left, right, top, bottom.
    const kyRect rect{100, 100 + kyFont_GetStringPixelWidth(m_Font, "word wo"), 40, 400};
    ASSERT_TRUE(DrawFrame("word word", rect, font_test::kWhite, KY_FONT_WORDBREAK));
    const int size = m_Font->Size;
    EXPECT_GT(LitPixels(100, 40, 100, size), 30);
    EXPECT_GT(LitPixels(100, 40 + size, 100, size), 30) << "the second word on the second line";
    EXPECT_EQ(LitPixels(0, 40 + 2 * size, 640, 480 - 40 - 2 * size), 0);

    const kyRect clip{100, 130, 0, 480};
    // The text's rectangle runs to x 600, so only the clip can end the ink at x 130.
    ASSERT_TRUE(DrawFrame("WWWWWW", {100, 600, 40, 100}, font_test::kWhite, 0, &clip));
    EXPECT_GT(LitPixels(100, 40, 30, size), 30);
    EXPECT_EQ(LitPixels(130, 0, 510, 480), 0);
    EXPECT_EQ(LitPixels(0, 0, 100, 480), 0);
}

TEST_F(FontScreen, DrawingNeedsGlyphsAndAFrame)
{
    kyFont* bare = MakeFont(20);
    const kyRect rect{0, 200, 0, 100};
    ASSERT_TRUE(kyEngine_BeginFrame(m_Engine, nullptr, true));
    kyErrorLog_Reset();
    EXPECT_FALSE(kyFont_DrawText(bare, "x", &rect, font_test::kWhite, 0, nullptr));
    EXPECT_TRUE(ErrorLogMentions("kyFont_DrawText: the font has no glyphs"));
    ASSERT_TRUE(kyEngine_EndFrame(m_Engine));
    // A glyph added to a page in the driver is drawn at once, beside the earlier ones.
    ASSERT_TRUE(kyFont_AddCharacters(m_Font, 0xE9, 0xE9));
    // Sharing the page with 'e' matters: a glyph on a new page would not show that a page already
    // drawn from is updated.
    ASSERT_EQ(m_Font->Glyphs[0xE9].Page, m_Font->Glyphs[uint8_t('e')].Page);
    EXPECT_NE(kyBitmap_GetDriverHandle(m_Font->Pages->Bitmap), nullptr);
    const int width = kyFont_GetStringPixelWidth(m_Font, "e");
    EXPECT_TRUE(DrawFrame("e\xE9", rect, font_test::kWhite));
    const int plain = LitPixels(0, 0, width, 100);
    const int accented = LitPixels(width, 0, 200 - width, 100);
    EXPECT_GT(plain, 10);
    EXPECT_GT(accented, plain) << "the accent adds ink";
}
} // namespace
