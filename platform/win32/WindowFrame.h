#pragma once
// The non-client area of windows: the frame that the border, frame, caption and client
// edge styles and the scroll bars take around the client area, its size as the window
// answers WM_NCCALCSIZE, the WM_NCPAINT that paints it when it is shown, sized or
// changed, and what DefWindowProc does with the non-client messages.

#include "win32/Window.h"

namespace win32::frame
{
// Asks the window for its client rectangle (WM_NCCALCSIZE) and keeps the room the frame
// takes; true when the client area's size changed.
bool Recalculate(HWND a_Window);
// Recalculate; when the client size changed, WM_SIZE and a whole repaint follow.
void FrameChanged(HWND a_Window);
// The window's frame waits for a WM_NCPAINT (windows without a frame have none to paint).
void Owe(HWND a_Window);
// Sends WM_NCPAINT to the shown windows whose frame waits and that pass the window
// filter of the message calls, parents first.
void PaintOwed(HWND a_Filter);

// DefWindowProc's answers. a_Client points at the window rectangle in the parent's
// client coordinates and is made the client rectangle.
LRESULT CalcSize(HWND a_Window, RECT* a_Client);
// HTCLIENT, HTVSCROLL, HTHSCROLL, HTCAPTION, HTBORDER or HTNOWHERE for a screen point.
LRESULT HitTest(HWND a_Window, POINT a_Screen);
// Draws the border, caption, client edge and scroll bars through a window device context.
void Paint(HWND a_Window);

// The client rectangle in window coordinates.
RECT ClientInWindow(HWND a_Window);
} // namespace win32::frame
