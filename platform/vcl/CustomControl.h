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
    // Paint on the window's paint context.
    void PaintWindow(HDC a_Context) override;

private:
    std::unique_ptr<TCanvas> m_Canvas;
};
} // namespace vcl
