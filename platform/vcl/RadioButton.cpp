#include "vcl/RadioButton.h"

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
            if (distance2 >= a_Inner2 * a_Inner2 && distance2 < a_Outer2 * a_Outer2)
                a_Canvas.SetPixel(a_Left + x, a_Top + y, a_Colour);
        }
}
} // namespace

TRadioButton::TRadioButton(TComponent* a_Owner) : TCustomControl(a_Owner)
{
    SetBounds(Left(), Top(), 113, 17);
    SetTabStop(true);
}

void TRadioButton::SetChecked(bool a_Value)
{
    if (a_Value == m_Checked)
        return;
    m_Checked = a_Value;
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
        a_Key = 0;
    }
    TCustomControl::KeyPress(a_Key);
}

void TRadioButton::WndProc(TMessage& a_Message)
{
    TCustomControl::WndProc(a_Message);
    if (a_Message.Msg == CM_TEXTCHANGED || a_Message.Msg == CM_ENABLEDCHANGED)
        Invalidate();
}

void TRadioButton::Paint()
{
    TCanvas& canvas = Canvas();
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.Brush().Color = Color();
    canvas.FillRect(ClientRect());
    const int top = (Height() - MARK_SIZE) / 2;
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
    DrawTextA(canvas.Handle(), caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}
} // namespace vcl
