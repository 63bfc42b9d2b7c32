#pragma once
// Regions: areas made of rectangles and polygons, combined by union, tested for a
// point, and given to a window as the part of it that shows and takes the mouse.

#include "win32/Gdi.h"
#include "win32/Rect.h"

using HRGN = HGDIOBJ;

// Results of region calls.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// Combine modes offered: union and copy.
constexpr int RGN_OR = 2;
constexpr int RGN_COPY = 5;

// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// A rectangle's region; right and bottom are outside it. Null on failure.
HRGN CreateRectRgn(int a_Left, int a_Top, int a_Right, int a_Bottom);
HRGN CreateRectRgnIndirect(const RECT* a_Rect);
// A closed polygon's region (at least three points) filled by a_FillMode.
HRGN CreatePolygonRgn(const POINT* a_Points, int a_Count, int a_FillMode);
// a_Destination := a_First or a_Second (RGN_OR), or a copy of a_First (RGN_COPY);
// the kind of the result, ERROR for other modes or unknown regions.
int CombineRgn(HRGN a_Destination, HRGN a_First, HRGN a_Second, int a_Mode);
BOOL PtInRegion(HRGN a_Region, int a_X, int a_Y);
// The bounds of the region; its kind.
int GetRgnBox(HRGN a_Region, LPRECT a_Rect);
int OffsetRgn(HRGN a_Region, int a_DeltaX, int a_DeltaY);

// The window shows and takes the mouse only inside the region, given relative to its
// window rectangle's top-left corner; null gives it back its whole rectangle. The
// window owns the region from then on. 0 on failure.
int SetWindowRgn(HWND a_Window, HRGN a_Region, BOOL a_Redraw);
