#pragma once
// For the reset of the window system: forgets every device context.

namespace win32::gdi
{
void Reset();
} // namespace win32::gdi
