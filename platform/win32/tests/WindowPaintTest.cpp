/*
 * Checks when a window is asked to paint, which part of it, and what ends the asking. A window's
 * invalid area is kept as one rectangle, and WM_PAINT comes back for as long as that is not empty
 * and the window is visible. The tests watch this through GetUpdateRect, the message queue and the
 * fixture's log.
 */
#include "WindowTestSupport.h"

namespace
{
using WindowPaint = win32_test::WindowTest;

TEST_F(WindowPaint, AShownWindowIsPaintedUntilValidated)
{
    const HWND window = CreateTopLevel(WS_POPUP, 0, 0, 100, 80);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
    ShowWindow(window, SW_SHOWNORMAL);
    ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
    const RECT whole{0, 0, 100, 80};
    EXPECT_TRUE(EqualRect(&update, &whole));

    // Without BeginPaint the window keeps asking.
    Reaction() = [](HWND, UINT a_Message, WPARAM, LPARAM, LRESULT&) { return a_Message == WM_PAINT; };
    MSG message{};
    // The reaction answers WM_PAINT before DefWindowProcA can validate the window, so the second
    // round finds the message again.
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(message.message, WM_PAINT);
        DispatchMessageA(&message);
    }
    // The reaction has to go before Pump, which runs until the queue is empty and would be handed
    // WM_PAINT without end. The default procedure then validates, sending WM_ERASEBKGND from
    // inside WM_PAINT.
    Reaction() = nullptr;
    Log().clear();
    Pump();
    EXPECT_EQ(Messages(window), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowPaint, InvalidatedPartsGatherIntoTheirBounds)
{
    const HWND window = CreateTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 100, 80);
    ValidateRect(window, nullptr);
    const RECT first{10, 10, 20, 20};
    const RECT second{50, 5, 60, 15};
    const RECT outside{200, 200, 300, 300};
    InvalidateRect(window, &first, FALSE);
    InvalidateRect(window, &second, FALSE);
    InvalidateRect(window, &outside, FALSE);

    PAINTSTRUCT paint{};
    const HDC deviceContext = BeginPaint(window, &paint);
    ASSERT_NE(deviceContext, nullptr);
    EXPECT_EQ(WindowFromDC(deviceContext), window);
    // The smallest rectangle around the first two: left 10 and bottom 20 come from the first, top
    // 5 and right 60 from the second. The third lies outside the 100 x 80 client area and adds
    // nothing.
    const RECT bounds{10, 5, 60, 20};
    EXPECT_TRUE(EqualRect(&paint.rcPaint, &bounds));
    // None of the three calls asked for the background to be erased.
    EXPECT_FALSE(paint.fErase);
    EXPECT_TRUE(EndPaint(window, &paint));
    EXPECT_EQ(WindowFromDC(deviceContext), nullptr);
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
}

TEST_F(WindowPaint, UpdateWindowPaintsAtOnceAndHiddenWindowsWait)
{
    const HWND window = CreateTopLevel(WS_POPUP, 0, 0, 100, 80);
    InvalidateRect(window, nullptr, TRUE);
    Log().clear();
    UpdateWindow(window);
    MSG message{};
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(Messages().empty());

    ShowWindow(window, SW_SHOWNA);
    UpdateWindow(window);
    // Only the ends of the sequence are checked: showing comes first, and the erase inside the
    // paint comes last.
    EXPECT_EQ(Messages(window).front(), WM_SHOWWINDOW);
    EXPECT_EQ(Messages(window).back(), WM_ERASEBKGND);
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
}
} // namespace
