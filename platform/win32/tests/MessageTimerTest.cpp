/*
 * Checks that SetTimer delivers its ticks as WM_TIMER messages and that KillTimer and
 * DestroyWindow end them. The tests run the message loop by hand: GetMessageA waits for the tick,
 * and DispatchMessageA is what runs a timer procedure, which counts its calls in a global.
 */
#include "WindowTestSupport.h"

#include "win32/Time.h"

namespace
{
using MessageTimer = win32_test::WindowTest;

int MODULE_TimerCalls = 0;

void CountCall(HWND, UINT, UINT_PTR, DWORD)
{
    ++MODULE_TimerCalls;
}

TEST_F(MessageTimer, TimersPostWmTimerWhenDue)
{
    const HWND window = CreateTopLevel(WS_POPUP);
    ASSERT_EQ(SetTimer(window, 7, 10, nullptr), 7u);
    MSG message{};
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));

    const DWORD start = timeGetTime();
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    // The period is 10 ms, but timeGetTime counts whole milliseconds, so a full wait may show as
    // 9.
    EXPECT_GE(timeGetTime() - start, 9u);
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_EQ(message.hwnd, window);
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) << "the period starts again once taken";

    EXPECT_TRUE(KillTimer(window, 7));
    EXPECT_FALSE(KillTimer(window, 7));
}

TEST_F(MessageTimer, TimerProceduresRunAtDispatchOnlyForLiveTimers)
{
    MODULE_TimerCalls = 0;
    const UINT_PTR id = SetTimer(nullptr, 0, 10, &CountCall);
    ASSERT_NE(id, 0u);
    MSG message{};
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, WM_TIMER);
    DispatchMessageA(&message);
    EXPECT_EQ(MODULE_TimerCalls, 1);

    // A WM_TIMER from elsewhere that names a procedure calls nothing.
    KillTimer(nullptr, id);
    // The same message that raised the count above must leave it at 1 now that its timer is gone.
    DispatchMessageA(&message);
    MSG forged{nullptr, WM_TIMER, 99, reinterpret_cast<LPARAM>(&CountCall), 0, {}};
    DispatchMessageA(&forged);
    EXPECT_EQ(MODULE_TimerCalls, 1);
}

TEST_F(MessageTimer, ADestroyedWindowsTimersStop)
{
    const HWND window = CreateTopLevel(WS_POPUP);
    SetTimer(window, 1, 10, nullptr);
    DestroyWindow(window);
    EXPECT_FALSE(KillTimer(window, 1));
    EXPECT_EQ(SetTimer(window, 1, 10, nullptr), 0u);
}
} // namespace
