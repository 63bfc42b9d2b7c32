/*
 * Copies a window's frame into a given device context and returns the client area in window
 * coordinates, which is the whole rectangle, with nothing drawn, when there is no window or no
 * frame.
 */
#include "vcl/WinControl.h"

#include "win32/GdiBlit.h"
#include "win32/Message.h"

namespace vcl
{
POINT TWinControl::FrameOffset() const
{
    RECT bounds{};
    POINT origin{0, 0};
    if (m_Handle == nullptr || GetWindowRect(m_Handle, &bounds) == FALSE ||
        ClientToScreen(m_Handle, &origin) == FALSE)
    {
        return POINT{0, 0};
    }
    return POINT{origin.x - bounds.left, origin.y - bounds.top};
}

RECT TWinControl::PaintFrameTo(HDC a_Context)
{
    const RECT whole{0, 0, Width(), Height()};
    if (m_Handle == nullptr)
    {
        return whole;
    }
    RECT client{};
    GetClientRect(m_Handle, &client);
    const POINT offset = FrameOffset();
    // GetClientRect starts at (0, 0), so in a 100 x 50 window with a 2 pixel border {0, 0, 96, 46}
    // becomes {2, 2, 98, 48}.
    OffsetRect(&client, offset.x, offset.y);
    if (EqualRect(&client, &whole))
    {
        return whole;
    }
    // The wParam 1 asks for the entire frame, and SendMessage returns only once it is drawn, so
    // the copy below finds it.
    SendMessageA(m_Handle, WM_NCPAINT, 1, 0);
    const HDC frame = GetWindowDC(m_Handle);
    BitBlt(a_Context, 0, 0, Width(), Height(), frame, 0, 0, SRCCOPY);
    ReleaseDC(m_Handle, frame);
    return client;
}
} // namespace vcl
