#pragma once
// For the reset of the window system: the cursor shows the arrow, unclipped.

namespace win32::cursor
{
void Reset();
} // namespace win32::cursor
