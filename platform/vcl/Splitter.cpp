/*
 * Turns a mouse drag on the bar into a new width for the control that ends at its left edge.
 * MouseDown picks that control and records the starting width, mouse position and room to grow;
 * MouseMove and MouseUp pass the pointer through WidthFor, which relies on those recorded values.
 * A non-null m_Control marks a drag in progress.
 */
#include "vcl/Splitter.h"

#include "win32/Window.h"

#include <algorithm>

namespace vcl
{
TSplitter::TSplitter(TComponent* a_Owner) : TCustomControl(a_Owner)
{
    SetBounds(0, 0, 3, 100);
    SetAlign(TAlign::alLeft);
    SetCursor(crHSplit);
    // MouseDown takes the capture itself, and only when there is a control to resize.
    SetControlStyle(ControlStyle() & ~csCaptureMouse);
}

TSplitter::~TSplitter() noexcept(false) = default;

void TSplitter::SetBeveled(bool a_Value)
{
    if (a_Value != m_Beveled)
    {
        m_Beveled = a_Value;
        Invalidate();
    }
}

TControl* TSplitter::ResizedControl() const
{
    if (Parent() == nullptr)
    {
        return nullptr;
    }
    for (int index = 0; index < Parent()->ControlCount(); ++index)
    {
        TControl* control = Parent()->Controls(index);
        // The edges must meet exactly: a control at 0 with width 120 matches a bar at 120, not one
        // at 121.
        if (control != this && control->Visible() && control->Align() == TAlign::alLeft &&
            control->Left() + control->Width() == Left())
        {
            return control;
        }
    }
    return nullptr;
}

void TSplitter::Paint()
{
    TCanvas& canvas = Canvas();
    canvas.Brush().Color = Color();
    canvas.FillRect(ClientRect());
    if (m_Beveled)
    {
        canvas.Pen().Color = clBtnHighlight;
        canvas.MoveTo(0, 0);
        canvas.LineTo(0, Height());
        canvas.Pen().Color = clBtnShadow;
        canvas.MoveTo(Width() - 1, 0);
        canvas.LineTo(Width() - 1, Height());
    }
}

int TSplitter::WidthFor(int a_X) const
{
    // Screen coordinates stay steady while the bar itself moves with the resized control. With
    // start width 200 at screen x 500 and growth 370, x 450 gives 150, x 300 gives MinSize 30 and
    // x 1000 gives 570. A control that starts narrower than MinSize has its own width as lower
    // limit, which keeps the clamp bounds in order.
    const int screenX = ClientOrigin().x + a_X;
    return std::clamp(m_StartWidth + screenX - m_StartScreenX, std::min(MinSize, m_StartWidth),
                      m_StartWidth + std::max(0, m_MaxGrowth));
}

void TSplitter::MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y)
{
    TCustomControl::MouseDown(a_Button, a_Shift, a_X, a_Y);
    m_Control = a_Button == TMouseButton::mbLeft ? ResizedControl() : nullptr;
    if (m_Control == nullptr)
    {
        return;
    }
    m_StartScreenX = ClientOrigin().x + a_X;
    m_StartWidth = m_Control->Width();
    // Whatever takes the rest of the width keeps MinSize of it.
    m_MaxGrowth = 0;
    for (int index = 0; index < Parent()->ControlCount(); ++index)
    {
        const TControl* control = Parent()->Controls(index);
        if (control->Visible() && control->Align() == TAlign::alClient)
        {
            m_MaxGrowth = control->Width() - MinSize;
        }
    }
    SetCapture(Handle());
}

void TSplitter::MouseMove(TShiftState a_Shift, int a_X, int a_Y)
{
    TCustomControl::MouseMove(a_Shift, a_X, a_Y);
    if (m_Control != nullptr && ResizeStyle == TResizeStyle::rsUpdate)
    {
        m_Control->SetWidth(WidthFor(a_X));
    }
}

void TSplitter::MouseUp(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y)
{
    TCustomControl::MouseUp(a_Button, a_Shift, a_X, a_Y);
    if (m_Control == nullptr)
    {
        return;
    }
    ReleaseCapture();
    TControl* control = m_Control;
    m_Control = nullptr;
    // Computed before SetWidth, since resizing may shift the bar and a_X is relative to where it
    // stood.
    const int width = WidthFor(a_X);
    const bool moved = width != m_StartWidth;
    control->SetWidth(width);
    if (moved && OnMoved.Method != nullptr)
    {
        OnMoved(this);
    }
}
} // namespace vcl
