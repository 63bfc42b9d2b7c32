/*
 * Posts keys, mouse moves, buttons and wheel turns at the headless host and checks which window
 * gets which message, with what parameters. Most tests create windows, clear the queue with
 * TakeAll, post input and take the queue again to compare. Messages that are sent instead of
 * queued are looked up in the fixture's log. The later tests cover leave tracking, suppressed
 * mouse messages, activation by a click and the keys that close a window.
 */
#include "WindowTestSupport.h"

#include "win32/InputRouter.h"
#include "win32/Keyboard.h"

namespace
{
using InputRouter = win32_test::WindowTest;

// Empties the queue without dispatching, so the messages taken do not reach a window procedure.
// Tests use the result, or drop it to get rid of what creating windows left behind.
std::vector<MSG> TakeAll()
{
    std::vector<MSG> messages;
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
    {
        if (message.message != WM_PAINT)
        {
            messages.push_back(message);
        }
        else
        {
            // Removing a paint message does not end it: it returns as long as the window has an
            // invalid area. Without this call the loop would not finish.
            ValidateRect(message.hwnd, nullptr);
        }
    }
    return messages;
}

TEST_F(InputRouter, KeysGoToTheFocusWindowWithTheirScanCodes)
{
    const HWND window = CreateTopLevel(WS_POPUP | WS_VISIBLE);
    const HWND child = CreateChild(window, 0, 0, 10, 10);
    SetFocus(child);
    // The low seven bits are the scan code and the top bit marks an extended key: 0xCB is 0x80 +
    // 0x4B. In the message these become 0x4B in bits 16 to 23 and a 1 in bit 24.
    m_Host->PostKey(0xCB, true); // Left arrow, an extended key.
    // A second press with no release between them is a repeat, which bit 30 reports as "was
    // already down".
    m_Host->PostKey(0xCB, true);
    m_Host->PostKey(0xCB, false);

    const std::vector<MSG> messages = TakeAll();
    ASSERT_EQ(messages.size(), 3u);
    for (const MSG& message : messages)
    {
        EXPECT_EQ(message.hwnd, child);
        EXPECT_EQ(message.wParam, static_cast<WPARAM>(VK_LEFT));
        EXPECT_EQ((message.lParam >> 16) & 0xFF, 0x4B);
        EXPECT_EQ((message.lParam >> 24) & 1, 1);
    }
    EXPECT_EQ(messages[0].message, WM_KEYDOWN);
    EXPECT_EQ((messages[0].lParam >> 30) & 1, 0) << "first press";
    EXPECT_EQ((messages[1].lParam >> 30) & 1, 1) << "auto-repeat";
    EXPECT_EQ(messages[2].message, WM_KEYUP);
    EXPECT_EQ((messages[2].lParam >> 31) & 1, 1);
}

TEST_F(InputRouter, KeysWithoutAWindowToTakeThemAreDropped)
{
    m_Host->PostKey(0x1E, true);
    EXPECT_TRUE(TakeAll().empty());
    // The state is kept even when no message is made. The cast drops the sign, as the result is a
    // signed 16-bit number with its top bit set.
    EXPECT_EQ(static_cast<uint16_t>(GetAsyncKeyState('A')), 0x8001) << "the key is down and was pressed";
}

TEST_F(InputRouter, MouseInputGoesToTheWindowUnderTheCursor)
{
    // The host's positions count from this window's corner, which is at (100, 100) on the screen.
    // The child is at (50, 50) in it, so the host's (55, 56) is (5, 6) in the child.
    const HWND window = CreateTopLevel(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
    const HWND child = CreateChild(window, 50, 50, 20, 20);
    TakeAll();
    Log().clear();

    m_Host->PostMouseMove(10, 10);
    m_Host->PostMouseMove(55, 56);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    m_Host->PostMouseMove(56, 57);
    m_Host->PostMouseMove(58, 59);
    const std::vector<MSG> messages = TakeAll();

    // Five inputs give four messages. The first two moves go to different windows and both stay;
    // the last two merge into one at (58 - 50, 59 - 50) = (8, 9).
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].hwnd, window);
    EXPECT_EQ(messages[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(messages[1].hwnd, child);
    EXPECT_EQ(messages[1].lParam, MAKELPARAM(5, 6));
    EXPECT_EQ(messages[2].message, WM_LBUTTONDOWN);
    EXPECT_EQ(messages[3].message, WM_MOUSEMOVE);
    EXPECT_EQ(messages[3].lParam, MAKELPARAM(8, 9)) << "moves not yet taken collapse into the last";
    EXPECT_EQ(messages[3].wParam, MK_LBUTTON);
    // The message's point is in screen coordinates: 100 + 58.
    EXPECT_EQ(messages[3].pt.x, 158);

    // The cursor message is sent to the window directly, so it is in the log and not among the
    // messages taken.
    const win32_test::Received* setCursor = Find(WM_SETCURSOR);
    ASSERT_NE(setCursor, nullptr);
    EXPECT_EQ(LOWORD(static_cast<uintptr_t>(setCursor->LParam)), HTCLIENT);
    EXPECT_EQ(HIWORD(static_cast<uintptr_t>(setCursor->LParam)), WM_MOUSEMOVE);
}

TEST_F(InputRouter, CaptureTakesTheMouseAndWheelGoesToTheFocus)
{
    const HWND window = CreateTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    const HWND other = CreateTopLevel(WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);
    // The window created last is the active one, so the first is made active again to have the
    // focus when the wheel turns.
    SetActiveWindow(window);
    SetCapture(other);
    TakeAll();

    m_Host->PostMouseMove(10, 10);
    m_Host->PostMouseWheel(-1);
    const std::vector<MSG> messages = TakeAll();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].hwnd, other);
    // The capturing window gets the move although the pointer is outside it. Its left edge is at
    // 200, so x is 10 - 200 = -190, and readers of the parameter have to treat it as signed.
    EXPECT_EQ(messages[0].lParam, MAKELPARAM(-190, 10));
    EXPECT_EQ(messages[1].message, WM_MOUSEWHEEL);
    EXPECT_EQ(messages[1].hwnd, window);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(messages[1].wParam), -WHEEL_DELTA);
}

// Asks for one leave message for the window. The size field has to be right or the request is
// refused.
bool TrackLeave(HWND a_Window, DWORD a_Flags = TME_LEAVE)
{
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), a_Flags, a_Window, 0};
    return TrackMouseEvent(&track) != FALSE;
}

std::vector<HWND> LeaveTargets(const std::vector<MSG>& a_Messages)
{
    std::vector<HWND> targets;
    for (const MSG& message : a_Messages)
    {
        if (message.message == WM_MOUSELEAVE)
        {
            targets.push_back(message.hwnd);
        }
    }
    return targets;
}

TEST_F(InputRouter, ATrackedWindowHearsOnceThatThePointerLeftIt)
{
    const HWND window = CreateTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    const HWND child = CreateChild(window, 50, 50, 20, 20);
    m_Host->PostMouseMove(10, 10);
    // The pointer is put over the window before tracking starts; a window that is not under the
    // pointer would be told of the leave at once.
    TakeAll();
    ASSERT_TRUE(TrackLeave(window));
    EXPECT_TRUE(LeaveTargets(TakeAll()).empty()) << "the pointer is over the window";

    m_Host->PostMouseMove(20, 20);
    EXPECT_TRUE(LeaveTargets(TakeAll()).empty()) << "moving inside";
    // Going onto the child and back gives a single leave message, since coming back does not start
    // the tracking again.
    m_Host->PostMouseMove(55, 55);
    m_Host->PostMouseMove(10, 10);
    EXPECT_EQ(LeaveTargets(TakeAll()), std::vector<HWND>{window}) << "onto the child counts as leaving";

    // The pointer is at (10, 10), outside the child, so no further move is needed for its message.
    ASSERT_TRUE(TrackLeave(child));
    EXPECT_EQ(LeaveTargets(TakeAll()), std::vector<HWND>{child}) << "not under the pointer: at once";
    m_Host->PostMouseMove(55, 55);
    m_Host->PostMouseMove(10, 10);
    EXPECT_TRUE(LeaveTargets(TakeAll()).empty()) << "the leave ended the tracking";
}

TEST_F(InputRouter, MouseTrackingRefusesBadRequestsAndCanBeCancelled)
{
    const HWND window = CreateTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    m_Host->PostMouseMove(10, 10);
    TakeAll();
    // One byte too many is enough for a refusal.
    TRACKMOUSEEVENT wrongSize{sizeof(TRACKMOUSEEVENT) + 1, TME_LEAVE, window, 0};
    EXPECT_FALSE(TrackMouseEvent(&wrongSize));
    EXPECT_FALSE(TrackMouseEvent(nullptr));
    EXPECT_FALSE(TrackLeave(nullptr));
    EXPECT_FALSE(TrackLeave(window, 0));

    ASSERT_TRUE(TrackLeave(window));
    // Cancelling names the kind of tracking to stop, so TME_LEAVE is given along with TME_CANCEL.
    ASSERT_TRUE(TrackLeave(window, TME_LEAVE | TME_CANCEL));
    m_Host->PostMouseMove(300, 300);
    EXPECT_TRUE(LeaveTargets(TakeAll()).empty());

    m_Host->PostMouseMove(10, 10);
    ASSERT_TRUE(TrackLeave(window));
    // The window is destroyed while still tracked, so the next move must find no request left for
    // it.
    DestroyWindow(window);
    m_Host->PostMouseMove(300, 300);
    EXPECT_TRUE(LeaveTargets(TakeAll()).empty()) << "a destroyed window hears nothing";
}

TEST_F(InputRouter, SuppressedMouseMakesNoMessages)
{
    CreateTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    TakeAll();
    win32::input::SetMouseMessagesSuppressed(true);
    m_Host->PostMouseMotion(5, 5);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    EXPECT_TRUE(TakeAll().empty());
    // Only the messages are held back. The button's state is still kept, and its top bit makes the
    // result negative.
    EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0);
}

TEST_F(InputRouter, AClickActivatesTheWindowClicked)
{
    const HWND first = CreateTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    const HWND second = CreateTopLevel(WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);
    ASSERT_EQ(GetActiveWindow(), second);
    // The cursor is relative to the host window, which is the first one.
    m_Host->PostMouseMove(50, 50);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    TakeAll();
    EXPECT_EQ(GetActiveWindow(), first);
}

TEST_F(InputRouter, AltF4AsksTheWindowToClose)
{
    const HWND window = CreateTopLevel(WS_POPUP | WS_VISIBLE);
    // Answering WM_CLOSE here keeps the default handling, which destroys the window, from running,
    // so the window must still exist at the end.
    Reaction() = [](HWND, UINT a_Message, WPARAM, LPARAM, LRESULT&) { return a_Message == WM_CLOSE; };
    // Alt is not released before the second key, so that key arrives as part of the combination.
    m_Host->PostKey(0x38, true);
    m_Host->PostKey(0x3E, true);
    // TakeAll would only remove the messages; here they have to be handled for the close request
    // to reach the window.
    Pump();
    EXPECT_NE(Find(WM_CLOSE), nullptr);
    EXPECT_TRUE(IsWindow(window));
}
} // namespace
