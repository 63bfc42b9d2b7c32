/*
 * Computes which pixels a region covers, one row at a time. A polygon's edges are intersected with
 * the line through the row's pixel centres, and the sorted crossings are turned into half-open
 * spans. Contains asks RowSpans, so the two agree on every edge, and Empty is derived from Bounds.
 * Parts are handled independently, so spans of different parts may overlap.
 */
#include "win32/GdiRegionShape.h"

#include <algorithm>
#include <cmath>

namespace
{
struct Crossing
{
    double X;
    int Direction; // +1 for an upward edge
};

// Where the polygon's edges cross the horizontal line through the centres of row a_Y,
// from left to right.
std::vector<Crossing> RowCrossings(const win32::gdi::Polygon& a_Polygon, LONG a_Y)
{
    const double y = a_Y + 0.5;
    const std::vector<POINT>& points = a_Polygon.Points;
    std::vector<Crossing> crossings;
    for (size_t index = 0; index < points.size(); ++index)
    {
        const POINT& from = points[index];
        // The modulo joins the last point back to the first, closing the polygon.
        const POINT& to = points[(index + 1) % points.size()];
        // Up means that y grows along the edge. Points have whole coordinates and y ends in .5, so
        // no vertex lies on the line and a corner is not counted twice. A horizontal edge is
        // neither up nor down, which keeps the divisor below from being 0.
        const bool up = from.y <= y && to.y > y;
        const bool down = from.y > y && to.y <= y;
        if (up || down)
        {
            // The edge from (0, 0) to (4, 4) crosses row 1 at y = 1.5, giving X = 0 + 1.5 * 4 / 4
            // = 1.5.
            crossings.push_back(
                {from.x + (y - from.y) * (to.x - from.x) / static_cast<double>(to.y - from.y), up ? 1 : -1});
        }
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a_First, const Crossing& a_Second) { return a_First.X < a_Second.X; });
    return crossings;
}

RECT PolygonBounds(const win32::gdi::Polygon& a_Polygon)
{
    // Needs at least one point; CreatePolygonRgn admits no fewer than three.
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
    std::vector<std::pair<LONG, LONG>> spans;
    RowSpans(a_Y, spans);
    return std::any_of(spans.begin(), spans.end(),
                       [&](const std::pair<LONG, LONG>& a_Span)
                       { return a_X >= a_Span.first && a_X < a_Span.second; });
}

void Region::RowSpans(LONG a_Y, std::vector<std::pair<LONG, LONG>>& a_Spans) const
{
    for (const RECT& rect : Rects)
    {
        if (a_Y >= rect.top && a_Y < rect.bottom && rect.left < rect.right)
        {
            a_Spans.emplace_back(rect.left, rect.right);
        }
    }
    for (const Polygon& polygon : Polygons)
    {
        // A pixel centre at or right of one crossing and left of the next is inside
        // when the crossings passed so far wind (or, alternating, are odd in number).
        const std::vector<Crossing> crossings = RowCrossings(polygon, a_Y);
        int winding = 0;
        for (size_t index = 0; index + 1 < crossings.size(); ++index)
        {
            winding += crossings[index].Direction;
            // For a square inside another, both drawn in the same direction, the winding runs 1,
            // 2, 1 and all three gaps are inside. Alternating takes gaps 0 and 2 only and leaves a
            // hole.
            const bool inside = polygon.Winding ? winding != 0 : (index & 1) == 0;
            // Rounds to the first pixel whose centre is at or right of the crossing: 1.5 gives 1,
            // 1.6 gives 2. Both ends round alike, so shapes sharing an edge neither overlap nor
            // leave a gap.
            const auto first = static_cast<LONG>(std::ceil(crossings[index].X - 0.5));
            const auto last = static_cast<LONG>(std::ceil(crossings[index + 1].X - 0.5));
            if (inside && first < last)
            {
                a_Spans.emplace_back(first, last);
            }
        }
    }
}

RECT Region::Bounds() const
{
    RECT bounds{};
    for (const RECT& rect : Rects)
    {
        // UnionRect ignores empty rectangles, so the zero start does not stretch the bounds to the
        // origin.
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
    // Judged by the bounds, not by pixels: a sliver that holds no pixel centre still counts as not
    // empty.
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
