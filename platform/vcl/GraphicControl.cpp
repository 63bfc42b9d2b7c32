/*
 * Paints a windowless control through a temporary surface, so the parent's window receives the
 * finished picture in one copy.
 */
#include "vcl/GraphicControl.h"

#include "vcl/Offscreen.h"

#include "win32/GdiBlit.h"

namespace vcl
{
TGraphicControl::TGraphicControl(TComponent* a_Owner)
    : TControl(a_Owner), m_Canvas(std::make_unique<TCanvas>(nullptr))
{
}

TGraphicControl::~TGraphicControl() noexcept(false) = default;

void TGraphicControl::PaintOn(HDC a_Target)
{
    if (Width() <= 0 || Height() <= 0)
    {
        return;
    }
    const TOffscreen surface(a_Target, Width(), Height());
    if (surface.Pixels() == nullptr)
    {
        return;
    }
    // The parent's pixels go in first, so whatever Paint leaves undrawn keeps showing them.
    BitBlt(surface.Context(), 0, 0, Width(), Height(), a_Target, Left(), Top(), SRCCOPY);
    m_Canvas->SetHandle(surface.Context());
    Paint();
    // The surface is local to this call, so the canvas must not keep its context.
    m_Canvas->SetHandle(nullptr);
    BitBlt(a_Target, Left(), Top(), Width(), Height(), surface.Context(), 0, 0, SRCCOPY);
}
} // namespace vcl
