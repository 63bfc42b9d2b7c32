/*
 * Attaches the canvas to the window's paint context for the length of one Paint call, then
 * detaches it.
 */
#include "vcl/CustomControl.h"

namespace vcl
{
TCustomControl::TCustomControl(TComponent* a_Owner)
    : TWinControl(a_Owner), m_Canvas(std::make_unique<TCanvas>(nullptr))
{
}

TCustomControl::~TCustomControl() noexcept(false) = default;

void TCustomControl::PaintWindow(HDC a_Context)
{
    m_Canvas->SetHandle(a_Context);
    Paint();
    m_Canvas->SetHandle(nullptr);
}
} // namespace vcl
