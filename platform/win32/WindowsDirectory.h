#pragma once
// The Windows directory: the folder where settings files named without a folder live.
// Here it is the folder "WINDOWS" at the game folder's root (where a drive's root lies).
// The original platform always has one; here it is made by the first write into it.

#include "win32/Types.h"

// Writes "\WINDOWS" and its terminating zero; the length without the zero, or the size
// needed when a_Size is too small (nothing written then).
UINT GetWindowsDirectoryA(LPSTR a_Buffer, UINT a_Size);
