/*
 * Paints the shape by lending its own pen and brush to the parent's canvas, then drawing either
 * one ellipse or a filled rectangle thickened by inner rings.
 */
#include "vcl/Shape.h"

#include <algorithm>

namespace vcl
{
TShape::TShape(TComponent* a_Owner) : TGraphicControl(a_Owner)
{
    SetBounds(0, 0, 65, 65);
}

TShape::~TShape() noexcept(false) = default;

void TShape::SetShape(TShapeType a_Value)
{
    if (a_Value != m_Shape)
    {
        m_Shape = a_Value;
        Invalidate();
    }
}

void TShape::Paint()
{
    TCanvas& canvas = Canvas();
    canvas.Pen() = m_Pen;
    canvas.Brush() = m_Brush;
    if (m_Shape == TShapeType::stEllipse)
    {
        canvas.Ellipse(0, 0, Width(), Height());
        return;
    }
    canvas.Rectangle(0, 0, Width(), Height());
    // The canvas outlines a rectangle one pixel deep; a wider pen adds rings inside.
    const int depth = m_Pen.Style == TPenStyle::psClear ? 0 : std::max(1, m_Pen.Width);
    canvas.Brush().Style = TBrushStyle::bsClear;
    // The filled rectangle is already ring 0, so a pen of width 3 adds rings 1 and 2, each one
    // pixel further in; a clear pen gives depth 0 and adds none.
    for (int ring = 1; ring < depth; ++ring)
    {
        canvas.Rectangle(ring, ring, Width() - ring, Height() - ring);
    }
}
} // namespace vcl
