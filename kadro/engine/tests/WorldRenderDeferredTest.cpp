// The work a view holds back: the transparent-face pool shared by the main view and a
// mirror view, and the per-view entry lists, with their limits.
#include "World/kyRenderDeferred.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(WorldRenderDeferred, TheMirrorViewTakesSlotsAfterTheMainViewAndTheLimitsDropWork)
{
    // One point more than a slot can hold, so the oversized case still reads within the array.
    const std::vector<kyTLVertex> points(KY_RENDER_POOL_POINTS + 1,
                                         kyTLVertex{1, 2, 3, 0, 0, 255, 255, 255, 255});
    struct Case
    {
        const char* Name;
        int MainFaces; // faces the main view holds before the mirror view starts
        int Points;
        bool Held;
    } cases[] = {
        {"sixteen points", 0, KY_RENDER_POOL_POINTS, true},
        {"seventeen points", 0, KY_RENDER_POOL_POINTS + 1, false},
        {"the last free slot", KY_RENDER_POOL_SLOTS - 1, 3, true},
        {"no free slot", KY_RENDER_POOL_SLOTS, 3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        kyRenderDeferred_BeginView(0);
        // Uses up pool slots in the main view first. With all but one taken, the mirror view still
        // gets its face; with all taken, it is refused.
        for (int i = 0; i < c.MainFaces; ++i)
            ASSERT_TRUE(kyRenderDeferred_AddFace(0, i, points.data(), 3));
        // Starting the mirror view must not give back the main view's slots, since that work is
        // still waiting to be drawn.
        kyRenderDeferred_BeginView(1);
        EXPECT_EQ(kyRenderDeferred_AddFace(1, 0, points.data(), c.Points), c.Held);
        EXPECT_EQ(kyRenderDeferred_GetCount(1), c.Held ? 1 : 0);
        EXPECT_EQ(kyRenderDeferred_GetCount(0), c.MainFaces) << "the main view's work stays";
    }
}

TEST(WorldRenderDeferred, AViewHoldsAtMostItsNumberOfEntries)
{
    kyRenderDeferred_BeginView(0);
    // The five leaves too many are dropped without a result to check, so the count is what shows
    // the limit.
    for (int i = 0; i < KY_RENDER_MAX_DEFERRED + 5; ++i)
        kyRenderDeferred_AddLeaf(0, nullptr);
    EXPECT_EQ(kyRenderDeferred_GetCount(0), KY_RENDER_MAX_DEFERRED);
    const kyTLVertex points[3] = {};
    EXPECT_FALSE(kyRenderDeferred_AddFace(0, 0, points, 3)) << "a full list takes no face";
    kyRenderDeferred_BeginView(1);
    kyRenderDeferred_AddLeaf(1, nullptr);
    EXPECT_EQ(kyRenderDeferred_GetCount(1), 1) << "the mirror view has a list of its own";
    // Beginning a view again empties its list, which makes room for the next frame.
    kyRenderDeferred_BeginView(0);
    EXPECT_EQ(kyRenderDeferred_GetCount(0), 0);
}
} // namespace
