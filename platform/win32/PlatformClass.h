#pragma once
// The window classes of the platform's own windows (dialogs, message boxes, the help and
// open-file windows): registered on first use, kept for the run.

#include "win32/Window.h"

namespace win32
{
// Registers the class unless it is there already; true when it is there afterwards.
bool RegisterPlatformClass(const char* a_Name, WNDPROC a_Procedure);
} // namespace win32
