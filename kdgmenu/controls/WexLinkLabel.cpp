/*
 * Draws a label as a hyperlink with a hover font. Mouse-enter and mouse-leave messages make
 * WndProc call DrawWithFont, which sets m_DrawFont and paints at once on the parent's window;
 * DoDrawText sees m_DrawFont and uses that font. In an ordinary paint m_DrawFont is null and the
 * base class draws the text.
 */
#include "WexLinkLabel.h"

#include "vcl/WinControl.h"

#include "win32/Gdi.h"
#include "win32/GdiText.h"

TWexCustomLinkLabel::TWexCustomLinkLabel(vcl::TComponent* a_Owner)
    : vcl::TCustomLabel(a_Owner), m_HoverFont(std::make_unique<vcl::TFont>())
{
    SetCursor(vcl::crHandPoint);
    Font().SetStyle(vcl::fsUnderline);
    Font().SetColor(vcl::clBlue);
    m_HoverFont->SetStyle(vcl::fsUnderline);
    m_HoverFont->SetColor(vcl::clRed);
}

TWexCustomLinkLabel::~TWexCustomLinkLabel() noexcept(false) = default;

void TWexCustomLinkLabel::DoMouseEnter()
{
    if (m_OnMouseEnter.Method != nullptr)
    {
        m_OnMouseEnter(this);
    }
}

void TWexCustomLinkLabel::DoMouseLeave()
{
    if (m_OnMouseLeave.Method != nullptr)
    {
        m_OnMouseLeave(this);
    }
}

void TWexCustomLinkLabel::WndProc(vcl::TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case vcl::CM_MOUSEENTER:
        // The label redraws first, then the base class handles the message, and the event fires
        // last, so a handler runs with the hover drawing already finished.
        DrawWithFont(*m_HoverFont);
        vcl::TCustomLabel::WndProc(a_Message);
        DoMouseEnter();
        return;
    case vcl::CM_MOUSELEAVE:
        DrawWithFont(Font());
        vcl::TCustomLabel::WndProc(a_Message);
        DoMouseLeave();
        return;
    default:
        vcl::TCustomLabel::WndProc(a_Message);
    }
}

void TWexCustomLinkLabel::DrawWithFont(const vcl::TFont& a_Font)
{
    // Nothing to draw on without a parent window; Handle is asked for only once the window exists.
    if (Parent() == nullptr || !Parent()->HandleAllocated() || !Visible())
    {
        return;
    }
    const HWND window = Parent()->Handle();
    const HDC context = GetDC(window);
    // Ends the hover drawing and gives the context back, also when an error passes.
    struct TRelease
    {
        HWND Window;
        HDC Context;
        const vcl::TFont*& DrawFont;
        ~TRelease()
        {
            DrawFont = nullptr;
            ReleaseDC(Window, Context);
        }
    } release{window, context, m_DrawFont};
    m_DrawFont = &a_Font;
    PaintOn(context);
}

void TWexCustomLinkLabel::DoDrawText(RECT& a_Rect, UINT a_Flags)
{
    // Calls that only measure the text go to the base class even during a hover drawing.
    if (m_DrawFont == nullptr || (a_Flags & DT_CALCRECT) != 0)
    {
        vcl::TCustomLabel::DoDrawText(a_Rect, a_Flags);
        return;
    }
    vcl::TCanvas& canvas = Canvas();
    canvas.Font().Assign(*m_DrawFont);
    const std::string& text = Caption();
    const auto draw = [&](RECT a_Where, vcl::TColor a_Colour)
    {
        canvas.Font().SetColor(a_Colour);
        DrawTextA(canvas.Handle(), text.c_str(), static_cast<int>(text.size()), &a_Where, a_Flags);
    };
    if (Enabled())
    {
        draw(a_Rect, m_DrawFont->Color());
        return;
    }
    // Disabled text is embossed: a light copy one pixel down and right, then the dark copy over
    // it, so the order matters.
    RECT offset = a_Rect;
    OffsetRect(&offset, 1, 1);
    draw(offset, vcl::clBtnHighlight);
    draw(a_Rect, vcl::clBtnShadow);
}
