/*
 * Draws and runs a check box on top of a push button window. CreateParams asks for owner drawing,
 * so DrawItem paints everything in layers: background, square with tick, caption, focus rectangle.
 * A click or the caption's accelerator goes through Toggle and SetState, which only invalidate;
 * the new state becomes visible at the next DrawItem. BoxRect and TextRect both derive from the
 * alignment and the system's check mark size, so drawing has no layout of its own to keep in step.
 */
#include "WexCheckBox.h"

#include "WexWin32Utils.h"

#include "win32/Window.h"

namespace
{
constexpr int kCaptionGap = 5;
// The tick: seven strokes of three pixels downward from these points of the square.
constexpr POINT kTick[] = {{3, 5}, {4, 6}, {5, 7}, {6, 6}, {7, 5}, {8, 4}, {9, 3}};
} // namespace

TWexCheckBox::TWexCheckBox(vcl::TComponent* a_Owner)
    : vcl::TButton(a_Owner), m_WexColors(std::make_unique<TWexColors>(this))
{
    SetBounds(Left(), Top(), 121, 21);
}

TWexCheckBox::~TWexCheckBox() noexcept(false) = default;

// Only the colours are copied; this box's set stays tied to this box, so later changes to a_Value
// do not reach it.
void TWexCheckBox::SetWexColors(const TWexColors& a_Value)
{
    m_WexColors->Assign(&a_Value);
    Invalidate();
}

void TWexCheckBox::SetAlignment(vcl::TAlignment a_Value)
{
    if (a_Value != m_Alignment)
    {
        m_Alignment = a_Value;
        RecreateWnd();
    }
}

void TWexCheckBox::SetState(TCheckBoxState a_Value)
{
    if (a_Value != m_State)
    {
        m_State = a_Value;
        Invalidate();
    }
}

void TWexCheckBox::SetChecked(bool a_Value)
{
    SetState(a_Value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

void TWexCheckBox::SetCheckBoxColor(vcl::TColor a_Value)
{
    if (a_Value != m_CheckBoxColor)
    {
        m_CheckBoxColor = a_Value;
        RecreateWnd();
    }
}

// Transparency is a window style that CreateParams chooses, so an existing window has to be made
// again.
void TWexCheckBox::SetTransparent(bool a_Value)
{
    if (a_Value != m_Transparent)
    {
        m_Transparent = a_Value;
        RecreateWnd();
    }
}

void TWexCheckBox::SetCtl3D(bool a_Value)
{
    if (a_Value != m_Ctl3D)
    {
        m_Ctl3D = a_Value;
        Invalidate();
    }
}

// Without a window there is nothing to do, as CreateParams reads the current properties when one
// is made. Otherwise Handle() is called for its effect: it creates the new window.
void TWexCheckBox::RecreateWnd()
{
    if (HandleAllocated())
    {
        DestroyHandle();
        Handle();
    }
}

void TWexCheckBox::Toggle()
{
    switch (m_State)
    {
    case TCheckBoxState::cbUnchecked:
        SetState(m_AllowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbChecked);
        break;
    case TCheckBoxState::cbChecked:
        SetState(TCheckBoxState::cbUnchecked);
        break;
    // A grayed box can leave that state even after AllowGrayed has been switched off.
    case TCheckBoxState::cbGrayed:
        SetState(TCheckBoxState::cbChecked);
        break;
    }
}

void TWexCheckBox::Click()
{
    if (Focused())
    {
        // The state changes before the inherited Click, so an OnClick handler already sees the new
        // one.
        Toggle();
        vcl::TButton::Click();
    }
}

// With a 15 x 15 check mark in a 121 x 21 control, top is 10 - 7 = 3, and left is 0, or 106 when
// the square stands at the right edge.
RECT TWexCheckBox::BoxRect() const
{
    const int cx = GetSystemMetrics(SM_CXMENUCHECK);
    const int cy = GetSystemMetrics(SM_CYMENUCHECK);
    const int left = m_Alignment == vcl::TAlignment::taLeftJustify ? Width() - cx : 0;
    const int top = Height() / 2 - cy / 2;
    return {left, top, left + cx, top + cy};
}

RECT TWexCheckBox::TextRect() const
{
    const int shift = m_Alignment == vcl::TAlignment::taLeftJustify
                          ? kCaptionGap
                          : GetSystemMetrics(SM_CXMENUCHECK) + kCaptionGap;
    return {shift, -1, Width() + shift, Height() - 1};
}

void TWexCheckBox::CreateParams(TCreateParams& a_Params)
{
    vcl::TButton::CreateParams(a_Params);
    // The button type is a number within BS_TYPEMASK, not a set of flags, so the old type must be
    // cleared before BS_OWNERDRAW goes in.
    a_Params.Style = (a_Params.Style & ~vcl::BS_TYPEMASK) | vcl::BS_OWNERDRAW;
    if (m_Transparent && (ComponentState() & vcl::csDesigning) == 0)
    {
        a_Params.ExStyle |= WS_EX_TRANSPARENT;
        a_Params.Style &= ~WS_CLIPCHILDREN;
    }
}

void TWexCheckBox::SetButtonStyle(bool /*a_Active*/)
{
}

void TWexCheckBox::WndProc(vcl::TMessage& a_Message)
{
    if (a_Message.Msg == vcl::CM_DIALOGCHAR && CanFocus() &&
        vcl::IsAccel(static_cast<char>(a_Message.WParam), Caption()))
    {
        SetFocus();
        Toggle();
        // Calls the inherited Click directly, because this class's own Click would toggle a second
        // time.
        vcl::TButton::Click();
        a_Message.Result = 1;
        return;
    }
    vcl::TButton::WndProc(a_Message);
    if (a_Message.Msg == vcl::CM_ENABLEDCHANGED)
    {
        Invalidate();
    }
}

void TWexCheckBox::DrawItem(const vcl::DRAWITEMSTRUCT& a_Item)
{
    vcl::TCanvas canvas(a_Item.hDC);
    canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
    // The negative offsets line the parent up with this control: for a box at (30, 40) the parent
    // is painted from (-30, -40), so its point (30, 40) lands on the box's corner.
    if (m_Transparent && Parent() != nullptr)
    {
        // The parent's face under the control shows through.
        Parent()->PaintTo(a_Item.hDC, -Left(), -Top());
    }
    else
    {
        canvas.Brush().Color = Color();
        canvas.FillRect(ClientRect());
    }
    DrawBox(canvas);
    DrawCaption(canvas);
    if (Enabled() && Focused())
    {
        DrawFocus(canvas);
    }
}

void TWexCheckBox::DrawBox(vcl::TCanvas& a_Canvas)
{
    const RECT box = BoxRect();
    vcl::TColor fill = m_CheckBoxColor;
    // Disabled goes before grayed: a disabled grayed box gets the face colour.
    if (!Enabled())
    {
        fill = m_WexColors->BtnFace();
    }
    else if (m_State == TCheckBoxState::cbGrayed)
    {
        fill = m_WexColors->BtnDisabledLight();
    }
    a_Canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
    a_Canvas.Brush().Color = fill;
    a_Canvas.FillRect(box);
    if (m_Ctl3D)
    {
        DrawControlBorder(a_Canvas, box,
                          {m_WexColors->BtnHighlight(), m_WexColors->BtnShadow(), m_WexColors->Btn3DLight(),
                           m_WexColors->Btn3DDkShadow()},
                          0);
    }
    else
    {
        a_Canvas.Brush().Color = m_WexColors->Btn3DDkShadow();
        a_Canvas.FrameRect(box);
        // FrameRect draws with the brush, so the brush is given the fill colour again afterwards.
        a_Canvas.Brush().Color = fill;
    }
    if (m_State != TCheckBoxState::cbUnchecked)
    {
        DrawCheckMark(a_Canvas, box);
    }
}

void TWexCheckBox::DrawCheckMark(vcl::TCanvas& a_Canvas, const RECT& a_Box)
{
    a_Canvas.Pen().Color =
        Enabled() && m_State == TCheckBoxState::cbChecked ? vcl::clBlack : m_WexColors->BtnShadow();
    for (const POINT& stroke : kTick)
    {
        // LineTo leaves out its end point, so each stroke covers three pixels: the first one, in a
        // box at (0, 3), colours x = 3 from y = 8 to 10.
        a_Canvas.MoveTo(a_Box.left + stroke.x, a_Box.top + stroke.y);
        a_Canvas.LineTo(a_Box.left + stroke.x, a_Box.top + stroke.y + 3);
    }
}

void TWexCheckBox::DrawCaption(vcl::TCanvas& a_Canvas)
{
    a_Canvas.Font().Assign(Font());
    // A clear brush keeps the text from painting over the background, which may be the parent's
    // picture.
    a_Canvas.Brush().Style = vcl::TBrushStyle::bsClear;
    const int style = Enabled() ? 0 : 2;
    DrawCaptionText(a_Canvas, TextRect(), Caption(), style, 0, 1,
                    {m_WexColors->BtnDisabledShadow(), m_WexColors->BtnDisabledLight()}, nullptr, 0, 0);
}

// The rectangle follows the caption's width, not the control's. With the text starting at 20 and
// 50 pixels wide, it runs from 18 to 73 and after the deflation from 19 to 72; the last step gives
// the bottom its pixel back.
void TWexCheckBox::DrawFocus(vcl::TCanvas& a_Canvas)
{
    RECT focus = TextRect();
    OffsetRect(&focus, -2, 0);
    focus.right = focus.left + a_Canvas.TextWidth(Caption()) + 5;
    InflateRect(&focus, -1, -1);
    focus.bottom += 1;
    a_Canvas.DrawFocusRect(focus);
}
