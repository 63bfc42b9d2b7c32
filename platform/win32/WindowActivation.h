#pragma once
// Activation, focus and capture, kept consistent as windows hide and die, and as
// the host window gains and loses the input focus.

#include "win32/Window.h"

namespace win32::activation
{
// A window is hiding or going away: capture, focus and activation leave it and
// its descendants; another shown top-level window becomes active.
void LeaveWindow(HWND a_Window);
void HostFocusChanged(bool a_Gained);
void Reset();
} // namespace win32::activation
