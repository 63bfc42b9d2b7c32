/*
 * Draws a panel from its colour, two bevels, an optional top line and a caption. The setters only
 * store a changed value and ask for a repaint; Paint does the work, passing one rectangle through
 * both bevels until what is left of it is the caption's area.
 */
#include "vcl/Panel.h"

#include "vcl/Bevel.h"

namespace vcl
{
TCustomPanel::TCustomPanel(TComponent* a_Owner) : TCustomControl(a_Owner)
{
    // The opaque style fits because Paint fills the whole client area first.
    SetControlStyle(ControlStyle() | csAcceptsControls | csOpaque);
    SetBounds(0, 0, 185, 41);
}

TCustomPanel::~TCustomPanel() noexcept(false) = default;

void TCustomPanel::SetBevelOuter(TPanelBevel a_Value)
{
    if (a_Value != m_BevelOuter)
    {
        m_BevelOuter = a_Value;
        Invalidate();
    }
}

void TCustomPanel::SetBevelInner(TPanelBevel a_Value)
{
    if (a_Value != m_BevelInner)
    {
        m_BevelInner = a_Value;
        Invalidate();
    }
}

void TCustomPanel::SetBevelWidth(int a_Value)
{
    // A width below 1 is ignored and the old one stays.
    if (a_Value != m_BevelWidth && a_Value >= 1)
    {
        m_BevelWidth = a_Value;
        Invalidate();
    }
}

void TCustomPanel::SetAlignment(TAlignment a_Value)
{
    if (a_Value != m_Alignment)
    {
        m_Alignment = a_Value;
        Invalidate();
    }
}

void TCustomPanel::SetTopLine(bool a_Value)
{
    if (a_Value != m_TopLine)
    {
        m_TopLine = a_Value;
        Invalidate();
    }
}

void TCustomPanel::Paint()
{
    RECT bounds = ClientRect();
    Canvas().Brush().Style = TBrushStyle::bsSolid;
    Canvas().Brush().Color = Color();
    Canvas().FillRect(bounds);
    // The outer bevel must come first, as each call shrinks bounds. With width 2 and both bevels
    // shown, a client area of 185 x 41 leaves 4, 4, 181, 37 for the caption.
    DrawBevel(bounds, m_BevelOuter);
    DrawBevel(bounds, m_BevelInner);
    if (m_TopLine)
    {
        DrawEtchedLine(Canvas(), {0, 0}, {Width(), 0}, {0, 1}, clBtnShadow, clBtnHighlight);
    }
    Canvas().Font().Assign(Font());
    // With a clear brush the text doesn't paint a background box over the fill.
    Canvas().Brush().Style = TBrushStyle::bsClear;
    const std::string& text = Caption();
    DrawTextA(Canvas().Handle(), text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_SINGLELINE | DT_VCENTER | AlignmentFlag(m_Alignment));
}

void TCustomPanel::WndProc(TMessage& a_Message)
{
    TCustomControl::WndProc(a_Message);
    if (a_Message.Msg == CM_TEXTCHANGED)
    {
        Invalidate();
    }
}

void TCustomPanel::DrawBevel(RECT& a_Rect, TPanelBevel a_Bevel)
{
    if (a_Bevel != TPanelBevel::bvNone)
    {
        const bool raised = a_Bevel == TPanelBevel::bvRaised;
        DrawBevelRings(Canvas(), a_Rect, raised ? clBtnHighlight : clBtnShadow,
                       raised ? clBtnShadow : clBtnHighlight, m_BevelWidth);
    }
}
} // namespace vcl
