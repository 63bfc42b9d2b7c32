/*
 * Plays mouse drags through the host and compares the events they cause with an expected log, in
 * order. The source is a control without a window that starts dragging by itself when pressed; the
 * target is a window that logs what it is asked and answers with the fixture's Accepting flag.
 * Coordinates in the log are relative to the target, so they also show the conversion from the
 * form. Most tests finish by checking that no drag control and no mouse capture is left behind.
 */
#include "PaintSupport.h"

#include "vcl/Form.h"
#include "vcl/Forms.h"

#include "win32/Cursor.h"
#include "win32/WindowSystem.h"

#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace vcl;

constexpr int kEscapeScanCode = 0x01;

std::string Name(TObject* a_Object)
{
    // A null object, or one that is not a component, comes out of the cast as null and is logged
    // as nil; a drag that ends without a target shows up that way.
    const auto* component = dynamic_cast<TComponent*>(a_Object);
    return component != nullptr ? component->Name() : "nil";
}

std::string StateText(TDragState a_State)
{
    return a_State == TDragState::dsDragEnter   ? "enter"
           : a_State == TDragState::dsDragLeave ? "leave"
                                                : "move";
}

// Logs the events given as methods.
class TEventLog : public TObject
{
public:
    explicit TEventLog(std::vector<std::string>& a_Log) : m_Log(a_Log) {}
    void Started(TObject*) { m_Log.push_back("start"); }
    void Clicked(TObject*) { m_Log.push_back("click"); }

private:
    std::vector<std::string>& m_Log;
};

// A form with a windowless source (automatic drag) at (10, 10) and a windowed target
// at (150, 50) that accepts while Accepting; every drag event is logged.
class ControlDrag : public vcl_test::FormFixture
{
public:
    using FormFixture::m_Host; // for the cases' finishing steps
    void SetUp() override
    {
        FormFixture::SetUp();
        m_Form->SetBounds(0, 0, 300, 200);
        m_Source = new TControl(m_Form);
        m_Source->SetName("source");
        m_Source->SetBounds(10, 10, 50, 20);
        m_Source->SetParent(m_Form);
        m_Source->SetDragMode(TDragMode::dmAutomatic);
        m_Source->SetOnStartDrag(TNotifyEvent::Of<&TEventLog::Started>(m_Events.get()));
        m_Source->SetOnClick(TNotifyEvent::Of<&TEventLog::Clicked>(m_Events.get()));
        m_Source->SetOnEndDrag([this](TObject*, TObject* a_Target, int a_X, int a_Y)
                               { Log("end " + Name(a_Target) + " " + Point(a_X, a_Y)); });
        m_Target = new TWinControl(m_Form);
        m_Target->SetName("target");
        m_Target->SetBounds(150, 50, 100, 80);
        m_Target->SetParent(m_Form);
        m_Target->SetOnDragOver(
            [this](TObject*, TObject* a_Source, int a_X, int a_Y, TDragState a_State, bool& a_Accept)
            {
                Log(StateText(a_State) + " " + Name(a_Source) + " " + Point(a_X, a_Y));
                // Read anew at each call, so a test can change the answer between drags without
                // attaching another handler.
                a_Accept = Accepting;
            });
        m_Target->SetOnDragDrop([this](TObject*, TObject* a_Source, int a_X, int a_Y)
                                { Log("drop " + Name(a_Source) + " " + Point(a_X, a_Y)); });
        m_Form->Show();
    }
    void TearDown() override { FormFixture::TearDown(); }

    void Log(const std::string& a_Line) { m_Log.push_back(a_Line); }
    static std::string Point(int a_X, int a_Y) { return std::to_string(a_X) + "," + std::to_string(a_Y); }
    void Pump() { Application().ProcessMessages(); }
    void MoveTo(int a_X, int a_Y)
    {
        m_Host->PostMouseMove(a_X, a_Y);
        Pump();
    }
    void Button(host::MouseButton a_Button, bool a_Down)
    {
        // Carries no position: the button acts where the last MoveTo left the mouse.
        m_Host->PostMouseButton(a_Button, a_Down);
        Pump();
    }
    // Presses on the source and moves over the target, past the threshold.
    void DragOntoTarget()
    {
        MoveTo(20, 20);
        Button(host::MouseButton::Left, true);
        // The target starts at (150, 50), so its events report this point as 10,10.
        MoveTo(160, 60);
    }

    TControl* m_Source = nullptr;
    TWinControl* m_Target = nullptr;
    bool Accepting = true;
    std::vector<std::string> m_Log;
    // Keeps a reference to m_Log, and so is declared after it: the vector is built first and
    // destroyed last.
    std::unique_ptr<TEventLog> m_Events = std::make_unique<TEventLog>(m_Log);
};

TEST_F(ControlDrag, AnAutomaticDragAsksTheControlUnderTheMouseAndDropsOnTheOneThatAccepts)
{
    MoveTo(20, 20);
    Button(host::MouseButton::Left, true);
    EXPECT_TRUE(m_Source->Dragging());
    EXPECT_EQ(DragControl(), m_Source);
    MoveTo(24, 20); // below the threshold of 5 pixels
    EXPECT_EQ(m_Log, (std::vector<std::string>{"start"}));

    MoveTo(160, 60);
    EXPECT_EQ(GetCursor(), CursorHandle(crDrag));
    MoveTo(170, 70);
    // Left of the target, which starts at x 150, so the target is left and the form is now under
    // the mouse.
    MoveTo(100, 150); // the form does not accept
    EXPECT_EQ(GetCursor(), CursorHandle(crNoDrop));
    MoveTo(180, 75);
    Button(host::MouseButton::Left, false);

    // The second stay starts with enter again, at 180 - 150 and 75 - 50, thus 30,25. Leave repeats
    // 20,20, the last point inside the target, not the point outside it. The four pixel move at
    // the start asked nobody.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"start", "enter source 10,10", "move source 20,20",
                                               "leave source 20,20", "enter source 30,25",
                                               "drop source 30,25", "end target 30,25"}));
    EXPECT_FALSE(m_Source->Dragging());
    EXPECT_EQ(DragControl(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ControlDrag, AReleaseBelowTheThresholdEndsWithoutTargetAndStaysAClick)
{
    MoveTo(20, 20);
    Button(host::MouseButton::Left, true);
    // Three pixels across and two down is still below the threshold, so the target is never asked
    // and the release counts as a click, logged after the end of the drag.
    MoveTo(23, 22);
    Button(host::MouseButton::Left, false);

    EXPECT_EQ(m_Log, (std::vector<std::string>{"start", "end nil 0,0", "click"}));
    EXPECT_FALSE(m_Source->Dragging());
}

TEST_F(ControlDrag, CancelledOrRefusedDragsEndWithoutTargetAndDropNothing)
{
    struct Case
    {
        const char* Name;
        bool Accepting;
        // A plain function pointer: the lambdas capture nothing and get the fixture as an
        // argument. They reach its members through a ControlDrag reference, which from a derived
        // test class works for public members but not for protected ones.
        void (*Finish)(ControlDrag& a_Test);
    };
    const Case cases[] = {
        {"Escape", true,
         [](ControlDrag& a_Test)
         {
             a_Test.m_Host->PostKey(kEscapeScanCode, true);
             a_Test.m_Host->PostKey(kEscapeScanCode, false);
             a_Test.Pump();
         }},
        {"right button", true, [](ControlDrag& a_Test) { a_Test.Button(host::MouseButton::Right, true); }},
        {"CancelDrag", true, [](ControlDrag&) { CancelDrag(); }},
        {"EndDrag without drop", true, [](ControlDrag& a_Test) { a_Test.m_Source->EndDrag(false); }},
        {"release over a refusing target", false,
         [](ControlDrag& a_Test) { a_Test.Button(host::MouseButton::Left, false); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The cases share one fixture, so the log starts afresh here and a case must leave no drag
        // running for the next.
        m_Log.clear();
        Accepting = c.Accepting;
        DragOntoTarget();
        c.Finish(*this);
        // Lets go of the button that DragOntoTarget pressed. Where the drag was already ended,
        // this release must add neither a drop nor a click to the log.
        Button(host::MouseButton::Left, false);

        EXPECT_EQ(m_Log, (std::vector<std::string>{"start", "enter source 10,10", "leave source 10,10",
                                                   "end nil 0,0"}));
        EXPECT_EQ(DragControl(), nullptr);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(ControlDrag, AnImmediateDragAsksAtOnceAndEndDragWithDropDrops)
{
    m_Source->SetDragMode(TDragMode::dmManual);
    // True starts the drag at once, without waiting for the threshold; the cursor check below
    // passes before the mouse has moved.
    m_Source->SetOnMouseDown([this](TObject*, TMouseButton, TShiftState, int, int)
                             { m_Source->BeginDrag(true); });
    MoveTo(20, 20);
    Button(host::MouseButton::Left, true);
    // Over the source itself, which does not accept.
    EXPECT_EQ(GetCursor(), CursorHandle(crNoDrop));
    MoveTo(151, 51);
    // Drops at the last mouse position with the button still down: 151 - 150 and 51 - 50 give the
    // 1,1 in the log.
    m_Source->EndDrag(true);

    EXPECT_EQ(m_Log,
              (std::vector<std::string>{"start", "enter source 1,1", "drop source 1,1", "end target 1,1"}));
    Button(host::MouseButton::Left, false);
    EXPECT_EQ(m_Log.size(), 4U); // the release after the end is no click
}

TEST_F(ControlDrag, ASourceThatGoesStopsItsDragQuietly)
{
    DragOntoTarget();
    // Deleted in the middle of a drag over the target. The drag and the capture must go with it,
    // and m_Source is not to be used after this.
    delete m_Source;
    EXPECT_EQ(DragControl(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    MoveTo(170, 70);
    Button(host::MouseButton::Left, false);
    // Neither a leave nor an end is logged for the lost source, and the later move and release
    // reach the target as no drag event.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"start", "enter source 10,10"}));
}
} // namespace
