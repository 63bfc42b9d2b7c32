/*
 * Checks how the keyboard and mouse are set up, read, lost, released and acquired again. The tests
 * post input to the headless host; a ReadDIKeyboard or ReadDIMouse call then takes it over, and
 * only after that do IsDIKeyDown and the mouse record show it. Failures are mostly judged by the
 * error log in the game folder, because the read calls return no result that is checked here.
 */
#include "WexMainWindowTest.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

// The devices on a plain window of their own, without the main window.
class WexDInputTest : public CWexMainWindowTest
{
protected:
    void SetUp() override
    {
        CWexMainWindowTest::SetUp();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcA;
        windowClass.lpszClassName = "Plain";
        RegisterClassA(&windowClass);
        m_Window = CreateWindowExA(0, "Plain", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                   nullptr, nullptr);
    }

    // A log that was never written reads as empty, so comparing with an empty string means that
    // nothing was reported.
    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }

    HWND m_Window = nullptr;
    SWexDIMouseState m_Mouse;
};

TEST_F(WexDInputTest, DevicesAreSetUpAndReadOncePerCall)
{
    // A value other than zero, so that the check after the set-up can show that the record was
    // cleared.
    m_Mouse.MoveX = 99;
    ASSERT_TRUE(InitInputDevices(INSTANCE, m_Window, true, true, m_Mouse));
    EXPECT_EQ(m_Mouse.MoveX, 0) << "cleared at set-up";

    m_Host->PostKey(DIK_LSHIFT, true);
    // The key is posted but not yet read, so the state is still the old one.
    EXPECT_FALSE(IsDIKeyDown(DIK_LSHIFT));
    ReadDIKeyboard();
    EXPECT_TRUE(IsDIKeyDown(DIK_LSHIFT));
    EXPECT_FALSE(IsDIKeyDown(DIK_RSHIFT));

    m_Host->PostMouseMotion(3, 4);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    m_Host->PostMouseButton(host::MouseButton::Middle, true);
    ReadDIMouse(m_Mouse);
    m_Host->PostMouseMotion(-1, 2);
    // The second read moves 3 and 4 to the previous fields and stores only the motion since the
    // first, so MoveX is -1 and not the sum 2. The buttons stay down without new events.
    ReadDIMouse(m_Mouse);
    EXPECT_EQ(m_Mouse.MoveX, -1);
    EXPECT_EQ(m_Mouse.MoveY, 2);
    EXPECT_EQ(m_Mouse.PrevMoveX, 3);
    EXPECT_EQ(m_Mouse.PrevMoveY, 4);
    EXPECT_TRUE(m_Mouse.LeftButton);
    EXPECT_TRUE(m_Mouse.MiddleButton);
    EXPECT_FALSE(m_Mouse.RightButton);
    EXPECT_EQ(ErrorLog(), "");
    // 256 is the first value out of range; 255 is the last one accepted.
    EXPECT_WEXASSERT(IsDIKeyDown(256), "a_Key >= 0 && a_Key < 256");
}

TEST_F(WexDInputTest, ALostKeyboardIsReportedAndAcquiredAgain)
{
    ASSERT_TRUE(InitInputDevices(INSTANCE, m_Window, true, false, m_Mouse));
    m_Host->PostKey(DIK_A, true);
    ReadDIKeyboard();
    // Away and back between two reads: the keyboard was lost all the same.
    m_Host->PostFocus(false);
    m_Host->PostFocus(true);
    MSG message;
    // Empties the message queue, so that the focus changes are dealt with before the release of A
    // is posted.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
    {
        DispatchMessageA(&message);
    }
    m_Host->PostKey(DIK_A, false);
    // This read fails and logs the loss, but it also gets the keyboard back, so the release of A
    // shows in the read after it.
    ReadDIKeyboard();
    EXPECT_THAT(ErrorLog(), HasSubstr("Keyboard not acquired."));
    EXPECT_TRUE(IsDIKeyDown(DIK_A)) << "the last good read stays";

    ReadDIKeyboard();
    EXPECT_FALSE(IsDIKeyDown(DIK_A));
}

TEST_F(WexDInputTest, UnacquiredDevicesReadNothingUntilAcquiredAgain)
{
    ASSERT_TRUE(InitInputDevices(INSTANCE, m_Window, true, true, m_Mouse));
    EXPECT_TRUE(UnAcquireInputDevices(true, true));
    // Relative mouse mode goes with the acquired mouse: off here, and on again after
    // ReAcquireInputDevices.
    EXPECT_FALSE(m_Host->IsRelativeMouse());
    m_Host->PostKey(DIK_B, true);
    m_Host->PostMouseMotion(8, 8);
    ReadDIKeyboard();
    ReadDIMouse(m_Mouse);
    EXPECT_FALSE(IsDIKeyDown(DIK_B));
    EXPECT_EQ(m_Mouse.MoveX, 0) << "a failed mouse read changes nothing";
    EXPECT_THAT(ErrorLog(), HasSubstr("Warning failed to read DIKeyboard data"));

    EXPECT_TRUE(ReAcquireInputDevices(true, true));
    EXPECT_TRUE(m_Host->IsRelativeMouse());
    // B was pressed while the keyboard was released and is still held, so the first read after
    // acquiring shows it down.
    ReadDIKeyboard();
    EXPECT_TRUE(IsDIKeyDown(DIK_B));
}

TEST_F(WexDInputTest, FailuresAreLoggedAndAnswered)
{
    // A child window cannot own the devices.
    const HWND child =
        CreateWindowExA(0, "Plain", "", WS_CHILD, 0, 0, 1, 1, m_Window, nullptr, nullptr, nullptr);
    EXPECT_FALSE(InitInputDevices(INSTANCE, child, true, true, m_Mouse));
    const std::string log = ErrorLog();
    EXPECT_THAT(log, HasSubstr("Couldn't set cooperation level for DirectInput keyboard device"));
    EXPECT_THAT(log, HasSubstr("Init keyboard failed.\n"));
    // The mouse is tried even though the keyboard has failed, so the log holds the messages of
    // both.
    EXPECT_THAT(log, HasSubstr("Couldn't set cooperation level for DirectInput mouse device"));
    EXPECT_THAT(log, HasSubstr("Init Mouse failed.\n"));
    EXPECT_THAT(log, HasSubstr("WexDInput.cpp("));

    // Devices that were never set up fail to acquire, and say so.
    EXPECT_TRUE(ReAcquireInputDevices(true, true));
    // The call above returns true all the same; only the log tells of the failure.
    EXPECT_THAT(ErrorLog(), HasSubstr("Couldn't acquire DirectInput keyboard device\n"));
    EXPECT_THAT(ErrorLog(), HasSubstr("Couldn't acquire DirectInput mouse device\n"));
}

TEST_F(WexDInputTest, WithoutDirectInputReacquiringDoesNothing)
{
    // InitInputDevices has not run in this test, so there is nothing to acquire and nothing is
    // logged, unlike after a failed set-up.
    EXPECT_TRUE(ReAcquireInputDevices(true, true));
    EXPECT_TRUE(UnAcquireInputDevices(true, true));
    ReadDIKeyboard();
    ReadDIMouse(m_Mouse);
    EXPECT_EQ(ErrorLog(), "");
}
