#pragma once
// The 32-bit pixels of each window's client area, which window device contexts draw
// into and the compositor puts together into the frame the host shows.

#include "win32/GdiObjects.h"
#include "win32/Window.h"

namespace win32::surface
{
// The window's pixels at its client size, made or resized (cleared) on demand; null
// for the desktop and unknown windows.
gdi::DibSection* Of(HWND a_Window);
// The window's pixels as they are; null when it has none yet.
const gdi::DibSection* Find(HWND a_Window);
// The pixels of the whole window rectangle, which window device contexts draw into and
// of which the frame around the client area shows; made or resized (cleared) on demand.
gdi::DibSection* FrameOf(HWND a_Window);
const gdi::DibSection* FindFrame(HWND a_Window);
// Something drew into a window since the last TakeChanged.
void MarkChanged();
// A window was shown, hidden, moved or removed: the frame changes when it or a window
// inside it has pixels.
void NoteMoved(HWND a_Window);
bool TakeChanged();
void Forget(HWND a_Window);
void Reset();
} // namespace win32::surface
