#pragma once
// The shape: a windowless rectangle or ellipse drawn on its parent, outlined with its
// pen and filled with its brush; a clear brush lets the parent show through.

#include "vcl/GraphicControl.h"

namespace vcl
{
enum class TShapeType
{
    stRectangle,
    stEllipse,
};

class TShape : public TGraphicControl
{
public:
    // 65 x 65, a rectangle, a black pen one pixel wide and a white brush.
    explicit TShape(TComponent* a_Owner);
    ~TShape() noexcept(false) override;

    TShapeType Shape() const { return m_Shape; }
    // On a change the shape repaints.
    void SetShape(TShapeType a_Value);
    // The outline: Width pixels deep inside the bounds, none with a clear pen. Changes
    // show at the next paint (Invalidate).
    TPen& Pen() { return m_Pen; }
    // The inside; changes show at the next paint.
    TBrush& Brush() { return m_Brush; }

protected:
    void Paint() override;

private:
    TShapeType m_Shape = TShapeType::stRectangle;
    TPen m_Pen;
    TBrush m_Brush;
};
} // namespace vcl
