#pragma once
// The bevel: a windowless box, frame or line that looks pressed into (lowered) or
// standing out of (raised) its parent, drawn in the button highlight and shadow. Also
// the bevel drawing the panel shares.

#include "vcl/GraphicControl.h"

namespace vcl
{
enum class TBevelShape
{
    bsBox,     // the edges of the whole rectangle
    bsFrame,   // an etched groove (ridge) round the rectangle
    bsTopLine, // an etched line along one edge
    bsBottomLine,
    bsLeftLine,
    bsRightLine,
};

enum class TBevelStyle
{
    bsLowered,
    bsRaised,
};

// a_Width rings inside a_Rect, each with its top and left edges in a_TopLeft and its
// right and bottom edges in a_BottomRight; a_Rect shrinks by the rings drawn.
void DrawBevelRings(TCanvas& a_Canvas, RECT& a_Rect, TColor a_TopLeft, TColor a_BottomRight, int a_Width);
// Two one-pixel lines side by side from a_From up to (excluding) a_To: a_First there,
// a_Second a_Step further (a_Step one pixel across the line).
void DrawEtchedLine(TCanvas& a_Canvas, POINT a_From, POINT a_To, POINT a_Step, TColor a_First,
                    TColor a_Second);

class TBevel : public TGraphicControl
{
public:
    // 50 x 50, a lowered box.
    explicit TBevel(TComponent* a_Owner);
    ~TBevel() noexcept(false) override;

    TBevelShape Shape() const { return m_Shape; }
    // On a change the bevel repaints.
    void SetShape(TBevelShape a_Value);
    TBevelStyle Style() const { return m_Style; }
    void SetStyle(TBevelStyle a_Value);

protected:
    // Only the edges; the parent shows through the rest.
    void Paint() override;

private:
    TBevelShape m_Shape = TBevelShape::bsBox;
    TBevelStyle m_Style = TBevelStyle::bsLowered;
};
} // namespace vcl
