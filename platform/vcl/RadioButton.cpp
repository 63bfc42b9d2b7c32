/*
 * Draws and runs a radio button that keeps its group exclusive. Mouse click, space and accelerator
 * all lead to SetChecked, which stores the state, unchecks the siblings, asks for a repaint and
 * then fires the click event. Since every route passes its check for a change, choosing the button
 * that is already checked does nothing more.
 */
#include "vcl/RadioButton.h"

#include "win32/EditMessages.h"
#include "win32/GdiPaint.h"
#include "win32/GdiText.h"

namespace vcl
{
namespace
{
constexpr int MARK_SIZE = 13;
constexpr int TEXT_GAP = 4;

// A ring of a_Colour between the radii (in half pixels from the mark's centre).
void DrawDisc(TCanvas& a_Canvas, int a_Left, int a_Top, int a_Inner2, int a_Outer2, TColor a_Colour)
{
    for (int y = 0; y < MARK_SIZE; ++y)
        for (int x = 0; x < MARK_SIZE; ++x)
        {
            const int dx = 2 * x + 1 - MARK_SIZE;
            const int dy = 2 * y + 1 - MARK_SIZE;
            const int distance2 = dx * dx + dy * dy;
            // The inner radius counts and the outer doesn't, so adjoining rings share no pixel.
            // For the ring from 11 to 13, pixel (0, 6) has dx -12 and dy 0: 144 lies between 121
            // and 169, so it is drawn; corner (0, 0) gives 288 and is not.
            if (distance2 >= a_Inner2 * a_Inner2 && distance2 < a_Outer2 * a_Outer2)
                a_Canvas.SetPixel(a_Left + x, a_Top + y, a_Colour);
        }
}
} // namespace

TRadioButton::TRadioButton(TComponent* a_Owner) : TCustomControl(a_Owner)
{
    SetBounds(Left(), Top(), 113, 17);
    SetTabStop(false);
}

void TRadioButton::SetChecked(bool a_Value)
{
    // This also ends the calls between siblings: unchecking one never starts another round.
    if (a_Value == m_Checked)
        return;
    m_Checked = a_Value;
    // Tab reaches a group at its checked button; the arrow keys move inside it.
    SetTabStop(m_Checked);
    if (m_Checked && Parent() != nullptr)
    {
        for (int n = 0; n < Parent()->ControlCount(); ++n)
        {
            auto* sibling = dynamic_cast<TRadioButton*>(Parent()->Controls(n));
            if (sibling != nullptr && sibling != this)
                sibling->SetChecked(false);
        }
    }
    Invalidate();
    // Only checking fires the event, and only after the siblings are unchecked, so a handler sees
    // the final state. The base method is called directly because this class's Click would just
    // return to SetChecked.
    if (m_Checked)
        TCustomControl::Click();
}

void TRadioButton::Click()
{
    SetChecked(true);
}

void TRadioButton::KeyPress(char& a_Key)
{
    if (a_Key == ' ')
    {
        SetChecked(true);
        // Clearing the key marks it as used before the base class sees it.
        a_Key = 0;
    }
    TCustomControl::KeyPress(a_Key);
}

void TRadioButton::WndProc(TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case WM_GETDLGCODE:
        a_Message.Result = DLGC_RADIOBUTTON | DLGC_BUTTON;
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<char>(a_Message.WParam), Caption()) && CanFocus())
        {
            SetFocus();
            // Focus may not have stayed here after SetFocus, and then the button isn't checked.
            if (Focused())
                SetChecked(true);
            a_Message.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    TCustomControl::WndProc(a_Message);
    if (a_Message.Msg == CM_TEXTCHANGED || a_Message.Msg == CM_ENABLEDCHANGED ||
        a_Message.Msg == WM_SETFOCUS || a_Message.Msg == WM_KILLFOCUS)
        Invalidate();
}

void TRadioButton::Paint()
{
    TCanvas& canvas = Canvas();
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.Brush().Color = Color();
    canvas.FillRect(ClientRect());
    const int top = (Height() - MARK_SIZE) / 2;
    // Background, rim and dot are drawn in turn; the dot, with outer radius 5, is five pixels
    // across.
    DrawDisc(canvas, 0, top, 0, MARK_SIZE - 2, clWindow);
    DrawDisc(canvas, 0, top, MARK_SIZE - 2, MARK_SIZE, clBtnShadow);
    if (m_Checked)
        DrawDisc(canvas, 0, top, 0, 5, Enabled() ? clWindowText : clBtnShadow);
    canvas.Font().Assign(Font());
    if (!Enabled())
        canvas.Font().SetColor(clBtnShadow);
    canvas.Brush().Style = TBrushStyle::bsClear;
    RECT text{MARK_SIZE + TEXT_GAP, 0, Width(), Height()};
    const std::string& caption = Caption();
    const int length = static_cast<int>(caption.size());
    DrawTextA(canvas.Handle(), caption.c_str(), length, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (Focused())
    {
        RECT focus = text;
        // DT_CALCRECT draws nothing and only shrinks the rectangle to the caption's size.
        DrawTextA(canvas.Handle(), caption.c_str(), length, &focus, DT_SINGLELINE | DT_CALCRECT);
        const int top = (Height() - (focus.bottom - focus.top)) / 2;
        // The rectangle gets a one-pixel margin at the sides, cut off at the control's right edge.
        focus = RECT{text.left - 1, top, std::min(focus.right + 1, Width()), top + focus.bottom - focus.top};
        DrawFocusRect(canvas.Handle(), &focus);
    }
}
} // namespace vcl
