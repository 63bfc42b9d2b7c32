// The drawing helpers: faces and borders by kind, masks, glyphs, captions, and the
// assertions that guard them.

#include "WexWin32Utils.h"

#include "ControlTestSupport.h"

#include "win32/GdiText.h"

#include <memory>
#include <string>

namespace
{
using namespace vcl;
using controls_test::AssertionText;
using controls_test::BitmapPixel;
using controls_test::FillBitmap;

// Paints with each drawing helper into small bitmaps and compares single pixels with colours
// worked out by hand. The bitmaps start in a colour the helper under test does not use, so a pixel
// it left alone can be told from one it painted. Refused arguments are caught through
// AssertionText, which gives the assertion's message, or an empty text when nothing failed. The
// caption tests need a fresh headless host and go as far as comparing whole bitmaps with what
// DrawTextA paints.
constexpr TColor kSentinel = 0x010203;
// The five colours differ from each other and from kSentinel, so a pixel's colour tells which
// palette entry painted it.
const TFacePalette kFace = {0x000011, 0x000022, 0x000033, 0x000044, 0x000055};

// One kind of face and the entry of kFace expected in each of its zones. For kind 0, {1, 4, 3, 2,
// 0} means that the outer right and bottom edges have kFace[1], the outer left and top kFace[4],
// and the fill kFace[0].
struct FaceCase
{
    int Kind;
    // Palette indexes: outer right/bottom, outer left/top, inner right/bottom, inner left/top, fill.
    int Expected[5];
};

class FaceKinds : public ::testing::TestWithParam<FaceCase>
{
};

TEST_P(FaceKinds, PaintTheKindsEdgesAndFill)
{
    const FaceCase& c = GetParam();
    TBitmap bitmap;
    FillBitmap(bitmap, 8, 8, kSentinel);
    DrawButtonFace(bitmap.Canvas(), {0, 0, 8, 8}, kFace, c.Kind);
    const auto at = [&](int a_X, int a_Y) { return BitmapPixel(bitmap, a_X, a_Y); };
    // In an 8 x 8 face the outer ring is at 0 and 7, the inner one at 1 and 6, and the fill covers
    // 2 to 5. The bottom-left corner (0, 7) belongs to the bottom edge, so the right and bottom
    // lines win there.
    for (const POINT p : {POINT{7, 7}, POINT{7, 3}, POINT{3, 7}, POINT{0, 7}})
        EXPECT_EQ(at(p.x, p.y), kFace[c.Expected[0]]) << "outer right/bottom at " << p.x << "," << p.y;
    for (const POINT p : {POINT{0, 0}, POINT{3, 0}, POINT{0, 3}})
        EXPECT_EQ(at(p.x, p.y), kFace[c.Expected[1]]) << "outer left/top at " << p.x << "," << p.y;
    for (const POINT p : {POINT{6, 6}, POINT{6, 3}, POINT{3, 6}})
        EXPECT_EQ(at(p.x, p.y), kFace[c.Expected[2]]) << "inner right/bottom at " << p.x << "," << p.y;
    for (const POINT p : {POINT{1, 1}, POINT{3, 1}, POINT{1, 3}})
        EXPECT_EQ(at(p.x, p.y), kFace[c.Expected[3]]) << "inner left/top at " << p.x << "," << p.y;
    EXPECT_EQ(at(3, 3), kFace[c.Expected[4]]) << "fill";
    EXPECT_EQ(at(5, 5), kFace[c.Expected[4]]) << "fill";
}

// Kind 4 is kind 0 with light and dark sides exchanged in both rings, and kind 3 is kind 0 with
// another fill. Kinds 1, 5 and 6 use the fill's entry 0 for the inner ring too, so they show one
// edge line.
INSTANTIATE_TEST_SUITE_P(AllKinds, FaceKinds,
                         ::testing::Values(FaceCase{0, {1, 4, 3, 2, 0}}, FaceCase{1, {2, 2, 0, 0, 0}},
                                           FaceCase{2, {2, 2, 0, 1, 0}}, FaceCase{3, {1, 4, 3, 2, 4}},
                                           FaceCase{4, {4, 1, 2, 3, 0}}, FaceCase{5, {2, 1, 0, 0, 0}},
                                           FaceCase{6, {1, 4, 0, 0, 0}}),
                         [](const ::testing::TestParamInfo<FaceCase>& a_Info)
                         { return "Kind" + std::to_string(a_Info.param.Kind); });

TEST(DrawButtonFace, AFourByFourRaisedFaceIsAllRingsAndAnUnknownKindFails)
{
    TBitmap bitmap;
    FillBitmap(bitmap, 4, 4, kSentinel);
    // Two rings use up all of a 4 x 4 square, at 0 and 3 and at 1 and 2. Kind 4 does not use entry
    // 0 in its rings, so finding that colour would mean a fill had spilled over them.
    DrawButtonFace(bitmap.Canvas(), {0, 0, 4, 4}, kFace, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            EXPECT_NE(BitmapPixel(bitmap, x, y), kSentinel) << x << "," << y;
            EXPECT_NE(BitmapPixel(bitmap, x, y), kFace[0]) << "nothing filled at " << x << "," << y;
        }
    EXPECT_EQ(AssertionText(
                  [&] {
                      // The kinds run from 0 to 6; 7 and -1 are the nearest values on either side.
                      DrawButtonFace(bitmap.Canvas(), {0, 0, 4, 4}, kFace, 7);
                  }),
              "Assertion failure");
    EXPECT_EQ(AssertionText(
                  [&] {
                      DrawButtonFace(bitmap.Canvas(), {0, 0, 4, 4}, kFace, -1);
                  }),
              "Assertion failure");
}

TEST(DrawControlBorder, SunkenAndRaisedLinesEndBeforeTheirEndPoints)
{
    const TBorderPalette colours = {0x000011, 0x000022, 0x000033, 0x000044};
    // Kind, then palette indexes: outer bottom/right, outer left/top, inner bottom/right, inner left/top.
    const int kinds[2][5] = {{0, 0, 1, 2, 3}, {1, 3, 0, 1, 2}};
    // For kind 0 the outer bottom and right lines have colours[0] and the outer left and top ones
    // colours[1]. Unlike the button face, the bottom-left corner (0, 7) goes to the left and top
    // lines here. The border has no fill, so the centre keeps the sentinel.
    for (const auto& kind : kinds)
    {
        TBitmap bitmap;
        FillBitmap(bitmap, 8, 8, kSentinel);
        DrawControlBorder(bitmap.Canvas(), {0, 0, 8, 8}, colours, kind[0]);
        const auto at = [&](int a_X, int a_Y) { return BitmapPixel(bitmap, a_X, a_Y); };
        EXPECT_EQ(at(3, 7), colours[kind[1]]);
        EXPECT_EQ(at(7, 3), colours[kind[1]]);
        EXPECT_EQ(at(7, 7), colours[kind[1]]);
        EXPECT_EQ(at(0, 3), colours[kind[2]]);
        EXPECT_EQ(at(3, 0), colours[kind[2]]);
        EXPECT_EQ(at(0, 7), colours[kind[2]]) << "the second line starts where the first did";
        EXPECT_EQ(at(3, 6), colours[kind[3]]);
        EXPECT_EQ(at(6, 3), colours[kind[3]]);
        EXPECT_EQ(at(1, 3), colours[kind[4]]);
        EXPECT_EQ(at(3, 1), colours[kind[4]]);
        EXPECT_EQ(at(3, 3), kSentinel) << "the inside stays";
    }
    TBitmap bitmap;
    FillBitmap(bitmap, 8, 8, kSentinel);
    EXPECT_EQ(AssertionText(
                  [&] {
                      DrawControlBorder(bitmap.Canvas(), {0, 0, 8, 8}, colours, 2);
                  }),
              "Assertion failure");
}

// A monochrome 4 x 1 mask: black, white, black, white.
void MakeMask(TBitmap& a_Mask)
{
    FillBitmap(a_Mask, 4, 1, clWhite);
    a_Mask.Canvas().SetPixel(0, 0, clBlack);
    a_Mask.Canvas().SetPixel(2, 0, clBlack);
    // The bitmap is turned monochrome last, after the pixels have been set in colour.
    a_Mask.SetMonochrome(true);
}

TEST(DrawMonoBitmap, PaintsTheMasksBlackPixelsAndLeavesTheRest)
{
    TBitmap mask;
    MakeMask(mask);
    TBitmap canvas;
    FillBitmap(canvas, 6, 2, clGreen);
    DrawMonoBitmap(canvas.Canvas(), {1, 1}, mask, clRed);
    // The mask is put at (1, 1), so its black pixels 0 and 2 land on columns 1 and 3 and turn red.
    // Its white pixels, on columns 2 and 4, and all of row 0 keep the green.
    const TColor expected[6] = {clGreen, clRed, clGreen, clRed, clGreen, clGreen};
    for (int x = 0; x < 6; ++x)
    {
        EXPECT_EQ(BitmapPixel(canvas, x, 1), expected[x]) << x;
        EXPECT_EQ(BitmapPixel(canvas, x, 0), clGreen) << x;
    }
}

// A 4 x 4 olive glyph with one black pixel at (1, 1) and one white at (2, 1), transparent.
void MakeGlyph(TBitmap& a_Glyph)
{
    // Olive also fills the bottom-left pixel, which makes it the transparent colour once
    // SetTransparent is on.
    FillBitmap(a_Glyph, 4, 4, clOlive);
    a_Glyph.Canvas().SetPixel(1, 1, clBlack);
    a_Glyph.Canvas().SetPixel(2, 1, clWhite);
    a_Glyph.SetTransparent(true);
}

TEST(CreateDisabledMask, EmbossesTheShapeOnTheTransparentColour)
{
    TBitmap glyph;
    MakeGlyph(glyph);
    const auto mask = CreateDisabledMask(glyph);
    EXPECT_TRUE(mask->Transparent());
    EXPECT_EQ(mask->Width(), 4);
    // The black pixel at (1, 1) becomes grey in the same place and white at (2, 2), which gives
    // the embossed edge. The glyph's own white at (2, 1) turns into the transparent olive, so it
    // leaves no mark.
    EXPECT_EQ(BitmapPixel(*mask, 1, 1), clGray) << "grey in place";
    EXPECT_EQ(BitmapPixel(*mask, 2, 2), clWhite) << "white one pixel right and down";
    EXPECT_EQ(BitmapPixel(*mask, 2, 1), clOlive) << "the glyph's white is no shape";
    EXPECT_EQ(BitmapPixel(*mask, 0, 0), clOlive);

    glyph.SetTransparent(false);
    EXPECT_EQ(AssertionText([&] { CreateDisabledMask(glyph); }),
              "CreateDisabledMask: The source bitmap must be transparent");
}

TEST(WexDrawGlyph, RefusesAMissingOpaqueOrOddGlyph)
{
    TBitmap canvas;
    FillBitmap(canvas, 40, 20, clWhite);
    TBitmap odd;
    FillBitmap(odd, 33, 16, clOlive);
    odd.SetTransparent(true);
    TBitmap opaque;
    FillBitmap(opaque, 32, 16, clOlive);
    struct Case
    {
        const TBitmap* Glyph;
        bool TwoImages;
        const char* Text;
    };
    // The 33 pixel wide glyph cannot be split into two equal images, so it fails with TwoImages
    // set and passes without it. That last case expects an empty text, meaning that no assertion
    // fired.
    for (const Case& c :
         {Case{nullptr, false, "WexDrawGlyph: aGlyph not assigned."},
          Case{&opaque, false, "WexDrawGlyph: aGlyph must be transparent."},
          Case{&odd, true, "WexDrawGlyph: aGlyph does not have a correct size."}, Case{&odd, false, ""}})
    {
        EXPECT_EQ(AssertionText(
                      [&] {
                          WexDrawGlyph(canvas.Canvas(), {0, 0}, c.Glyph, false, c.TwoImages, {0, 0});
                      }),
                  c.Text);
    }
}

TEST(WexDrawGlyph, DrawsTheNormalImageOrTheDisabledOneInThePalette)
{
    // Two 4 x 4 images: a red pixel at (1, 1) on olive, and its embossed look.
    TBitmap glyph;
    FillBitmap(glyph, 8, 4, clOlive);
    glyph.Canvas().SetPixel(1, 1, clRed);
    // The second image starts at x = 4, so these two pixels are (1, 1) and (2, 2) of the disabled
    // look: grey in place and white one pixel further.
    glyph.Canvas().SetPixel(5, 1, clGray);
    glyph.Canvas().SetPixel(6, 2, clWhite);
    glyph.SetTransparent(true);
    const TTextPalette colours = {clBlue, clYellow};
    struct Case
    {
        bool Disabled;
        bool TwoImages;
        TColor At11, At22;
    };
    // Drawn at (2, 2), image pixels (1, 1) and (2, 2) land on (3, 3) and (4, 4). Disabled, grey is
    // replaced by the palette's first colour and white by its second.
    for (const Case& c : {Case{false, true, clRed, clGreen}, Case{true, true, clBlue, clYellow}})
    {
        TBitmap canvas;
        FillBitmap(canvas, 10, 10, clGreen);
        WexDrawGlyph(canvas.Canvas(), {2, 2}, &glyph, c.Disabled, c.TwoImages, colours);
        EXPECT_EQ(BitmapPixel(canvas, 3, 3), c.At11);
        EXPECT_EQ(BitmapPixel(canvas, 4, 4), c.At22);
        EXPECT_EQ(BitmapPixel(canvas, 2, 2), clGreen) << "the olive is transparent";
        // If the whole bitmap were drawn, the grey pixel at (5, 1) would land exactly here, at (2
        // + 5, 2 + 1).
        EXPECT_EQ(BitmapPixel(canvas, 7, 3), clGreen) << "only one image wide";
    }
    // One image, disabled: the embossed mask is made from it.
    TBitmap single;
    MakeGlyph(single);
    TBitmap canvas;
    FillBitmap(canvas, 10, 10, clGreen);
    WexDrawGlyph(canvas.Canvas(), {0, 0}, &single, true, false, colours);
    // The black pixel at (1, 1) gives the main colour in place and the second colour at (2, 2),
    // just as the ready-made disabled image did.
    EXPECT_EQ(BitmapPixel(canvas, 1, 1), clBlue);
    EXPECT_EQ(BitmapPixel(canvas, 2, 2), clYellow);
    EXPECT_EQ(BitmapPixel(canvas, 0, 0), clGreen);
}

// Holds a glyph of two 16 x 16 images, the first red and the second wholly olive and so invisible
// when drawn. Draw paints the same short caption under varying styles and glyphs, and Count tells
// how many pixels have a given colour. The host is made before the glyph and reset after it.
class CaptionText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::UseFreshHeadlessHost();
        m_Glyph = std::make_unique<TBitmap>();
        FillBitmap(*m_Glyph, 32, 16, clOlive);
        m_Glyph->Canvas().Brush().Color = clRed;
        // FillRect leaves out the right and bottom edges, so row 15 stays olive and with it the
        // bottom-left pixel that sets the transparent colour.
        m_Glyph->Canvas().FillRect({0, 0, 16, 15});
        m_Glyph->SetTransparent(true);
    }
    void TearDown() override
    {
        m_Glyph.reset();
        host::ResetHost();
    }
    // Draws "Wg" into a fresh 120 x 30 white bitmap.
    void Draw(TBitmap& a_Bitmap, RECT a_Rect, int a_Style, const TBitmap* a_Glyph)
    {
        FillBitmap(a_Bitmap, 120, 30, clWhite);
        a_Bitmap.Canvas().Font().SetColor(clBlack);
        a_Bitmap.Canvas().Font().SetHeight(-14);
        // The fixed arguments are left alignment, vertical centring, a spacing of 4 between glyph
        // and text, and no flags.
        DrawCaptionText(a_Bitmap.Canvas(), a_Rect, "Wg", a_Style, 0, 1, {clBlue, clYellow}, a_Glyph, 4, 0);
    }
    static int Count(TBitmap& a_Bitmap, TColor a_Color, int a_FromX)
    {
        int count = 0;
        for (int y = 0; y < a_Bitmap.Height(); ++y)
            for (int x = a_FromX; x < a_Bitmap.Width(); ++x)
                count += BitmapPixel(a_Bitmap, x, y) == a_Color ? 1 : 0;
        return count;
    }
    std::unique_ptr<TBitmap> m_Glyph;
};

TEST_F(CaptionText, AGlyphPutsTheTextItsHalfWidthPlusSpacingFurther)
{
    TBitmap withGlyph;
    Draw(withGlyph, {10, 0, 120, 30}, 0, m_Glyph.get());
    TBitmap plain;
    // The text beside the glyph starts at 10 + 16 + 4 = 30, because just one of the two images
    // counts for the width. A plain caption whose rectangle starts at 30 must therefore put its
    // text on the same pixels.
    Draw(plain, {30, 0, 120, 30}, 0, nullptr);
    // Centred in 30 rows, the 16 high image starts at (30 - 16) / 2 = 7.
    EXPECT_EQ(BitmapPixel(withGlyph, 10, 7), clRed) << "the glyph at the left, centred up and down";
    EXPECT_EQ(BitmapPixel(withGlyph, 10, 6), clWhite);
    for (int y = 0; y < 30; ++y)
        for (int x = 26; x < 120; ++x)
            ASSERT_EQ(BitmapPixel(withGlyph, x, y), BitmapPixel(plain, x, y)) << x << "," << y;
    EXPECT_GT(120 * 30 - Count(plain, clWhite, 0), 20) << "the text";
    EXPECT_GT(Count(plain, clBlack, 0), 0) << "in the font's colour";
    EXPECT_EQ(withGlyph.Canvas().Font().Color(), clBlack) << "the font's colour is put back";
    EXPECT_EQ(withGlyph.Canvas().Brush().Style, TBrushStyle::bsSolid) << "and the brush";
}

TEST_F(CaptionText, StylesPaintInThePalette)
{
    struct Case
    {
        int Style;
        bool Main, Offset, Font;
    };
    // Style 0 uses the font's own colour, style 1 the palette's main colour, and style 2 adds a
    // second copy in the offset colour. Styles 1 and 2 leave no pixel in the font's black.
    for (const Case& c :
         {Case{0, false, false, true}, Case{1, true, false, false}, Case{2, true, true, false}})
    {
        TBitmap bitmap;
        Draw(bitmap, {0, 0, 120, 30}, c.Style, nullptr);
        EXPECT_EQ(Count(bitmap, clBlue, 0) > 0, c.Main) << "style " << c.Style;
        EXPECT_EQ(Count(bitmap, clYellow, 0) > 0, c.Offset) << "style " << c.Style;
        EXPECT_EQ(Count(bitmap, clBlack, 0) > 0, c.Font) << "style " << c.Style;
    }
    TBitmap engraved;
    Draw(engraved, {0, 0, 120, 30}, 2, m_Glyph.get());
    // Style 2 draws the glyph's second image, which is all transparent here, so any red would come
    // from the normal one.
    EXPECT_EQ(Count(engraved, clRed, 0), 0) << "the glyph drawn disabled";
}

TEST_F(CaptionText, FlagsAndAlignmentsDrawAsTheirTextFormats)
{
    struct Case
    {
        unsigned Flags;
        int HAlign, VAlign;
        UINT Format;
    };
    // The text has something for each flag to act on: an ampersand for the prefix, backslashes for
    // the path ellipsis, and spaces for the word break.
    const std::string text = "Een &lange regel\\met\\pad en woorden";
    // Without flags the caption is a single line, and alignments 0, 1 and 2 mean left, centre and
    // right, or top, centre and bottom. CAPTION_MULTI_LINE is what drops DT_SINGLELINE, which
    // would otherwise keep the words from wrapping.
    for (const Case& c : {Case{0, 0, 0, DT_SINGLELINE}, Case{0, 1, 1, DT_SINGLELINE | DT_CENTER | DT_VCENTER},
                          Case{0, 2, 2, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM},
                          Case{CAPTION_END_ELLIPSIS, 0, 0, DT_SINGLELINE | DT_END_ELLIPSIS},
                          Case{CAPTION_PATH_ELLIPSIS, 0, 0, DT_SINGLELINE | DT_PATH_ELLIPSIS},
                          Case{CAPTION_NO_PREFIX, 0, 0, DT_SINGLELINE | DT_NOPREFIX},
                          Case{CAPTION_MULTI_LINE | CAPTION_WORD_BREAK, 0, 0, DT_WORDBREAK}})
    {
        const RECT rect = {5, 2, 90, 28};
        TBitmap drawn;
        FillBitmap(drawn, 120, 30, clWhite);
        drawn.Canvas().Font().SetColor(clBlack);
        DrawCaptionText(drawn.Canvas(), rect, text, 0, c.HAlign, c.VAlign, {clBlue, clYellow}, nullptr, 4,
                        c.Flags);
        TBitmap expected;
        FillBitmap(expected, 120, 30, clWhite);
        expected.Canvas().Font().SetColor(clBlack);
        // The clear brush keeps the reference text from filling a background behind its letters.
        expected.Canvas().Brush().Style = TBrushStyle::bsClear;
        // DrawTextA takes a pointer to a rectangle it may change, so it gets a copy.
        RECT place = rect;
        DrawTextA(expected.Canvas().Handle(), text.c_str(), static_cast<int>(text.size()), &place, c.Format);
        int differing = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 120; ++x)
                differing += BitmapPixel(drawn, x, y) != BitmapPixel(expected, x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "flags " << c.Flags << " align " << c.HAlign << "," << c.VAlign;
    }
}

TEST(InvalidateControlRect, DoesNothingWithoutAWindow)
{
    host::UseFreshHeadlessHost();
    // The inner block destroys the control before the window system is reset again.
    win32::ResetWindowSystem();
    {
        TWinControl control(nullptr);
        // A control gets its window when first needed. Asking for a repaint must not create one,
        // so the handle is still absent afterwards; a null control is accepted and ignored.
        InvalidateControlRect(&control, {0, 0, 5, 5}, true);
        EXPECT_FALSE(control.HandleAllocated());
        InvalidateControlRect(nullptr, {0, 0, 5, 5}, true);
    }
    win32::ResetWindowSystem();
    host::ResetHost();
}
} // namespace
