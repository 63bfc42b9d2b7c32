// The non-client area: the client rectangle inside the border, client edge and scroll
// bars, the WM_NCPAINT that paints them, the hit test and the mouse on a scroll bar
// turning into WM_VSCROLL requests.

#include "WindowTestSupport.h"

#include "win32/GdiPaint.h"
#include "win32/ScrollBars.h"

namespace
{
// Frame pixels are 0xRRGGBB, while a COLORREF keeps red in its low byte: RGB(255, 0, 0) is
// 0x0000FF there but shows as kRed.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0xFF0000;

class NonClientTest : public win32_test::WindowTest
{
protected:
    // A shown main window of 300 x 200 at the screen's corner with a child in it.
    HWND MakeChild(DWORD a_Style, DWORD a_ExStyle, int a_X = 10, int a_Y = 10, int a_Width = 100,
                   int a_Height = 100)
    {
        // Each call makes a new main window and overwrites m_Main, so a test that calls this in a
        // loop has to destroy the old one first.
        m_Main = CreateTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
        return CreateWindowExA(a_ExStyle, kClassName, "Child", WS_CHILD | WS_VISIBLE | a_Style, a_X, a_Y,
                               a_Width, a_Height, m_Main, nullptr, nullptr, nullptr);
    }

    // a_Extra adds mask bits such as SIF_DISABLENOSCROLL. The last field, the track position, is
    // not in the mask and stays 0.
    static void SetBar(HWND a_Window, int a_Min, int a_Max, UINT a_Page, int a_Pos, UINT a_Extra = 0)
    {
        SCROLLINFO info{
            sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | a_Extra, a_Min, a_Max, a_Page, a_Pos, 0};
        SetScrollInfo(a_Window, SB_VERT, &info, TRUE);
    }

    // The context from GetDC covers the client area only, so the fill leaves the frame's pixels as
    // they were.
    static void Fill(HWND a_Window, COLORREF a_Color)
    {
        const HDC context = GetDC(a_Window);
        RECT client{};
        GetClientRect(a_Window, &client);
        const HBRUSH brush = CreateSolidBrush(a_Color);
        FillRect(context, &client, brush);
        DeleteObject(brush);
        ReleaseDC(a_Window, context);
    }

    uint32_t Shown(int a_X, int a_Y) const
    {
        const auto& frame = m_Host->GetLastFrame();
        // Rows follow one another, so the index is y * width + x, widened before the
        // multiplication. This reads the last frame the host got, so tests pump before they look.
        return frame.Pixels[static_cast<size_t>(a_Y) * frame.Width + a_X];
    }

    // The WM_VSCROLL requests received, in order.
    static std::vector<int> Requests()
    {
        std::vector<int> requests;
        for (const win32_test::Received& received : Log())
        {
            if (received.Message == WM_VSCROLL)
            {
                // The low word is the request code; the position that a thumb request carries in
                // the high word is dropped here.
                requests.push_back(LOWORD(received.WParam));
            }
        }
        return requests;
    }

    void Click(int a_X, int a_Y)
    {
        // The button events carry no position, so the move has to come first to decide where the
        // click lands.
        m_Host->PostMouseMove(a_X, a_Y);
        m_Host->PostMouseButton(host::MouseButton::Left, true);
        m_Host->PostMouseButton(host::MouseButton::Left, false);
        Pump();
    }

    HWND m_Main = nullptr;
};

TEST_F(NonClientTest, TheClientAreaLiesInsideTheBorderEdgeAndScrollBars)
{
    struct Case
    {
        DWORD Style;
        DWORD ExStyle;
        RECT Client; // in window coordinates
    };
    // A border takes 1 pixel a side, a client edge 2, and a scroll bar 16 at the right or bottom.
    // On a 100 x 100 window, border and vertical bar give a right side of 100 - 1 - 16 = 83; a
    // client edge with both bars gives 100 - 2 - 16 = 82.
    const Case cases[] = {
        {0, 0, {0, 0, 100, 100}},
        {WS_BORDER, 0, {1, 1, 99, 99}},
        {0, WS_EX_CLIENTEDGE, {2, 2, 98, 98}},
        {WS_BORDER | WS_VSCROLL, 0, {1, 1, 83, 99}},
        {WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, {2, 2, 82, 82}},
    };
    for (const Case& test : cases)
    {
        const HWND child = MakeChild(test.Style, test.ExStyle);
        RECT client{};
        GetClientRect(child, &client);
        EXPECT_EQ(client.right, test.Client.right - test.Client.left) << test.Style << " " << test.ExStyle;
        EXPECT_EQ(client.bottom, test.Client.bottom - test.Client.top);
        POINT origin{0, 0};
        ClientToScreen(child, &origin);
        EXPECT_EQ(origin.x, 10 + test.Client.left);
        EXPECT_EQ(origin.y, 10 + test.Client.top);
        RECT bounds{};
        GetWindowRect(child, &bounds);
        EXPECT_EQ(bounds.left, 10);
        EXPECT_EQ(bounds.right, 110) << "the window rectangle holds the frame";
        // A grandchild is placed in its parent's client coordinates.
        const HWND inner = CreateChild(child, 5, 5, 10, 10);
        GetWindowRect(inner, &bounds);
        // With WS_BORDER that is 10 + 1 + 5 = 16 on the screen.
        EXPECT_EQ(bounds.left, 10 + test.Client.left + 5);
        // Takes the child and the inner window with it, so the next case starts without them.
        DestroyWindow(m_Main);
    }
}

TEST_F(NonClientTest, ClientSizeComesFromWmNcCalcSize)
{
    Reaction() = [](HWND, UINT a_Message, WPARAM, LPARAM a_LParam, LRESULT& a_Result)
    {
        if (a_Message != WM_NCCALCSIZE || a_LParam == 0)
        {
            return false;
        }
        // The rectangle arrives as the window's and goes back as the client's: 100 - 2 * 7 = 86
        // wide, 100 - 2 * 3 = 94 high. The cast also holds when lParam points to
        // NCCALCSIZE_PARAMS, as that begins with the rectangle.
        InflateRect(reinterpret_cast<RECT*>(a_LParam), -7, -3);
        a_Result = 0;
        return true;
    };
    const HWND child = MakeChild(0, 0);
    RECT client{};
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 86);
    EXPECT_EQ(client.bottom, 94);
    Reaction() = nullptr;
    // Neither place nor size changes here, so SWP_FRAMECHANGED alone causes the new WM_NCCALCSIZE.
    // With the reaction gone, the client area fills the window again.
    SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 100) << "a frame change asks again";
}

TEST_F(NonClientTest, AShownWindowPaintsItsBorderOutsideItsClientArea)
{
    const HWND child = MakeChild(WS_BORDER, 0);
    Pump();
    EXPECT_EQ(std::count_if(Log().begin(), Log().end(),
                            [&](const win32_test::Received& a_Received)
                            { return a_Received.Window == child && a_Received.Message == WM_NCPAINT; }),
              1);
    // Both client areas turn red, and the border must still be black afterwards: neither fill may
    // reach it.
    Fill(m_Main, RGB(255, 0, 0));
    Fill(child, RGB(255, 0, 0));
    Pump();
    EXPECT_EQ(Shown(10, 50), kBlack) << "the border's left edge";
    // The child covers 10 to 109 on both axes, so 109 is its last pixel and 110 already the
    // parent's.
    EXPECT_EQ(Shown(109, 109), kBlack) << "its bottom-right corner";
    EXPECT_EQ(Shown(11, 50), kRed) << "the client area starts inside it";
    EXPECT_EQ(Shown(110, 50), kRed) << "the parent beside it";

    Log().clear();
    // The posted message must not stand in for the one that the resize causes, nor be merged with
    // it.
    PostMessageA(child, WM_NCPAINT, 0, 0);
    SetWindowPos(child, nullptr, 0, 0, 80, 80, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(std::count_if(Log().begin(), Log().end(),
                            [](const win32_test::Received& a_Received)
                            { return a_Received.Message == WM_NCPAINT; }),
              2)
        << "posted, then owed by the new size";
    EXPECT_EQ(Shown(89, 50), kBlack) << "the border at the new right edge";
}

TEST_F(NonClientTest, TheScrollBarShowsWhileItsRangeHasRoomAndPlacesItsThumb)
{
    const HWND child = MakeChild(WS_VSCROLL, 0);
    win32::scrollbars::Layout layout;
    // A range of 0 to 0 has a single position, so the bar goes and its 16 pixels return to the
    // client area.
    SetBar(child, 0, 0, 0, 0);
    EXPECT_FALSE(win32::scrollbars::LayoutOf(child, SB_VERT, layout)) << "nothing to scroll: hidden";
    RECT client{};
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 100);

    // Without this, Find could return a WM_SIZE from before the bar came back.
    Log().clear();
    SetBar(child, 0, 99, 10, 0);
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 84);
    ASSERT_NE(Find(WM_SIZE), nullptr) << "the client size changed";
    EXPECT_EQ(Find(WM_SIZE)->LParam, MAKELPARAM(84, 100));
    ASSERT_TRUE(win32::scrollbars::LayoutOf(child, SB_VERT, layout));
    // The arrows take 16 pixels at each end of the 100 pixel bar, which leaves a track of 68.
    EXPECT_EQ(layout.Track.top, 16);
    EXPECT_EQ(layout.Track.bottom, 84);
    EXPECT_EQ(layout.Thumb.top, 16) << "position 0: the thumb at the track's start";
    // The page's share of the track is 68 * 10 / 100, less than 7 pixels, so the minimum applies.
    EXPECT_EQ(layout.Thumb.bottom - layout.Thumb.top, 8) << "a page of a tenth, at least 8 pixels";

    // The page counts against the range, so the last position is 99 - 10 + 1 = 90, not 99.
    SetBar(child, 0, 99, 10, 90);
    ASSERT_TRUE(win32::scrollbars::LayoutOf(child, SB_VERT, layout));
    EXPECT_EQ(layout.Thumb.bottom, 84) << "the last position: the thumb at the track's end";
    // Half the range as the page gives a thumb of 68 / 2 = 34 and leaves 34 pixels of room.
    // Positions run from 0 to 50, so 25 puts the thumb 34 * 25 / 50 = 17 pixels down the track.
    SetBar(child, 0, 99, 50, 25);
    ASSERT_TRUE(win32::scrollbars::LayoutOf(child, SB_VERT, layout));
    EXPECT_EQ(layout.Thumb.top, 16 + 17);
    EXPECT_EQ(layout.Thumb.bottom - layout.Thumb.top, 34);

    // A page of 10 is more than the six positions from 0 to 5, which would hide the bar without
    // SIF_DISABLENOSCROLL.
    SetBar(child, 0, 5, 10, 0, SIF_DISABLENOSCROLL);
    ASSERT_TRUE(win32::scrollbars::LayoutOf(child, SB_VERT, layout)) << "kept, greyed";
    EXPECT_FALSE(layout.Enabled);
    EXPECT_TRUE(IsRectEmpty(&layout.Thumb));

    const HWND plain = CreateChild(m_Main, 150, 10, 50, 50);
    SetBar(plain, 0, 99, 10, 0);
    EXPECT_FALSE(win32::scrollbars::LayoutOf(plain, SB_VERT, layout)) << "a window made without the bar";
}

TEST_F(NonClientTest, HitTestNamesTheFramePartUnderAPoint)
{
    const HWND child = MakeChild(WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0);
    SetBar(child, 0, 99, 10, 0);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 9, 0, 0, 0};
    SetScrollInfo(child, SB_HORZ, &info, TRUE);
    // WM_NCHITTEST takes screen coordinates. Inside the 1 pixel border the vertical bar covers x
    // 93 to 108 and the horizontal one y 93 to 108, so 100 falls on a bar, 10 on the border and 5
    // outside the window.
    const auto hit = [&](int a_X, int a_Y)
    { return SendMessageA(child, WM_NCHITTEST, 0, MAKELPARAM(a_X, a_Y)); };
    EXPECT_EQ(hit(50, 50), HTCLIENT);
    EXPECT_EQ(hit(100, 50), HTVSCROLL);
    EXPECT_EQ(hit(50, 100), HTHSCROLL);
    EXPECT_EQ(hit(10, 50), HTBORDER);
    EXPECT_EQ(hit(5, 5), HTNOWHERE);
}

TEST_F(NonClientTest, TheMouseOnTheScrollBarSendsTheSystemsRequests)
{
    const HWND child = MakeChild(WS_VSCROLL, 0);
    SetBar(child, 0, 99, 10, 0);
    Pump();
    // The bar lies at x 94 .. 109 on the screen: arrows at y 10 .. 25 and 94 .. 109,
    // the thumb at 26 .. 33 while the position is 0.
    Log().clear();
    Click(100, 100);
    EXPECT_EQ(Requests(), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(Find(WM_LBUTTONDOWN), nullptr) << "the bar's click is no client click";

    Log().clear();
    Click(100, 15);
    EXPECT_EQ(Requests(), (std::vector<int>{SB_LINEUP, SB_ENDSCROLL}));

    Log().clear();
    // The thumb ends at y 33, so 70 lies in the track below it.
    Click(100, 70);
    EXPECT_EQ(Requests(), (std::vector<int>{SB_PAGEDOWN, SB_ENDSCROLL}));

    // The thumb of 8 leaves 68 - 8 = 60 pixels of room, and position 45 of 90 uses 30 of them. It
    // now starts at y 10 + 16 + 30 = 56, which puts the click at 30 in the track above it.
    SetBar(child, 0, 99, 10, 45);
    Log().clear();
    Click(100, 30);
    EXPECT_EQ(Requests(), (std::vector<int>{SB_PAGEUP, SB_ENDSCROLL}));

    // Dragging the thumb to the track's end.
    SetBar(child, 0, 99, 10, 0);
    Log().clear();
    // The thumb is taken 2 pixels below its top at 26. The capture checked below lets the child
    // follow the mouse beyond its own edge, as the later move to y 150 needs.
    m_Host->PostMouseMove(100, 28);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    Pump();
    EXPECT_EQ(GetCapture(), child);
    m_Host->PostMouseMove(100, 60);
    Pump();
    win32::scrollbars::Layout layout;
    ASSERT_TRUE(win32::scrollbars::LayoutOf(child, SB_VERT, layout));
    // The mouse went from 28 to 60, 32 pixels, and the thumb goes with it although the test sets
    // no new position.
    EXPECT_EQ(layout.Thumb.top, 16 + 32) << "the dragged thumb follows the mouse";
    // Past the bar's end at 109 the thumb stops at the end of its track, which is position 90.
    m_Host->PostMouseMove(100, 150);
    Pump();
    m_Host->PostMouseButton(host::MouseButton::Left, false);
    Pump();
    std::vector<std::pair<int, int>> drag;
    for (const win32_test::Received& received : Log())
    {
        if (received.Message == WM_VSCROLL)
        {
            drag.emplace_back(LOWORD(received.WParam), HIWORD(received.WParam));
        }
    }
    // One track request for each of the two moves, then the final position and the end on release;
    // the press itself sends none.
    ASSERT_EQ(drag.size(), 4u);
    EXPECT_EQ(drag[0].first, SB_THUMBTRACK);
    EXPECT_EQ(drag[0].second, 48) << "32 of 60 pixels of room over 90 positions";
    EXPECT_EQ(drag[1], std::make_pair(static_cast<int>(SB_THUMBTRACK), 90));
    EXPECT_EQ(drag[2], std::make_pair(static_cast<int>(SB_THUMBPOSITION), 90));
    EXPECT_EQ(drag[3].first, SB_ENDSCROLL);
    EXPECT_EQ(GetCapture(), nullptr);
}
} // namespace
