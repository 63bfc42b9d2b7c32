#pragma once
// The graphic control: a control without a window that paints itself on its parent's
// window. While Paint runs, its canvas draws on a 32-bit surface of the control's size
// that holds the parent's pixels under the control; the surface goes back onto the
// parent afterwards.

#include "vcl/Canvas.h"
#include "vcl/Control.h"

#include <memory>

namespace vcl
{
class TGraphicControl : public TControl
{
public:
    explicit TGraphicControl(TComponent* a_Owner);
    ~TGraphicControl() noexcept(false) override;

    TCanvas& Canvas() { return *m_Canvas; }
    // Paints the control onto a_Target, where the parent's client origin lies at (0, 0).
    void PaintOn(HDC a_Target);

protected:
    // Draws the control on Canvas; the base draws nothing.
    virtual void Paint() {}

private:
    std::unique_ptr<TCanvas> m_Canvas;
};
} // namespace vcl
