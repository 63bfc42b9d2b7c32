/*
 * Adds a selectable border to a self-painted control and tracks its client size. BorderWidth turns
 * the style and Ctl3D into a thickness, InnerRect derives the free area from it, and PaintWindow
 * draws the frame last so that it covers the face. Derived controls place their children inside
 * InnerRect.
 */
#include "WexCustomControl.h"

#include "WexWin32Utils.h"

#include "win32/Message.h"

TWexCustomControl::TWexCustomControl(vcl::TComponent* a_Owner) : vcl::TCustomControl(a_Owner)
{
}

TWexCustomControl::~TWexCustomControl() noexcept(false) = default;

void TWexCustomControl::SetBorderStyle(TBorderStyle a_Value)
{
    if (a_Value != m_BorderStyle)
    {
        m_BorderStyle = a_Value;
        Invalidate();
    }
}

void TWexCustomControl::SetCtl3D(bool a_Value)
{
    if (a_Value != m_Ctl3D)
    {
        m_Ctl3D = a_Value;
        Invalidate();
    }
}

int TWexCustomControl::BorderWidth() const
{
    if (m_BorderStyle == TBorderStyle::bsNone)
    {
        return 0;
    }
    return m_Ctl3D ? 2 : 1;
}

RECT TWexCustomControl::InnerRect() const
{
    const int border = BorderWidth();
    // Measured from the bounds: 121 x 21 with a sunken border gives 2, 2, 119, 19.
    return {border, border, Width() - border, Height() - border};
}

int TWexCustomControl::ClientWidth() const
{
    // Without a window the stored size is 0 or left from an earlier one, so the bounds answer
    // instead.
    return HandleAllocated() ? m_ClientWidth : Width();
}

int TWexCustomControl::ClientHeight() const
{
    return HandleAllocated() ? m_ClientHeight : Height();
}

void TWexCustomControl::WndProc(vcl::TMessage& a_Message)
{
    if (a_Message.Msg == WM_SIZE)
    {
        // Stored before the base handles the message, so code it calls already reads the new size.
        m_ClientWidth = LOWORD(static_cast<uintptr_t>(a_Message.LParam));
        m_ClientHeight = HIWORD(static_cast<uintptr_t>(a_Message.LParam));
    }
    vcl::TCustomControl::WndProc(a_Message);
}

void TWexCustomControl::PaintWindow(HDC a_Context)
{
    vcl::TCustomControl::PaintWindow(a_Context);
    if (m_BorderStyle == TBorderStyle::bsNone)
    {
        return;
    }
    vcl::TCanvas canvas(a_Context);
    if (m_Ctl3D)
    {
        DrawControlBorder(canvas, ClientRect(),
                          {vcl::clBtnHighlight, vcl::clBtnShadow, vcl::cl3DLight, vcl::cl3DDkShadow}, 0);
        return;
    }
    canvas.Brush().Color = vcl::clWindowFrame;
    canvas.FrameRect(ClientRect());
}
