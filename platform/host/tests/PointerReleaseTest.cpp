// The windowed host's hold on the pointer: let go at an edge of the client area when
// moving outwards, towards the frame, and taken again once back inside the edges.
#include "host/PointerRelease.h"

#include <gtest/gtest.h>

namespace
{
TEST(PointerRelease, TheHoldIsLetGoTowardsTheFrameAndTakenBackInside)
{
    constexpr int WIDTH = 640;
    constexpr int HEIGHT = 480;
    const struct
    {
        const char* Where;
        bool Held;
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
} // namespace
