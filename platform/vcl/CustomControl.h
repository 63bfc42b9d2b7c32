#pragma once
// The custom control: a windowed control that paints itself. Its canvas draws on the
// window's paint context while Paint runs and on nothing otherwise.

#include "vcl/Canvas.h"
#include "vcl/WinControl.h"

#include <memory>

namespace vcl
{
class TCustomControl : public TWinControl
{
public:
    explicit TCustomControl(TComponent* a_Owner);
    ~TCustomControl() noexcept(false) override;

    TCanvas& Canvas() { return *m_Canvas; }

protected:
    // Draws the control on Canvas; the base draws nothing.
    virtual void Paint() {}
    // WM_PAINT: Paint between the window's begin and end of painting.
    void WndProc(TMessage& a_Message) override;

private:
    std::unique_ptr<TCanvas> m_Canvas;
};
} // namespace vcl
