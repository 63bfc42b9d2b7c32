/*
 * Draws text through a TCanvas on a black picture of 120 by 40 pixels and judges it by counting
 * pixels of a given colour inside a box. Counts are compared with low bounds, because the exact
 * glyph shapes depend on the font, while a count of zero proves that nothing was drawn outside the
 * expected area. The size test measures text instead, through the canvas and directly on the
 * device context, to show when the canvas font is selected there.
 */
#include "vcl/Canvas.h"

#include "win32/GdiText.h"
#include "win32/tests/GdiCanvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace vcl;

class CanvasText : public ::testing::Test
{
protected:
    void SetUp() override { m_Pixels.Fill(0x000000, 40); }

    // Pixels of a_Rgb inside the box.
    int Count(uint32_t a_Rgb, RECT a_Box) const
    {
        // Right and bottom are exclusive, as in GDI, so a box built from a position plus a text
        // extent fits exactly.
        int count = 0;
        for (int y = a_Box.top; y < a_Box.bottom; ++y)
        {
            for (int x = a_Box.left; x < a_Box.right; ++x)
            {
                count += m_Pixels.At(x, y) == a_Rgb ? 1 : 0;
            }
        }
        return count;
    }

    win32_test::Canvas m_Pixels{120, 40};
    std::unique_ptr<TCanvas> m_Owned = std::make_unique<TCanvas>(m_Pixels.Dc());
    TCanvas& m_Canvas = *m_Owned;
};

TEST_F(CanvasText, TextOutDrawsInTheFontColourOverTheBrushUnlessTheBrushIsClear)
{
    m_Canvas.Font().SetColor(clWhite);
    // A negative height asks for the character height; a positive one would be the height of the
    // whole cell.
    m_Canvas.Font().SetHeight(-16);
    m_Canvas.Brush().Style = TBrushStyle::bsClear;
    m_Canvas.TextOut(2, 2, "WW");
    const SIZE size = m_Canvas.TextExtent("WW");
    EXPECT_GT(Count(0xFFFFFF, {2, 2, 2 + size.cx, 2 + size.cy}), 20);
    EXPECT_EQ(Count(0xFFFFFF, {0, 2 + size.cy, 120, 40}), 0) << "nothing below the line";

    m_Canvas.Brush().Style = TBrushStyle::bsSolid;
    m_Canvas.Brush().Color = clBlue;
    m_Canvas.TextOut(60, 2, "WW");
    EXPECT_GT(Count(0x0000FF, {60, 2, 60 + size.cx, 2 + size.cy}), 20) << "the cells take the brush colour";
    EXPECT_GT(Count(0xFFFFFF, {60, 2, 60 + size.cx, 2 + size.cy}), 20);
}

TEST_F(CanvasText, TheFontSizeDecidesTheExtentAndHandleCarriesTheFont)
{
    m_Canvas.Font().SetSize(8);
    // Points become pixels at 96 to the inch: 8 * 96 / 72 is 10.67, rounded to 11, and 24 points
    // give exactly 32.
    EXPECT_EQ(m_Canvas.Font().Height(), -11);
    const SIZE small = m_Canvas.TextExtent("Menu");
    m_Canvas.Font().SetSize(24);
    EXPECT_EQ(m_Canvas.Font().Height(), -32);
    const SIZE large = m_Canvas.TextExtent("Menu");
    // The font is three times as large; asking for more than twice leaves room for rounding and
    // hinting.
    EXPECT_GT(large.cx, small.cx * 2);
    EXPECT_GT(large.cy, small.cy * 2);
    EXPECT_EQ(m_Canvas.TextHeight("Menu"), large.cy);

    SIZE direct{};
    ASSERT_TRUE(GetTextExtentPoint32A(m_Canvas.Handle(), "Menu", 4, &direct));
    EXPECT_EQ(direct.cx, large.cx) << "drawing on Handle uses the canvas font";

    // Taking the handle away must put the context's own font back, so measuring on the same
    // context now gives another width.
    m_Canvas.SetHandle(nullptr);
    ASSERT_TRUE(GetTextExtentPoint32A(m_Pixels.Dc(), "Menu", 4, &direct));
    EXPECT_NE(direct.cx, large.cx) << "the context gets its own font back";
}

TEST_F(CanvasText, TextRectFillsTheRectangleAndCutsTheTextAtItsEdge)
{
    m_Canvas.Font().SetColor(clWhite);
    m_Canvas.Font().SetHeight(-20);
    m_Canvas.Brush().Color = clRed;
    // Starts at (12, 8) with more text than fits up to x 30; the fill covers the whole rectangle,
    // with (29, 34) as its last pixel.
    m_Canvas.TextRect({10, 5, 30, 35}, 12, 8, "WWWWWW");

    EXPECT_EQ(m_Pixels.At(10, 5), 0xFF0000U);
    EXPECT_EQ(m_Pixels.At(29, 34), 0xFF0000U);
    EXPECT_GT(Count(0xFFFFFF, {12, 8, 30, 35}), 10);
    EXPECT_EQ(Count(0xFFFFFF, {30, 0, 120, 40}), 0) << "nothing past the right edge";
    EXPECT_EQ(Count(0x0000FF, {0, 0, 120, 40}), 0) << "the glyph cells keep the rectangle's fill";
}
} // namespace
