#pragma once
// The window that asked TrackMouseEvent for a leave notice, checked against the
// window under the pointer as the mouse moves.

#include "win32/Types.h"

namespace win32::mousetrack
{
// The pointer is over a_Window (none: over no window of ours); a tracked window
// it has left gets WM_MOUSELEAVE and is no longer tracked.
void PointerOver(HWND a_Window);
void Reset();
} // namespace win32::mousetrack
