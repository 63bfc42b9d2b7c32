#include "vcl/Panel.h"

namespace vcl
{
TCustomPanel::TCustomPanel(TComponent* a_Owner) : TCustomControl(a_Owner)
{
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
    DrawBevel(bounds, m_BevelOuter);
    DrawBevel(bounds, m_BevelInner);
    if (m_TopLine)
    {
        Canvas().Pen().Color = clBtnShadow;
        Canvas().MoveTo(0, 0);
        Canvas().LineTo(Width(), 0);
        Canvas().Pen().Color = clBtnHighlight;
        Canvas().MoveTo(0, 1);
        Canvas().LineTo(Width(), 1);
    }
    Canvas().Font().Assign(Font());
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
    if (a_Bevel == TPanelBevel::bvNone)
    {
        return;
    }
    const TColor topLeft = a_Bevel == TPanelBevel::bvRaised ? clBtnHighlight : clBtnShadow;
    const TColor bottomRight = a_Bevel == TPanelBevel::bvRaised ? clBtnShadow : clBtnHighlight;
    for (int ring = 0; ring < m_BevelWidth && a_Rect.right > a_Rect.left && a_Rect.bottom > a_Rect.top;
         ++ring)
    {
        Canvas().Pen().Color = bottomRight;
        Canvas().MoveTo(a_Rect.right - 1, a_Rect.top);
        Canvas().LineTo(a_Rect.right - 1, a_Rect.bottom - 1);
        Canvas().LineTo(a_Rect.left - 1, a_Rect.bottom - 1);
        Canvas().Pen().Color = topLeft;
        Canvas().MoveTo(a_Rect.left, a_Rect.bottom - 2);
        Canvas().LineTo(a_Rect.left, a_Rect.top);
        Canvas().LineTo(a_Rect.right - 1, a_Rect.top);
        InflateRect(&a_Rect, -1, -1);
    }
}
} // namespace vcl
