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
// The part of the screen the host window shows: its client area, or the whole screen for
// the full-screen display; empty without a host window.
RECT HostArea();
// The top-left corner of HostArea: where the host's points start on the screen.
POINT HostClientOrigin();
void Reset();
} // namespace win32::hostlink
