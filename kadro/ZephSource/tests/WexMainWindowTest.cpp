/*
 * Runs the main window against a headless host: tests post keys, focus changes and close requests
 * to the host, drain them with ProcessAll, then look at the window, the host and the logs. The
 * window object can be created once per run, so the fixture resets it after each test. Creating
 * the window already activates it, which is why callbacks, clip settings and INI settings are put
 * in place first. The recording procedure and the activation counter are globals, because the
 * window takes plain function pointers, and the tests that use them clear them first.
 */
#include "WexMainWindowTest.h"

#include "WexTraceCapture.h"
#include "ZephTestApplication.h"

#include "win32/Keyboard.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

using ::testing::HasSubstr;

namespace
{
int MODULE_ActivateCalls = 0;

void CountActivation()
{
    ++MODULE_ActivateCalls;
}

WNDPROC MODULE_WindowProc = nullptr;
// The key and character messages that reached the window procedure, with their codes.
std::vector<std::pair<UINT, WPARAM>> MODULE_Dispatched;

// Sits in front of the window's own procedure and forwards each message to it, so the window
// behaves as usual while key and character messages are noted.
LRESULT RecordingWindowProc(HWND a_HWnd, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    if (a_Message == WM_KEYDOWN || a_Message == WM_KEYUP || a_Message == WM_CHAR)
        MODULE_Dispatched.emplace_back(a_Message, a_WParam);
    return CallWindowProcA(MODULE_WindowProc, a_HWnd, a_Message, a_WParam, a_LParam);
}
} // namespace

using WexMainWindowTest = CWexMainWindowTest;

TEST_F(WexMainWindowTest, IsCreatedOncePerRun)
{
    CWexMainWindow* window = CWexMainWindow::CreateInstance();
    EXPECT_EQ(CWexMainWindow::FindInstance(), window);
    EXPECT_WEXASSERT(CWexMainWindow::CreateInstance(), "! m_Created");
    // Deleting the object does not clear m_Created, so the second creation fails just like the one
    // made while the window existed.
    CWexMainWindow::DeleteInstance(*window);
    EXPECT_EQ(CWexMainWindow::FindInstance(), nullptr);
    EXPECT_WEXASSERT(CWexMainWindow::CreateInstance(), "! m_Created");
}

TEST_F(WexMainWindowTest, AWindowedClientAreaIsTheSizeAskedForInTheDesktopCentre)
{
    CWexMainWindow& window = CreateWindow(true);
    const HWND hwnd = window.GetHWnd();
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, WIDTH);
    EXPECT_EQ(client.bottom, HEIGHT);
    RECT frame{};
    GetWindowRect(hwnd, &frame);
    // The frame is larger than the client area by its caption and borders, and it is the frame
    // that is centred. Halving both sizes separately matters for odd sizes, where integer division
    // drops the remainder.
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    EXPECT_EQ(frame.left, host::HeadlessHost::kScreenWidth / 2 - width / 2);
    EXPECT_EQ(frame.top, host::HeadlessHost::kScreenHeight / 2 - height / 2);
    EXPECT_NE(GetWindowLongA(hwnd, GWL_STYLE) & WS_CAPTION, 0);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_EQ(m_Host->GetWindowTitle(), "Kadro");
    EXPECT_FALSE(m_Host->IsFullscreen());
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE)) << "the first paint is done";
}

TEST_F(WexMainWindowTest, FullScreenCoversTheScreenUntilSwitchedToAWindow)
{
    CWexMainWindow& window = CreateWindow(false);
    RECT frame{};
    GetWindowRect(window.GetHWnd(), &frame);
    // The 640 by 480 passed to Create does not limit a full screen window; the size shows up again
    // as the client area after MakeWindowed.
    const RECT screen{0, 0, host::HeadlessHost::kScreenWidth, host::HeadlessHost::kScreenHeight};
    EXPECT_TRUE(EqualRect(&frame, &screen));
    EXPECT_NE(GetWindowLongA(window.GetHWnd(), GWL_STYLE) & WS_POPUP, 0);
    EXPECT_TRUE(m_Host->IsFullscreen());

    window.MakeWindowed();
    EXPECT_TRUE(window.IsWindowed());
    EXPECT_FALSE(m_Host->IsFullscreen());
    RECT client{};
    GetClientRect(window.GetHWnd(), &client);
    EXPECT_EQ(client.right, WIDTH);
}

TEST_F(WexMainWindowTest, CloseSetsTheQuitFlagAndTheWindowStays)
{
    CWexMainWindow& window = CreateWindow();
    // The close handler sets the quit flag on this object although the window is never handed it,
    // so the application has to exist before the message is processed.
    CZephTestApplication application;
    m_Host->PostClose();
    const std::vector<MSG> taken = ProcessAll(window);
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.front().message, WM_CLOSE);
    EXPECT_TRUE(application.GetQuit());
    EXPECT_TRUE(IsWindow(window.GetHWnd()));
    // The answer 0 means the message was handled. Windows' default handling of WM_CLOSE would
    // destroy the window.
    EXPECT_EQ(SendMessageA(window.GetHWnd(), WM_CLOSE, 0, 0), 0);

    // Filled with leftovers on purpose: with nothing pending, ProcessMessage returns false and
    // clears the message, so a caller cannot act on an old one.
    MSG none{window.GetHWnd(), WM_USER, 1, 2, 3, {4, 5}};
    EXPECT_FALSE(window.ProcessMessage(none));
    EXPECT_EQ(none.hwnd, nullptr);
    EXPECT_EQ(none.message, 0u);
}

TEST_F(WexMainWindowTest, KeyMessagesComeBackUndispatchedAndTheirCharactersDispatched)
{
    CWexMainWindow& window = CreateWindow();
    // The messages from creating the window are drained first, so that the lists below hold just
    // the key's messages.
    ProcessAll(window);
    // The window's procedure, wrapped to see what reaches it.
    MODULE_Dispatched.clear();
    // SetWindowLongA returns the previous procedure, which the recorder needs for forwarding.
    MODULE_WindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongA(window.GetHWnd(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingWindowProc)));
    m_Host->PostKey(0x1E, true);
    m_Host->PostKey(0x1E, false);

    std::vector<UINT> messages;
    for (const MSG& message : ProcessAll(window))
    {
        messages.push_back(message.message);
    }
    SetWindowLongA(window.GetHWnd(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(MODULE_WindowProc));
    // The caller gets all three messages, with WM_CHAR between press and release because it is
    // queued when the key press is translated. Of these, the window procedure sees the character
    // alone.
    EXPECT_EQ(messages, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_EQ(MODULE_Dispatched, (std::vector<std::pair<UINT, WPARAM>>{{WM_CHAR, 'a'}}));
}

TEST_F(WexMainWindowTest, ActivateAppDrivesTheActiveStateAndTheMouseClip)
{
    MODULE_ActivateCalls = 0;
    CWexMainWindow* window = CWexMainWindow::CreateInstance();
    // Callback and clip settings come before Create because the first activation happens inside
    // it: the counter is 1 as soon as Create returns.
    window->SetActivateCallback(&CountActivation);
    window->SetClipAllowed(true);
    window->SetClipToClientRect(true);
    ASSERT_TRUE(window->Create(INSTANCE, "Kadro", WIDTH, HEIGHT, true));

    EXPECT_TRUE(window->IsApplicationActive());
    EXPECT_EQ(MODULE_ActivateCalls, 1);
    EXPECT_TRUE(m_Host->IsMouseGrabbed());
    RECT clip{};
    GetClipCursor(&clip);
    // The clip rectangle is in screen coordinates, so the client area's corner is converted before
    // its size is added.
    POINT origin{0, 0};
    ClientToScreen(window->GetHWnd(), &origin);
    const RECT expected{origin.x, origin.y, origin.x + WIDTH, origin.y + HEIGHT};
    EXPECT_TRUE(EqualRect(&clip, &expected));

    m_Host->PostFocus(false);
    ProcessAll(*window);
    EXPECT_FALSE(window->IsApplicationActive());
    // The callback runs when activity is lost as well as when it is gained, so one round of losing
    // and regaining focus takes the counter from 1 to 3.
    EXPECT_EQ(MODULE_ActivateCalls, 2);
    EXPECT_FALSE(m_Host->IsMouseGrabbed());

    m_Host->PostFocus(true);
    ProcessAll(*window);
    EXPECT_TRUE(window->IsApplicationActive());
    EXPECT_EQ(MODULE_ActivateCalls, 3);
    EXPECT_TRUE(m_Host->IsMouseGrabbed());
}

TEST_F(WexMainWindowTest, TheFirstActivationSetsUpDirectInputUnlessSwitchedOff)
{
    struct Case
    {
        const char* Settings;
        bool UsesDInput;
    };
    const Case cases[] = {{"", true}, {"[Engine]\nUseDirectInput=0\n", false}};
    for (const Case& c : cases)
    {
        // The settings have to be on disk before CreateWindow, since the first activation reads
        // UseDirectInput.
        m_Game.WriteFile("VEDUZUV.INI", c.Settings);
        CWexMainWindow& window = CreateWindow();
        EXPECT_EQ(window.IsUsingDInput(), c.UsesDInput) << c.Settings;
        EXPECT_EQ(m_Host->IsRelativeMouse(), c.UsesDInput) << "the exclusive mouse is acquired";

        // Later activations give up and take back the devices.
        m_Host->PostFocus(false);
        ProcessAll(window);
        // Without focus the mouse is released in both cases; the setting matters again once focus
        // returns.
        EXPECT_FALSE(m_Host->IsRelativeMouse());
        m_Host->PostFocus(true);
        ProcessAll(window);
        EXPECT_EQ(m_Host->IsRelativeMouse(), c.UsesDInput);

        // A second window needs a fresh run, so the fixture is taken down and set up by hand.
        // Ending on SetUp leaves a valid fixture for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(WexMainWindowTest, MessagesWithoutTheWindowObjectGetDefaultAnswers)
{
    CWexMainWindow& window = CreateWindow();
    const HWND hwnd = window.GetHWnd();
    // This removes the C++ object but not the Windows window, so messages still arrive at a
    // procedure that has no object to pass them to.
    CWexMainWindow::DeleteInstance(window);

    EXPECT_EQ(SendMessageA(hwnd, WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(IsWindow(hwnd));
    // WA_ACTIVE is 1, the number in the logged text.
    SendMessageA(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_THAT(m_Game.ReadFile("ZephError01.log").value_or(""),
                HasSubstr("WM_ACTIVATE (1) arrives before window exists, or after window destroyed(?)"));
}

TEST_F(WexMainWindowTest, MessageTracesFollowTheSwitch)
{
    m_Game.WriteFile("VEDUZUV.INI", "[Debug]\nDebugWindowsMessage=1\n");
    CWexMainWindow& window = CreateWindow();
    CZephTestApplication application;
    ProcessAll(window);
    // The capture starts after the start-up messages are drained, so the text comes from the close
    // alone.
    CWexTraceCapture capture;
    m_Host->PostClose();
    ProcessAll(window);
    const std::string text = capture.Text();
    // The message number is traced in decimal and hexadecimal: WM_CLOSE is 16, or 10 in hex. It
    // shows up first when taken from the queue and again in the window procedure.
    EXPECT_THAT(text, HasSubstr("CWexMainWindow::GetMessage( 16/10 )\n"));
    EXPECT_THAT(text, HasSubstr("CWexMainWindow::GetMessage() : WM_CLOSE\n"));
    EXPECT_THAT(text, HasSubstr("CWexMainWindow::WindowProc( 16/10 )\n"));
    EXPECT_THAT(text, HasSubstr("CWexMainWindow::WindowProc( WM_CLOSE )\n"));
    EXPECT_THAT(text, HasSubstr("CZephApplication::SetQuit( 1 ) (m_Quit 0)\n"));
}

TEST_F(WexMainWindowTest, TheMouseIsClippedOnceAndOnlyWhenAllowed)
{
    // Create is never called here: clipping to a given rectangle works without a window handle.
    CWexMainWindow* window = CWexMainWindow::CreateInstance();
    const RECT first{10, 20, 110, 120};
    window->SetClipRect(first);
    window->SetMouseClipped(true);
    EXPECT_FALSE(m_Host->IsMouseGrabbed()) << "clipping is not allowed";

    window->SetClipAllowed(true);
    window->SetMouseClipped(true);
    RECT clip{};
    GetClipCursor(&clip);
    EXPECT_TRUE(EqualRect(&clip, &first));

    const RECT second{0, 0, 50, 50};
    // A new rectangle is only stored while the mouse is clipped. It takes effect at the next clip
    // after a release, which SetMouseCenter brings about below.
    window->SetClipRect(second);
    window->SetMouseClipped(true);
    GetClipCursor(&clip);
    EXPECT_TRUE(EqualRect(&clip, &first)) << "already clipped";

    window->SetMouseClipped(false);
    EXPECT_FALSE(m_Host->IsMouseGrabbed());
    window->SetMouseCenter(30, 40);
    GetClipCursor(&clip);
    EXPECT_TRUE(EqualRect(&clip, &second)) << "centring the mouse clips it";
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 30);
    EXPECT_EQ(cursor.y, 40);
}
