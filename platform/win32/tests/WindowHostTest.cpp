#include "WindowTestSupport.h"

#include "win32/DisplaySettings.h"
#include "win32/WindowHost.h"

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

// A pop-up sized past the screen's edges on every side, as a driver places its window
// over the desktop with a margin, is the full-screen display too; the host's points are
// then screen points. One that leaves a strip of the screen uncovered is not.
TEST_F(WindowHost, APopUpReachingPastTheScreensEdgesIsFullScreenAndShowsTheScreen)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const HWND window = CreateTopLevel(WS_POPUP | WS_VISIBLE, -4, -40, width + 20, height + 60);
    EXPECT_TRUE(m_Host->IsFullscreen());
    const POINT origin = win32::hostlink::HostClientOrigin();
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);

    MoveWindow(window, -4, -40, width + 20, height + 20, TRUE);
    EXPECT_FALSE(m_Host->IsFullscreen());
}

// A display mode set for the run is the desktop's size, so that a pop-up of that size at
// (0, 0), as the menu opens its 800 x 600 screen, is the full-screen display.
TEST_F(WindowHost, TheDesktopIsTheScreenInTheDisplayModeOfTheRun)
{
    win32::ResetDisplaySettings();
    DEVMODEA mode{};
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    mode.dmPelsWidth = 800;
    mode.dmPelsHeight = 600;
    mode.dmBitsPerPel = 24;
    ASSERT_EQ(ChangeDisplaySettingsA(&mode, 0), DISP_CHANGE_SUCCESSFUL);
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(desktop.right, 800);
    EXPECT_EQ(desktop.bottom, 600);

    CreateTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 800, 600);
    EXPECT_TRUE(m_Host->IsFullscreen());
    ChangeDisplaySettingsA(nullptr, 0);
    win32::ResetDisplaySettings();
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
