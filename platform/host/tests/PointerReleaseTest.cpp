// The windowed host's hold on the pointer: let go at an edge of the client area when
// moving outwards, towards the frame, and taken again once back inside the edges.
#include "host/PointerRelease.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Each row is one call of HoldsPointer, and nothing is carried from row to row: Held is the state
// before the motion, Holds the answer expected after it. A held pointer goes free only on an edge
// with a delta pointing outwards; for a free one these rows turn on the position, so the edge
// itself is not yet inside.
TEST(PointerRelease, TheHoldIsLetGoTowardsTheFrameAndTakenBackInside)
{
    // Columns run from 0 to 639 and rows from 0 to 479, so WIDTH - 1 and HEIGHT - 1 are the right
    // and bottom edges, and row 1 already counts as inside.
    constexpr int WIDTH = 640;
    constexpr int HEIGHT = 480;
    const struct
    {
        const char* Where;
        bool Held;
        // Negative deltas point left and up: (300, 0) with (0, -4) leaves through the top, while
        // (639, 50) with (-2, 0) moves inwards and keeps the hold.
        int X, Y, DeltaX, DeltaY;
        bool Holds;
    } cases[] = {
        {"inside, held", true, 320, 240, -5, 3, true},
        {"at the top edge moving up: towards the title bar", true, 300, 0, 0, -4, false},
        {"at the top edge moving along it", true, 300, 0, 6, 0, true},
        {"at the top right corner moving right", true, WIDTH - 1, 0, 2, 0, false},
        {"at the left edge moving left", true, 0, 200, -1, 0, false},
        {"at the bottom edge moving down", true, 100, HEIGHT - 1, 0, 1, false},
        {"at the right edge moving back in", true, WIDTH - 1, 50, -2, 0, true},
        {"let go, still on the edge", false, 300, 0, 3, 0, false},
        {"let go, back inside the edges", false, 300, 1, 0, 1, true},
        {"let go, outside", false, -4, 300, -1, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::HoldsPointer(c.Held, c.X, c.Y, c.DeltaX, c.DeltaY, WIDTH, HEIGHT), c.Holds)
            << c.Where;
}

// The hold the system wishes (a clip, an exclusive mouse) through a run of motions and
// clicks: let go at the frame, taken back inside or by a click, never in full screen,
// and the wish kept meanwhile.
TEST(PointerRelease, AWishedHoldIsLetGoAtTheFrameAndTakenBackWithTheWishKept)
{
    constexpr int WIDTH = 640;
    constexpr int HEIGHT = 480;
    using Step = std::function<bool(host::PointerHold&)>;
    // A wish step sets both flags, so wish(true, false) also withdraws the relative mouse. The
    // setters' effect shows only in the state columns; the step itself returns false, which is why
    // the wish rows have Changes false.
    const auto wish = [](bool a_Grab, bool a_Relative) -> Step
    {
        // Captured by copy, because the step runs in the loop below, long after a_Grab and
        // a_Relative are gone.
        return [=](host::PointerHold& a_Hold)
        {
            a_Hold.SetGrabWanted(a_Grab);
            a_Hold.SetRelativeWanted(a_Relative);
            return false;
        };
    };
    // a_Framed is true for a window with a frame. The two full screen rows pass false: an outward
    // motion at an edge then keeps the hold, or takes it back when it was free.
    const auto move = [](int a_X, int a_Y, int a_DeltaX, int a_DeltaY, bool a_Framed = true) -> Step
    {
        return [=](host::PointerHold& a_Hold)
        { return a_Hold.Follow(a_Framed, a_X, a_Y, a_DeltaX, a_DeltaY, WIDTH, HEIGHT); };
    };
    const Step click = [](host::PointerHold& a_Hold) { return a_Hold.TakeBack(); };
    const struct
    {
        const char* What;
        Step Do;
        // Changes is what the step returns, the other three are the state after it. While LetGo is
        // true, Grabs and Relative read false even though the wish is kept.
        bool Changes, LetGo, Grabs, Relative;
    } steps[] = {
        {"no wish: an outward motion at the edge changes nothing", move(300, 0, 0, -3), false, false, false,
         false},
        {"an exclusive mouse in a clipped window", wish(true, true), false, false, true, true},
        {"motion inside", move(320, 240, -5, 3), false, false, true, true},
        {"up through the top edge: towards the title bar", move(300, 0, 0, -4), true, true, false, false},
        {"along the edge, still free", move(310, 0, 10, 0), false, true, false, false},
        {"a click in the client area takes it back", click, true, false, true, true},
        {"a click while held changes nothing", click, false, false, true, true},
        {"out through the right edge", move(WIDTH - 1, 100, 2, 0), true, true, false, false},
        {"back inside the edges", move(WIDTH - 2, 100, -1, 0), true, false, true, true},
        {"full screen keeps it at the edge", move(300, 0, 0, -4, false), false, false, true, true},
        {"out through the left edge", move(0, 100, -1, 0), true, true, false, false},
        {"full screen while free takes it back", move(0, 100, -1, 0, false), true, false, true, true},
        {"out through the bottom edge", move(5, HEIGHT - 1, 0, 1), true, true, false, false},
        {"the exclusive mouse is given up, the clip stays wished", wish(true, false), false, true, false,
         false},
        {"the clip returns inside", move(5, HEIGHT - 3, 0, -2), true, false, true, false},
        {"the exclusive mouse alone", wish(false, true), false, false, false, true},
        {"out through the top edge", move(9, 0, 0, -1), true, true, false, false},
        {"no wish left: nothing to take back", wish(false, false), false, false, false, false},
        {"a click then changes nothing", click, false, false, false, false},
        {"the exclusive mouse again is held at once", wish(false, true), false, false, false, true},
    };
    // One hold runs through the whole table, so each row starts from the state the row before
    // left, and moving a row changes what later ones must expect. For example, the clip returns
    // with Grabs true and Relative false because the exclusive mouse was given up while the
    // pointer was free.
    host::PointerHold hold;
    for (const auto& step : steps)
    {
        // The step must run before the three queries, which read the state it leaves. A failed
        // EXPECT does not stop the run, so one wrong step can bring failures in later rows too.
        EXPECT_EQ(step.Do(hold), step.Changes) << step.What;
        EXPECT_EQ(hold.IsLetGo(), step.LetGo) << step.What;
        EXPECT_EQ(hold.Grabs(), step.Grabs) << step.What;
        EXPECT_EQ(hold.IsRelative(), step.Relative) << step.What;
    }
}
} // namespace
