/*
 * Asks the drawing code for the images of single characters and checks pixels, metrics and error
 * values against what GetGlyphOutlineA promises. The fixture selects a font into a memory context
 * and fetches an image in two calls, first for the size and then for the bytes. RowBytes and Level
 * turn those bytes into pixel levels, so that one-bit and grey images can go through the same
 * checks. One test goes below the API: it opens a font file itself and renders from it under a
 * time limit.
 */
#include "GdiTestSupport.h"

#include "win32/GdiFreeType.h"
#include "win32/GdiGlyph.h"

#include <algorithm>
#include <ctime>
#include <memory>

namespace
{
using GdiGlyph = win32_test::GdiTest;
using win32_test::kIdentity;

// Rows are padded to whole groups of four bytes. A width of 33 gives (33 + 31) / 32 * 4 = 8 bytes
// at one bit per pixel, and a width of 5 gives (5 + 3) / 4 * 4 = 8 bytes at one byte per pixel.
DWORD RowBytes(UINT a_Format, UINT a_Width)
{
    return a_Format == GGO_BITMAP ? (a_Width + 31) / 32 * 4 : (a_Width + 3) / 4 * 4;
}

// The pixel at (x, y) of an image in a format, as 0 to 64.
int Level(const std::vector<BYTE>& a_Image, UINT a_Format, UINT a_Width, UINT a_X, UINT a_Y)
{
    // The step from row to row is the padded width, so using a_Width alone would drift sideways
    // further down the image.
    const BYTE* row = a_Image.data() + a_Y * RowBytes(a_Format, a_Width);
    if (a_Format == GGO_BITMAP)
    {
        // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 with the mask
        // 0x80 >> 2 = 0x20. A set bit answers 64, the same as full cover in grey, which lets
        // callers compare both formats.
        return (row[a_X / 8] & (0x80 >> (a_X % 8))) != 0 ? 64 : 0;
    }
    return row[a_X];
}

TEST_F(GdiGlyph, LettersHaveImagesInTheirBlackBoxAndSpacesNone)
{
    constexpr int kSize = 24;
    for (UINT format : {GGO_BITMAP, GGO_GRAY8_BITMAP})
    {
        SCOPED_TRACE(format);
        UseFont("Arial", kSize);
        for (UINT letter : {UINT{'H'}, UINT{'g'}, UINT{'i'}, UINT{'W'}, UINT{0xE9} /* e acute */})
        {
            SCOPED_TRACE(letter);
            GLYPHMETRICS metrics{};
            const std::vector<BYTE> image = Glyph(letter, format, &metrics);
            // An assertion rather than an expectation, because the loops below index the image by
            // these metrics and would read past its end if the size did not match.
            ASSERT_EQ(image.size(), RowBytes(format, metrics.gmBlackBoxX) * metrics.gmBlackBoxY);
            EXPECT_GT(metrics.gmCellIncX, 0);
            EXPECT_LT(metrics.gmCellIncX, kSize * 2);
            EXPECT_EQ(metrics.gmCellIncY, 0);
            EXPECT_LE(metrics.gmBlackBoxY, static_cast<UINT>(kSize * 3 / 2));
            // The black box's edges have ink, and levels stay within 0 to 64.
            int maximum = 0;
            int top = 0;
            int bottom = 0;
            for (UINT x = 0; x < metrics.gmBlackBoxX; ++x)
            {
                for (UINT y = 0; y < metrics.gmBlackBoxY; ++y)
                {
                    maximum = std::max(maximum, Level(image, format, metrics.gmBlackBoxX, x, y));
                }
                // Only row 0 counts for the top and only the last row for the bottom: a box with
                // an empty row at either end would leave that maximum at 0.
                top = std::max(top, Level(image, format, metrics.gmBlackBoxX, x, 0));
                bottom =
                    std::max(bottom, Level(image, format, metrics.gmBlackBoxX, x, metrics.gmBlackBoxY - 1));
            }
            EXPECT_GT(top, 0);
            EXPECT_GT(bottom, 0);
            EXPECT_EQ(maximum, 64);
        }
        GLYPHMETRICS capital{};
        GLYPHMETRICS descender{};
        Glyph('H', format, &capital);
        Glyph('g', format, &descender);
        // 'H' stands on the base line at about three quarters of the size; 'g' goes below.
        EXPECT_NEAR(capital.gmptGlyphOrigin.y, kSize * 3 / 4, 3);
        // The origin's y is the height of the box's top above the base line. If it equals the
        // box's height, the box ends on the base line; a taller box, as for 'g', reaches below it.
        EXPECT_EQ(capital.gmBlackBoxY, static_cast<UINT>(capital.gmptGlyphOrigin.y));
        EXPECT_GT(descender.gmBlackBoxY, static_cast<UINT>(descender.gmptGlyphOrigin.y));

        GLYPHMETRICS space{};
        // A size of 0 means that there is nothing to copy, which differs from GDI_ERROR. The
        // metrics still hold a box of 1 by 1 and the advance to the next character.
        EXPECT_EQ(GetGlyphOutlineA(m_Context, ' ', format, &space, 0, nullptr, &kIdentity), 0u);
        EXPECT_EQ(space.gmBlackBoxX, 1u);
        EXPECT_EQ(space.gmBlackBoxY, 1u);
        EXPECT_GT(space.gmCellIncX, 0);
    }
}

TEST_F(GdiGlyph, OneBitImagesSetTheBitsWhereGreyImagesAreDark)
{
    UseFont("Times New Roman", 40, FW_BOLD);
    GLYPHMETRICS mono{};
    GLYPHMETRICS grey{};
    const std::vector<BYTE> bits = Glyph('A', GGO_BITMAP, &mono);
    const std::vector<BYTE> levels = Glyph('A', GGO_GRAY8_BITMAP, &grey);
    EXPECT_EQ(mono.gmCellIncX, grey.gmCellIncX);
    EXPECT_NEAR(mono.gmBlackBoxX, grey.gmBlackBoxX, 2);
    EXPECT_NEAR(mono.gmBlackBoxY, grey.gmBlackBoxY, 2);
    // Pixels that are fully covered in grey are set in the one-bit image.
    int agree = 0;
    int full = 0;
    // The two boxes may differ by up to two pixels each way, so only the area that both images
    // have is compared.
    for (UINT y = 0; y < std::min(mono.gmBlackBoxY, grey.gmBlackBoxY); ++y)
    {
        for (UINT x = 0; x < std::min(mono.gmBlackBoxX, grey.gmBlackBoxX); ++x)
        {
            // Only pixels at the full 64 are compared. Those at the edges are partly covered, and
            // either answer would be right for them in one bit.
            if (Level(levels, GGO_GRAY8_BITMAP, grey.gmBlackBoxX, x, y) == 64)
            {
                ++full;
                agree += Level(bits, GGO_BITMAP, mono.gmBlackBoxX, x, y) == 64 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(full, 50);
    // Whole-number form of agree / full > 0.8: with 100 full pixels, at least 81 must be set. The
    // check before it keeps a nearly empty image from passing on a handful of pixels.
    EXPECT_GT(agree * 10, full * 8);
}

TEST_F(GdiGlyph, TheMatrixTransformsTheOutline)
{
    UseFont("Arial", 20);
    GLYPHMETRICS plain{};
    Glyph('M', GGO_GRAY8_BITMAP, &plain);
    // Each entry is a FIXED with the fraction first and the whole part second, so {0, 2} is 2.0.
    // The matrix doubles x and leaves y alone.
    const MAT2 wide{{0, 2}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS stretched{};
    ASSERT_NE(GetGlyphOutlineA(m_Context, 'M', GGO_GRAY8_BITMAP, &stretched, 0, nullptr, &wide), GDI_ERROR);
    // Twice the plain width is itself a rounded number doubled, so a few pixels of difference are
    // allowed.
    EXPECT_NEAR(stretched.gmBlackBoxX, plain.gmBlackBoxX * 2, 3);
    EXPECT_NEAR(stretched.gmBlackBoxY, plain.gmBlackBoxY, 1);
    EXPECT_NEAR(stretched.gmCellIncX, plain.gmCellIncX * 2, 2);
}

// A damaged face file with an outline far beyond the font's cell: the glyph is refused at
// once instead of FreeType working on an image of millions of pixels (more than a second
// of processor time for that one character, which fails in the end all the same).
TEST_F(GdiGlyph, AnOutlineFarBeyondTheCellIsRefusedAtOnce)
{
    constexpr double MAXIMUM_SECONDS = 0.4;
    const std::clock_t start = std::clock();
    // The third value, 0x4000, is a quarter of 0x10000, so this transform slants the glyph besides
    // the plain one that is also tried.
    const win32::gdi::GlyphTransform slanted{0x10000, 0x4000, 0, 0x10000};
    for (const int height : {-16, 24})
    {
        // The sign of the height also picks the mode: -16 renders in grey and 24 in one bit, so
        // both paths meet the damaged outline.
        const bool mono = height > 0;
        const std::shared_ptr<win32::gdi::FontRecord> font =
            win32::gdi::OpenFont(KADRO_FONT_SEEDS "/huge-outline.ttf", height, !mono);
        ASSERT_NE(font, nullptr);
        // With an ascent of 15 and a descent of 4 this would be 16 * (15 + 4 + 1) = 320 pixels,
        // for the width as well as the height.
        const int limit = 16 * (font->Ascent + font->Descent + 1);
        int refused = 0;
        // Every byte is tried with both transforms, 512 calls for each height. A glyph is either
        // refused or has to fit the limit.
        for (int code = 0; code < 256; ++code)
        {
            for (const win32::gdi::GlyphTransform& transform : {win32::gdi::GlyphTransform{}, slanted})
            {
                win32::gdi::Glyph glyph;
                if (!win32::gdi::RenderGlyph(*font, static_cast<unsigned char>(code), mono, transform,
                                             &glyph))
                {
                    ++refused;
                    continue;
                }
                EXPECT_LE(glyph.Width, limit) << code;
                EXPECT_LE(glyph.Height, limit) << code;
            }
        }
        // Without a refusal the font file would not have reached the case at all, and the time
        // limit would prove nothing.
        EXPECT_GT(refused, 0) << height;
    }
    // The reset comes before the clock is read, so its cost counts too. The test's own hold on
    // each font has ended with its pass of the loop by then.
    win32::gdi::ResetFreeType();
    EXPECT_LT(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC, MAXIMUM_SECONDS);
}

TEST_F(GdiGlyph, BadRequestsFailWithTheErrorValue)
{
    UseFont("Arial", 16);
    GLYPHMETRICS metrics{};
    const DWORD size = GetGlyphOutlineA(m_Context, 'A', GGO_BITMAP, &metrics, 0, nullptr, &kIdentity);
    ASSERT_GT(size, 0u);
    // Exactly the size asked for, so the row with size - 1 is one byte short and the others have
    // room enough.
    std::vector<BYTE> buffer(size);
    struct BadRequest
    {
        const char* What;
        HDC Context;
        UINT Char;
        UINT Format;
        GLYPHMETRICS* Metrics;
        DWORD Size;
        const MAT2* Matrix;
    };
    // Each row spoils one argument of a request that would otherwise succeed, so a failure points
    // at that argument. 0x141 is 'A' plus 0x100: cut down to a byte it would be a valid 'A', and
    // the call has to notice before that.
    const BadRequest cases[] = {
        {"buffer too small", m_Context, 'A', GGO_BITMAP, &metrics, size - 1, &kIdentity},
        {"no matrix", m_Context, 'A', GGO_BITMAP, &metrics, size, nullptr},
        {"no metrics", m_Context, 'A', GGO_BITMAP, nullptr, size, &kIdentity},
        {"code above a byte", m_Context, 0x141, GGO_BITMAP, &metrics, size, &kIdentity},
        {"outline format", m_Context, 'A', 2, &metrics, size, &kIdentity},
        {"unknown context", nullptr, 'A', GGO_BITMAP, &metrics, size, &kIdentity},
    };
    for (const BadRequest& bad : cases)
    {
        SCOPED_TRACE(bad.What);
        EXPECT_EQ(GetGlyphOutlineA(bad.Context, bad.Char, bad.Format, bad.Metrics, bad.Size, buffer.data(),
                                   bad.Matrix),
                  GDI_ERROR);
    }
}
} // namespace
