/*
 * Checks the rectangle functions on rectangles whose right and bottom edges lie outside, which is
 * why touching rectangles do not intersect.
 */
#include "win32/Rect.h"

#include <gtest/gtest.h>

namespace
{
TEST(Rect, IntersectAndUnionFollowTheEdges)
{
    struct Case
    {
        RECT First;
        RECT Second;
        BOOL Intersects;
        RECT Intersection;
        RECT Union;
    };
    // In the second row the rectangles only touch at x = 10, so the intersection is zeroed while
    // the union still spans both. In the last row the second rectangle has no width (5 to 5), so
    // the union is zeroed too and its coordinates are dropped.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}},
        {{0, 0, 0, 0}, {2, 3, 4, 5}, FALSE, {0, 0, 0, 0}, {2, 3, 4, 5}},
        {{0, 0, 0, 0}, {5, 5, 5, 9}, FALSE, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        RECT result{};
        EXPECT_EQ(IntersectRect(&result, &c.First, &c.Second), c.Intersects);
        EXPECT_TRUE(EqualRect(&result, &c.Intersection));
        UnionRect(&result, &c.First, &c.Second);
        EXPECT_TRUE(EqualRect(&result, &c.Union));
    }
}

TEST(Rect, PointsOnTheRightAndBottomEdgesAreOutside)
{
    const RECT rect{0, 0, 10, 10};
    EXPECT_TRUE(PtInRect(&rect, POINT{0, 0}));
    EXPECT_TRUE(PtInRect(&rect, POINT{9, 9}));
    EXPECT_FALSE(PtInRect(&rect, POINT{10, 5}));
    EXPECT_FALSE(PtInRect(nullptr, POINT{1, 1}));
    RECT moved = rect;
    OffsetRect(&moved, 5, -5);
    InflateRect(&moved, 1, 2);
    // The offset gives {5, -5, 15, 5}; growing by 1 sideways and 2 up and down gives {4, -7, 16,
    // 7}.
    const RECT expected{4, -7, 16, 7};
    EXPECT_TRUE(EqualRect(&moved, &expected));
    EXPECT_TRUE(IsRectEmpty(nullptr));
}
} // namespace
