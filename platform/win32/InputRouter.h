#pragma once
// Turns the host's events into messages: keys to the focus window, mouse input to
// the capture window or the window under the cursor, focus changes into
// activation, the close request into WM_CLOSE.

namespace win32::input
{
void GatherHostEvents();
// While an exclusive mouse device holds the mouse, no mouse messages are made.
void SetMouseMessagesSuppressed(bool a_Suppressed);
void Reset();
} // namespace win32::input
