#include "vcl/Canvas.h"

#include "win32/tests/GdiCanvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace vcl;

constexpr TColor kRed = 0x0000FF;  // as the device context takes it
constexpr TColor kBlue = 0xFF0000; // as the device context takes it

class CanvasDrawing : public ::testing::Test
{
protected:
    void SetUp() override { m_Pixels.Fill(0x000000, 8); }

    win32_test::Canvas m_Pixels{8, 8};
    // Held by pointer: the fixture's destructor may not raise.
    std::unique_ptr<TCanvas> m_Owned = std::make_unique<TCanvas>(m_Pixels.Dc());
    TCanvas& m_Canvas = *m_Owned;
};

TEST_F(CanvasDrawing, FillRectUsesTheBrushAndAClearBrushFillsNothing)
{
    m_Canvas.Brush().Color = kRed;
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
    m_Canvas.Rectangle(0, 0, 5, 5);
    m_Canvas.Brush().Style = TBrushStyle::bsClear;
    m_Canvas.Pen().Color = kRed;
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
    m_Canvas.LineTo(4, 7);
    m_Canvas.SetPixel(7, 0, kBlue);

    EXPECT_EQ(m_Canvas.Pixel(3, 7), kRed);
    EXPECT_EQ(m_Canvas.Pixel(4, 7), clBlack);
    EXPECT_EQ(m_Canvas.Pixel(7, 0), kBlue);
    EXPECT_EQ(m_Canvas.Pixel(8, 0), -1);
}
} // namespace
