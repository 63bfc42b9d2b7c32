#pragma once
// The shape behind a region handle: a union of rectangles and polygons.

#include "win32/Rect.h"

#include <utility>
#include <vector>

namespace win32::gdi
{
struct Polygon
{
    std::vector<POINT> Points;
    bool Winding = false; // else alternate: a pixel is inside after an odd number of crossings
};

struct Region
{
    std::vector<RECT> Rects;
    std::vector<Polygon> Polygons;

    // Whether the pixel (a_X, a_Y) lies inside, tested at the pixel's centre.
    bool Contains(LONG a_X, LONG a_Y) const;
    // The runs [first, last) of pixels of row a_Y that Contains holds, one or more
    // per part (they may overlap), appended to a_Spans.
    void RowSpans(LONG a_Y, std::vector<std::pair<LONG, LONG>>& a_Spans) const;
    // The smallest rectangle around every part; empty for an empty region.
    RECT Bounds() const;
    bool Empty() const;
    void Offset(LONG a_DeltaX, LONG a_DeltaY);
};
} // namespace win32::gdi
