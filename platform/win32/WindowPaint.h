#pragma once
// Windows waiting to be painted, for the WM_PAINT that the queue makes.

#include "win32/Window.h"

namespace win32::paint
{
// The first shown window, parents before children, with something to paint that
// passes the window filter of the message calls.
HWND NextToPaint(HWND a_Filter);
} // namespace win32::paint
