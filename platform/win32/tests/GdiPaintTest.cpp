// Shapes with brushes and pens: fills, frames, rectangles, lines without their last
// point, focus rectangles that undo themselves, pixels, system colours and the frames
// of push, check and radio buttons.

#include "GdiCanvas.h"

#include "win32/GdiPaint.h"
#include "win32/GdiState.h"

#include <gtest/gtest.h>

namespace
{
using win32_test::Canvas;

// The tests select pens and brushes and never delete them or put the old ones back. The reset on
// both sides gives each test a fresh drawing state and leaves none behind.
class GdiPaintTest : public ::testing::Test
{
protected:
    void SetUp() override { win32::gdi::Reset(); }
    void TearDown() override { win32::gdi::Reset(); }
};

// A COLORREF has red in its lowest byte, while the canvas has it in the highest. RGB(1, 2, 3) is
// 0x030201 as a COLORREF and 0x010203 on the canvas.
uint32_t Rgb(COLORREF a_Color)
{
    return (uint32_t{GetRValue(a_Color)} << 16) | (uint32_t{GetGValue(a_Color)} << 8) | GetBValue(a_Color);
}

TEST_F(GdiPaintTest, FillsFramesAndRectanglesStayInsideTheirBounds)
{
    Canvas canvas(8, 8);
    const RECT box{1, 1, 4, 4};
    EXPECT_EQ(FillRect(canvas.Dc(), &box, CreateSolidBrush(RGB(1, 2, 3))), 1);
    // The right and bottom of a RECT lie outside it: a box from 1 to 4 fills pixels 1 to 3, so (3,
    // 3) is the last one and (4, 4) stays black.
    EXPECT_EQ(canvas.At(3, 3), 0x010203u);
    EXPECT_EQ(canvas.At(4, 4), 0u);
    const RECT whole{0, 0, 8, 8};
    // A system colour can stand in for a brush handle as its index plus one; the one keeps index 0
    // apart from a null handle.
    EXPECT_EQ(
        FillRect(canvas.Dc(), &whole, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1))),
        1);
    EXPECT_EQ(canvas.At(7, 7), Rgb(GetSysColor(COLOR_BTNFACE)));
    // The frame is one pixel wide and lies inside the box, so (1, 3) on its edge turns black and
    // (2, 2) keeps the face colour.
    EXPECT_EQ(FrameRect(canvas.Dc(), &box, GetStockObject(BLACK_BRUSH)), 1);
    EXPECT_EQ(canvas.At(1, 3), 0u);
    EXPECT_EQ(canvas.At(2, 2), Rgb(GetSysColor(COLOR_BTNFACE)));

    SelectObject(canvas.Dc(), CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    SelectObject(canvas.Dc(), GetStockObject(WHITE_BRUSH));
    // The pen draws the outline and the brush the inside. The last row and column are 7, as 8 is
    // already outside.
    EXPECT_TRUE(Rectangle(canvas.Dc(), 4, 4, 8, 8));
    EXPECT_EQ(canvas.At(4, 4), 0xFF0000u);
    EXPECT_EQ(canvas.At(7, 7), 0xFF0000u);
    EXPECT_EQ(canvas.At(5, 5), 0xFFFFFFu);
    EXPECT_EQ(FillRect(canvas.Dc(), &box, nullptr), 0);
}

TEST_F(GdiPaintTest, LinesLeaveOutTheirEndAndMoveTheCurrentPosition)
{
    Canvas canvas(8, 8);
    SelectObject(canvas.Dc(), CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
    POINT previous{};
    EXPECT_TRUE(MoveToEx(canvas.Dc(), 0, 0, &previous));
    EXPECT_TRUE(LineTo(canvas.Dc(), 5, 0));
    // The first line stops short of (5, 0), and this one starts there. That pixel is therefore
    // painted only because the lines join, while (5, 3), the end of the last line, stays empty.
    EXPECT_TRUE(LineTo(canvas.Dc(), 5, 3));
    EXPECT_EQ(canvas.At(4, 0), 0x0000FFu);
    EXPECT_EQ(canvas.At(5, 0), 0x0000FFu);
    EXPECT_EQ(canvas.At(5, 2), 0x0000FFu);
    EXPECT_EQ(canvas.At(5, 3), 0u);
    EXPECT_TRUE(MoveToEx(canvas.Dc(), 0, 7, &previous));
    // The current position is the end given to LineTo, even though the pixel there was not
    // painted.
    EXPECT_EQ(previous.x, 5);
    // Going up from (0, 7) the line passes (1, 6) and (2, 5) and stops before (3, 4).
    EXPECT_TRUE(LineTo(canvas.Dc(), 3, 4));
    EXPECT_EQ(canvas.At(1, 6), 0x0000FFu);
    SelectObject(canvas.Dc(), GetStockObject(NULL_PEN));
    EXPECT_TRUE(LineTo(canvas.Dc(), 7, 7));
    EXPECT_EQ(canvas.At(4, 7), 0u);
}

TEST_F(GdiPaintTest, FocusRectanglesAndPixelsAreUndoneByRepeating)
{
    Canvas canvas(6, 6);
    canvas.Fill(0x123456, 6);
    const RECT box{0, 0, 6, 6};
    // The dots invert what is below them: 0x123456 XOR 0xFFFFFF is 0xEDCBA9. Only every other
    // pixel of the edge is touched, so (1, 0) keeps its colour.
    EXPECT_TRUE(DrawFocusRect(canvas.Dc(), &box));
    EXPECT_EQ(canvas.At(0, 0), 0xEDCBA9u);
    EXPECT_EQ(canvas.At(1, 0), 0x123456u);
    EXPECT_EQ(canvas.At(2, 2), 0x123456u);
    // Inverting the same dots again restores the picture, so callers must pass the same rectangle
    // both times.
    EXPECT_TRUE(DrawFocusRect(canvas.Dc(), &box));
    EXPECT_EQ(canvas.At(0, 0), 0x123456u);

    EXPECT_EQ(SetPixel(canvas.Dc(), 2, 2, RGB(9, 8, 7)), RGB(9, 8, 7));
    EXPECT_EQ(GetPixel(canvas.Dc(), 2, 2), RGB(9, 8, 7));
    // Columns run from 0 to 5 on this canvas, so 6 is the first one outside it, just as -1 is on
    // the other side.
    EXPECT_EQ(GetPixel(canvas.Dc(), 6, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(canvas.Dc(), -1, 0, 0), CLR_INVALID);
}

TEST_F(GdiPaintTest, FrameControlsShowTheirState)
{
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // Every control here fills its canvas of 13 by 13, so (0, 0) and (12, 12) are the outermost
    // corners of its edge.
    RECT box{0, 0, 13, 13};
    Canvas up(13, 13);
    ASSERT_TRUE(DrawFrameControl(up.Dc(), &box, DFC_BUTTON, DFCS_BUTTONPUSH));
    EXPECT_EQ(up.At(0, 0), Rgb(light));
    EXPECT_EQ(up.At(12, 12), Rgb(dark));
    EXPECT_EQ(up.At(6, 6), Rgb(GetSysColor(COLOR_BTNFACE)));
    Canvas down(13, 13);
    ASSERT_TRUE(DrawFrameControl(down.Dc(), &box, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED));
    // A raised button is light at the top left; a pushed one has the shadow colour there.
    EXPECT_EQ(down.At(0, 0), Rgb(shadow));

    // Counting a colour over the whole control leaves the exact shape of the marks open.
    auto countOf = [](const Canvas& a_Canvas, COLORREF a_Color)
    {
        int count = 0;
        for (int y = 0; y < 13; ++y)
        {
            for (int x = 0; x < 13; ++x)
            {
                count += a_Canvas.At(x, y) == Rgb(a_Color) ? 1 : 0;
            }
        }
        return count;
    };
    for (const UINT kind : {DFCS_BUTTONCHECK, DFCS_BUTTONRADIO})
    {
        Canvas empty(13, 13);
        Canvas checked(13, 13);
        ASSERT_TRUE(DrawFrameControl(empty.Dc(), &box, DFC_BUTTON, kind));
        ASSERT_TRUE(DrawFrameControl(checked.Dc(), &box, DFC_BUTTON, kind | DFCS_CHECKED));
        // Comparing with the empty control, not with 0, shows that the extra pixels come from the
        // mark and not from the outline.
        EXPECT_GT(countOf(checked, GetSysColor(COLOR_WINDOWTEXT)),
                  countOf(empty, GetSysColor(COLOR_WINDOWTEXT)))
            << kind;
        EXPECT_GT(countOf(empty, GetSysColor(COLOR_WINDOW)), 0) << kind;
    }
    EXPECT_FALSE(DrawFrameControl(up.Dc(), &box, 1, DFCS_BUTTONPUSH));
}
} // namespace
