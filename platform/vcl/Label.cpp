/*
 * Paints a caption and, with AutoSize, fits the control to it. Measuring and painting both go
 * through DoDrawText with the flags from TextFlags, so the fitted size matches the drawn text.
 * Changes that can alter the text's extent, including caption and font messages, run AdjustBounds;
 * alignment, layout and transparency only repaint.
 */
#include "vcl/Label.h"

namespace vcl
{
TCustomLabel::TCustomLabel(TComponent* a_Owner) : TGraphicControl(a_Owner)
{
    SetBounds(0, 0, 65, 17);
}

TCustomLabel::~TCustomLabel() noexcept(false) = default;

void TCustomLabel::SetAlignment(TAlignment a_Value)
{
    if (a_Value != m_Alignment)
    {
        m_Alignment = a_Value;
        Invalidate();
    }
}

void TCustomLabel::SetLayout(TTextLayout a_Value)
{
    if (a_Value != m_Layout)
    {
        m_Layout = a_Value;
        Invalidate();
    }
}

void TCustomLabel::SetWordWrap(bool a_Value)
{
    if (a_Value != m_WordWrap)
    {
        m_WordWrap = a_Value;
        AdjustBounds();
        Invalidate();
    }
}

void TCustomLabel::SetAutoSize(bool a_Value)
{
    if (a_Value != m_AutoSize)
    {
        m_AutoSize = a_Value;
        AdjustBounds();
    }
}

void TCustomLabel::SetTransparent(bool a_Value)
{
    if (a_Value != m_Transparent)
    {
        m_Transparent = a_Value;
        Invalidate();
    }
}

void TCustomLabel::SetShowAccelChar(bool a_Value)
{
    if (a_Value != m_ShowAccelChar)
    {
        m_ShowAccelChar = a_Value;
        AdjustBounds();
        Invalidate();
    }
}

UINT TCustomLabel::TextFlags() const
{
    UINT flags = DT_EXPANDTABS | AlignmentFlag(m_Alignment);
    flags |= m_WordWrap ? DT_WORDBREAK : 0;
    // Without accelerators an ampersand is drawn as itself instead of underlining the next
    // character.
    flags |= m_ShowAccelChar ? 0 : DT_NOPREFIX;
    return flags;
}

void TCustomLabel::Paint()
{
    if (!m_Transparent)
    {
        Canvas().Brush().Style = TBrushStyle::bsSolid;
        Canvas().Brush().Color = Color();
        Canvas().FillRect(ClientRect());
    }
    Canvas().Brush().Style = TBrushStyle::bsClear;
    RECT bounds = ClientRect();
    if (m_Layout != TTextLayout::tlTop)
    {
        // Measuring overwrites its rectangle, so it works on a copy and bounds keeps the full
        // client area.
        RECT measured = bounds;
        DoDrawText(measured, TextFlags() | DT_CALCRECT);
        // With a height of 40 and text 16 high, 24 is spare: bottom layout moves the text down by
        // 24, centred layout by 12.
        const int spare = Height() - measured.bottom;
        OffsetRect(&bounds, 0, m_Layout == TTextLayout::tlBottom ? spare : spare / 2);
    }
    DoDrawText(bounds, TextFlags());
}

void TCustomLabel::DoDrawText(RECT& a_Rect, UINT a_Flags)
{
    // Assigned on each call, which also undoes the colours that disabled drawing leaves in the
    // canvas font.
    Canvas().Font().Assign(Font());
    const std::string& text = Caption();
    const auto draw = [&](RECT& a_Where)
    { DrawTextA(Canvas().Handle(), text.c_str(), static_cast<int>(text.size()), &a_Where, a_Flags); };
    // Measuring takes this path even when disabled; the result comes back to the caller through
    // a_Rect.
    if (Enabled() || (a_Flags & DT_CALCRECT) != 0)
    {
        draw(a_Rect);
        return;
    }
    // Disabled text looks engraved: a highlight copy one pixel right and down, then the shadow
    // copy over it, so the order matters.
    RECT offset = a_Rect;
    OffsetRect(&offset, 1, 1);
    Canvas().Font().SetColor(clBtnHighlight);
    draw(offset);
    Canvas().Font().SetColor(clBtnShadow);
    draw(a_Rect);
}

void TCustomLabel::WndProc(TMessage& a_Message)
{
    if (a_Message.Msg == CM_DIALOGCHAR && m_FocusControl != nullptr && m_ShowAccelChar &&
        IsAccel(static_cast<char>(a_Message.WParam), Caption()) && m_FocusControl->CanFocus())
    {
        m_FocusControl->SetFocus();
        // A nonzero result marks the key as handled; the base class does not see the message.
        a_Message.Result = 1;
        return;
    }
    TGraphicControl::WndProc(a_Message);
    if (a_Message.Msg == CM_TEXTCHANGED || a_Message.Msg == CM_FONTCHANGED)
    {
        AdjustBounds();
        Invalidate();
    }
}

void TCustomLabel::Notification(TComponent* a_Component, TOperation a_Operation)
{
    TGraphicControl::Notification(a_Component, a_Operation);
    // Drops the pointer when that component is removed, so a later accelerator does not reach a
    // destroyed control.
    if (a_Operation == TOperation::opRemove && a_Component == m_FocusControl)
        m_FocusControl = nullptr;
}

void TCustomLabel::AdjustBounds()
{
    if (!m_AutoSize)
    {
        return;
    }
    const HDC context = CreateCompatibleDC(nullptr);
    Canvas().SetHandle(context);
    // Wrapped text is measured within the present width; otherwise 0x3FFF (16383) leaves room for
    // a line to run to its full length.
    RECT measured{0, 0, m_WordWrap ? Width() : 0x3FFF, 0};
    DoDrawText(measured, TextFlags() | DT_CALCRECT);
    Canvas().SetHandle(nullptr);
    DeleteDC(context);
    // Right-justified text keeps its right edge: Left 100 and Width 65 with text 40 wide gives
    // 125, and the edge stays at 165.
    const int left = m_Alignment == TAlignment::taRightJustify ? Left() + Width() - measured.right : Left();
    SetBounds(left, Top(), measured.right, measured.bottom);
}
} // namespace vcl
