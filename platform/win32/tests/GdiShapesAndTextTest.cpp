// Ellipses with their ring and fill, the combo box's arrow button, and text placed by
// the context's alignment and clipped to a rectangle.

#include "GdiCanvas.h"

#include "win32/GdiPaint.h"
#include "win32/GdiState.h"
#include "win32/GdiText.h"

#include <gtest/gtest.h>

namespace
{
using win32_test::Canvas;

// Each test starts from a fresh drawing state. The selected pens, brushes and fonts are not put
// back by the tests themselves.
class GdiShapesAndTextTest : public ::testing::Test
{
protected:
    void SetUp() override { win32::gdi::Reset(); }
    void TearDown() override { win32::gdi::Reset(); }

    // Pixels of the colour (0x00RRGGBB) in the box.
    static int Count(const Canvas& a_Canvas, uint32_t a_Rgb, RECT a_Box)
    {
        // The box is half open like any RECT: {0, 0, 24, 24} visits 0 to 23 each way, exactly the
        // canvas in the ellipse test.
        int count = 0;
        for (int y = a_Box.top; y < a_Box.bottom; ++y)
            for (int x = a_Box.left; x < a_Box.right; ++x)
                count += a_Canvas.At(x, y) == a_Rgb ? 1 : 0;
        return count;
    }
};

TEST_F(GdiShapesAndTextTest, AnEllipseHasARingAsWideAsThePenAndAFilledInside)
{
    Canvas canvas(24, 24);
    SelectObject(canvas.Dc(), CreateSolidBrush(RGB(0, 0, 255)));
    SelectObject(canvas.Dc(), CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    // The box from 2 to 22 is 20 pixels wide with its middle at 12. Row 2 is the first one drawn
    // and row 21 the last, so (12, 22) stays black.
    ASSERT_TRUE(Ellipse(canvas.Dc(), 2, 2, 22, 22));
    EXPECT_EQ(canvas.At(12, 12), 0x0000FFu) << "the inside";
    EXPECT_EQ(canvas.At(12, 2), 0xFF0000u) << "the ring at the top";
    EXPECT_EQ(canvas.At(2, 2), 0u) << "the corner stays";
    EXPECT_EQ(canvas.At(12, 22), 0u) << "the box's bottom stays outside";
    // The ring's pixel count with a pen of one pixel is the yardstick for the wider pen below.
    const int thin = Count(canvas, 0xFF0000, {0, 0, 24, 24});

    // The second ellipse goes over the first in the same box. The pen grows inwards, so row 3
    // becomes red as well, and the ring must have over one and a half times the pixels.
    SelectObject(canvas.Dc(), CreatePen(PS_SOLID, 2, RGB(255, 0, 0)));
    ASSERT_TRUE(Ellipse(canvas.Dc(), 2, 2, 22, 22));
    EXPECT_EQ(canvas.At(12, 3), 0xFF0000u) << "two pixels deep";
    EXPECT_GT(Count(canvas, 0xFF0000, {0, 0, 24, 24}), thin + thin / 2);
}

TEST_F(GdiShapesAndTextTest, TheComboArrowButtonDrawsATriangleGreyWhenInactive)
{
    const uint32_t text = 0x000000; // the button text colour
    Canvas canvas(16, 18);
    RECT box{0, 0, 16, 18};
    ASSERT_TRUE(DrawFrameControl(canvas.Dc(), &box, DFC_SCROLL, DFCS_SCROLLCOMBOBOX));
    // The triangle points down with rows of 7, 5, 3 and 1 pixels, 16 in all. The counted box
    // leaves out three pixels on each side, which keeps the button's own edges out of the sum.
    EXPECT_EQ(Count(canvas, text, {3, 3, 13, 15}), 7 + 5 + 3 + 1);
    // Drawn over the active button, so finding no text colour afterwards also shows that the face
    // was painted anew.
    ASSERT_TRUE(DrawFrameControl(canvas.Dc(), &box, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_INACTIVE));
    EXPECT_EQ(Count(canvas, text, {3, 3, 13, 15}), 0);
    // The numbers fit a white triangle one pixel to the right and below, with the grey one on top:
    // two pixels stick out beside each of the lower three grey rows, and the tip adds one
    // underneath.
    EXPECT_EQ(Count(canvas, 0xFFFFFF, {3, 3, 13, 15}), 2 + 2 + 2 + 1) << "the white shadow beside each row";
    EXPECT_EQ(Count(canvas, 0x808080, {3, 3, 13, 15}), 7 + 5 + 3 + 1);
    EXPECT_FALSE(DrawFrameControl(canvas.Dc(), &box, DFC_SCROLL, 8)) << "a size grip is not offered";
}

TEST_F(GdiShapesAndTextTest, TextAlignmentPlacesTheTextAroundItsPoint)
{
    Canvas canvas(120, 20);
    canvas.Fill(0xFFFFFF, 20);
    // Without smoothing every text pixel has the plain text colour, black here, so counting one
    // exact colour finds them all.
    SelectObject(canvas.Dc(), CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                                          NONANTIALIASED_QUALITY, 0, "DejaVu Sans"));
    SetBkMode(canvas.Dc(), TRANSPARENT);
    EXPECT_EQ(GetTextAlign(canvas.Dc()), TA_LEFT);
    EXPECT_EQ(SetTextAlign(canvas.Dc(), TA_RIGHT), TA_LEFT);
    ASSERT_TRUE(TextOutA(canvas.Dc(), 60, 2, "WWW", 3));
    EXPECT_GT(Count(canvas, 0, {30, 0, 60, 20}), 10) << "the text ends at its point";
    // Right alignment ends the text at x = 60, and column 60 itself already belongs to the empty
    // side.
    EXPECT_EQ(Count(canvas, 0, {60, 0, 120, 20}), 0);

    // The canvas is wiped before each placement, or pixels of the text before it would be counted
    // too.
    canvas.Fill(0xFFFFFF, 20);
    SetTextAlign(canvas.Dc(), TA_CENTER);
    ASSERT_TRUE(TextOutA(canvas.Dc(), 60, 2, "WWW", 3));
    EXPECT_GT(Count(canvas, 0, {40, 0, 60, 20}), 5);
    EXPECT_GT(Count(canvas, 0, {60, 0, 80, 20}), 5);

    canvas.Fill(0xFFFFFF, 20);
    SetTextAlign(canvas.Dc(), TA_LEFT);
    // The text starts at x = 5, left of the clip, and six wide letters run well past 25, so both
    // sides have something to cut off.
    const RECT clip{10, 0, 25, 20};
    ASSERT_TRUE(ExtTextOutA(canvas.Dc(), 5, 2, ETO_CLIPPED, &clip, "WWWWWW", 6, nullptr));
    EXPECT_GT(Count(canvas, 0, clip), 5);
    EXPECT_EQ(Count(canvas, 0, {0, 0, 10, 20}), 0) << "nothing left of the clip";
    EXPECT_EQ(Count(canvas, 0, {25, 0, 120, 20}), 0) << "nothing right of it";
    EXPECT_EQ(SetTextAlign(nullptr, TA_LEFT), GDI_ERROR_ALIGN);
}
} // namespace
