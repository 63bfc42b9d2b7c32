#pragma once
// The link between the first shown top-level window and the host's window: its
// client area, title, visibility and full-screen state follow the window.

#include "win32/Rect.h"
#include "win32/Window.h"

namespace win32::hostlink
{
HWND GetHostWindow();
// Brings the host window up to date after a change of a top-level window.
void Sync(HWND a_Window);
void Forget(HWND a_Window);
// The host reports its window somewhere else (screen position of the client area).
void HostWindowMoved(int a_X, int a_Y);
// Screen position of the host window's client origin; (0, 0) without one.
POINT HostClientOrigin();
void Reset();
} // namespace win32::hostlink
