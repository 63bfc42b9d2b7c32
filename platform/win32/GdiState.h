#pragma once
// For the reset of the window system: forgets every device context and drawing object
// and closes the font files.

namespace win32::gdi
{
void Reset();
} // namespace win32::gdi
