#pragma once
// Global memory blocks: movable blocks reached through a handle and locked to get
// at their bytes, as the clipboard hands data over.

#include "win32/Types.h"

#include <cstddef>

using HGLOBAL = HANDLE;

constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// A block of a_Bytes bytes (zeroed with GMEM_ZEROINIT); null on failure.
HGLOBAL GlobalAlloc(UINT a_Flags, size_t a_Bytes);
// The block's bytes, valid until GlobalFree; null for an unknown handle. Locks count.
LPVOID GlobalLock(HGLOBAL a_Block);
// FALSE once the last lock is gone (or for an unknown handle).
BOOL GlobalUnlock(HGLOBAL a_Block);
// 0 for an unknown handle.
size_t GlobalSize(HGLOBAL a_Block);
// Null on success, the handle itself for an unknown one.
HGLOBAL GlobalFree(HGLOBAL a_Block);
