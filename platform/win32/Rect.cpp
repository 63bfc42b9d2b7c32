/*
 * Arithmetic on rectangles given by their four edges. Calls that take a null pointer do nothing
 * and return FALSE, except IsRectEmpty, which counts null as empty. Intersection and union rely on
 * IsRectEmpty to sort out empty operands or results, and compute the whole result before storing
 * it, so the destination may be one of the sources.
 */
#include "win32/Rect.h"

#include <algorithm>

BOOL SetRect(LPRECT a_Rect, int a_Left, int a_Top, int a_Right, int a_Bottom)
{
    if (a_Rect == nullptr)
    {
        return FALSE;
    }
    *a_Rect = RECT{a_Left, a_Top, a_Right, a_Bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT a_Rect)
{
    return SetRect(a_Rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT a_Destination, const RECT* a_Source)
{
    if (a_Destination == nullptr || a_Source == nullptr)
    {
        return FALSE;
    }
    *a_Destination = *a_Source;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* a_Rect)
{
    // Crossed edges count as empty too: left 15 with right 10 is as empty as left 10 with right
    // 10.
    return a_Rect == nullptr || a_Rect->right <= a_Rect->left || a_Rect->bottom <= a_Rect->top;
}

BOOL EqualRect(const RECT* a_First, const RECT* a_Second)
{
    return a_First != nullptr && a_Second != nullptr && a_First->left == a_Second->left &&
           a_First->top == a_Second->top && a_First->right == a_Second->right &&
           a_First->bottom == a_Second->bottom;
}

BOOL PtInRect(const RECT* a_Rect, POINT a_Point)
{
    // For edges 0 and 10, x = 9 is inside and x = 10 is not, so two adjoining rectangles never
    // share a point.
    return a_Rect != nullptr && a_Point.x >= a_Rect->left && a_Point.x < a_Rect->right &&
           a_Point.y >= a_Rect->top && a_Point.y < a_Rect->bottom;
}

BOOL OffsetRect(LPRECT a_Rect, int a_DeltaX, int a_DeltaY)
{
    if (a_Rect == nullptr)
    {
        return FALSE;
    }
    a_Rect->left += a_DeltaX;
    a_Rect->right += a_DeltaX;
    a_Rect->top += a_DeltaY;
    a_Rect->bottom += a_DeltaY;
    return TRUE;
}

BOOL InflateRect(LPRECT a_Rect, int a_DeltaX, int a_DeltaY)
{
    if (a_Rect == nullptr)
    {
        return FALSE;
    }
    // Each side moves, so the width changes by twice the delta: 10..20 with 3 becomes 7..23. A
    // negative delta may cross the edges: 10..20 with -6 becomes 16..14, which is empty.
    a_Rect->left -= a_DeltaX;
    a_Rect->right += a_DeltaX;
    a_Rect->top -= a_DeltaY;
    a_Rect->bottom += a_DeltaY;
    return TRUE;
}

BOOL IntersectRect(LPRECT a_Destination, const RECT* a_First, const RECT* a_Second)
{
    if (a_Destination == nullptr || a_First == nullptr || a_Second == nullptr)
    {
        return FALSE;
    }
    // The overlap runs from the later start to the earlier end: 0..10 and 5..20 give 5..10.
    // Separate spans such as 0..10 and 15..20 give 15..10, which the empty test catches.
    const RECT result{std::max(a_First->left, a_Second->left), std::max(a_First->top, a_Second->top),
                      std::min(a_First->right, a_Second->right), std::min(a_First->bottom, a_Second->bottom)};
    if (IsRectEmpty(&result))
    {
        SetRectEmpty(a_Destination);
        return FALSE;
    }
    *a_Destination = result;
    return TRUE;
}

BOOL UnionRect(LPRECT a_Destination, const RECT* a_First, const RECT* a_Second)
{
    if (a_Destination == nullptr || a_First == nullptr || a_Second == nullptr)
    {
        return FALSE;
    }
    if (IsRectEmpty(a_First) && IsRectEmpty(a_Second))
    {
        SetRectEmpty(a_Destination);
        return FALSE;
    }
    // An empty operand must not lend its coordinates, or a zero rectangle would stretch the union
    // to the origin.
    if (IsRectEmpty(a_First))
    {
        return CopyRect(a_Destination, a_Second);
    }
    if (IsRectEmpty(a_Second))
    {
        return CopyRect(a_Destination, a_First);
    }
    *a_Destination =
        RECT{std::min(a_First->left, a_Second->left), std::min(a_First->top, a_Second->top),
             std::max(a_First->right, a_Second->right), std::max(a_First->bottom, a_Second->bottom)};
    return TRUE;
}
