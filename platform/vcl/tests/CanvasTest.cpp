/*
 * Draws through a TCanvas and checks single pixels of the memory picture beneath it. The first
 * fixture lays the canvas over the device context of an 8 by 8 picture that is cleared to black
 * before a test; a test sets the pen or brush, draws, and reads the result with At. Colours change
 * byte order on that path: they go in with red in the lowest byte and come out of At with red in
 * the highest. The last test works the other way round, drawing on a TDIB through its own canvas
 * and reading the DIB's pixels back.
 */
#include "vcl/Canvas.h"
#include "vcl/Bitmap.h"

#include "win32/GdiBlit.h"

#include "win32/tests/GdiCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
using namespace vcl;

// Drawn in this colour, a pixel reads back from At as 0xFF0000, while TCanvas::Pixel gives the
// value unchanged.
constexpr TColor kRed = 0x0000FF;  // as the device context takes it
constexpr TColor kBlue = 0xFF0000; // as the device context takes it

class CanvasDrawing : public ::testing::Test
{
protected:
    void SetUp() override { m_Pixels.Fill(0x000000, 8); }

    // Declared before the canvas so that its context exists when the canvas is built and is still
    // there when the canvas is destroyed; members go in reverse order.
    win32_test::Canvas m_Pixels{8, 8};
    // Held by pointer: the fixture's destructor may not raise.
    std::unique_ptr<TCanvas> m_Owned = std::make_unique<TCanvas>(m_Pixels.Dc());
    TCanvas& m_Canvas = *m_Owned;
};

TEST_F(CanvasDrawing, FillRectUsesTheBrushAndAClearBrushFillsNothing)
{
    m_Canvas.Brush().Color = kRed;
    // Right and bottom are exclusive: this paints columns and rows 1 and 2, so (3, 3) stays black.
    m_Canvas.FillRect({1, 1, 3, 3});
    m_Canvas.Brush().Style = TBrushStyle::bsClear;
    m_Canvas.FillRect({4, 4, 6, 6});

    EXPECT_EQ(m_Pixels.At(1, 1), 0xFF0000U);
    EXPECT_EQ(m_Pixels.At(2, 2), 0xFF0000U);
    EXPECT_EQ(m_Pixels.At(3, 3), 0U);
    EXPECT_EQ(m_Pixels.At(4, 4), 0U);
}

TEST_F(CanvasDrawing, RectangleOutlinesInThePenAndFillsWithTheBrush)
{
    m_Canvas.Pen().Color = kBlue;
    m_Canvas.Brush().Color = kRed;
    // Covers 0 to 4 both ways. The outline takes the blue pen, so (4, 2) on the right edge is blue
    // and (2, 2) inside is red.
    m_Canvas.Rectangle(0, 0, 5, 5);
    m_Canvas.Brush().Style = TBrushStyle::bsClear;
    m_Canvas.Pen().Color = kRed;
    // Covers 5 to 7, which leaves (6, 6) as the one inside pixel; with a clear brush it must stay
    // black.
    m_Canvas.Rectangle(5, 5, 8, 8);

    EXPECT_EQ(m_Pixels.At(0, 0), 0x0000FFU);
    EXPECT_EQ(m_Pixels.At(4, 2), 0x0000FFU);
    EXPECT_EQ(m_Pixels.At(2, 2), 0xFF0000U);
    EXPECT_EQ(m_Pixels.At(5, 5), 0xFF0000U);
    EXPECT_EQ(m_Pixels.At(6, 6), 0U) << "a clear brush leaves the inside";
}

TEST_F(CanvasDrawing, LineStopsBeforeItsEndAndPixelsReadBack)
{
    m_Canvas.Pen().Color = kRed;
    m_Canvas.MoveTo(0, 7);
    // The end point is not drawn: the line paints x 0 to 3, and (4, 7) keeps its black.
    m_Canvas.LineTo(4, 7);
    m_Canvas.SetPixel(7, 0, kBlue);

    EXPECT_EQ(m_Canvas.Pixel(3, 7), kRed);
    EXPECT_EQ(m_Canvas.Pixel(4, 7), clBlack);
    EXPECT_EQ(m_Canvas.Pixel(7, 0), kBlue);
    // Column 8 lies just outside the 8 pixel width, where reading gives -1 instead of a colour.
    EXPECT_EQ(m_Canvas.Pixel(8, 0), -1);
}
// A 2 x 2 picture of 24 bits: red, blue over white, black (the transparent colour
// when the mode is automatic: the bottom-left pixel).
std::unique_ptr<TDIB> Checker()
{
    auto picture = std::make_unique<TDIB>();
    picture->SetSize(2, 2, 24);
    // Bytes run blue, green, red within a pixel, so 0, 0, 255 is red and 255, 0, 0 is blue.
    const uint8_t rows[2][6] = {{0, 0, 255, 255, 0, 0}, {255, 255, 255, 0, 0, 0}};
    for (int y = 0; y < 2; ++y)
    {
        // Copied row by row because DIB rows are padded to four bytes: the 6 bytes of two pixels
        // sit in a row of 8.
        std::copy(rows[y], rows[y] + 6, picture->ScanLine(y));
    }
    return picture;
}

TEST_F(CanvasDrawing, DrawPutsThePictureAtThePointAndTransparencyLeavesTheKey)
{
    m_Pixels.Fill(0x00FF00, 8);
    const std::unique_ptr<TDIB> picture = Checker();
    m_Canvas.Draw(1, 1, *picture);
    EXPECT_EQ(m_Pixels.At(1, 1), 0xFF0000U);
    EXPECT_EQ(m_Pixels.At(2, 1), 0x0000FFU);
    EXPECT_EQ(m_Pixels.At(1, 2), 0xFFFFFFU);
    EXPECT_EQ(m_Pixels.At(2, 2), 0x000000U);
    EXPECT_EQ(m_Pixels.At(3, 3), 0x00FF00U);

    picture->SetTransparent(true);
    // Fixed mode makes the colour set below the key; in automatic mode it would be the black
    // bottom-left pixel, and the blue one would be drawn.
    picture->SetTransparentMode(TTransparentMode::tmFixed);
    picture->SetTransparentColor(0xFF0000); // blue, as the device context takes it
    m_Canvas.Draw(4, 4, *picture);
    EXPECT_EQ(m_Pixels.At(4, 4), 0xFF0000U);
    EXPECT_EQ(m_Pixels.At(5, 4), 0x00FF00U) << "the transparent pixel leaves the background";
}

TEST_F(CanvasDrawing, StretchDrawScalesEachSourcePixelToItsShare)
{
    const std::unique_ptr<TDIB> picture = Checker();
    // Twice the size both ways, so a source pixel fills a block of 2 by 2: red ends at (1, 1),
    // blue starts at (2, 0), white at (0, 2) and black at (2, 2).
    m_Canvas.StretchDraw({0, 0, 4, 4}, *picture);

    EXPECT_EQ(m_Pixels.At(1, 1), 0xFF0000U);
    EXPECT_EQ(m_Pixels.At(3, 0), 0x0000FFU);
    EXPECT_EQ(m_Pixels.At(0, 3), 0xFFFFFFU);
    EXPECT_EQ(m_Pixels.At(3, 3), 0x000000U);
    EXPECT_EQ(m_Pixels.At(4, 4), 0x000000U);
}
TEST_F(CanvasDrawing, FrameRectUsesTheBrushAndAFocusRectangleGoesAgainTheSecondTime)
{
    m_Canvas.Brush().Color = kRed;
    // The frame is one pixel thick and lies inside the rectangle: (4, 4) is its last corner and
    // (2, 2) is already the untouched inside.
    m_Canvas.FrameRect({1, 1, 5, 5});
    EXPECT_EQ(m_Pixels.At(1, 1), 0xFF0000U);
    EXPECT_EQ(m_Pixels.At(4, 4), 0xFF0000U);
    EXPECT_EQ(m_Pixels.At(2, 2), 0U);

    m_Canvas.DrawFocusRect({0, 0, 8, 8});
    const uint32_t inverted = m_Pixels.At(0, 0);
    EXPECT_NE(inverted, 0U);
    // A focus rectangle is drawn by XOR, so the same rectangle drawn again restores the pixels,
    // here to black.
    m_Canvas.DrawFocusRect({0, 0, 8, 8});
    EXPECT_EQ(m_Pixels.At(0, 0), 0U);
}

TEST_F(CanvasDrawing, TheBrushStaysSelectedForRasterOperationsOnTheHandle)
{
    TBitmap mask;
    mask.SetSize(2, 1);
    mask.Canvas().SetPixel(0, 0, clWhite);
    mask.SetMonochrome(true);
    m_Pixels.Fill(0x00FF00, 8);

    m_Canvas.Brush().Color = kRed;
    // A blit from a monochrome source turns its 0 bits into the text colour and its 1 bits into
    // the background colour. Black and white make the mask arrive as all zeros or all ones, which
    // the raster operation needs to choose between brush and destination.
    SetTextColor(m_Canvas.Handle(), RGB(0, 0, 0));
    SetBkColor(m_Canvas.Handle(), RGB(255, 255, 255));
    m_Canvas.SetCopyMode(ROP_PATTERN_WHERE_SOURCE);
    m_Canvas.CopyRect({0, 0, 2, 1}, mask.Canvas(), {0, 0, 2, 1});
    EXPECT_EQ(m_Pixels.At(0, 0), 0xFF0000U) << "the brush where the source is white";
    EXPECT_EQ(m_Pixels.At(1, 0), 0x00FF00U) << "the destination where it is black";

    m_Canvas.Brush().Color = kBlue;
    m_Canvas.Handle();
    // Set once more after the brush change, since the mask's white pixels must still arrive as all
    // ones.
    SetBkColor(m_Canvas.Handle(), RGB(255, 255, 255));
    // Goes straight to GDI, past CopyRect, so the blue brush must already be selected in the
    // context that Handle returns.
    BitBlt(m_Canvas.Handle(), 0, 1, 2, 1, mask.DeviceContext(), 0, 0, ROP_PATTERN_WHERE_SOURCE);
    EXPECT_EQ(m_Pixels.At(0, 1), 0x0000FFU) << "a changed brush is selected again";
}

TEST_F(CanvasDrawing, BrushCopyPutsTheBrushInPlaceOfTheColour)
{
    TBitmap bitmap;
    bitmap.SetSize(2, 1);
    bitmap.Canvas().SetPixel(0, 0, clWhite);
    bitmap.Canvas().SetPixel(1, 0, clGray);
    m_Canvas.Brush().Color = kRed;
    // Two source pixels stretch over four: the white one fills x 0 and 1, and the grey one,
    // matching the given colour, becomes brush red at x 2 and 3.
    m_Canvas.BrushCopy({0, 0, 4, 1}, bitmap, {0, 0, 2, 1}, clGray);
    EXPECT_EQ(m_Pixels.At(1, 0), 0xFFFFFFU);
    EXPECT_EQ(m_Pixels.At(2, 0), 0xFF0000U);
    EXPECT_EQ(m_Pixels.At(3, 0), 0xFF0000U);
}
TEST(DibCanvas, DrawsOnThePixelsThatScanLineReadsAndTheyStayThroughColourAndSizeChanges)
{
    TDIB picture;
    picture.SetSize(4, 2, 24);
    // Written before the canvas is first asked for, to show that creating it keeps the pixels
    // already there.
    picture.ScanLine(1)[0] = 0x11;
    picture.Canvas().Brush().Color = kRed;
    picture.Canvas().FillRect({1, 0, 3, 1});
    EXPECT_EQ(picture.Pixel(1, 0), static_cast<uint32_t>(kRed));
    EXPECT_EQ(picture.Pixel(3, 0), 0U);
    EXPECT_EQ(picture.ScanLine(1)[0], 0x11) << "the pixels moved under the canvas";

    win32_test::Canvas target(4, 2);
    BitBlt(target.Dc(), 0, 0, 4, 2, picture.DeviceContext(), 0, 0, SRCCOPY);
    EXPECT_EQ(target.At(2, 0), 0xFF0000U) << "the context holds the pixels for copying";

    picture.SetColors({});
    EXPECT_EQ(picture.Pixel(2, 0), static_cast<uint32_t>(kRed)) << "a colour change keeps the pixels";
    // Seven bits a pixel is refused with an exception, and the refusal must come before the old
    // pixels are given up.
    EXPECT_THROW(picture.SetSize(4, 2, 7), EInvalidGraphic);
    EXPECT_EQ(picture.Pixel(2, 0), static_cast<uint32_t>(kRed)) << "a refused size keeps them too";

    TDIB copy;
    copy.Assign(picture);
    // Changes the original after Assign; were the pixels shared, the copy would turn blue here
    // too.
    picture.Canvas().SetPixel(0, 0, kBlue);
    EXPECT_EQ(copy.Pixel(0, 0), 0U) << "the copy has pixels of its own";
    EXPECT_EQ(copy.Pixel(1, 0), static_cast<uint32_t>(kRed));

    picture.SetSize(2, 2, 32);
    picture.Canvas().SetPixel(1, 1, kBlue);
    // At 32 bits Pixel gives blue as 0x0000FF, the reverse of the order the 24-bit checks above
    // compare with; the mask drops the top byte.
    EXPECT_EQ(picture.Pixel(1, 1) & 0xFFFFFF, 0x0000FFU) << "blue in the lowest byte of a 32-bit pixel";
}
} // namespace
