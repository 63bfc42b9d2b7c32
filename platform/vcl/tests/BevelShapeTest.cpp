/*
 * Checks single pixels of the edges that bevels, panels and shapes paint. Place puts a control on
 * the blue panel, and At lets pending painting happen and then reads the panel's pixel at a point
 * counted from the control's corner. A blue result therefore means that the control left its
 * parent showing. The expected shadow and highlight come from the system colours, not from fixed
 * values.
 */
#include "vcl/Bevel.h"
#include "vcl/Panel.h"
#include "vcl/Shape.h"

#include "PaintSupport.h"

#include <memory>

namespace
{
using namespace vcl;

// A blue panel without bevels that hosts one windowless control at (10, 10).
class BevelShapePaint : public vcl_test::PaintTest
{
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        m_Panel = std::make_unique<TPanel>(nullptr);
        m_Panel->SetBounds(0, 0, 120, 80);
        m_Panel->SetBevelOuter(TPanelBevel::bvNone);
        m_Panel->SetColor(clBlue);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the panel goes before what the base class
        // prepared.
        m_Panel.reset();
        PaintTest::TearDown();
    }
    template <class T> T* Place(int a_Width, int a_Height)
    {
        // The panel becomes the owner and deletes the control, so the returned pointer is good
        // only until TearDown.
        auto* control = new T(m_Panel.get());
        control->SetParent(m_Panel.get());
        control->SetBounds(10, 10, a_Width, a_Height);
        return control;
    }
    // The panel's pixel at the control's point (x, y).
    TColor At(int a_X, int a_Y)
    {
        // Asking for the handle creates the window if needed, so it exists when Pump handles the
        // paint messages.
        m_Panel->Handle();
        Pump();
        return WindowPixel(m_Panel->Handle(), 10 + a_X, 10 + a_Y);
    }

    const TColor m_Shadow = static_cast<TColor>(GetSysColor(COLOR_BTNSHADOW));
    const TColor m_Highlight = static_cast<TColor>(GetSysColor(COLOR_BTNHIGHLIGHT));
    std::unique_ptr<TPanel> m_Panel;
};

struct TBevelCase
{
    TBevelShape Shape;
    TBevelStyle Style;
    // Points of the 40 x 20 bevel and what they show: 's' shadow, 'h' highlight, 'p'
    // the parent.
    std::vector<std::pair<POINT, char>> Points;
};

TEST_F(BevelShapePaint, BevelsDrawOnlyTheirEdgesInShadowAndHighlight)
{
    // A lowered box has shadow at the top and left, highlight at the bottom and right, and a
    // raised one swaps them. The corners (39, 0) and (0, 19) of the lowered box belong to the
    // right and bottom edges. A frame is two outlines one pixel apart: when lowered, shadow runs
    // from (0, 0) to (38, 18) and highlight from (1, 1) to (39, 19). The line shapes are two
    // pixels thick and leave the rest to the parent.
    const TBevelCase cases[] = {
        {TBevelShape::bsBox,
         TBevelStyle::bsLowered,
         {{{0, 0}, 's'}, {{39, 0}, 'h'}, {{39, 19}, 'h'}, {{0, 19}, 'h'}, {{1, 1}, 'p'}}},
        {TBevelShape::bsBox,
         TBevelStyle::bsRaised,
         {{{0, 0}, 'h'}, {{0, 18}, 'h'}, {{39, 19}, 's'}, {{20, 10}, 'p'}}},
        {TBevelShape::bsFrame,
         TBevelStyle::bsLowered,
         {{{0, 0}, 's'}, {{1, 1}, 'h'}, {{38, 18}, 's'}, {{39, 19}, 'h'}, {{2, 2}, 'p'}}},
        {TBevelShape::bsTopLine,
         TBevelStyle::bsLowered,
         {{{5, 0}, 's'}, {{39, 1}, 'h'}, {{5, 2}, 'p'}, {{0, 19}, 'p'}}},
        {TBevelShape::bsBottomLine, TBevelStyle::bsRaised, {{{5, 18}, 'h'}, {{5, 19}, 's'}, {{5, 0}, 'p'}}},
        {TBevelShape::bsLeftLine, TBevelStyle::bsLowered, {{{0, 7}, 's'}, {{1, 19}, 'h'}, {{2, 7}, 'p'}}},
        {TBevelShape::bsRightLine, TBevelStyle::bsLowered, {{{38, 7}, 's'}, {{39, 7}, 'h'}, {{37, 7}, 'p'}}},
    };
    auto* bevel = Place<TBevel>(40, 20);
    for (const TBevelCase& test : cases)
    {
        bevel->SetShape(test.Shape);
        bevel->SetStyle(test.Style);
        // The bevel has no window of its own, so the panel must repaint to wipe the previous
        // case's lines.
        m_Panel->Invalidate();
        for (const auto& [point, kind] : test.Points)
        {
            const TColor expected = kind == 's' ? m_Shadow : kind == 'h' ? m_Highlight : clBlue;
            EXPECT_EQ(At(point.x, point.y), expected)
                << "shape " << static_cast<int>(test.Shape) << " style " << static_cast<int>(test.Style)
                << " at " << point.x << ", " << point.y;
        }
    }
}

TEST_F(BevelShapePaint, PanelBevelsAndTopLineUseTheSameEdges)
{
    m_Panel->SetBevelOuter(TPanelBevel::bvLowered);
    m_Panel->SetBevelWidth(2);
    m_Panel->SetTopLine(true);
    m_Panel->Handle();
    Pump();
    EXPECT_EQ(WindowPixel(m_Panel->Handle(), 0, 40), m_Shadow);
    EXPECT_EQ(WindowPixel(m_Panel->Handle(), 1, 40), m_Shadow) << "two rings deep";
    // The panel is 120 wide, so 119 is its last column, the right edge of the lowered bevel.
    EXPECT_EQ(WindowPixel(m_Panel->Handle(), 119, 40), m_Highlight);
    EXPECT_EQ(WindowPixel(m_Panel->Handle(), 2, 40), clBlue);
    EXPECT_EQ(WindowPixel(m_Panel->Handle(), 60, 0), m_Shadow) << "the etched top line";
    // The bevel is two pixels deep and alone would leave row 1 in shadow, so the highlight shows
    // that the top line is painted over it.
    EXPECT_EQ(WindowPixel(m_Panel->Handle(), 60, 1), m_Highlight);
}

TEST_F(BevelShapePaint, ThinShapeIsAllPenAsTheDialogDivider)
{
    // At a width of 2, the left and right pen lines take both columns and leave the brush no room.
    auto* shape = Place<TShape>(2, 60);
    shape->Pen().Color = clBtnShadow;
    for (int y = 0; y < 60; ++y)
    {
        EXPECT_EQ(At(0, y), m_Shadow) << y;
        EXPECT_EQ(At(1, y), m_Shadow) << y;
    }
    EXPECT_EQ(At(2, 5), clBlue);
}

TEST_F(BevelShapePaint, ShapePenIsWidthDeepInsideAndTheBrushFillsTheRest)
{
    // With a pen of 3 on 30 x 20, the pen covers columns 0 to 2 and 27 to 29 and rows 0 to 2 and
    // 17 to 19. The brush gets columns 3 to 26 and rows 3 to 16, and the points below lie on both
    // sides of these borders.
    auto* shape = Place<TShape>(30, 20);
    shape->Pen().Color = clRed;
    shape->Pen().Width = 3;
    shape->Brush().Color = clYellow;
    EXPECT_EQ(At(0, 0), clRed);
    EXPECT_EQ(At(2, 2), clRed);
    EXPECT_EQ(At(27, 17), clRed);
    EXPECT_EQ(At(29, 19), clRed);
    EXPECT_EQ(At(3, 3), clYellow);
    EXPECT_EQ(At(26, 16), clYellow);

    shape->Brush().Style = TBrushStyle::bsClear;
    shape->Invalidate();
    EXPECT_EQ(At(15, 10), clBlue) << "a clear brush shows the parent";
    EXPECT_EQ(At(1, 1), clRed);

    shape->Pen().Style = TPenStyle::psClear;
    shape->Brush().Style = TBrushStyle::bsSolid;
    shape->Invalidate();
    EXPECT_EQ(At(0, 0), clYellow) << "a clear pen: the brush up to the edge";

    // No Invalidate follows, so the corner turns from yellow to blue only if SetShape causes the
    // repaint itself.
    shape->SetShape(TShapeType::stEllipse);
    EXPECT_EQ(At(0, 0), clBlue) << "outside the ellipse";
    EXPECT_EQ(At(15, 10), clYellow);
}
} // namespace
