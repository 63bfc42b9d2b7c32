/*
 * Draws bevels as one-pixel lines in two colours. TBevel::Paint turns the style into a colour pair
 * and the shape into calls of DrawBevelRings or DrawEtchedLine, which know nothing of styles. The
 * setters only store a value and invalidate, so drawing is left to Paint.
 */
#include "vcl/Bevel.h"

namespace vcl
{
void DrawBevelRings(TCanvas& a_Canvas, RECT& a_Rect, TColor a_TopLeft, TColor a_BottomRight, int a_Width)
{
    // Stops early once the rectangle is used up: a 4 x 4 rectangle takes two rings, whatever
    // larger a_Width is asked for.
    for (int ring = 0; ring < a_Width && a_Rect.right > a_Rect.left && a_Rect.bottom > a_Rect.top; ++ring)
    {
        a_Canvas.Pen().Color = a_BottomRight;
        a_Canvas.MoveTo(a_Rect.right - 1, a_Rect.top);
        a_Canvas.LineTo(a_Rect.right - 1, a_Rect.bottom - 1);
        // LineTo leaves out its end point, hence the target one pixel past the left edge. In a 50
        // x 50 rectangle this fills x 49 down to 0 in row 49, so the top-right and bottom-left
        // corners both get a_BottomRight.
        a_Canvas.LineTo(a_Rect.left - 1, a_Rect.bottom - 1);
        a_Canvas.Pen().Color = a_TopLeft;
        a_Canvas.MoveTo(a_Rect.left, a_Rect.bottom - 2);
        a_Canvas.LineTo(a_Rect.left, a_Rect.top);
        a_Canvas.LineTo(a_Rect.right - 1, a_Rect.top);
        InflateRect(&a_Rect, -1, -1);
    }
}

void DrawEtchedLine(TCanvas& a_Canvas, POINT a_From, POINT a_To, POINT a_Step, TColor a_First,
                    TColor a_Second)
{
    a_Canvas.Pen().Color = a_First;
    a_Canvas.MoveTo(a_From.x, a_From.y);
    a_Canvas.LineTo(a_To.x, a_To.y);
    a_Canvas.Pen().Color = a_Second;
    a_Canvas.MoveTo(a_From.x + a_Step.x, a_From.y + a_Step.y);
    a_Canvas.LineTo(a_To.x + a_Step.x, a_To.y + a_Step.y);
}

TBevel::TBevel(TComponent* a_Owner) : TGraphicControl(a_Owner)
{
    SetBounds(0, 0, 50, 50);
}

TBevel::~TBevel() noexcept(false) = default;

void TBevel::SetShape(TBevelShape a_Value)
{
    if (a_Value != m_Shape)
    {
        m_Shape = a_Value;
        Invalidate();
    }
}

void TBevel::SetStyle(TBevelStyle a_Value)
{
    if (a_Value != m_Style)
    {
        m_Style = a_Value;
        Invalidate();
    }
}

void TBevel::Paint()
{
    // Lowered: the light falls from the top left onto a dent.
    const bool lowered = m_Style == TBevelStyle::bsLowered;
    // The names fit the lowered style; raised swaps the two colours, and the shapes below need no
    // case of their own.
    const TColor dark = lowered ? clBtnShadow : clBtnHighlight;
    const TColor light = lowered ? clBtnHighlight : clBtnShadow;
    const int right = Width();
    const int bottom = Height();
    switch (m_Shape)
    {
    case TBevelShape::bsBox:
    {
        RECT box = ClientRect();
        DrawBevelRings(Canvas(), box, dark, light, 1);
        break;
    }
    case TBevelShape::bsFrame:
    {
        // The light frame one pixel down and right, the dark one over it.
        RECT inner{1, 1, right, bottom};
        DrawBevelRings(Canvas(), inner, light, light, 1);
        RECT outer{0, 0, right - 1, bottom - 1};
        DrawBevelRings(Canvas(), outer, dark, dark, 1);
        break;
    }
    case TBevelShape::bsTopLine:
        DrawEtchedLine(Canvas(), {0, 0}, {right, 0}, {0, 1}, dark, light);
        break;
    case TBevelShape::bsBottomLine:
        // Starts two pixels up so that the second line still fits: with a height of 50 the lines
        // take rows 48 and 49.
        DrawEtchedLine(Canvas(), {0, bottom - 2}, {right, bottom - 2}, {0, 1}, dark, light);
        break;
    case TBevelShape::bsLeftLine:
        DrawEtchedLine(Canvas(), {0, 0}, {0, bottom}, {1, 0}, dark, light);
        break;
    case TBevelShape::bsRightLine:
        DrawEtchedLine(Canvas(), {right - 2, 0}, {right - 2, bottom}, {1, 0}, dark, light);
        break;
    }
}
} // namespace vcl
