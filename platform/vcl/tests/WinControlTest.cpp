/*
 * Drives windowed and windowless controls through a headless host and the emulated window system,
 * and checks bounds, mouse routing, capture, hover notices, focus and tab order. Input is posted
 * to the host and then pumped as messages into the controls, whose overrides append to a log. The
 * tests compare that log as a whole, so a missing, extra or misplaced notice fails them. Mouse and
 * focus tests first call Handle() on the form so that its window exists before input or focus is
 * sent.
 */
#include "vcl/WinControl.h"

#include "win32/WindowSystem.h"

#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace vcl;

// A windowless control that logs its clicks, mouse presses and hover notices.
class TLogged : public TControl
{
public:
    // There is no owner, so the control lives as long as its parent keeps it. Each one covers 50
    // by 20 pixels at top 10, which the coordinates in the tests rely on.
    TLogged(TWinControl* a_Parent, std::vector<std::string>& a_Log, int a_Left)
        : TControl(nullptr), m_Log(a_Log)
    {
        SetBounds(a_Left, 10, 50, 20);
        SetParent(a_Parent);
    }
    void Click() override { m_Log.push_back("click"); }
    // Cuts the control's left half out, so that presses there reach what lies behind.
    bool LeftHalfCutOut = false;

protected:
    void WndProc(TMessage& a_Message) override
    {
        if (a_Message.Msg == CM_HITTEST && LeftHalfCutOut)
        {
            // LParam carries the point in the control's own coordinates. With a width of 50, x 24
            // answers 0 and lets the mouse through, while x 25 answers 1.
            a_Message.Result = LParamX(a_Message.LParam) >= Width() / 2 ? 1 : 0;
            // Returning here keeps the base class from replacing the answer.
            return;
        }
        if (a_Message.Msg == CM_MOUSEENTER || a_Message.Msg == CM_MOUSELEAVE)
        {
            m_Log.push_back(a_Message.Msg == CM_MOUSEENTER ? "enter" : "leave");
        }
        // Passing the message on is what lets the base class turn mouse messages into the
        // MouseDown and Click calls logged here.
        TControl::WndProc(a_Message);
    }
    void MouseDown(TMouseButton, TShiftState, int a_X, int a_Y) override
    {
        m_Log.push_back("down " + std::to_string(a_X) + "," + std::to_string(a_Y));
    }

private:
    std::vector<std::string>& m_Log;
};

// A windowed control that logs its mouse enter and leave notices under its name.
class TLoggedWindow : public TWinControl
{
public:
    TLoggedWindow(TWinControl* a_Parent, std::string a_Name, std::vector<std::string>& a_Log)
        : TWinControl(nullptr), m_Name(std::move(a_Name)), m_Log(a_Log)
    {
        SetParent(a_Parent);
    }

protected:
    void WndProc(TMessage& a_Message) override
    {
        if (a_Message.Msg == CM_MOUSEENTER || a_Message.Msg == CM_MOUSELEAVE)
        {
            m_Log.push_back(m_Name + (a_Message.Msg == CM_MOUSEENTER ? " enter" : " leave"));
        }
        TWinControl::WndProc(a_Message);
    }

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
};

// A windowless control that notes, when clicked, which window holds the mouse.
class TCaptureProbe : public TControl
{
public:
    explicit TCaptureProbe(TWinControl* a_Parent) : TControl(nullptr)
    {
        SetBounds(20, 10, 50, 20);
        SetParent(a_Parent);
    }
    void Click() override
    {
        Clicked = true;
        // The capture is read during the click itself, because a later reading could not show
        // whether it was released before or after the handler ran.
        CaptureAtClick = GetCapture();
    }
    bool Clicked = false;
    HWND CaptureAtClick = nullptr;
};

// Gives each test a new host, an empty window system and a 200 by 100 form at the origin, so form
// coordinates equal screen coordinates.
class WinControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Host = &host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
        m_Form.SetBounds(0, 0, 200, 100);
    }
    void TearDown() override
    {
        // The form goes first, while the window system that holds its windows and the log its
        // children write to still exist.
        m_Owner.reset();
        win32::ResetWindowSystem();
        host::ResetHost();
    }

    // Dispatches queued messages for any window until the queue is empty. Posted input has no
    // effect on the controls before this runs.
    static void Pump()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
            DispatchMessageA(&message);
        }
    }
    // Presses at the first point and releases at the second. Pumping in between makes the controls
    // handle the press before the pointer moves on, as in a real drag.
    void ClickAt(int a_X, int a_Y, int a_ReleaseX, int a_ReleaseY)
    {
        m_Host->PostMouseMove(a_X, a_Y);
        m_Host->PostMouseButton(host::MouseButton::Left, true);
        Pump();
        m_Host->PostMouseMove(a_ReleaseX, a_ReleaseY);
        m_Host->PostMouseButton(host::MouseButton::Left, false);
        Pump();
    }

    host::HeadlessHost* m_Host = nullptr;
    // Frees the form, and with it its children, before the window system goes.
    std::unique_ptr<TWinControl> m_Owner = std::make_unique<TWinControl>(nullptr);
    // Must stay declared after m_Owner, since members are initialised in order and this reference
    // is taken from it.
    TWinControl& m_Form = *m_Owner;
    std::vector<std::string> m_Log;
};

TEST_F(WinControl, WindowFollowsTheControlsBoundsVisibilityAndText)
{
    TWinControl panel(nullptr);
    panel.SetBounds(5, 6, 30, 40);
    panel.SetParent(&m_Form);
    // Asking for the child's handle also creates the form's window, which nothing has requested
    // before.
    const HWND window = panel.Handle();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(m_Form.HandleAllocated());
    EXPECT_EQ(GetParent(window), m_Form.Handle());

    // These changes come after the window was made, so they test that an existing window is kept
    // in step rather than created with the right values.
    panel.SetBounds(7, 8, 20, 10);
    panel.SetVisible(false);
    panel.SetEnabled(false);
    panel.SetCaption("Paneel");

    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 7);
    EXPECT_EQ(rect.bottom - rect.top, 10);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(IsWindowEnabled(window));
    char text[16];
    GetWindowTextA(window, text, sizeof(text));
    EXPECT_STREQ(text, "Paneel");

    // Losing the parent destroys the window, but the control object stays and can be asked about
    // its handle.
    panel.SetParent(nullptr);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(panel.HandleAllocated());
}

TEST_F(WinControl, PostedMouseReachesTheWindowlessChildUnderIt)
{
    new TLogged(&m_Form, m_Log, 20);
    m_Form.Handle();

    // The child starts at 20,10, so a press at 25,15 is its own 5,5. The release at 30,12 is still
    // inside and therefore completes a click.
    ClickAt(25, 15, 30, 12);

    EXPECT_EQ(m_Log, (std::vector<std::string>{"enter", "down 5,5", "click"}));
}

TEST_F(WinControl, AClickedChildHasLetTheMouseGoSoThatADialogItOpensHearsIt)
{
    auto* probe = new TCaptureProbe(&m_Form);
    m_Form.Handle();

    ClickAt(25, 15, 26, 16);

    EXPECT_TRUE(probe->Clicked);
    EXPECT_EQ(probe->CaptureAtClick, nullptr);
}

TEST_F(WinControl, PressedChildKeepsTheMouseAndHoverNoticesFollowIt)
{
    new TLogged(&m_Form, m_Log, 20);
    m_Form.Handle();

    // The release at 150,80 falls outside the child, so there is no click. The extra move
    // afterwards must not bring a second leave.
    ClickAt(25, 15, 150, 80);
    m_Host->PostMouseMove(160, 80);
    Pump();

    EXPECT_EQ(m_Log, (std::vector<std::string>{"enter", "down 5,5", "leave"}));
}

TEST_F(WinControl, WindowedControlsHearTheMouseEnterAndLeave)
{
    // A logging form of its own replaces m_Form here, so that the parent's notices show up among
    // those of the children.
    auto form = std::make_unique<TLoggedWindow>(nullptr, "form", m_Log);
    form->SetBounds(0, 0, 200, 100);
    new TLogged(form.get(), m_Log, 20);
    auto* panel = new TLoggedWindow(form.get(), "panel", m_Log);
    panel->SetBounds(100, 10, 50, 40);
    form->Handle();
    // Returns only the notices caused by this one move, because the log is cleared first.
    const auto moveTo = [&](int a_X, int a_Y)
    {
        m_Log.clear();
        m_Host->PostMouseMove(a_X, a_Y);
        Pump();
        return m_Log;
    };

    // The point lies in the form's window and in its windowless child, and the window hears of it
    // before the child does.
    EXPECT_EQ(moveTo(25, 15), (std::vector<std::string>{"form enter", "enter"}));
    EXPECT_TRUE(moveTo(26, 16).empty()) << "moving inside";
    // Leaving goes the other way round: the windowless child first, then the form, and only then
    // does the panel's window hear its enter.
    EXPECT_EQ(moveTo(110, 20), (std::vector<std::string>{"leave", "form leave", "panel enter"}))
        << "a child window's area is outside the parent";
    // This point is on the form but on none of its children, so only the form is entered.
    EXPECT_EQ(moveTo(190, 90), (std::vector<std::string>{"panel leave", "form enter"}));
    EXPECT_EQ(moveTo(300, 300), (std::vector<std::string>{"form leave"}));
    EXPECT_TRUE(moveTo(310, 300).empty());

    // Puts the mouse back inside the panel; the clear that follows drops the enter notice, so that
    // the next check sees just the effect of removing the parent.
    moveTo(110, 20);
    m_Log.clear();
    panel->SetParent(nullptr);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"panel leave"})) << "the window went with the mouse inside";
    panel->SetParent(form.get());
    EXPECT_EQ(moveTo(300, 300), std::vector<std::string>{}) << "the window gone hears no more";
    EXPECT_EQ(moveTo(110, 20), (std::vector<std::string>{"panel enter"})) << "the new window starts outside";
}

TEST_F(WinControl, CutOutPointPassesTheMouseToTheControlBehind)
{
    new TLogged(&m_Form, m_Log, 20);
    std::vector<std::string> frontLog;
    // Added last, this control lies in front and covers x 0 to 49, overlapping the other from x
    // 20.
    auto* front = new TLogged(&m_Form, frontLog, 0);
    front->LeftHalfCutOut = true;
    m_Form.Handle();

    // At x 22 the front control is cut out, as 22 is less than 25, so the one behind gets the
    // press at its own 2,5.
    ClickAt(22, 15, 22, 15);

    EXPECT_TRUE(frontLog.empty());
    EXPECT_EQ(m_Log, (std::vector<std::string>{"enter", "down 2,5", "click"}));
}

TEST_F(WinControl, HiddenOrDisabledChildrenTakeNoMouse)
{
    auto* child = new TLogged(&m_Form, m_Log, 20);
    m_Form.Handle();
    EXPECT_EQ(m_Form.ControlAtPos(25, 15), child);
    child->SetEnabled(false);
    EXPECT_EQ(m_Form.ControlAtPos(25, 15), nullptr);
    child->SetEnabled(true);
    child->SetVisible(false);
    EXPECT_EQ(m_Form.ControlAtPos(25, 15), nullptr);
}
// A windowed child that logs the enter and exit notices it hears.
class TFocusLogged : public TWinControl
{
public:
    TFocusLogged(TWinControl* a_Parent, std::vector<std::string>& a_Log, std::string a_Name)
        : TWinControl(nullptr), m_Log(a_Log)
    {
        SetName(std::move(a_Name));
        SetBounds(0, 0, 10, 10);
        SetTabStop(true);
        SetParent(a_Parent);
    }

protected:
    void WndProc(TMessage& a_Message) override
    {
        if (a_Message.Msg == CM_ENTER || a_Message.Msg == CM_EXIT)
        {
            m_Log.push_back(Name() + (a_Message.Msg == CM_ENTER ? " enter" : " exit"));
        }
        TWinControl::WndProc(a_Message);
    }

private:
    std::vector<std::string>& m_Log;
};

TEST_F(WinControl, FocusMovesBetweenChildrenWithEnterAndExitNotices)
{
    auto* first = new TFocusLogged(&m_Form, m_Log, "a");
    auto* second = new TFocusLogged(&m_Form, m_Log, "b");
    m_Form.Handle();

    // The focus moves by direct calls, so no messages need pumping before the log is compared.
    first->SetFocus();
    second->SetFocus();

    EXPECT_TRUE(second->Focused());
    EXPECT_FALSE(first->Focused());
    EXPECT_EQ(m_Log, (std::vector<std::string>{"a enter", "a exit", "b enter"}));
}

TEST_F(WinControl, TabOrderPlacesAndNextControlSkipsWhatCannotTakeTheFocus)
{
    auto* a = new TFocusLogged(&m_Form, m_Log, "a");
    auto* b = new TFocusLogged(&m_Form, m_Log, "b");
    auto* c = new TFocusLogged(&m_Form, m_Log, "c");
    // Children start in order of creation: a, b, c. Moving c to 0 gives c, a, b.
    c->SetTabOrder(0);
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    // A place beyond the end is held at the last one, which is 2 for three children.
    a->SetTabOrder(9);
    EXPECT_EQ(a->TabOrder(), 2);
    // A control without a parent has no place in a tab order.
    EXPECT_EQ(m_Form.TabOrder(), -1);

    // Tab order is now c, b, a.
    struct Step
    {
        const TWinControl* From;
        bool Forward;
        const TWinControl* Expected;
    };
    b->SetEnabled(false);
    // With b disabled the search steps over it and wraps at both ends: forward from a comes c, and
    // backward from c comes a. A null start begins at the first child.
    for (const Step& step : {Step{c, true, a}, Step{a, true, c}, Step{c, false, a}, Step{nullptr, true, c}})
    {
        EXPECT_EQ(m_Form.FindNextControl(step.From, step.Forward, true), step.Expected);
    }
    c->SetTabStop(false);
    // With b disabled and c no longer a tab stop only a is left, and the search gives null rather
    // than its own starting point. Without the tab stop condition c counts again.
    EXPECT_EQ(m_Form.FindNextControl(a, true, true), nullptr);
    EXPECT_EQ(m_Form.FindNextControl(a, true, false), c);
}

// Logs the events it is given as "<sender name> event".
class TEventLog : public TObject
{
public:
    explicit TEventLog(std::vector<std::string>& a_Log) : m_Log(a_Log) {}
    void Entered(TObject* a_Sender)
    {
        // The cast holds only for senders that are components, so these handlers may be bound to
        // controls but not to a plain TObject.
        m_Log.push_back(static_cast<TComponent*>(a_Sender)->Name() + " OnEnter");
    }
    void Exited(TObject* a_Sender)
    {
        m_Log.push_back(static_cast<TComponent*>(a_Sender)->Name() + " OnExit");
    }

private:
    std::vector<std::string>& m_Log;
};

TEST_F(WinControl, EnterAndExitEventsFireAfterTheControlsOwnNotices)
{
    TEventLog events(m_Log);
    auto* first = new TFocusLogged(&m_Form, m_Log, "a");
    auto* second = new TFocusLogged(&m_Form, m_Log, "b");
    first->SetOnEnter(TNotifyEvent::Of<&TEventLog::Entered>(&events));
    first->SetOnExit(TNotifyEvent::Of<&TEventLog::Exited>(&events));
    m_Form.Handle();

    first->SetFocus();
    second->SetFocus();
    // The control's own notice is logged before its event each time, and both exit entries of the
    // first control come before the second is entered.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"a enter", "a OnEnter", "a exit", "a OnExit", "b enter"}));
}

TEST_F(WinControl, TheTabOrderListHoldsEachChildFollowedByItsOwn)
{
    auto* a = new TFocusLogged(&m_Form, m_Log, "a");
    auto* b = new TFocusLogged(&m_Form, m_Log, "b");
    auto* inner = new TFocusLogged(a, m_Log, "inner");
    b->SetTabOrder(0);
    std::vector<TWinControl*> list;
    // Depth first: b now leads, then a, directly followed by its own child before any further
    // sibling would come.
    m_Form.GetTabOrderList(list);
    EXPECT_EQ(list, (std::vector<TWinControl*>{b, a, inner}));
}
} // namespace
