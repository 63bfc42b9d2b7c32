/*
 * Draws a window's scroll bars into a context with window coordinates, then the square where the
 * two bars meet. For each bar, Paint asks the tracking state whether the mouse holds one of its
 * arrows, and PaintBar draws the parts where the layout puts them.
 */
#include "win32/GdiPaint.h"
#include "win32/Message.h"
#include "win32/ScrollBars.h"
#include "win32/Window.h"
#include "win32/WindowFrame.h"

#include <initializer_list>

namespace
{
using win32::scrollbars::Layout;

// The arrow, while the mouse holds it, looks pushed.
UINT ArrowState(const Layout& a_Layout, UINT a_Direction, bool a_Held)
{
    return a_Direction | (a_Layout.Enabled ? 0 : DFCS_INACTIVE) | (a_Held ? DFCS_PUSHED : 0);
}

void PaintBar(HWND a_Window, HDC a_Context, int a_Bar, bool a_LowHeld, bool a_HighHeld)
{
    Layout layout;
    if (!win32::scrollbars::LayoutOf(a_Window, a_Bar, layout))
    {
        return;
    }
    const bool vertical = a_Bar == SB_VERT;
    // The track goes first, since the thumb is drawn on top of it.
    FillRect(a_Context, &layout.Track, GetSysColorBrush(COLOR_3DLIGHT));
    DrawFrameControl(a_Context, &layout.LowArrow, DFC_SCROLL,
                     ArrowState(layout, vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT, a_LowHeld));
    DrawFrameControl(a_Context, &layout.HighArrow, DFC_SCROLL,
                     ArrowState(layout, vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT, a_HighHeld));
    if (!IsRectEmpty(&layout.Thumb))
    {
        DrawFrameControl(a_Context, &layout.Thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
}
} // namespace

namespace win32::scrollbars
{
void Paint(HWND a_Window, HDC a_WindowContext)
{
    const LONG_PTR style = GetWindowLongA(a_Window, GWL_STYLE);
    for (const int bar : {SB_VERT, SB_HORZ})
    {
        // There is one tracking state for all windows, so both window and bar must match;
        // otherwise an arrow of another bar would look pushed too.
        const bool held =
            TrackedWindow() == a_Window && TrackedHit() == (bar == SB_VERT ? HTVSCROLL : HTHSCROLL);
        PaintBar(a_Window, a_WindowContext, bar, held && HeldPart() == Part::LowArrow,
                 held && HeldPart() == Part::HighArrow);
    }
    if ((style & WS_VSCROLL) != 0 && (style & WS_HSCROLL) != 0)
    {
        const RECT client = frame::ClientInWindow(a_Window);
        // The square starts at the client area's lower right corner: a client ending at 300, 200
        // with bars 16 wide gives 300, 200 to 316, 216.
        const RECT corner{client.right, client.bottom, client.right + GetSystemMetrics(SM_CXVSCROLL),
                          client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
        FillRect(a_WindowContext, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
}
} // namespace win32::scrollbars
