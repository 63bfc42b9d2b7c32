/*
 * Tests the hints the application shows for a resting mouse, in real time. The fixture puts a
 * control with a hint on a visible form and shortens the pause; each test moves the mouse and then
 * takes messages until the hint appears or the wait runs out. The tests cover place and text, the
 * handlers that may change or refuse a hint, and the ways a hint goes away.
 */
#include "vcl/ApplicationEvents.h"
#include "vcl/Form.h"
#include "vcl/Forms.h"
#include "vcl/GraphicControl.h"

#include "win32/Time.h"

#include "PaintSupport.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace vcl;

// Keeps the data its hint came with.
class TDataHintWindow : public THintWindow
{
public:
    using THintWindow::THintWindow;
    void ActivateHintData(const RECT& a_Rect, const std::string& a_Hint, TObject* a_Data) override
    {
        Data = a_Data;
        THintWindow::ActivateHintData(a_Rect, a_Hint, a_Data);
    }
    TObject* Data = nullptr;
};

class HintTest : public vcl_test::PaintTest
{
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        // A fresh host, so that no input from an earlier test is left.
        m_Host = &host::UseFreshHeadlessHost();
        ResetForms();
        // Keeps the pause far below the 300 ms that WaitForHint allows.
        Application().SetHintPause(1);
        m_Form = new TForm(&Application());
        m_Form->SetBounds(0, 0, 200, 100);
        m_Button = new TGraphicControl(m_Form);
        m_Button->SetParent(m_Form);
        m_Button->SetBounds(10, 10, 50, 20);
        m_Button->SetHint("Klik hier voor help.");
        m_Button->SetShowHint(true);
        m_Form->Show();
    }
    void TearDown() override
    {
        ResetForms();
        PaintTest::TearDown();
    }
    // Takes messages until the hint's state is a_Showing; false after 300 ms.
    static bool WaitForHint(bool a_Showing)
    {
        const DWORD start = timeGetTime();
        // The unsigned difference stays right even when the millisecond counter wraps around.
        while (Application().HintShowing() != a_Showing && timeGetTime() - start < 300)
        {
            // The hint needs both messages and passing time, so each turn takes messages and then
            // sleeps briefly.
            Application().ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Application().HintShowing() == a_Showing;
    }

    TForm* m_Form = nullptr;
    TGraphicControl* m_Button = nullptr;
};

TEST_F(HintTest, RestingMouseShowsTheHintBelowTheCursorAndAButtonHidesIt)
{
    // Inside the button, which covers x 10 to 59 and y 10 to 29.
    m_Host->PostMouseMove(20, 15);
    ASSERT_TRUE(WaitForHint(true));
    // Kept as a plain handle, because it is checked again after the hint window has gone.
    const HWND window = Application().HintWindow()->Handle();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(Application().HintWindow()->Caption(), "Klik hier voor help.");
    RECT bounds{};
    GetWindowRect(window, &bounds);
    // The left edge is the cursor's x; the top lies 20 below its y, at 15 + 20 = 35.
    EXPECT_EQ(bounds.left, 20);
    EXPECT_EQ(bounds.top, 35);
    const RECT needed = Application().HintWindow()->CalcHintRect(1000, "Klik hier voor help.", nullptr);
    EXPECT_EQ(bounds.right - bounds.left, needed.right);
    Pump();
    EXPECT_EQ(WindowPixel(window, 1, 1), static_cast<TColor>(GetSysColor(COLOR_INFOBK)));

    m_Host->PostMouseButton(host::MouseButton::Left, true);
    ASSERT_TRUE(WaitForHint(false));
    EXPECT_FALSE(IsWindow(window)) << "the hint window's window went";
}

TEST_F(HintTest, HandlersChangeTheHintNewestEventsFirstAndCancelDispatchStopsTheOlder)
{
    std::vector<std::string> calls;
    TObject data;
    Application().SetOnShowHint(
        [&](std::string& a_Hint, bool&, THintInfo& a_Info)
        {
            calls.push_back("application");
            EXPECT_EQ(a_Info.HintControl, m_Button);
            // Relative to the control: 20 - 10 = 10 and 15 - 10 = 5.
            EXPECT_EQ(a_Info.CursorPos.x, 10);
            EXPECT_EQ(a_Info.CursorPos.y, 5);
            // The handlers share this string, so the next one sees "Help" and it becomes the
            // caption.
            a_Hint = "Help";
        });
    auto* older = new TApplicationEvents(m_Form);
    older->SetOnShowHint([&](std::string&, bool&, THintInfo&) { calls.push_back("older"); });
    auto* newer = new TApplicationEvents(m_Form);
    newer->SetOnShowHint(
        [&](std::string& a_Hint, bool&, THintInfo& a_Info)
        {
            calls.push_back("newer saw " + a_Hint);
            // The handler picks the window class by giving the function that makes it.
            a_Info.HintWindowClass = &MakeHintWindow<TDataHintWindow>;
            a_Info.HintData = &data;
            // Ends the round here, so "older" never gets into the list.
            newer->CancelDispatch();
        });

    m_Host->PostMouseMove(20, 15);
    ASSERT_TRUE(WaitForHint(true));
    EXPECT_EQ(calls, (std::vector<std::string>{"application", "newer saw Help"}));
    auto* window = dynamic_cast<TDataHintWindow*>(Application().HintWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Data, &data);
    EXPECT_EQ(window->Caption(), "Help");

    // The hint goes during the deletion itself; no messages are taken in between.
    delete m_Button;
    EXPECT_FALSE(Application().HintShowing()) << "the control took its hint along";
}

TEST_F(HintTest, NoHintWhenTheHandlerSaysNoOrHintsAreOff)
{
    Application().SetOnShowHint([](std::string&, bool& a_CanShow, THintInfo&) { a_CanShow = false; });
    m_Host->PostMouseMove(20, 15);
    // Waits out the full 300 ms, as only time can show that no hint comes.
    EXPECT_FALSE(WaitForHint(true));

    // With the handler gone, the second half depends on the switch alone. The mouse goes to x 21
    // so that it really moves.
    Application().SetOnShowHint(nullptr);
    Application().SetShowHint(false);
    m_Host->PostMouseMove(21, 15);
    EXPECT_FALSE(WaitForHint(true));
    EXPECT_EQ(Application().HintWindow(), nullptr);
}
} // namespace
