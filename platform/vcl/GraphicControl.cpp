#include "vcl/GraphicControl.h"

#include "win32/GdiBitmap.h"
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
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), Width(), -Height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const HDC surface = CreateCompatibleDC(a_Target);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(surface, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr)
    {
        const HGDIOBJ previous = SelectObject(surface, bitmap);
        BitBlt(surface, 0, 0, Width(), Height(), a_Target, Left(), Top(), SRCCOPY);
        m_Canvas->SetHandle(surface);
        Paint();
        m_Canvas->SetHandle(nullptr);
        BitBlt(a_Target, Left(), Top(), Width(), Height(), surface, 0, 0, SRCCOPY);
        SelectObject(surface, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(surface);
}
} // namespace vcl
