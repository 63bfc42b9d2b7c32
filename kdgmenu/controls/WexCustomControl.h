#pragma once
// TWexCustomControl: a self-painting windowed control with a selectable border: none,
// or a single one that is sunken (two pixels) with Ctl3D and a one-pixel line without.
// The border lies over the window's edge; InnerRect is what it leaves. The client size
// is the window's, inside its frame and scroll bars.

#include "vcl/CustomControl.h"

enum class TBorderStyle
{
    bsNone,
    bsSingle,
};

class TWexCustomControl : public vcl::TCustomControl
{
public:
    explicit TWexCustomControl(vcl::TComponent* a_Owner);
    ~TWexCustomControl() noexcept(false) override;

    TBorderStyle BorderStyle() const { return m_BorderStyle; }
    // On a change the control repaints.
    void SetBorderStyle(TBorderStyle a_Value);
    bool Ctl3D() const { return m_Ctl3D; }
    void SetCtl3D(bool a_Value);
    // The border's width: 2 sunken, 1 flat, 0 without.
    int BorderWidth() const;
    // The client rectangle inside the border.
    RECT InnerRect() const;
    // The window's client area, inside its frame and scroll bars, as WM_SIZE last gave
    // it; the bounds' size while there is no window.
    int ClientWidth() const;
    int ClientHeight() const;

protected:
    // Keeps the client size WM_SIZE reports.
    void WndProc(vcl::TMessage& a_Message) override;
    // The control's face, then the border over it.
    void PaintWindow(HDC a_Context) override;

private:
    TBorderStyle m_BorderStyle = TBorderStyle::bsSingle;
    bool m_Ctl3D = true;
    int m_ClientWidth = 0;
    int m_ClientHeight = 0;
};
