/*
 * Makes a memory context with a 32-bit bitmap selected into it and takes both down again in
 * reverse order.
 */
#include "vcl/Offscreen.h"

#include "win32/GdiBitmap.h"

namespace vcl
{
TOffscreen::TOffscreen(HDC a_Like, int a_Width, int a_Height) : m_Context(CreateCompatibleDC(a_Like))
{
    BITMAPINFO info{};
    // The negative height makes the rows run from the top down.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), a_Width, -a_Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    m_Bitmap = CreateDIBSection(m_Context, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_Bitmap != nullptr)
    {
        m_Previous = SelectObject(m_Context, m_Bitmap);
        m_Pixels = static_cast<uint32_t*>(bits);
    }
}

TOffscreen::~TOffscreen()
{
    if (m_Bitmap != nullptr)
    {
        // The bitmap must be out of the context before it is deleted.
        SelectObject(m_Context, m_Previous);
        DeleteObject(m_Bitmap);
    }
    DeleteDC(m_Context);
}
} // namespace vcl
