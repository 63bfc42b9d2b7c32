/*
 * Checks the coordinate side of the window calls: how a frame grows around its client area, how
 * client, child and screen points map to each other, what a move or resize sends, and which window
 * lies under a point. The tests run on the fixture's headless host, so they can expect exact pixel
 * margins. Where messages matter, the log shared through the fixture is cleared just before the
 * call under test, so that it holds what that call sent and not the messages of creation.
 */
#include "WindowTestSupport.h"

#include <climits>

namespace
{
using WindowGeometry = win32_test::WindowTest;

TEST_F(WindowGeometry, FramesTakeRoomOnlyForBordersAndCaptions)
{
    struct Case
    {
        DWORD Style;
        RECT Expected;
    };
    // A caption frame takes 3 pixels at the left, right and bottom and 22 at the top, so a 100 x
    // 50 client area needs a window of 106 x 75. The sizing border of WS_OVERLAPPEDWINDOW adds one
    // more on each side.
    const Case cases[] = {
        {WS_POPUP, {0, 0, 100, 50}},
        {WS_BORDER, {-1, -1, 101, 51}},
        {WS_CAPTION, {-3, -22, 103, 53}},
        {WS_OVERLAPPEDWINDOW, {-4, -23, 104, 54}},
    };
    for (const Case& c : cases)
    {
        RECT rect{0, 0, 100, 50};
        ASSERT_TRUE(AdjustWindowRect(&rect, c.Style, FALSE));
        EXPECT_TRUE(EqualRect(&rect, &c.Expected)) << std::hex << c.Style;
        // The edge styles must add nothing to the frame, so the result is compared with the plain
        // call's and not with a table of its own.
        RECT withEdges{0, 0, 100, 50};
        AdjustWindowRectEx(&withEdges, c.Style, FALSE, WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE);
        EXPECT_TRUE(EqualRect(&withEdges, &rect));
    }
}

TEST_F(WindowGeometry, ScreenMetricsAreTheHostScreen)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), host::HeadlessHost::kScreenWidth);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), host::HeadlessHost::kScreenHeight);
    RECT desktop{};
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &desktop));
    const RECT screen{0, 0, host::HeadlessHost::kScreenWidth, host::HeadlessHost::kScreenHeight};
    EXPECT_TRUE(EqualRect(&desktop, &screen));
}

TEST_F(WindowGeometry, ClientAreaSitsInsideTheFrame)
{
    // The client size is what the frame leaves over: 206 - 3 - 3 = 200 and 125 - 22 - 3 = 100.
    const HWND window = CreateTopLevel(WS_CAPTION, 100, 50, 206, 125);
    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);

    POINT point{0, 0};
    ClientToScreen(window, &point);
    EXPECT_EQ(point.x, 103);
    EXPECT_EQ(point.y, 72);
    ScreenToClient(window, &point);
    EXPECT_EQ(point.x, 0);
    EXPECT_EQ(point.y, 0);

    const HWND child = CreateChild(window, 10, 20, 30, 40);
    RECT childRect{};
    GetWindowRect(child, &childRect);
    // A child is placed from its parent's client origin, not from the frame's corner: 103 + 10 =
    // 113 and 72 + 20 = 92, then 30 x 40 further to 143, 132.
    const RECT expected{113, 92, 143, 132};
    EXPECT_TRUE(EqualRect(&childRect, &expected));
    EXPECT_EQ(WindowFromPoint(POINT{120, 100}), nullptr) << "the parent is hidden";
    ShowWindow(window, SW_SHOW);
    EXPECT_EQ(WindowFromPoint(POINT{120, 100}), child);
    // x = 150 lies past the child's right edge at 143 but still in the parent. (5, 5) lies outside
    // both, and there the desktop is not given as the answer.
    EXPECT_EQ(WindowFromPoint(POINT{150, 100}), window);
    EXPECT_EQ(WindowFromPoint(POINT{5, 5}), nullptr);
}

TEST_F(WindowGeometry, SetWindowPosReportsWhatChanged)
{
    const HWND window = CreateTopLevel(WS_POPUP, 0, 0, 100, 100);
    // Creation has logged a WM_MOVE of its own, and Find returns the first match, so without this
    // the check below would read the old one.
    Log().clear();

    ASSERT_TRUE(SetWindowPos(window, nullptr, 5, 6, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_EQ(Messages(window), (std::vector<UINT>{WM_WINDOWPOSCHANGED, WM_MOVE}));
    EXPECT_EQ(Find(WM_MOVE)->LParam, MAKELPARAM(5, 6));
    Log().clear();

    // SWP_NOMOVE makes the two zeros ignored: the window stays at (5, 6), and 50 x 60 puts its far
    // corner at (55, 66).
    SetWindowPos(window, nullptr, 0, 0, 50, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(Messages(window), (std::vector<UINT>{WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}));
    EXPECT_EQ(Find(WM_SIZE)->LParam, MAKELPARAM(50, 60));
    RECT rect{};
    GetWindowRect(window, &rect);
    const RECT expected{5, 6, 55, 66};
    EXPECT_TRUE(EqualRect(&rect, &expected));
    EXPECT_FALSE(SetWindowPos(GetDesktopWindow(), nullptr, 0, 0, 1, 1, 0));
}

// Places and sizes from outside (a captions file) far beyond the screen stay within
// the 16-bit range: a window there can be made, moved and drawn.
TEST_F(WindowGeometry, PlacesAndSizesBeyondTheCoordinateRangeAreTakenAtItsEdge)
{
    struct Case
    {
        int X, Y, Width, Height;
        RECT Expected;
    };
    // Place and size are limited separately, so a far edge may still pass 32767: 32767 + 121 =
    // 32888. In the second case the width becomes 32767, which puts the right edge at -32767 +
    // 32767 = 0, and the negative height becomes 0.
    const Case cases[] = {
        {INT_MAX, 10, 121, 20, {32767, 10, 32888, 30}},
        {INT_MIN + 1, -40000, INT_MAX, -5, {-32767, -32767, 0, -32767}},
        {5, 6, 100, 100, {5, 6, 105, 106}},
    };
    const HWND parent = CreateTopLevel(WS_POPUP, 0, 0, 100, 100);
    for (const Case& c : cases)
    {
        const HWND child = CreateChild(parent, c.X, c.Y, c.Width, c.Height);
        RECT rect{};
        GetWindowRect(child, &rect);
        EXPECT_TRUE(EqualRect(&rect, &c.Expected)) << c.X << " " << c.Y;
        ASSERT_TRUE(SetWindowPos(child, nullptr, c.X, c.Y, c.Width, c.Height, SWP_NOZORDER | SWP_NOACTIVATE));
        GetWindowRect(child, &rect);
        EXPECT_TRUE(EqualRect(&rect, &c.Expected)) << c.X << " " << c.Y;
        // The parent was created hidden, so it is shown here to have the child painted at its
        // extreme place. Nothing is compared; the calls only have to return.
        ShowWindow(parent, SW_SHOW);
        UpdateWindow(parent);
        ShowWindow(parent, SW_HIDE);
        DestroyWindow(child);
    }
}

TEST_F(WindowGeometry, ZOrderDecidesWhichSiblingIsHit)
{
    const HWND parent = CreateTopLevel(WS_POPUP | WS_VISIBLE);
    const HWND first = CreateChild(parent, 0, 0, 50, 50);
    const HWND second = CreateChild(parent, 0, 0, 50, 50);
    // Of two siblings in the same place the one created later starts on top.
    EXPECT_EQ(WindowFromPoint(POINT{10, 10}), second);
    SetWindowPos(second, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(WindowFromPoint(POINT{10, 10}), first);
    // A disabled window is passed over, so the point reaches the sibling below it.
    EnableWindow(first, FALSE);
    EXPECT_EQ(WindowFromPoint(POINT{10, 10}), second);
}
} // namespace
