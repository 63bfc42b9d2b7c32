/*
 * Drags from one grid to another with posted mouse input and compares the whole event log with the
 * expected one. The left grid begins a drag from its mouse-down handler; the right one accepts or
 * refuses in its drag-over handler and logs the drop. Handlers append text to one shared log, so
 * both the order and the coordinates of events are checked. The mouse lands on parts inside the
 * grids, while over and drop events must report the grid itself and its coordinates.
 */
#include "ControlHarness.h"

#include "WexCustomGrid2.h"

#include <memory>
#include <string>
#include <vector>

namespace controls_test
{
namespace
{
std::string Name(vcl::TObject* a_Object)
{
    // The cast gives null both for a null pointer and for an object that is not a component, so
    // either is logged as "nil". That is how a drag without a target shows.
    const auto* component = dynamic_cast<vcl::TComponent*>(a_Object);
    return component != nullptr ? component->Name() : "nil";
}

std::string Point(int a_X, int a_Y)
{
    return std::to_string(a_X) + "," + std::to_string(a_Y);
}

// Logs the drag starts it is given.
class TStartLog : public vcl::TObject
{
public:
    // Keeps a reference to the caller's log, which therefore has to outlive this object.
    explicit TStartLog(std::vector<std::string>& a_Log) : m_Log(a_Log) {}
    void Started(vcl::TObject* a_Sender) { m_Log.push_back("start " + Name(a_Sender)); }

private:
    std::vector<std::string>& m_Log;
};

// Two grids side by side: rows are dragged from the left one (it begins a drag on a
// press) to the right one, which accepts drags of the left grid only. Both log their
// drag events in grid coordinates.
class WexGridDragTest : public HarnessTest
{
protected:
    void SetUp() override
    {
        HarnessTest::SetUp();
        m_From = Place<TWexCustomGrid2>(10, 10);
        m_From->SetName("from");
        m_From->SetBounds(10, 10, 190, 150);
        m_To = Place<TWexCustomGrid2>(210, 10);
        m_To->SetName("to");
        m_To->SetBounds(210, 10, 190, 150);
        // The drag begins with the press itself, so "start" is logged even if the mouse does not
        // move. Passing false still lets such a press end as a click, which a test below checks.
        m_From->SetOnMouseDown([this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int)
                               { m_From->BeginDrag(false); });
        m_From->SetOnStartDrag(vcl::TNotifyEvent::Of<&TStartLog::Started>(m_Starts.get()));
        // The sender is the grid that was dragged and the target is whatever took the drop, or
        // null when nothing did.
        m_From->SetOnEndDrag(
            [this](vcl::TObject* a_Sender, vcl::TObject* a_Target, int a_X, int a_Y)
            { m_Log.push_back("end " + Name(a_Sender) + " " + Name(a_Target) + " " + Point(a_X, a_Y)); });
        m_To->SetOnDragOver(
            [this](vcl::TObject* a_Sender, vcl::TObject* a_Source, int a_X, int a_Y, vcl::TDragState a_State,
                   bool& a_Accept)
            {
                // Drag-over events repeat as the mouse moves. Logging just the entry keeps the log
                // the same however many moves arrive.
                if (a_State == vcl::TDragState::dsDragEnter)
                {
                    m_Log.push_back("over " + Name(a_Sender) + " " + Name(a_Source) + " " + Point(a_X, a_Y));
                }
                // Set on each call, not just on entry, since the answer to the latest event
                // decides whether a release here becomes a drop.
                a_Accept = a_Source == m_From;
            });
        m_To->SetOnDragDrop(
            [this](vcl::TObject* a_Sender, vcl::TObject* a_Source, int a_X, int a_Y)
            { m_Log.push_back("drop " + Name(a_Sender) + " " + Name(a_Source) + " " + Point(a_X, a_Y)); });
        Pump();
    }

    void MoveTo(POINT a_Point)
    {
        m_Host->PostMouseMove(a_Point.x, a_Point.y);
        // Pumping after each step makes the grids handle the move before the next button event is
        // posted.
        Pump();
    }
    void Button(bool a_Down)
    {
        m_Host->PostMouseButton(host::MouseButton::Left, a_Down);
        Pump();
    }
    // The screen point of a_Control's client point, and that point in the grid's client
    // coordinates as the part moves it.
    static POINT ScreenPoint(vcl::TControl& a_Control, int a_X, int a_Y)
    {
        const POINT origin = a_Control.ClientOrigin();
        return POINT{origin.x + a_X, origin.y + a_Y};
    }

    TWexCustomGrid2* m_From = nullptr;
    TWexCustomGrid2* m_To = nullptr;
    // Declared before m_Starts, whose object holds a reference to it: members are built in this
    // order and destroyed in reverse.
    std::vector<std::string> m_Log;
    std::unique_ptr<TStartLog> m_Starts = std::make_unique<TStartLog>(m_Log);
};

TEST_F(WexGridDragTest, ARowDraggedOntoTheOtherGridsRowsOrHeaderIsDroppedInGridCoordinates)
{
    struct Case
    {
        const char* Name;
        // Picks the part of the target grid to drop on. The lambdas capture nothing, so they
        // convert to this plain function pointer.
        vcl::TControl& (*Part)(TWexCustomGrid2& a_Grid);
        // Tells whether the part's Top is added to y. The rows area adds it; the header reports y
        // unchanged.
        bool MovesY;
    };
    const Case cases[] = {
        {"rows area", [](TWexCustomGrid2& a_Grid) -> vcl::TControl& { return a_Grid.Data(); }, true},
        {"header", [](TWexCustomGrid2& a_Grid) -> vcl::TControl& { return a_Grid.Header(); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Both cases run in one fixture, so the events of the first would otherwise stand in front
        // of the second's.
        m_Log.clear();
        vcl::TControl& part = c.Part(*m_To);
        MoveTo(ScreenPoint(m_From->Data(), 20, 20));
        Button(true);
        EXPECT_TRUE(m_From->Dragging());
        MoveTo(ScreenPoint(part, 30, 8));
        Button(false);

        // The point 30,8 lies in the part, so the grid's x is 30 plus the part's Left. The end
        // event is not translated: it names the part and keeps 30,8.
        const std::string at = Point(30 + part.Left(), 8 + (c.MovesY ? part.Top() : 0));
        EXPECT_EQ(m_Log, (std::vector<std::string>{"start from", "over to from " + at, "drop to from " + at,
                                                   "end from " + part.Name() + " 30,8"}));
        EXPECT_FALSE(m_From->Dragging());
    }
}

TEST_F(WexGridDragTest, APressAndReleaseWithoutMovingStaysAClickOnTheGrid)
{
    auto clicks = std::make_unique<TEventCounter>();
    m_From->SetOnClick(clicks->Event());
    MoveTo(ScreenPoint(m_From->Data(), 20, 20));
    Button(true);
    Button(false);
    // Without a move there is no target, so the end event reports nil and 0,0.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"start from", "end from nil 0,0"}));
    EXPECT_EQ(clicks->Count, 1);
    // The counter is a local and dies before the grid, so the handler pointing to it is taken off
    // first.
    m_From->SetOnClick({});
}

TEST_F(WexGridDragTest, ADraggedPartStartsAndEndsItsGridsDrag)
{
    // The drag is begun on the rows area by a direct call, so the press handler is not needed.
    m_From->SetOnMouseDown(nullptr);
    m_From->Data().BeginDrag(false);
    m_From->Data().EndDrag(false);
    // The events of the part are passed on under the grid's name. The part's own 0,0 becomes its
    // Left and Top in the grid.
    const std::string at = Point(m_From->Data().Left(), m_From->Data().Top());
    EXPECT_EQ(m_Log, (std::vector<std::string>{"start from", "end from nil " + at}));
}
} // namespace
} // namespace controls_test
