/*
 * Puts a button inside the right end of the edit and keeps the text clear of it. A change of
 * glyph, glyph count or kind leads to a new button width, which in turn moves the button and
 * narrows the formatting rectangle. Mouse clicks, F4 and Alt+Down all end in ButtonClick, which
 * fires the event if one is set. The default arrow is a single shared bitmap, built on first use
 * and released through a finalize procedure.
 */
#include "WexEditAndButton.h"

#include "Finalize.h"

#include "vcl/SysUtils.h"

#include "win32/GdiPaint.h"
#include "win32/Keyboard.h"
#include "win32/Window.h"

#include <memory>

namespace
{
// Null until ComboArrowBitmap first runs and again after FreeComboArrowBitmap; a later call would
// then build and register it anew.
std::unique_ptr<vcl::TBitmap> MODULE_ComboArrow;

constexpr int kArrowWidth = 11;
constexpr int kArrowHeight = 8;

// A downward triangle of 7, 5, 3 and 1 pixels from row 2 on, centred in an 11-pixel cell.
void DrawArrow(vcl::TCanvas& a_Canvas, int a_Left, vcl::TColor a_Color)
{
    for (int row = 0; row < 4; ++row)
    {
        // Each row loses one pixel at both ends: row 0 covers x 2 to 8, row 3 only x 5.
        for (int x = 2 + row; x < 9 - row; ++x)
        {
            a_Canvas.SetPixel(a_Left + x, 2 + row, a_Color);
        }
    }
}
} // namespace

namespace WexEditAndButton
{
void TWexComboButton::Paint()
{
    // A glyph with a size is painted by the inherited button; otherwise the platform draws its own
    // combo button. Disabled wins over pressed there.
    if (Glyph().Width() > 0 && Glyph().Height() > 0)
    {
        TWexSpeedButton::Paint();
        return;
    }
    UINT state = 0;
    if (!Enabled())
    {
        state = DFCS_INACTIVE;
    }
    else if (State() == TWexButtonState::Down)
    {
        state = DFCS_PUSHED | DFCS_FLAT;
    }
    RECT bounds = ClientRect();
    DrawFrameControl(Canvas().Handle(), &bounds, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | state);
}
} // namespace WexEditAndButton

const vcl::TBitmap& ComboArrowBitmap()
{
    if (!MODULE_ComboArrow)
    {
        auto arrow = std::make_unique<vcl::TBitmap>();
        // Two cells side by side, matching the glyph count of 2 set wherever this bitmap is used:
        // columns 0 to 10 for the normal arrow, 11 to 21 for the disabled one.
        arrow->SetSize(2 * kArrowWidth, kArrowHeight);
        vcl::TCanvas& canvas = arrow->Canvas();
        canvas.Brush().Color = vcl::clFuchsia;
        canvas.FillRect({0, 0, 2 * kArrowWidth, kArrowHeight});
        DrawArrow(canvas, 0, vcl::clBlack);
        DrawArrow(canvas, kArrowWidth + 1, vcl::clWhite); // the disabled form's shadow
        // Drawn last, over the white arrow that lies one pixel further right. In the top row grey
        // covers columns 13 to 19 and white remains at 20.
        DrawArrow(canvas, kArrowWidth, vcl::clGray);
        arrow->SetTransparentColor(vcl::clFuchsia);
        arrow->SetTransparent(true);
        MODULE_ComboArrow = std::move(arrow);
        ActivateFinalizeProcedure(&FreeComboArrowBitmap);
    }
    return *MODULE_ComboArrow;
}

void FreeComboArrowBitmap()
{
    MODULE_ComboArrow.reset();
}

TWexCustomEditAndButton::TWexCustomEditAndButton(vcl::TComponent* a_Owner)
    : TWexCustomEdit2(a_Owner), m_Button(new WexEditAndButton::TWexComboButton(this))
{
    m_Button->SetCursor(vcl::crArrow);
    m_Button->SetGlyph(&ComboArrowBitmap());
    m_Button->SetNumGlyphs(2);
    m_Button->SetParent(this);
    m_Button->SetOnClick(vcl::TNotifyEvent::Of<&TWexCustomEditAndButton::ButtonClicked>(this));
    SetBounds(Left(), Top(), 145, 21);
    // Comes after the glyph and its count, from which the width follows: 22 / 2 + 5 = 16 for the
    // default arrow.
    UpdateButtonWidth();
}

TWexCustomEditAndButton::~TWexCustomEditAndButton() noexcept(false) = default;

void TWexCustomEditAndButton::SetButtonKind(TWexButtonKind a_Value)
{
    m_Button->SetKind(a_Value);
    UpdateButtonWidth();
}

void TWexCustomEditAndButton::SetGlyph(const vcl::TBitmap* a_Value)
{
    if (a_Value != nullptr)
    {
        m_Button->SetGlyph(a_Value);
        m_GlyphAssigned = true;
    }
    else
    {
        m_Button->SetGlyph(&ComboArrowBitmap());
        // Back to the shared arrow, so the count must return to its two cells, whatever
        // SetNumGlyphs set before.
        m_Button->SetNumGlyphs(2);
        m_Button->Invalidate();
        m_GlyphAssigned = false;
    }
    UpdateButtonWidth();
}

void TWexCustomEditAndButton::SetNumGlyphs(int a_Value)
{
    if (a_Value < 1 || a_Value > 4)
    {
        throw vcl::ERangeError("Range check error");
    }
    m_Button->SetNumGlyphs(a_Value);
    UpdateButtonWidth();
}

void TWexCustomEditAndButton::Invalidate()
{
    TWexCustomEdit2::Invalidate();
    m_Button->Invalidate();
}

void TWexCustomEditAndButton::SetBounds(int a_Left, int a_Top, int a_Width, int a_Height)
{
    TWexCustomEdit2::SetBounds(a_Left, a_Top, a_Width, a_Height);
    // The button is placed from DefaultEditRect, so the edit must have its new size first.
    PlaceButton();
}

void TWexCustomEditAndButton::ButtonClick()
{
    if (m_OnButtonClick.Method != nullptr)
    {
        m_OnButtonClick(this);
    }
}

void TWexCustomEditAndButton::ButtonKeyDown(WORD& a_Key, vcl::TShiftState a_Shift)
{
    if (ReadOnly())
    {
        return;
    }
    // The shift state must match exactly: F4 with Ctrl, or Alt+Down with Shift, does nothing. The
    // key is not cleared, so a caller still sees it.
    if ((a_Key == VK_F4 && a_Shift == 0) || (a_Key == VK_DOWN && a_Shift == vcl::ssAlt))
    {
        ButtonClick();
    }
}

void TWexCustomEditAndButton::UpdateButtonWidth()
{
    const int glyphWidth = m_Button->Glyph().Width();
    // One cell's width plus 5 pixels; without a glyph, the width of the system's scroll bar arrow.
    const int width =
        glyphWidth > 0 ? glyphWidth / m_Button->NumGlyphs() + 5 : GetSystemMetrics(SM_CXHSCROLL);
    SetButtonWidth(width);
}

void TWexCustomEditAndButton::SetButtonWidth(int a_Width)
{
    if (a_Width != m_Button->Width())
    {
        // The width goes first, because PlaceButton and AdjustEditRect both read it from the
        // button.
        m_Button->SetWidth(a_Width);
        PlaceButton();
        UpdateEditRect();
    }
}

void TWexCustomEditAndButton::AdjustEditRect(RECT& a_Rect)
{
    TWexCustomEdit2::AdjustEditRect(a_Rect);
    if (HandleAllocated())
    {
        // Counted from the platform's rectangle rather than the current right edge, so repeated
        // updates do not narrow the text further. With an edge at 141 and a button of 16, the
        // button starts at 125 and the text ends at 123.
        a_Rect.right = DefaultEditRect().right - m_Button->Width() - 2;
    }
}

void TWexCustomEditAndButton::CreateParams(TCreateParams& a_Params)
{
    TWexCustomEdit2::CreateParams(a_Params);
    // Windows accepts a changed formatting rectangle only in a multi-line edit, so left-aligned
    // text needs this style too; without it the text would run under the button.
    a_Params.Style |= ES_MULTILINE;
    UpdateButtonEnabled();
}

void TWexCustomEditAndButton::Ctl3DChanged()
{
    TWexCustomEdit2::Ctl3DChanged();
    m_Button->SetFlat(!Ctl3D());
    m_Button->SetTransparentWhenFlat(false);
}

void TWexCustomEditAndButton::WndProc(vcl::TMessage& a_Message)
{
    // The inherited handling goes first, so that the button follows the state after the message.
    TWexCustomEdit2::WndProc(a_Message);
    if (a_Message.Msg == vcl::CM_ENABLEDCHANGED || a_Message.Msg == EM_SETREADONLY)
    {
        UpdateButtonEnabled();
    }
}

void TWexCustomEditAndButton::KeyDown(WORD& a_Key, vcl::TShiftState a_Shift)
{
    TWexCustomEdit2::KeyDown(a_Key, a_Shift);
    // The key is passed by reference, so if the inherited handling sets it to 0, the button does
    // not react.
    ButtonKeyDown(a_Key, a_Shift);
}

void TWexCustomEditAndButton::ButtonClicked(vcl::TObject* /*a_Sender*/)
{
    // The focus moves before the click is reported, so the handler finds the edit focused where
    // that is possible.
    if (!Focused() && CanFocus())
    {
        SetFocus();
    }
    ButtonClick();
}

void TWexCustomEditAndButton::UpdateButtonEnabled()
{
    m_Button->SetEnabled(!ReadOnly() && Enabled());
}

void TWexCustomEditAndButton::PlaceButton()
{
    const RECT inside = DefaultEditRect();
    const int width = m_Button->Width();
    // Flush with the right edge and as high as the area inside the border.
    m_Button->SetBounds(inside.right - width, inside.top, width, inside.bottom - inside.top);
}
