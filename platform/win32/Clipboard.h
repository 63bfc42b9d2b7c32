#pragma once
// The clipboard inside the process: one owner at a time between OpenClipboard and
// CloseClipboard, one global memory block per format, which the clipboard owns once
// set.

#include "win32/GlobalMemory.h"

constexpr UINT CF_TEXT = 1;

// FALSE while the clipboard is open already.
BOOL OpenClipboard(HWND a_Owner);
BOOL CloseClipboard();
// Frees every block; only while open.
BOOL EmptyClipboard();
// Takes over a_Block for a_Format (freeing the one held before) and returns it; null
// when the clipboard is not open or the block unknown.
HANDLE SetClipboardData(UINT a_Format, HANDLE a_Block);
// The block of a_Format, still owned by the clipboard; null when not open or none.
HANDLE GetClipboardData(UINT a_Format);
BOOL IsClipboardFormatAvailable(UINT a_Format);

namespace win32::clipboard
{
// For tests: closes and empties the clipboard.
void Reset();
} // namespace win32::clipboard
