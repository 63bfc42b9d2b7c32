#pragma once
// Activation, focus and capture, kept consistent as windows hide and die, and as
// the host window gains and loses the input focus.

#include "win32/Window.h"

#include <cstdint>

namespace win32::activation
{
// A window is hiding or going away: capture, focus and activation leave it and
// its descendants; another shown top-level window becomes active.
void LeaveWindow(HWND a_Window);
void HostFocusChanged(bool a_Gained);
// Counts every change of the active window, so that a device can tell whether its
// window lost the foreground since a given moment, even if it has it again now.
uint32_t GetActivationSerial();
void Reset();
} // namespace win32::activation
