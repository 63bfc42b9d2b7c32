/*
 * Paints a push button in two overridable steps, first the frame and face, then the content, both
 * in a state that DrawItem works out once per request. The frame step shrinks the rectangle it is
 * given, and the content step draws inside what remains. Colours come from the button's own colour
 * set, and the default mark comes from SetButtonStyle. The canvas is bound to a device context
 * only while DrawItem runs.
 */
#include "WexButton2.h"

#include "WexWin32Utils.h"

#include "vcl/ControlMessages.h"
#include "win32/GdiPaint.h"

namespace
{
constexpr int kFaceRaised = 4;
constexpr int kFacePressed = 1;
constexpr int kCaptionPlain = 0;
constexpr int kCaptionDisabled = 2;
constexpr int kCentre = 1;
} // namespace

TWexButton2::TWexButton2(vcl::TComponent* a_Owner)
    : vcl::TButton(a_Owner), m_Canvas(std::make_unique<vcl::TCanvas>(nullptr)),
      m_WexColors(std::make_unique<TWexColors>(this))
{
    SetBounds(Left(), Top(), 104, 24);
}

TWexButton2::~TWexButton2() noexcept(false) = default;

void TWexButton2::SetFocusStyle(TWexButtonFocusStyle a_Value)
{
    if (a_Value != m_FocusStyle)
    {
        m_FocusStyle = a_Value;
        Invalidate();
    }
}

void TWexButton2::CreateParams(TCreateParams& a_Params)
{
    vcl::TButton::CreateParams(a_Params);
    a_Params.Style = (a_Params.Style & ~vcl::BS_TYPEMASK) | vcl::BS_OWNERDRAW;
    Font().SetSize(8);
}

void TWexButton2::SetButtonStyle(bool a_Active)
{
    if (a_Active != m_IsDefault)
    {
        // Stored before the base call, so the new mark is already in place for any painting that
        // call leads to.
        m_IsDefault = a_Active;
        Invalidate();
    }
    vcl::TButton::SetButtonStyle(a_Active);
}

void TWexButton2::DrawItem(const vcl::DRAWITEMSTRUCT& a_Item)
{
    vcl::TCanvas& canvas = *m_Canvas;
    canvas.SetHandle(a_Item.hDC);
    RECT rect = ClientRect();
    // The first match wins: a disabled button never looks pressed, and a focused default button
    // reports BS2_FOCUSED. BS2_DEFAULT therefore means default without focus, which is why the
    // frame code also reads m_IsDefault.
    const TWexButton2State state = !Enabled()                                    ? BS2_DISABLED
                                   : (a_Item.itemState & vcl::ODS_SELECTED) != 0 ? BS2_PRESSED
                                   : (a_Item.itemState & vcl::ODS_FOCUS) != 0    ? BS2_FOCUSED
                                   : m_IsDefault                                 ? BS2_DEFAULT
                                                                                 : BS2_NORMAL;
    DrawButtonFrame(canvas, rect, state);
    DrawButtonContent(canvas, rect, state);
    canvas.SetHandle(nullptr);
}

void TWexButton2::DrawButtonFrame(vcl::TCanvas& a_Canvas, RECT& a_Rect, TWexButton2State a_State)
{
    const bool pressed = a_State == BS2_PRESSED;
    // The default mark counts in any state, so under FS_WINDOWS a default button keeps its dark
    // outline while pressed or disabled.
    const bool marked = a_State == BS2_FOCUSED || m_IsDefault;
    if (m_FocusStyle == FS_WINDOWS && marked)
    {
        a_Canvas.Brush().Color = m_WexColors->Btn3DDkShadow();
        a_Canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
        a_Canvas.FrameRect(a_Rect);
        InflateRect(&a_Rect, -1, -1);
    }
    DrawButtonFace(a_Canvas, a_Rect, m_WexColors->FacePalette(), pressed ? kFacePressed : kFaceRaised);
    // Makes up for the outline inset that an unmarked button did not get. With the last inset
    // below, the insets made here come to 2 pixels in both styles, marked or not: 0,0 to 104,24
    // becomes 2,2 to 102,22, so the caption does not move when the mark changes.
    if (m_FocusStyle == FS_WINDOWS && !marked)
    {
        InflateRect(&a_Rect, -1, -1);
    }
    if (m_FocusStyle == FS_HARLOWE)
    {
        InflateRect(&a_Rect, -1, -1);
        if (marked && !pressed)
        {
            a_Canvas.Pen().Width = 1;
            a_Canvas.Pen().Color = m_WexColors->BtnHighlight();
            a_Canvas.MoveTo(a_Rect.left, a_Rect.top);
            a_Canvas.LineTo(a_Rect.left, a_Rect.bottom);
            a_Canvas.Pen().Color = m_WexColors->BtnShadow();
            a_Canvas.MoveTo(a_Rect.right - 2, a_Rect.top);
            a_Canvas.LineTo(a_Rect.right - 2, a_Rect.bottom);
        }
    }
    InflateRect(&a_Rect, -1, -1);
}

void TWexButton2::DrawButtonContent(vcl::TCanvas& a_Canvas, RECT a_Rect, TWexButton2State a_State)
{
    // The plain button has no glyph; an override can call DrawCaption with one and keep the
    // caption and focus drawing.
    DrawCaption(a_Canvas, a_Rect, a_State, nullptr, 0);
}

void TWexButton2::DrawCaption(vcl::TCanvas& a_Canvas, RECT a_Rect, TWexButton2State a_State,
                              const vcl::TBitmap* a_Glyph, int a_Spacing)
{
    a_Canvas.Font().Assign(Font());
    if (a_State == BS2_PRESSED)
    {
        // a_Rect is a copy, so the pressed shift reaches only the text and glyph.
        OffsetRect(&a_Rect, 1, 1);
    }
    const TTextPalette colours = {m_WexColors->BtnShadow(), m_WexColors->BtnHighlight()};
    DrawCaptionText(a_Canvas, a_Rect, Caption(), Enabled() ? kCaptionPlain : kCaptionDisabled, kCentre,
                    kCentre, colours, a_Glyph, a_Spacing, 0);
    // Asks the control rather than a_State, because a pressed button with the focus arrives as
    // BS2_PRESSED and would otherwise lose its focus rectangle.
    if (Focused())
    {
        RECT focus = ClientRect();
        InflateRect(&focus, -4, -4);
        a_Canvas.Pen().Color = vcl::clWindowFrame;
        a_Canvas.Brush().Color = vcl::clBtnFace;
        a_Canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
        a_Canvas.DrawFocusRect(focus);
    }
}

void TWexButton2::WndProc(vcl::TMessage& a_Message)
{
    // The base class handles the message first, so the repaint is requested after its own work on
    // the change is done.
    vcl::TButton::WndProc(a_Message);
    if (a_Message.Msg == vcl::CM_ENABLEDCHANGED || a_Message.Msg == vcl::CM_FONTCHANGED)
    {
        Invalidate();
    }
}
