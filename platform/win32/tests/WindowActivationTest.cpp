/*
 * Tests which window is active, has the focus, holds the capture and lies in front, and which
 * messages announce a change. Tests make windows through the shared fixture, cause a change by a
 * call or by a focus event of the host, and then compare the message log and the current state.
 * The log also collects messages from creating and showing windows, so it is cleared before a step
 * whose exact messages count. Host events take effect only when Pump runs.
 */
#include "WindowTestSupport.h"

namespace
{
using WindowActivation = win32_test::WindowTest;

// Keeps the four activation and focus messages in their order and drops the rest, such as painting
// and sizing, so a test can compare the exact sequence.
std::vector<UINT> ActivationMessages(const std::vector<UINT>& a_Messages)
{
    std::vector<UINT> kept;
    for (UINT message : a_Messages)
    {
        if (message == WM_ACTIVATEAPP || message == WM_ACTIVATE || message == WM_SETFOCUS ||
            message == WM_KILLFOCUS)
        {
            kept.push_back(message);
        }
    }
    return kept;
}

TEST_F(WindowActivation, ShowingATopLevelWindowActivatesAndFocusesIt)
{
    const HWND window = CreateTopLevel();
    Log().clear();
    ShowWindow(window, SW_SHOWNORMAL);

    // The application is told first, then the window, and the focus comes last.
    EXPECT_EQ(ActivationMessages(Messages(window)),
              (std::vector<UINT>{WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS}));
    EXPECT_EQ(Find(WM_ACTIVATEAPP)->WParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(LOWORD(Find(WM_ACTIVATE)->WParam), WA_ACTIVE);
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_EQ(GetFocus(), window);
}

TEST_F(WindowActivation, HostFocusDrivesTheApplicationsActivation)
{
    const HWND window = CreateTopLevel();
    ShowWindow(window, SW_SHOWNORMAL);
    Log().clear();

    m_Host->PostFocus(false);
    Pump();
    // On losing the host's focus the window is told before the application, the reverse of gaining
    // it.
    EXPECT_EQ(ActivationMessages(Messages(window)),
              (std::vector<UINT>{WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}));
    EXPECT_EQ(LOWORD(Find(WM_ACTIVATE)->WParam), WA_INACTIVE);
    EXPECT_EQ(Find(WM_ACTIVATEAPP)->WParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    Log().clear();

    m_Host->PostFocus(true);
    // The host may report its focus twice; the second report must not send the messages again.
    m_Host->PostFocus(true);
    Pump();
    EXPECT_EQ(ActivationMessages(Messages(window)),
              (std::vector<UINT>{WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS}));
    EXPECT_EQ(GetActiveWindow(), window);
}

TEST_F(WindowActivation, FocusMovesBetweenWindowsWithKillAndSet)
{
    const HWND window = CreateTopLevel(WS_POPUP | WS_VISIBLE);
    const HWND child = CreateChild(window, 0, 0, 10, 10);
    Log().clear();

    // SetFocus returns the window that had the focus before. The parent loses it before the child
    // gets it, and the child learns the parent's handle from WParam.
    EXPECT_EQ(SetFocus(child), window);
    EXPECT_EQ(GetFocus(), child);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Log()[0].Window, window);
    EXPECT_EQ(Log()[0].Message, WM_KILLFOCUS);
    EXPECT_EQ(Log()[1].Window, child);
    EXPECT_EQ(Log()[1].Message, WM_SETFOCUS);
    EXPECT_EQ(Log()[1].WParam, reinterpret_cast<WPARAM>(window));

    // A disabled window cannot keep the focus, and the later SetFocus on it is refused, so the
    // focus stays empty.
    EnableWindow(child, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(SetFocus(child), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowActivation, HidingOrDestroyingPassesActivationOn)
{
    const HWND first = CreateTopLevel(WS_POPUP | WS_VISIBLE);
    const HWND second = CreateTopLevel(WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(GetActiveWindow(), second);
    SetCapture(second);

    // Hiding the active window gives activation to the other visible one and also ends the capture
    // that the hidden window held.
    ShowWindow(second, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetCapture(), nullptr);

    // The second window is still hidden, so nothing is left to take activation or focus.
    DestroyWindow(first);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowActivation, CaptureChangesAreAnnounced)
{
    const HWND first = CreateTopLevel();
    const HWND second = CreateTopLevel();
    EXPECT_EQ(SetCapture(first), nullptr);
    EXPECT_EQ(SetCapture(second), first);
    // The window that loses the capture gets the message, not the one that takes it.
    EXPECT_EQ(Find(WM_CAPTURECHANGED)->Window, first);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
}

// The front one of overlapping top-level windows, as a click finds it.
HWND Front()
{
    // The point (20, 20) lies inside each window that the tests below place, so the answer depends
    // on their order alone.
    return WindowFromPoint(POINT{20, 20});
}

TEST_F(WindowActivation, WindowOrderFollowsShowingPlacingAndActivation)
{
    // Showing and hiding the notice first gives it a place in the order behind the dialog, which
    // it must keep when it is shown again without activation.
    const HWND notice = CreateTopLevel(WS_POPUP, 0, 0, 200, 100);
    ShowWindow(notice, SW_SHOWNORMAL);
    ShowWindow(notice, SW_HIDE);
    const HWND dialog = CreateTopLevel(WS_POPUP, 0, 0, 300, 200);
    ShowWindow(dialog, SW_SHOWNORMAL);
    ASSERT_EQ(Front(), dialog);

    ShowWindow(notice, SW_SHOWNA);
    EXPECT_EQ(Front(), dialog) << "shown without activation, in its old place";
    EXPECT_EQ(GetActiveWindow(), dialog);
    SetActiveWindow(notice);
    EXPECT_EQ(Front(), notice) << "an activated window comes to the front";
    SetActiveWindow(dialog);
    EXPECT_EQ(Front(), dialog);

    ShowWindow(notice, SW_HIDE);
    ShowWindow(notice, SW_SHOW);
    EXPECT_EQ(Front(), notice) << "shown with activation";
    EXPECT_EQ(GetActiveWindow(), notice);
    EXPECT_EQ(GetFocus(), notice);

    // SWP_NOACTIVATE separates order from activation: the dialog comes to the front while the
    // notice stays active.
    SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(Front(), dialog);
    EXPECT_EQ(GetActiveWindow(), notice);
    SetWindowPos(dialog, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(Front(), notice);
    // Without SWP_NOACTIVATE the same move to the top also activates the dialog.
    SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(Front(), dialog);
    EXPECT_EQ(GetActiveWindow(), dialog);

    SetFocus(notice);
    EXPECT_EQ(Front(), notice) << "focus into another window activates it";
    // Hiding the active notice hands activation back to the dialog, the window left visible.
    ShowWindow(notice, SW_HIDE);
    EXPECT_EQ(Front(), dialog);
    EXPECT_EQ(GetActiveWindow(), dialog);
}

TEST_F(WindowActivation, OwnedWindowsStayInFrontOfTheirOwner)
{
    const HWND owner = CreateTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
    const HWND owned =
        CreateWindowExA(0, kClassName, "Owned", WS_POPUP, 0, 0, 100, 50, owner, nullptr, nullptr, nullptr);
    // Shown without activation; the next window is created visible and covers both the owner and
    // the owned one.
    ShowWindow(owned, SW_SHOWNA);
    const HWND other = CreateTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
    ASSERT_EQ(Front(), other);

    // Activating the owner lifts its owned window with it, and the owned one stays in front
    // although the owner is the active window.
    SetActiveWindow(owner);
    EXPECT_EQ(Front(), owned);
    EXPECT_EQ(GetActiveWindow(), owner);
    // The point lies outside the owned window of 100 by 50, so it shows that the owner itself rose
    // above the other window.
    EXPECT_EQ(WindowFromPoint(POINT{150, 150}), owner);
}
} // namespace
