#pragma once
// Points and rectangles. A rectangle includes its left and top edges and excludes
// its right and bottom edges.

#include "win32/Types.h"

struct POINT
{
    LONG x;
    LONG y;
};

struct SIZE
{
    LONG cx;
    LONG cy;
};

struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

BOOL SetRect(LPRECT a_Rect, int a_Left, int a_Top, int a_Right, int a_Bottom);
BOOL SetRectEmpty(LPRECT a_Rect);
BOOL CopyRect(LPRECT a_Destination, const RECT* a_Source);
BOOL IsRectEmpty(const RECT* a_Rect);
BOOL EqualRect(const RECT* a_First, const RECT* a_Second);
BOOL PtInRect(const RECT* a_Rect, POINT a_Point);
BOOL OffsetRect(LPRECT a_Rect, int a_DeltaX, int a_DeltaY);
BOOL InflateRect(LPRECT a_Rect, int a_DeltaX, int a_DeltaY);
// Both return FALSE and an empty result when the result is empty.
BOOL IntersectRect(LPRECT a_Destination, const RECT* a_First, const RECT* a_Second);
BOOL UnionRect(LPRECT a_Destination, const RECT* a_First, const RECT* a_Second);
