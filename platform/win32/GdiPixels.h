#pragma once
// Single pixels of a DIB section as colours: 1, 4 and 8 bits through the colour
// table (a monochrome bitmap through the context's text and background colours),
// 24 and 32 bits directly.

#include "win32/GdiObjects.h"

namespace win32::gdi
{
// The colour at (a_X, a_Y), which must lie inside the section.
COLORREF ReadPixel(const DibSection& a_Section, LONG a_X, LONG a_Y);
// Writes a colour at (a_X, a_Y); paletted sections take the nearest table entry and
// 32-bit pixels keep their fourth byte.
void WritePixel(DibSection& a_Section, LONG a_X, LONG a_Y, COLORREF a_Color);
// The table entry nearest to a colour; the first of equals.
BYTE NearestEntry(const DibSection& a_Section, COLORREF a_Color);
} // namespace win32::gdi
