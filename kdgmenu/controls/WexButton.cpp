/*
 * Draws a push button by hand from the system's draw-item request and keeps a predefined kind in
 * step with the button's ordinary properties. SetKind pushes a kind's values into the button,
 * while Kind checks them again on each read and drops to bkCustom when they have drifted. Click
 * and WndProc then decide whether a click or a dialog key reaches the base button at all.
 * Appearance setters only invalidate; the painting itself happens in DrawItem.
 */
#include "WexButton.h"

#include "ControlHelp.h"

#include "win32/GdiPaint.h"
#include "win32/Keyboard.h"

namespace
{
// The push frame's width on each side.
constexpr int kPushFrame = 2;
} // namespace

TWexButton::TWexButton(vcl::TComponent* a_Owner)
    : vcl::TButton(a_Owner), m_Glyph(std::make_unique<TButtonGlyph>()),
      m_Canvas(std::make_unique<vcl::TCanvas>(nullptr))
{
    m_Glyph->SetOnChange(vcl::TNotifyEvent::Of<&TWexButton::GlyphChanged>(this));
    Font().SetColor(vcl::clBtnText);
    SetBounds(Left(), Top(), 104, 24);
}

TWexButton::~TWexButton() noexcept(false) = default;

void TWexButton::SetGlyph(const vcl::TBitmap* a_Value)
{
    m_Glyph->SetGlyph(a_Value);
    m_GlyphAssigned = true;
}

TWexButtonKind TWexButton::Kind() const
{
    if (m_Kind != bkCustom)
    {
        const TWexButtonKindInfo& info = ButtonKindInfo(m_Kind);
        // Comparing here spares the setters of Default, Cancel and ModalResult from knowing about
        // kinds. The result is stored, so once a mismatch has been read, putting the old value
        // back does not restore the kind. For example, a bkOK button read while its ModalResult is
        // mrNone stays bkCustom.
        if (Default() != (m_Kind == bkOK) || Cancel() != (m_Kind == bkCancel) ||
            ModalResult() != info.ModalResult || m_GlyphAssigned)
        {
            m_Kind = bkCustom;
        }
    }
    return m_Kind;
}

void TWexButton::SetKind(TWexButtonKind a_Value)
{
    if (a_Value == m_Kind)
    {
        return;
    }
    m_Kind = a_Value;
    if (a_Value == bkCustom)
    {
        // Turning to bkCustom leaves the caption, roles, modal result and glyph of the previous
        // kind in place.
        return;
    }
    const TWexButtonKindInfo& info = ButtonKindInfo(a_Value);
    SetDefault(a_Value == bkOK);
    SetCancel(a_Value == bkCancel);
    // During loading a caption that is already present is kept, so the kind's text does not
    // overwrite it. Kinds with an empty caption never touch the button's own.
    if (((ComponentState() & vcl::csLoading) == 0 || Caption().empty()) && *info.Caption != '\0')
    {
        SetCaption(info.Caption);
    }
    SetModalResult(info.ModalResult);
    m_Glyph->SetGlyph(&GetBitBtnGlyph(a_Value));
    m_Glyph->SetNumGlyphs(2);
    // The glyph now comes from the kind, so an earlier one set by hand must no longer make Kind
    // answer bkCustom.
    m_GlyphAssigned = false;
}

void TWexButton::Click()
{
    // Without a help context to show, the help button falls through to an ordinary click.
    if (Kind() == bkHelp && ShowNearestHelpContext(*this))
    {
        return;
    }
    vcl::TButton::Click();
}

void TWexButton::SetLayout(TWexButtonLayout a_Value)
{
    m_Layout = a_Value;
    Invalidate();
}

void TWexButton::SetMargin(int a_Value)
{
    if (a_Value >= -1 && a_Value != m_Margin)
    {
        m_Margin = a_Value;
        Invalidate();
    }
}

void TWexButton::SetSpacing(int a_Value)
{
    m_Spacing = a_Value;
    Invalidate();
}

void TWexButton::CreateParams(TCreateParams& a_Params)
{
    vcl::TButton::CreateParams(a_Params);
    // The button type is a number held in the low style bits, not a set of flags, so the old type
    // is cleared before the owner-draw type goes in.
    a_Params.Style = (a_Params.Style & ~vcl::BS_TYPEMASK) | vcl::BS_OWNERDRAW;
    Font().SetSize(8);
}

void TWexButton::SetButtonStyle(bool a_Active)
{
    m_IsFocused = a_Active;
    vcl::TButton::SetButtonStyle(a_Active);
}

void TWexButton::GlyphChanged(vcl::TObject*)
{
    Invalidate();
}

void TWexButton::DrawItem(const vcl::DRAWITEMSTRUCT& a_Item)
{
    vcl::TCanvas& canvas = *m_Canvas;
    canvas.SetHandle(a_Item.hDC);
    RECT r = ClientRect();
    const bool isDown = (a_Item.itemState & vcl::ODS_SELECTED) != 0;
    const bool isDefault = (a_Item.itemState & vcl::ODS_FOCUS) != 0;
    const TWexButtonState state = !Enabled() ? TWexButtonState::Disabled
                                  : isDown   ? TWexButtonState::Down
                                             : TWexButtonState::Up;
    if (isDown)
    {
        canvas.Pen().Color = vcl::clBtnShadow;
        canvas.Pen().Width = 1;
        canvas.Brush().Color = vcl::clBtnFace;
        canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
        canvas.Rectangle(r.left, r.top, r.right, r.bottom);
        InflateRect(&r, -1, -1);
    }
    else
    {
        const bool disabled = (a_Item.itemState & vcl::ODS_DISABLED) != 0;
        DrawFrameControl(a_Item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (disabled ? DFCS_INACTIVE : 0));
        InflateRect(&r, -kPushFrame, -kPushFrame);
    }
    if (m_IsFocused)
    {
        // Starts again from the client area, so an active button gets a 1 pixel inset whichever
        // face was drawn. At 104 x 24 this gives 1,1 to 103,23 in place of the raised face's 2,2
        // to 102,22.
        r = ClientRect();
        InflateRect(&r, -1, -1);
    }
    if ((m_IsFocused || isDefault) && !isDown)
    {
        canvas.Pen().Color = vcl::clBtnHighlight;
        canvas.MoveTo(r.left, r.top);
        canvas.LineTo(r.left, r.bottom);
        canvas.Pen().Color = vcl::clBtnShadow;
        canvas.MoveTo(r.right - 2, r.top);
        canvas.LineTo(r.right - 2, r.bottom);
        InflateRect(&r, -1, 0);
    }
    canvas.Font().Assign(Font());
    if (isDown)
    {
        // Moves glyph and caption one pixel right and down with the pressed face; the focus
        // rectangle below is taken from the client area and stays put.
        OffsetRect(&r, 1, 1);
    }
    m_Glyph->Draw(canvas, r, {0, 0}, Caption(), m_Layout, m_Margin, m_Spacing, state, false, true);
    if (m_IsFocused && isDefault)
    {
        RECT focus = ClientRect();
        InflateRect(&focus, -4, -4);
        canvas.Pen().Color = vcl::clWindowFrame;
        canvas.Brush().Color = vcl::clBtnFace;
        canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
        canvas.DrawFocusRect(focus);
    }
    // The device context is lent for this one draw request, so the canvas must not hold on to it.
    canvas.SetHandle(nullptr);
}

void TWexButton::WndProc(vcl::TMessage& a_Message)
{
    const bool dialogKey = a_Message.Msg == vcl::CM_DIALOGKEY &&
                           (a_Message.WParam == VK_RETURN || a_Message.WParam == VK_ESCAPE);
    if (dialogKey && !DialogKeysEnabled)
    {
        a_Message.Result = 0;
        return;
    }
    vcl::TButton::WndProc(a_Message);
}
