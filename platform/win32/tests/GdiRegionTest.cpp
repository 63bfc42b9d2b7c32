// Regions: rectangles and polygons, unions, the point test and bounds, and a window's
// region deciding where the mouse finds it.

#include "WindowTestSupport.h"

#include "win32/GdiRegion.h"

namespace
{
using RegionTest = win32_test::WindowTest;

TEST_F(RegionTest, RectanglesAndPolygonsJoinIntoOneArea)
{
    const HRGN left = CreateRectRgn(0, 0, 10, 10);
    const HRGN right = CreateRectRgn(20, 0, 30, 10);
    EXPECT_TRUE(PtInRegion(left, 9, 9));
    EXPECT_FALSE(PtInRegion(left, 10, 5));
    // The destination may also be a source. The two rectangles do not touch, so the result is
    // complex and the gap from 10 to 19 stays outside.
    EXPECT_EQ(CombineRgn(left, left, right, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(left, 25, 5));
    EXPECT_FALSE(PtInRegion(left, 15, 5));
    RECT box{};
    // The bounds span both parts, from 0 to 30, and so cover the gap that the point test leaves
    // out.
    EXPECT_EQ(GetRgnBox(left, &box), COMPLEXREGION);
    EXPECT_EQ(box.right, 30);
    // A copy uses only the first source, so the second may be null. The old area of the
    // destination is replaced: (5, 5) was not in it before.
    EXPECT_EQ(CombineRgn(right, left, nullptr, RGN_COPY), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(right, 5, 5));
    EXPECT_EQ(CombineRgn(left, left, right, 1), ERROR);
    // Left and right are both 5, so the region has no width and counts as empty.
    EXPECT_EQ(GetRgnBox(CreateRectRgn(5, 5, 5, 9), &box), NULLREGION);

    // A five-pointed star drawn in one stroke: its centre is inside when winding,
    // outside when alternating.
    const POINT star[] = {{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}};
    // The stroke goes round the centre twice. Winding asks whether that count is other than zero,
    // alternating whether it is odd, so only the first has the centre inside.
    const HRGN winding = CreatePolygonRgn(star, 5, WINDING);
    const HRGN alternate = CreatePolygonRgn(star, 5, ALTERNATE);
    EXPECT_TRUE(PtInRegion(winding, 50, 50));
    EXPECT_FALSE(PtInRegion(alternate, 50, 50));
    // The tips are circled once and are inside under either rule.
    EXPECT_TRUE(PtInRegion(alternate, 50, 10));
    EXPECT_FALSE(PtInRegion(winding, 5, 80));
    EXPECT_EQ(OffsetRgn(winding, 100, 0), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(winding, 150, 50));
    // Two points enclose no area, so no region is made.
    EXPECT_EQ(CreatePolygonRgn(star, 2, WINDING), nullptr);
}

TEST_F(RegionTest, TheMouseFindsAWindowOnlyInsideItsRegion)
{
    const HWND back = CreateTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    const HWND front = CreateTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    ASSERT_EQ(WindowFromPoint(POINT{90, 90}), front);
    // The triangle holds the points where x + y is below 100: (10, 10) is inside with 20, and (90,
    // 90) is outside with 180, though still within the window's rectangle.
    const POINT triangle[] = {{0, 0}, {100, 0}, {0, 100}};
    // After a successful call the window owns the region, which is why the test keeps no handle
    // and deletes nothing.
    EXPECT_EQ(SetWindowRgn(front, CreatePolygonRgn(triangle, 3, WINDING), TRUE), 1);
    EXPECT_EQ(WindowFromPoint(POINT{10, 10}), front);
    EXPECT_EQ(WindowFromPoint(POINT{90, 90}), back);
    // A null region removes the shape, and the whole rectangle takes the mouse again.
    EXPECT_EQ(SetWindowRgn(front, nullptr, TRUE), 1);
    EXPECT_EQ(WindowFromPoint(POINT{90, 90}), front);
    EXPECT_EQ(SetWindowRgn(nullptr, CreateRectRgn(0, 0, 1, 1), TRUE), 0);
}

TEST_F(RegionTest, StayOnTopWindowsStayInFront)
{
    const HWND onTop = CreateTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    SetWindowPos(onTop, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const HWND later = CreateTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // HWND_TOP raises a normal window only as far as the other normal ones, so the stay-on-top
    // window still covers it.
    SetWindowPos(later, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), onTop);
    // Losing the topmost state puts a window in front of the normal ones, so the later window has
    // to be raised again before it can be found.
    SetWindowPos(onTop, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(later, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), later);
}
} // namespace
