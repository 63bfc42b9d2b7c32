// The predefined kinds: their table entries and the glyphs drawn for them.

#include "WexButtonKinds.h"

#include "ControlTestSupport.h"

#include <set>
#include <vector>

namespace
{
using namespace vcl;
using controls_test::BitmapPixel;

// The tests read bitmaps only, so the fixture needs a headless host but no form or window system.
// TearDown resets the button unit before the host, undoing things in reverse order.
class ButtonKindsTest : public ::testing::Test
{
protected:
    void SetUp() override { host::UseFreshHeadlessHost(); }
    void TearDown() override
    {
        ResetWexButtons();
        host::ResetHost();
    }
};

TEST_F(ButtonKindsTest, EveryKindHasATwoImageGlyphOfItsOwn)
{
    // Holds the left image of each kind as a row-packed list of pixels. An insert whose second is
    // false means that an earlier kind already drew exactly the same picture.
    std::set<std::vector<TColor>> pictures;
    for (int kind = bkOK; kind <= bkReplaceAll; ++kind)
    {
        // The cast is there because reading a pixel goes through the bitmap's non-const Canvas().
        // Nothing is drawn on the glyph here.
        auto& glyph = const_cast<TBitmap&>(GetBitBtnGlyph(static_cast<TWexButtonKind>(kind)));
        // ASSERT rather than EXPECT, because the loops below read x up to 31 and y up to 15 and
        // must not run on a bitmap of another size.
        ASSERT_EQ(glyph.Width(), 32) << ButtonKindInfo(static_cast<TWexButtonKind>(kind)).Resource;
        ASSERT_EQ(glyph.Height(), 16);
        EXPECT_TRUE(glyph.Transparent());
        EXPECT_EQ(glyph.TransparentColor(), clOlive);
        std::vector<TColor> normal;
        int embossed = 0;
        for (int y = 0; y < 16; ++y)
        {
            for (int x = 0; x < 16; ++x)
            {
                normal.push_back(BitmapPixel(glyph, x, y));
                // The disabled image is the right half, so the normal pixel (3, 5) is paired with
                // the disabled one at (19, 5).
                const TColor disabled = BitmapPixel(glyph, 16 + x, y);
                EXPECT_TRUE(disabled == clOlive || disabled == clWhite || disabled == clGray)
                    << "the disabled image is embossed";
                // At least one grey pixel is demanded further on, because a right half left wholly
                // olive would also pass the colour check.
                embossed += disabled == clGray ? 1 : 0;
            }
        }
        EXPECT_GT(embossed, 0) << ButtonKindInfo(static_cast<TWexButtonKind>(kind)).Resource;
        EXPECT_TRUE(pictures.insert(normal).second)
            << ButtonKindInfo(static_cast<TWexButtonKind>(kind)).Resource << " looks like another kind";
        // Compares addresses, not pixels: a second request must return the same bitmap object.
        EXPECT_EQ(&GetBitBtnGlyph(static_cast<TWexButtonKind>(kind)), &glyph) << "made once and kept";
    }
    EXPECT_EQ(pictures.size(), 44U);
}

TEST_F(ButtonKindsTest, CustomHasNoGlyphAndTheTableHoldsTheTexts)
{
    // bkCustom has no picture to load, and a resource name that no kind uses fails in the same
    // way, even with a valid bitmap to draw into.
    EXPECT_THROW(GetBitBtnGlyph(bkCustom), EResNotFound);
    EXPECT_THROW(DrawKindGlyph("WB_NONE", const_cast<TBitmap&>(GetBitBtnGlyph(bkOK))), EResNotFound);
    struct Case
    {
        TWexButtonKind Kind;
        const char* Resource;
        const char* Caption;
        const char* Hint;
        TModalResult ModalResult;
    };
    // The escape \xEB stops before the r, which is no hex digit, so it stands for a single byte.
    // The last case, 45, is no predefined kind and must give an entry of empty texts and mrNone,
    // not an error.
    for (const Case& c :
         {Case{bkOK, "WB_OK", "OK", "OK", mrOk},
          Case{bkCancel, "WB_ANNULEREN", "Annuleren", "Annuleren", mrCancel},
          Case{bkSelectAll, "WB_ALLESMARKEREN", "Alles &Markeren", "Alles Markeren", mrNone},
          Case{bkCalculator, "WB_REKENMACHINE", "", "", mrNone},
          Case{bkListDetails, "WB_LIST_DETAILS", "", "Details", mrNone},
          Case{bkCopy, "WB_KOPIEREN", "Kopi\xEBren", "Kopi\xEBren Ctrl+C)", mrNone},
          Case{bkReplaceAll, "WB_ALLES_VERVANGEN", "Vervang alles", "Alles vervangen", mrNone},
          Case{static_cast<TWexButtonKind>(45), "", "", "", mrNone}})
    {
        const TWexButtonKindInfo& info = ButtonKindInfo(c.Kind);
        EXPECT_STREQ(info.Resource, c.Resource);
        EXPECT_STREQ(info.Caption, c.Caption);
        EXPECT_STREQ(info.Hint, c.Hint);
        EXPECT_EQ(info.ModalResult, c.ModalResult);
    }
}
} // namespace
