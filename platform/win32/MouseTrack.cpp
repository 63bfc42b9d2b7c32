/*
 * Remembers one window that wants to know when the pointer leaves it. TrackMouseEvent sets or
 * cancels the request, and PointerOver ends it with a posted WM_MOUSELEAVE; a new request replaces
 * the former one.
 */
#include "win32/MouseTrack.h"

#include "win32/Message.h"
#include "win32/Window.h"

namespace
{
HWND MODULE_Tracked = nullptr;

HWND WindowUnderPointer()
{
    POINT point{};
    GetCursorPos(&point);
    return WindowFromPoint(point);
}
} // namespace

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT a_Track)
{
    if (a_Track == nullptr || a_Track->cbSize != sizeof(TRACKMOUSEEVENT) || (a_Track->dwFlags & TME_LEAVE) == 0 ||
        !IsWindow(a_Track->hwndTrack))
    {
        return FALSE;
    }
    if ((a_Track->dwFlags & TME_CANCEL) != 0)
    {
        if (MODULE_Tracked == a_Track->hwndTrack)
        {
            MODULE_Tracked = nullptr;
        }
        return TRUE;
    }
    MODULE_Tracked = a_Track->hwndTrack;
    // If the pointer is already elsewhere, the notice is posted at once.
    win32::mousetrack::PointerOver(WindowUnderPointer());
    return TRUE;
}

namespace win32::mousetrack
{
void PointerOver(HWND a_Window)
{
    const HWND tracked = MODULE_Tracked;
    if (tracked == nullptr || tracked == a_Window)
    {
        return;
    }
    // Cleared before posting, so one request gives at most one notice.
    MODULE_Tracked = nullptr;
    if (IsWindow(tracked))
    {
        PostMessageA(tracked, WM_MOUSELEAVE, 0, 0);
    }
}

void Reset()
{
    MODULE_Tracked = nullptr;
}
} // namespace win32::mousetrack
