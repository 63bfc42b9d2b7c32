// Button glyphs: image counts from the glyph's shape, the state images and where they
// come from, the shared lists, and the layout of glyph and caption.

#include "ButtonGlyph.h"

#include "ControlTestSupport.h"

#include "win32/GdiText.h"

#include <memory>
#include <string>

namespace
{
using namespace vcl;
using controls_test::BitmapPixel;
using controls_test::FillBitmap;

// Gives each test a fresh headless host and one glyph. The glyph is made after the host and
// released before the host is reset, because its images live in lists that use the host's drawing.
class ButtonGlyphTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::UseFreshHeadlessHost();
        m_Glyph = std::make_unique<TButtonGlyph>();
    }
    void TearDown() override
    {
        m_Glyph.reset();
        host::ResetHost();
    }
    // a_Count images of 4 x 4 side by side, image i filled with a_Colours[i], the
    // bottom-left pixel olive.
    void SetImages(int a_Count, const TColor* a_Colours)
    {
        TBitmap bitmap;
        FillBitmap(bitmap, 4 * a_Count, 4, clOlive);
        for (int i = 0; i < a_Count; ++i)
        {
            // The rectangle ends before row 3, so the bottom row stays olive. That is where the
            // glyph takes its transparent colour from; a fully filled image would make its own
            // colour transparent.
            bitmap.Canvas().Brush().Color = a_Colours[i];
            bitmap.Canvas().FillRect({4 * i, 0, 4 * i + 4, 3});
        }
        m_Glyph->SetGlyph(&bitmap);
    }
    // The colour at (1, 1) of the state's image drawn onto green.
    TColor Drawn(TWexButtonState a_State)
    {
        TBitmap canvas;
        FillBitmap(canvas, 8, 8, clGreen);
        m_Glyph->DrawButtonGlyph(canvas.Canvas(), {0, 0}, a_State, true);
        return BitmapPixel(canvas, 1, 1);
    }
    std::unique_ptr<TButtonGlyph> m_Glyph;
};

TEST_F(ButtonGlyphTest, TheGlyphsShapeGivesTheImageCount)
{
    struct Case
    {
        int Width, Height, NumGlyphs;
    };
    // A width that is a whole multiple of the height gives the count: 64 / 16 = 4 and 48 / 16 = 3.
    // With 80 / 16 = 5 there are more than the four possible images, so it counts as one. 30 is no
    // multiple of 16 and leaves the count as it was.
    for (const Case& c : {Case{64, 16, 4}, Case{80, 16, 1}, Case{30, 16, 2}, Case{32, 16, 2}, Case{16, 16, 1},
                          Case{48, 16, 3}})
    {
        // Set anew for each case, so that the 30 pixel glyph shows a kept 2 and not the result of
        // the case before it.
        m_Glyph->SetNumGlyphs(2);
        TBitmap bitmap;
        FillBitmap(bitmap, c.Width, c.Height, clRed);
        m_Glyph->SetGlyph(&bitmap);
        EXPECT_EQ(m_Glyph->NumGlyphs(), c.NumGlyphs) << c.Width << " x " << c.Height;
    }
    // The count stood at 3 after the last case. Asking for 9 gives the highest count, 4, and 0
    // leaves that in place.
    m_Glyph->SetNumGlyphs(9);
    EXPECT_EQ(m_Glyph->NumGlyphs(), 4);
    m_Glyph->SetNumGlyphs(0);
    EXPECT_EQ(m_Glyph->NumGlyphs(), 4);
}

TEST_F(ButtonGlyphTest, EachStateTakesItsImageOrTheUpOneBeyondTheCount)
{
    const TColor colours[4] = {clRed, clBlue, clYellow, clAqua};
    struct Case
    {
        int Images;
        TWexButtonState State;
        TColor Expected;
    };
    // The images stand in the order up, disabled, down, exclusive. A state whose place lies beyond
    // the count falls back on the first image: with three images exclusive turns red like up, and
    // not yellow like down.
    for (const Case& c :
         {Case{4, TWexButtonState::Up, clRed}, Case{4, TWexButtonState::Disabled, clBlue},
          Case{4, TWexButtonState::Down, clYellow}, Case{4, TWexButtonState::Exclusive, clAqua},
          Case{2, TWexButtonState::Down, clRed}, Case{2, TWexButtonState::Exclusive, clRed},
          Case{3, TWexButtonState::Exclusive, clRed}, Case{3, TWexButtonState::Down, clYellow}})
    {
        SetImages(c.Images, colours);
        EXPECT_EQ(Drawn(c.State), c.Expected) << c.Images << " images, state " << static_cast<int>(c.State);
    }
    SetImages(2, colours);
    // The indexes are compared and not just the colours, so the state shares the stored image
    // instead of adding a copy of it.
    EXPECT_EQ(m_Glyph->CreateButtonGlyph(TWexButtonState::Down),
              m_Glyph->CreateButtonGlyph(TWexButtonState::Up))
        << "down shares the up image below three images";
}

TEST_F(ButtonGlyphTest, DisabledImagesAreEmbossedInButtonColours)
{
    // Two images: the second holds the embossed look, white and grey.
    TBitmap bitmap;
    FillBitmap(bitmap, 8, 4, clOlive);
    bitmap.Canvas().SetPixel(1, 1, clRed);
    // The second image starts at x = 4, so (5, 1) and (6, 2) are its points (1, 1) and (2, 2).
    // Grey becomes the button shadow and white the button highlight, which lets the look follow
    // the system colours.
    bitmap.Canvas().SetPixel(5, 1, clGray);
    bitmap.Canvas().SetPixel(6, 2, clWhite);
    m_Glyph->SetGlyph(&bitmap);
    TBitmap canvas;
    FillBitmap(canvas, 8, 8, clGreen);
    m_Glyph->DrawButtonGlyph(canvas.Canvas(), {0, 0}, TWexButtonState::Disabled, true);
    EXPECT_EQ(BitmapPixel(canvas, 1, 1), controls_test::Rgb(clBtnShadow));
    EXPECT_EQ(BitmapPixel(canvas, 2, 2), controls_test::Rgb(clBtnHighlight));
    EXPECT_EQ(BitmapPixel(canvas, 0, 3), clGreen) << "olive stays transparent";

    // One image: its shape embossed on the button face, drawn over it when opaque.
    m_Glyph->SetGlyph(nullptr);
    m_Glyph->SetNumGlyphs(1);
    FillBitmap(bitmap, 4, 4, clOlive);
    // A single red pixel is the whole shape. It returns as shadow in its own place and as
    // highlight one pixel further right and down, at (2, 2).
    bitmap.Canvas().SetPixel(1, 1, clRed);
    m_Glyph->SetGlyph(&bitmap);
    FillBitmap(canvas, 8, 8, clGreen);
    m_Glyph->DrawButtonGlyph(canvas.Canvas(), {0, 0}, TWexButtonState::Disabled, false);
    EXPECT_EQ(BitmapPixel(canvas, 1, 1), controls_test::Rgb(clBtnShadow));
    EXPECT_EQ(BitmapPixel(canvas, 2, 2), controls_test::Rgb(clBtnHighlight));
    // Drawn opaquely, so the olive part covers the green canvas with the button face instead of
    // letting it through.
    EXPECT_EQ(BitmapPixel(canvas, 3, 0), controls_test::Rgb(clBtnFace)) << "over the button face";
}

TEST_F(ButtonGlyphTest, AnEmptyGlyphDrawsNothing)
{
    // Without a glyph there is no image to make and the index is -1; drawing must accept that and
    // leave the canvas as it was.
    EXPECT_EQ(m_Glyph->CreateButtonGlyph(TWexButtonState::Up), -1);
    EXPECT_EQ(Drawn(TWexButtonState::Up), clGreen);
}

TEST_F(ButtonGlyphTest, ListsReuseFreedIndexesAndTheCacheSharesThemBySize)
{
    TGlyphList list(4, 4);
    TBitmap image;
    FillBitmap(image, 4, 4, clRed);
    EXPECT_EQ(list.AddMasked(image, clDefault), 0);
    EXPECT_EQ(list.AddMasked(image, clDefault), 1);
    list.Delete(0);
    // If the second delete counted as well, the list would believe that it was empty while index 1
    // is still in use.
    list.Delete(0);
    EXPECT_EQ(list.UsedCount(), 1) << "a free index is freed once";
    EXPECT_EQ(list.AddMasked(image, clDefault), 0);
    // The freed index 0 was used again, so the list did not grow.
    EXPECT_EQ(list.Count(), 2);

    TGlyphCache* cache = GlyphCache();
    ASSERT_NE(cache, nullptr) << "made with the first glyph";
    TGlyphList* small = cache->GetList(4, 4);
    EXPECT_EQ(cache->GetList(4, 4), small);
    EXPECT_NE(cache->GetList(8, 4), small);
    cache->ReturnList(cache->GetList(8, 4));
    // The list was fetched twice and is returned once, yet the cache ends up empty: fetching is
    // not counted.
    cache->ReturnList(small);
    EXPECT_TRUE(cache->Empty());

    const TColor colours[1] = {clRed};
    SetImages(1, colours);
    // Drawing is what makes the image and puts it in the shared 4 x 4 list at index 0. The second
    // glyph has the same size, so its image gets index 1 there.
    Drawn(TWexButtonState::Up);
    auto second = std::make_unique<TButtonGlyph>();
    second->SetGlyph(&m_Glyph->Glyph());
    TBitmap canvas;
    FillBitmap(canvas, 8, 8, clGreen);
    second->DrawButtonGlyph(canvas.Canvas(), {0, 0}, TWexButtonState::Up, true);
    EXPECT_EQ(second->CreateButtonGlyph(TWexButtonState::Up), 1)
        << "the second glyph's image joins the same list";
    // The cache has to outlive the first glyph, since the second still uses its list. TearDown
    // resets the same pointer again, which does nothing on an empty one.
    m_Glyph.reset();
    EXPECT_NE(GlyphCache(), nullptr) << "a glyph still holds an image";
    second.reset();
    EXPECT_EQ(GlyphCache(), nullptr) << "the last glyph frees the empty cache";
}

// Without a caption the spacing is 0, so a margin of -1 centres the glyph alone.
struct LayoutCase
{
    TWexButtonLayout Layout;
    int Margin, Spacing;
    // Added to the centred position, as for a button that is pressed: an offset of (1, 1) moves
    // the glyph from (5, 5) to (6, 6).
    POINT Offset;
    POINT GlyphPos;
};

// The names are looked up by the layout's value, so the table must keep the order of that
// enumeration. The index is added because a layout occurs more than once and test names must be
// unique.
std::string LayoutName(const ::testing::TestParamInfo<LayoutCase>& a_Info)
{
    static const char* const kLayouts[] = {"Left", "Right", "Top", "Bottom"};
    return std::string(kLayouts[a_Info.param.Layout]) + "Case" + std::to_string(a_Info.index);
}

class GlyphLayout : public ButtonGlyphTest, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(GlyphLayout, PlacesASixteenPixelGlyphInATwentyFiveButton)
{
    const LayoutCase& c = GetParam();
    TBitmap bitmap;
    FillBitmap(bitmap, 16, 16, clRed);
    m_Glyph->SetGlyph(&bitmap);
    TBitmap canvas;
    FillBitmap(canvas, 25, 25, clWhite);
    POINT glyphPos;
    RECT textBounds;
    m_Glyph->CalcButtonLayout(canvas.Canvas(), {0, 0, 25, 25}, c.Offset, "", c.Layout, c.Margin, c.Spacing,
                              true, glyphPos, textBounds);
    EXPECT_EQ(glyphPos.x, c.GlyphPos.x);
    EXPECT_EQ(glyphPos.y, c.GlyphPos.y);
    // An empty caption must give an empty rectangle, so that nothing is drawn beside the glyph.
    EXPECT_TRUE(IsRectEmpty(&textBounds));
}

// A glyph of 16 in a button of 25 leaves 9 pixels, and centring rounds up to 5. A margin replaces
// that along the layout's own direction and counts from the glyph's side: at the right 25 - 16 - 2
// = 7, at the bottom 25 - 16 - 1 = 8. The other direction stays centred at 5.
INSTANTIATE_TEST_SUITE_P(Layouts, GlyphLayout,
                         ::testing::Values(LayoutCase{blGlyphLeft, -1, 4, {0, 0}, {5, 5}},
                                           LayoutCase{blGlyphLeft, -1, 4, {1, 1}, {6, 6}},
                                           LayoutCase{blGlyphLeft, -1, -1, {0, 0}, {5, 5}},
                                           LayoutCase{blGlyphLeft, 2, 4, {0, 0}, {2, 5}},
                                           LayoutCase{blGlyphRight, 2, 4, {0, 0}, {7, 5}},
                                           LayoutCase{blGlyphTop, 3, -1, {0, 0}, {5, 3}},
                                           LayoutCase{blGlyphBottom, 1, 4, {0, 0}, {5, 8}}),
                         LayoutName);

TEST_F(ButtonGlyphTest, ACaptionSitsBesideTheGlyphAfterTheSpacing)
{
    TBitmap bitmap;
    FillBitmap(bitmap, 16, 16, clRed);
    m_Glyph->SetGlyph(&bitmap);
    TBitmap canvas;
    FillBitmap(canvas, 100, 25, clWhite);
    RECT measured = {0, 0, 100, 0};
    // Measures the caption on the same canvas, so the expectations below hold for whatever font
    // the host provides.
    DrawTextA(canvas.Canvas().Handle(), "Open", 4, &measured, DT_CALCRECT);
    const int textWidth = measured.right;
    ASSERT_GT(textWidth, 0);
    POINT glyphPos;
    RECT textBounds;
    m_Glyph->CalcButtonLayout(canvas.Canvas(), {0, 0, 100, 25}, {0, 0}, "Open", blGlyphLeft, -1, 4, true,
                              glyphPos, textBounds);
    // Glyph, spacing and caption are centred as one block, rounded up. With a caption of 30 pixels
    // the block is 50 wide: the glyph starts at 25 and the caption at 45.
    EXPECT_EQ(glyphPos.x, (100 - (16 + 4 + textWidth) + 1) / 2);
    EXPECT_EQ(textBounds.left, glyphPos.x + 16 + 4);
    EXPECT_EQ(textBounds.right - textBounds.left, textWidth);

    m_Glyph->CalcButtonLayout(canvas.Canvas(), {0, 0, 100, 25}, {0, 0}, "Open", blGlyphRight, 4, 4, true,
                              glyphPos, textBounds);
    // With a margin the block is placed from the right edge: the glyph starts at 80 and the
    // caption ends 4 pixels before it, at 76.
    EXPECT_EQ(glyphPos.x, 100 - 4 - 16);
    EXPECT_EQ(textBounds.right, glyphPos.x - 4);

    m_Glyph->CalcButtonLayout(canvas.Canvas(), {0, 0, 100, 25}, {0, 0}, "Open", blGlyphLeft, -1, 4, false,
                              glyphPos, textBounds);
    // This is the 5 of the 25 pixel button moved by half the extra width, 5 + 37 = 42, which
    // equals (100 - 16) / 2.
    EXPECT_EQ(glyphPos.x, 5 + (100 - 25) / 2) << "without the caption the glyph is centred alone";
}
} // namespace
