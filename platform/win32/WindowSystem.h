#pragma once
// For tests: forgets every window, class, message, timer, and the cursor, focus
// and keyboard state, without touching the host.

namespace win32
{
void ResetWindowSystem();
} // namespace win32
