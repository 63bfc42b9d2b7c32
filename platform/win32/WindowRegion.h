#pragma once
// The regions windows own, which the compositor and the mouse test read.

#include "win32/GdiRegionShape.h"
#include "win32/Window.h"

namespace win32::regions
{
// The window's region relative to its window rectangle; null when it has none.
const gdi::Region* Of(HWND a_Window);
// Whether a point of the window (relative to its window rectangle) is shown.
bool Shows(HWND a_Window, LONG a_X, LONG a_Y);
void Set(HWND a_Window, HGDIOBJ a_Region);
void Forget(HWND a_Window);
void Reset();
} // namespace win32::regions
