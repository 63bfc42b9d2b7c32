/*
 * Tests how the application's message loop copes with exceptions thrown inside a window procedure.
 * The tests post private messages to the fixture's window, whose procedure throws, and then run
 * the loop, so each exception has to leave the dispatch before the application can handle it.
 * Without a handler of its own, a test finds the text in the debug output, which the fixture
 * gathers in m_Output. Host, windows and forms are global state, so the fixture resets them before
 * and after each test.
 */
#include "vcl/Forms.h"

#include "win32/DebugOutput.h"
#include "win32/WindowSystem.h"

#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace vcl;

// Windows leaves the numbers from WM_USER up to a window class for its own messages, so these do
// not collide with system messages.
constexpr UINT kThrowVcl = WM_USER + 1;
constexpr UINT kThrowStd = WM_USER + 2;
constexpr UINT kAbort = WM_USER + 3;
constexpr UINT kTerminate = WM_USER + 4;

LRESULT ThrowingProc(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    switch (a_Message)
    {
    case kThrowVcl:
        throw Exception("Kapot");
    case kThrowStd:
        throw std::runtime_error("bad");
    case kAbort:
        throw EAbort("silent");
    case kTerminate:
        Application().Terminate();
        return 0;
    default:
        return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
    }
}

class ApplicationLoop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
        ResetForms();
        win32::SetDebugOutputSink([this](std::string_view a_Text) { m_Output += a_Text; });
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &ThrowingProc;
        windowClass.lpszClassName = "Thrower";
        RegisterClassA(&windowClass);
        m_Window =
            CreateWindowExA(0, "Thrower", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        // The sink captured this, so it is removed before the fixture goes away.
        win32::SetDebugOutputSink(nullptr);
        ResetForms();
        win32::ResetWindowSystem();
        host::ResetHost();
    }

    HWND m_Window = nullptr;
    std::string m_Output;
};

TEST_F(ApplicationLoop, ExceptionsOfTheLoopReachOnExceptionAndTheLoopGoesOn)
{
    std::vector<std::string> handled;
    Application().SetOnException(
        [&](TObject* a_Sender, const Exception& a_Exception)
        {
            EXPECT_EQ(a_Sender, &Application());
            handled.push_back(a_Exception.Message());
        });
    // kTerminate has to come last: it is what makes Run return. That it is reached also shows that
    // the loop survived the three exceptions before it.
    for (const UINT message : {kThrowVcl, kAbort, kThrowStd, kTerminate})
    {
        PostMessageA(m_Window, message, 0, 0);
    }

    Application().Run();

    EXPECT_TRUE(Application().Terminated());
    // EAbort was thrown between these two but is absent: it ends its message without a call to the
    // handler.
    EXPECT_EQ(handled, (std::vector<std::string>{"Kapot", "bad"}));
}

TEST_F(ApplicationLoop, DefaultHandlerTracesTheMessage)
{
    Application().SetTitle("Kadro Menu");
    PostMessageA(m_Window, kThrowVcl, 0, 0);

    Application().ProcessMessages();

    EXPECT_NE(m_Output.find("Kadro Menu: Kapot\n"), std::string::npos) << m_Output;
    EXPECT_FALSE(Application().Terminated());
}

TEST_F(ApplicationLoop, ProcessMessagesTakesPostedMessagesThenStopsAtTheQuitMessage)
{
    // Posted first, yet the other message is still handled: WM_QUIT is delivered only when no
    // posted messages are left in the queue.
    PostQuitMessage(0);
    PostMessageA(m_Window, kThrowVcl, 0, 0);
    int calls = 0;
    Application().SetOnException([&](TObject*, const Exception&) { ++calls; });

    Application().ProcessMessages();

    EXPECT_TRUE(Application().Terminated());
    EXPECT_EQ(calls, 1);
}
} // namespace
