// The trace helpers of the framework's collision object, lights, visibility and actor
// lighting: a box swept against a box, rays through the static world, the node of a
// crossing, and the box-against-plane test.
#include "CollisionFixture.h"

#include "World/kyWorldRecord.h"

#include <optional>

namespace
{
using namespace collision_test;

// The target is grown by the extents of the swept box and the path is then cut against the grown
// faces. The face at X 10 moves to 8 for the small box and to 9 for a ray, whose unit box reaches
// 1 to each side.
TEST(CollisionSweepTest, ABoxSweptAgainstABoxStopsAtTheGrownFace)
{
    const kyExtBox target = {{10, -5, -5}, {20, 5, 5}};
    const kyVec3d small[2] = {{-2, -2, -2}, {2, 2, 2}};
    struct Hit
    {
        // Length travelled from Front to the impact, not a fraction of the path. The slanted row
        // covers 9 of 30 units on X, so it is 0.3 of the full length, the square root of 30 * 30 +
        // 3 * 3 = 909.
        float Distance;
        kyVec3d Impact, Normal;
    };
    const struct
    {
        const char* Case;
        const kyVec3d* Box; // null: a ray, swept as a unit box
        kyVec3d Front, Back;
        // Only a hit nearer than this counts. With 5 the crossing at distance 9 is turned down.
        float Best;
        std::optional<Hit> Expected;
    } cases[] = {
        {"ray", nullptr, {0, 0, 0}, {30, 0, 0}, 1000, Hit{9, {9, 0, 0}, {-1, 0, 0}}},
        {"box", small, {0, 0, 0}, {30, 0, 0}, 1000, Hit{8, {8, 0, 0}, {-1, 0, 0}}},
        {"from the far side", nullptr, {40, 0, 0}, {0, 0, 0}, 1000, Hit{19, {21, 0, 0}, {1, 0, 0}}},
        {"slanted",
         nullptr,
         {0, 0, 0},
         {30, 3, 0},
         1000,
         Hit{0.3f * std::sqrt(909.0f), {9, 0.9f, 0}, {-1, 0, 0}}},
        {"not nearer than the best", nullptr, {0, 0, 0}, {30, 0, 0}, 5, std::nullopt},
        {"passes beside it", nullptr, {0, 10, 0}, {30, 10, 0}, 1000, std::nullopt},
        {"starts inside", nullptr, {15, 0, 0}, {30, 0, 0}, 1000, std::nullopt},
    };
    for (const auto& c : cases)
    {
        // Goes in as the limit and comes back as the distance of the hit, so a caller can keep one
        // value over several targets and end with the nearest.
        float best = c.Best;
        kyVec3d normal = {}, impact = {};
        float planeDist = 0;
        const bool hit =
            kyTrace_SweepBoxAgainstExtBox(c.Box ? &c.Box[0] : nullptr, c.Box ? &c.Box[1] : nullptr, &c.Front,
                                          &c.Back, &target, &best, &normal, &impact, &planeDist);
        // Has to be an ASSERT: after a mismatch the code below could read an empty Expected.
        ASSERT_EQ(hit, c.Expected.has_value()) << c.Case;
        if (!hit)
        {
            // A miss must leave the limit alone, or later targets would be measured against a
            // wrong one.
            EXPECT_EQ(best, c.Best) << c.Case;
            continue;
        }
        EXPECT_NEAR(best, c.Expected->Distance, TOLERANCE) << c.Case;
        ExpectNear(impact, c.Expected->Impact, c.Case);
        ExpectNear(normal, c.Expected->Normal, c.Case);
        // The plane returned is the grown one, through the impact point: for the small box (-1, 0,
        // 0) and (8, 0, 0) give -8, where the target's own face would give -10.
        EXPECT_NEAR(planeDist, kyVec3d_DotProduct(&c.Expected->Normal, &c.Expected->Impact), TOLERANCE)
            << c.Case;
    }
}

// RaySolid takes no world argument and uses the one set with kyTrace_SetWorld. Only the room
// counts as static, so a ray straight through the block is not solid, while a ray that lies wholly
// inside the wall is.
TEST_F(CollisionTest, RaySolidTestsTheStaticWorldOfTheCurrentWorld)
{
    const struct
    {
        const char* Case;
        kyVec3d From, To;
        bool Solid;
    } cases[] = {
        {"across the room", {0, 0, 64}, {100, 0, 64}, false},
        {"into the wall", {0, 0, 64}, {200, 0, 64}, true},
        {"through the block, which moves", {-100, 0, 8}, {100, 0, 8}, false},
        {"inside the wall", {140, 0, 64}, {150, 0, 64}, true},
    };
    // The same ray as the "into the wall" row, asked before a world is set: the answer changes
    // from false to true with kyTrace_SetWorld alone.
    const kyVec3d from = {0, 0, 64}, to = {200, 0, 64};
    EXPECT_FALSE(kyTrace_RaySolid(&from, &to)) << "no current world";
    kyTrace_SetWorld(m_World);
    for (const auto& c : cases)
        EXPECT_EQ(kyTrace_RaySolid(&c.From, &c.To), c.Solid) << c.Case;
}

// Models are tried in order and the first one hit wins, even when a later one is nearer. Going
// down from Z 64 the ray meets the block's top at 16 first, yet the room's floor at 0 is what
// comes back.
TEST_F(CollisionTest, RayFindNodeGivesTheCrossingInTheFirstModelHit)
{
    const struct
    {
        const char* Case;
        kyVec3d BlockAt;
        kyVec3d From, To;
        // For the block raised by 20 the ray meets the top at world height 36, which is 16 in the
        // block's own space.
        kyVec3d Impact; // in the model's space
        kyVec3d PlaneNormal;
        float PlaneDist;
        // 0 when the ray comes from the front of the plane, 1 from behind. The wall's plane faces
        // +X at 128, so a ray starting at X 0 starts behind it.
        int32_t Side;
    } cases[] = {
        {"floor, from its front", {0, 0, 0}, {64, 64, 64}, {64, 64, -64}, {64, 64, 0}, {0, 0, 1}, 0, 0},
        {"wall, from its back", {0, 0, 0}, {0, 64, 64}, {200, 64, 64}, {128, 64, 64}, {1, 0, 0}, 128, 1},
        {"room before the nearer block", {0, 0, 0}, {0, 0, 64}, {0, 0, -64}, {0, 0, 0}, {0, 0, 1}, 0, 0},
        {"raised block, in its own space", {0, 0, 20}, {0, 0, 64}, {0, 0, 30}, {0, 0, 16}, {0, 0, 1}, 16, 0},
    };
    for (const auto& c : cases)
    {
        PlaceBlock(Placement(0, c.BlockAt));
        kyVec3d impact = {};
        int32_t node = -1, plane = -1, side = -1;
        ASSERT_TRUE(kyTrace_RayFindNode(m_World, &c.From, &c.To, 1, &impact, &node, &plane, &side)) << c.Case;
        ExpectNear(impact, c.Impact, c.Case);
        // The range is asserted before node is used as an index into the BSP arrays below.
        ASSERT_GE(node, 0) << c.Case;
        ASSERT_LT(node, m_World->BSP->NumNodes) << c.Case;
        // Node and plane are returned separately and have to agree.
        EXPECT_EQ(m_World->BSP->Nodes[node].PlaneNum, plane) << c.Case;
        ExpectNear(m_World->BSP->Planes[plane].Normal, c.PlaneNormal, c.Case);
        EXPECT_EQ(m_World->BSP->Planes[plane].Dist, c.PlaneDist) << c.Case;
        EXPECT_EQ(side, c.Side) << c.Case;
    }
    // This ray ends in open air, above the block and well short of the wall, so no model gives a
    // crossing.
    const kyVec3d from = {0, 0, 64}, to = {50, 0, 64};
    kyVec3d impact = {};
    int32_t node = 0, plane = 0, side = 0;
    EXPECT_FALSE(kyTrace_RayFindNode(m_World, &from, &to, 1, &impact, &node, &plane, &side));
}

TEST(CollisionPlaneSideTest, BoxOnPlaneSideTellsWhichSidesTheBoxReaches)
{
    // The two touching rows differ: a box whose top is at 10 reaches both sides, but one whose
    // bottom is at 10 is only in front. A corner on the plane counts as front.
    const kyPlane axial = {{0, 0, 1}, 10, KY_PLANE_Z};
    const kyPlane slanted = {{0.6f, 0.8f, 0}, 10, KY_PLANE_ANY};
    // With a negative X component the corner farthest along the normal takes its X from Mins, not
    // Maxs. For the box from (5, 0) to (6, 1) that corner is (5, 1), at -3 + 0.8 = -2.2, so the
    // whole box is behind.
    const kyPlane mirrored = {{-0.6f, 0.8f, 0}, 0, KY_PLANE_ANY};
    const int both = KY_TRACE_FRONT | KY_TRACE_BACK;
    const struct
    {
        const char* Case;
        const kyPlane* Plane;
        kyVec3d Mins, Maxs;
        int Sides;
    } cases[] = {
        {"axial, below", &axial, {0, 0, 0}, {1, 1, 5}, KY_TRACE_BACK},
        {"axial, above", &axial, {0, 0, 12}, {1, 1, 20}, KY_TRACE_FRONT},
        {"axial, across", &axial, {0, 0, 5}, {1, 1, 15}, both},
        {"axial, top on the plane", &axial, {0, 0, 0}, {1, 1, 10}, both},
        {"axial, bottom on the plane", &axial, {0, 0, 10}, {1, 1, 20}, KY_TRACE_FRONT},
        {"slanted, behind", &slanted, {0, 0, 0}, {1, 1, 1}, KY_TRACE_BACK},
        {"slanted, in front", &slanted, {20, 20, 0}, {21, 21, 1}, KY_TRACE_FRONT},
        {"slanted, across", &slanted, {-20, -20, 0}, {20, 20, 1}, both},
        {"negative normal, across", &mirrored, {-1, -1, 0}, {1, 1, 1}, both},
        {"negative normal, behind", &mirrored, {5, 0, 0}, {6, 1, 1}, KY_TRACE_BACK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kyTrace_BoxOnPlaneSide(&c.Mins, &c.Maxs, c.Plane), c.Sides) << c.Case;
}
} // namespace
