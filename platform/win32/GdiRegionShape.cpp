#include "win32/GdiRegionShape.h"

#include <algorithm>

namespace
{
// The signed count of polygon edges that cross the ray from the pixel centre to the
// right, upward edges counting +1; with a_Winding false only the parity matters.
int Crossings(const win32::gdi::Polygon& a_Polygon, LONG a_X, LONG a_Y)
{
    const double x = a_X + 0.5;
    const double y = a_Y + 0.5;
    const std::vector<POINT>& points = a_Polygon.Points;
    int winding = 0;
    for (size_t index = 0; index < points.size(); ++index)
    {
        const POINT& from = points[index];
        const POINT& to = points[(index + 1) % points.size()];
        const bool up = from.y <= y && to.y > y;
        const bool down = from.y > y && to.y <= y;
        if (!up && !down)
        {
            continue;
        }
        const double crossX = from.x + (y - from.y) * (to.x - from.x) / static_cast<double>(to.y - from.y);
        if (crossX > x)
        {
            winding += up ? 1 : -1;
        }
    }
    return winding;
}

bool Inside(const win32::gdi::Polygon& a_Polygon, LONG a_X, LONG a_Y)
{
    const int crossings = Crossings(a_Polygon, a_X, a_Y);
    return a_Polygon.Winding ? crossings != 0 : (crossings & 1) != 0;
}

RECT PolygonBounds(const win32::gdi::Polygon& a_Polygon)
{
    RECT bounds{a_Polygon.Points[0].x, a_Polygon.Points[0].y, a_Polygon.Points[0].x, a_Polygon.Points[0].y};
    for (const POINT& point : a_Polygon.Points)
    {
        bounds.left = std::min(bounds.left, point.x);
        bounds.top = std::min(bounds.top, point.y);
        bounds.right = std::max(bounds.right, point.x);
        bounds.bottom = std::max(bounds.bottom, point.y);
    }
    return bounds;
}
} // namespace

namespace win32::gdi
{
bool Region::Contains(LONG a_X, LONG a_Y) const
{
    const POINT point{a_X, a_Y};
    return std::any_of(Rects.begin(), Rects.end(),
                       [&](const RECT& a_Rect) { return PtInRect(&a_Rect, point); }) ||
           std::any_of(Polygons.begin(), Polygons.end(),
                       [&](const Polygon& a_Polygon) { return Inside(a_Polygon, a_X, a_Y); });
}

RECT Region::Bounds() const
{
    RECT bounds{};
    for (const RECT& rect : Rects)
    {
        UnionRect(&bounds, &bounds, &rect);
    }
    for (const Polygon& polygon : Polygons)
    {
        const RECT around = PolygonBounds(polygon);
        UnionRect(&bounds, &bounds, &around);
    }
    return bounds;
}

bool Region::Empty() const
{
    const RECT bounds = Bounds();
    return IsRectEmpty(&bounds) != FALSE;
}

void Region::Offset(LONG a_DeltaX, LONG a_DeltaY)
{
    for (RECT& rect : Rects)
    {
        OffsetRect(&rect, a_DeltaX, a_DeltaY);
    }
    for (Polygon& polygon : Polygons)
    {
        for (POINT& point : polygon.Points)
        {
            point.x += a_DeltaX;
            point.y += a_DeltaY;
        }
    }
}
} // namespace win32::gdi
