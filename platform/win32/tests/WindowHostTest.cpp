#include "WindowTestSupport.h"

namespace
{
using WindowHost = win32_test::WindowTest;

TEST_F(WindowHost, TheFirstShownTopLevelWindowIsTheHostWindow)
{
    const HWND window = CreateTopLevel(WS_CAPTION, 100, 50, 326, 225);
    EXPECT_FALSE(m_Host->HasWindow());

    ShowWindow(window, SW_SHOWNORMAL);
    ASSERT_TRUE(m_Host->HasWindow());
    EXPECT_TRUE(m_Host->IsWindowShown());
    EXPECT_EQ(m_Host->GetWindowTitle(), "Window");
    int x = 0, y = 0, width = 0, height = 0;
    m_Host->GetWindowGeometry(x, y, width, height);
    EXPECT_EQ(x, 103);
    EXPECT_EQ(y, 72);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);

    SetWindowTextA(window, "Renamed");
    EXPECT_EQ(m_Host->GetWindowTitle(), "Renamed");
    MoveWindow(window, 0, 0, 106, 122, TRUE);
    m_Host->GetWindowGeometry(x, y, width, height);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(width, 100);

    const HWND other = CreateTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    EXPECT_EQ(m_Host->GetWindowTitle(), "Renamed") << "only the first window is the host's";
    DestroyWindow(other);

    DestroyWindow(window);
    EXPECT_FALSE(m_Host->HasWindow());
}

TEST_F(WindowHost, APopUpCoveringTheScreenIsFullScreen)
{
    const HWND window = CreateTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);
    EXPECT_FALSE(m_Host->IsFullscreen());
    SetWindowPos(window, nullptr, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                 SWP_NOZORDER);
    EXPECT_TRUE(m_Host->IsFullscreen());
    SetWindowLongA(window, GWL_STYLE, WS_CAPTION | WS_VISIBLE);
    EXPECT_FALSE(m_Host->IsFullscreen());
}

TEST_F(WindowHost, HostEventsReachTheWindow)
{
    const HWND window = CreateTopLevel(WS_POPUP | WS_VISIBLE, 10, 10, 100, 100);
    Log().clear();

    m_Host->PostClose();
    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_CLOSE);
    EXPECT_EQ(message.hwnd, window);
    EXPECT_TRUE(IsWindow(window)) << "closing is the window procedure's business";

    host::Event moved;
    moved.Type = host::EventType::WindowMoved;
    moved.X = 40;
    moved.Y = 30;
    m_Host->PostEvent(moved);
    Pump();
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 40);
    EXPECT_EQ(rect.top, 30);
    EXPECT_EQ(Find(WM_MOVE)->LParam, MAKELPARAM(40, 30));
}
} // namespace
