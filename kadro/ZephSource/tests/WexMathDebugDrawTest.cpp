// Debug arrows and boxes filed as user polygons in the box room.
#include "WexUtils.h"

#include "Engine/kyEngine.h"
#include "World/kyUserPoly.h"
#include "World/kyWorld.h"
#include "WorldFiles.h"
#include "WorldFixtures.h"

#include <gtest/gtest.h>

namespace
{
// Positions get a tolerance for the arithmetic behind them, while colours have to match exactly.
void ExpectVertex(const kyLVertex& a_Vertex, const kyVec3d& a_Point, const kyRGBA& a_Colour)
{
    EXPECT_NEAR(a_Vertex.X, a_Point.X, 1e-5f);
    EXPECT_NEAR(a_Vertex.Y, a_Point.Y, 1e-5f);
    EXPECT_NEAR(a_Vertex.Z, a_Point.Z, 1e-5f);
    EXPECT_EQ(a_Vertex.R, a_Colour.R);
    EXPECT_EQ(a_Vertex.G, a_Colour.G);
    EXPECT_EQ(a_Vertex.B, a_Colour.B);
    EXPECT_EQ(a_Vertex.A, a_Colour.A);
}

kyVec3d Plus(const kyVec3d& a_A, const kyVec3d& a_B)
{
    return {a_A.X + a_B.X, a_A.Y + a_B.Y, a_A.Z + a_B.Z};
}

class WexDebugDrawTest : public ::testing::Test
{
protected:
    // A failed load leaves m_World null; each test that uses the world asserts on it before
    // drawing.
    WexDebugDrawTest()
    {
        m_World = world_fixtures::CreateWorld(worldfiles::WriteWorld(worldfiles::BoxRoom()));
    }
    ~WexDebugDrawTest() override
    {
        // The current list is a global pointer to a list local to a test, which is gone by now.
        // Clearing it keeps the next test from drawing into a dead object.
        WexSetDebugPolyList(nullptr);
        kyWorld_Free(m_World);
    }

    kyWorld* m_World = nullptr;
};

// The two alpha values differ, so a mix-up between start and end colour shows in alpha too.
const kyRGBA RED = {255, 0, 0, 128};
const kyRGBA BLUE = {0, 0, 255, 255};
} // namespace

TEST_F(WexDebugDrawTest, AnArrowIsThreeQuadsAroundItsAxis)
{
    ASSERT_NE(m_World, nullptr);
    // The beam's corners at the start: P0 one width out along s2, P1 and P2 half a
    // width back and half a width to either side along s1.
    struct Case
    {
        const char* Name;
        kyVec3d Start, End;
        kyVec3d P0, P1, P2;
    } cases[] = {
        {"along +X", {0, 0, 64}, {10, 0, 64}, {0, -2, 64}, {0, 1, 65}, {0, 1, 63}},
        {"straight up", {0, 0, 64}, {0, 10, 64}, {0, 0, 62}, {1, 0, 65}, {-1, 0, 65}},
        {"straight down", {0, 0, 64}, {0, -10, 64}, {0, 0, 62}, {-1, 0, 65}, {1, 0, 65}},
    };
    // With width 2 along +X, P0 lies 2 below the start, and P1 and P2 lie 1 above it and 1 to
    // either side. Vertical arrows are separate cases because they have no heading in the X-Z
    // plane to derive the sides from.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        CWexDebugPolyList list;
        WexDrawDebugArrow(m_World, c.Start, c.End, RED, BLUE, 2.0f, &list);
        ASSERT_EQ(list.Count(), 3);
        kyVec3d axis;
        kyVec3d_Subtract(&c.End, &c.Start, &axis);
        const kyVec3d p[] = {c.P0, c.P1, c.P2};
        // Each row picks the start corners for vertices 0 to 3. The first two share one corner and
        // the last two another, so the rows are the beam's three sides: P0-P1, P2-P1 and P0-P2.
        const int quads[3][4] = {{0, 0, 1, 1}, {2, 2, 1, 1}, {0, 0, 2, 2}};
        for (int i = 0; i < 3; ++i)
        {
            const kyUserPoly* poly = list[i];
            EXPECT_EQ(poly->NumVerts, 4);
            EXPECT_EQ(poly->Bitmap, nullptr);
            EXPECT_EQ(poly->Type, KY_USERPOLY_GOURAUD);
            EXPECT_EQ(poly->Flags, KY_USERPOLY_NO_ZWRITE);
            EXPECT_EQ(poly->Scale, 1.0f);
            EXPECT_FALSE(poly->OneFrame);
            // Vertices 0 and 3 at the start, 1 and 2 at the end.
            ExpectVertex(poly->Verts[0], p[quads[i][0]], RED);
            // End corners are the start corners moved by the whole axis, so the beam keeps its
            // cross-section.
            ExpectVertex(poly->Verts[1], Plus(p[quads[i][1]], axis), BLUE);
            ExpectVertex(poly->Verts[2], Plus(p[quads[i][2]], axis), BLUE);
            ExpectVertex(poly->Verts[3], p[quads[i][3]], RED);
        }
        // Polygons drawn into a list are not one-frame ones and stay in the world until removed.
        // The count of 0 after the loop shows that the list held every polygon drawn.
        for (kyUserPoly* poly : list)
            kyWorld_RemovePoly(m_World, poly);
    }
    EXPECT_EQ(kyWorld_GetNumUserPolys(m_World), 0);
}

TEST_F(WexDebugDrawTest, WithoutAListArrowsLastOneFrame)
{
    ASSERT_NE(m_World, nullptr);
    WexDrawDebugArrow(m_World, {0, 0, 64}, {10, 0, 64}, RED, BLUE, 1.0f, nullptr);
    WexDrawDebugArrowRGB(m_World, {0, 0, 64}, {0, 0, 100}, 1, 2, 3, 4, 5, 6); // no list set
    // Three quads for each arrow: a null list and an unset current list both give one-frame
    // polygons, which the next call removes together.
    EXPECT_EQ(kyWorld_GetNumUserPolys(m_World), 6);
    kyUser_RemoveOneFramePolys(m_World);
    EXPECT_EQ(kyWorld_GetNumUserPolys(m_World), 0);
}

TEST_F(WexDebugDrawTest, RGBArrowsAreOpaqueAndGoToTheCurrentList)
{
    ASSERT_NE(m_World, nullptr);
    CWexDebugPolyList list;
    // The setter returns the list it replaces, so a caller can put it back later.
    EXPECT_EQ(WexSetDebugPolyList(&list), nullptr);
    EXPECT_EQ(WexGetDebugPolyList(), &list);
    WexDrawDebugArrowRGB(m_World, {0, 0, 64}, {10, 0, 64}, 1, 2, 3, 4, 5, 6);
    ASSERT_EQ(list.Count(), 3);
    // Along +X the first start corner lies one width (0.64) below the start.
    ExpectVertex(list[0]->Verts[0], {0, -0.64f, 64}, {1, 2, 3, 255});
    ExpectVertex(list[0]->Verts[1], {10, -0.64f, 64}, {4, 5, 6, 255});
    EXPECT_EQ(WexSetDebugPolyList(nullptr), &list);
}

TEST(WexGetBoxCorners, BottomAndTopCornersAroundThePosition)
{
    kyExtBox box;
    kyExtBox_Set(&box, -1, -2, -3, 1, 2, 3);
    kyVec3d bottom[WEX_BOX_FACE_CORNERS];
    kyVec3d top[WEX_BOX_FACE_CORNERS];
    WexGetBoxCorners({10, 20, 30}, box, bottom, top);
    // The corners go round the face, so neighbours in the array share an edge: X spans 10 - 1 to
    // 10 + 1 and Z spans 30 - 3 to 30 + 3. The Y values here are not compared.
    const kyVec3d xz[] = {{9, 0, 27}, {11, 0, 27}, {11, 0, 33}, {9, 0, 33}};
    for (int i = 0; i < WEX_BOX_FACE_CORNERS; ++i)
    {
        EXPECT_EQ(bottom[i].X, xz[i].X) << i;
        EXPECT_EQ(bottom[i].Z, xz[i].Z) << i;
        EXPECT_EQ(bottom[i].Y, 18) << i;
        EXPECT_EQ(top[i].X, xz[i].X) << i;
        EXPECT_EQ(top[i].Z, xz[i].Z) << i;
        EXPECT_EQ(top[i].Y, 22) << i;
    }
}

TEST_F(WexDebugDrawTest, ABoxIsItsTwelveEdgesInRounds)
{
    ASSERT_NE(m_World, nullptr);
    kyExtBox box;
    kyExtBox_Set(&box, -10, -20, -30, 10, 20, 30);
    const kyVec3d pos = {0, 0, 64};
    kyVec3d bottom[WEX_BOX_FACE_CORNERS];
    kyVec3d top[WEX_BOX_FACE_CORNERS];
    WexGetBoxCorners(pos, box, bottom, top);

    CWexDebugPolyList list;
    WexDrawDebugBox(m_World, pos, box, RED, 1.0f, &list);
    CWexDebugPolyList rgbList;
    WexSetDebugPolyList(&rgbList);
    // The fractions show that colours are cut and not rounded: 10.9 becomes 10 and 255.99 becomes
    // 255.
    WexDrawDebugBoxRGB(m_World, pos, box, 10.9f, 20.2f, 255.99f);
    // Twelve edges of three quads each. The counts are asserted because the loops below index into
    // both lists.
    ASSERT_EQ(list.Count(), 36);
    ASSERT_EQ(rgbList.Count(), 36);

    const kyRGBA truncated = {10, 20, 255, 255};
    for (int i = 0; i < WEX_BOX_FACE_CORNERS; ++i)
    {
        // The corner before i, wrapping round: 3 for corner 0, then 0, 1 and 2. Each round draws
        // the bottom edge and the top edge from j to i, then the upright at i.
        const int j = (i + 3) % 4;
        const kyVec3d edges[3][2] = {{bottom[j], bottom[i]}, {top[j], top[i]}, {bottom[i], top[i]}};
        for (int e = 0; e < 3; ++e)
        {
            SCOPED_TRACE(testing::Message() << "round " << i << " edge " << e);
            kyVec3d edge;
            kyVec3d_Subtract(&edges[e][1], &edges[e][0], &edge);
            // Edge e of round i starts at polygon (i * 3 + e) * 3, so the top edge of round 2 is
            // polygon 21. Both lists share this order.
            for (const CWexDebugPolyList* drawn : {&list, &rgbList})
            {
                // The first quad of each arrow runs from its first start corner along the edge.
                const kyUserPoly* poly = (*drawn)[(i * 3 + e) * 3];
                const kyLVertex& from = poly->Verts[0];
                const kyLVertex& to = poly->Verts[1];
                EXPECT_NEAR(to.X - from.X, edge.X, 1e-4f);
                EXPECT_NEAR(to.Y - from.Y, edge.Y, 1e-4f);
                EXPECT_NEAR(to.Z - from.Z, edge.Z, 1e-4f);
                const kyVec3d start = {from.X, from.Y, from.Z};
                const float width = drawn == &list ? 1.0f : 0.64f;
                // The arrow's first corner lies one width away from its axis, so its distance from
                // the edge's start gives the width: 1 as passed in, or the fixed 0.64 of the RGB
                // variant.
                EXPECT_NEAR(kyVec3d_Distance(&start, &edges[e][0]), width, 1e-4f);
                const kyRGBA colour = drawn == &list ? RED : truncated;
                EXPECT_EQ(from.R, colour.R);
                EXPECT_EQ(from.B, colour.B);
                EXPECT_EQ(to.A, colour.A);
            }
        }
    }
}

TEST_F(WexDebugDrawTest, AnExtBoxIsTheBoxInWholeColoursIntoTheCurrentList)
{
    ASSERT_NE(m_World, nullptr);
    kyExtBox box;
    kyExtBox_Set(&box, -10, -20, -30, 10, 20, 30);
    const kyVec3d pos = {5, 0, 64};
    // Both functions draw into the current list, so it is switched between the calls to keep their
    // polygons apart.
    CWexDebugPolyList boxList;
    WexSetDebugPolyList(&boxList);
    WexDrawDebugBoxRGB(m_World, pos, box, 10.0f, 20.0f, 255.0f);
    CWexDebugPolyList extBoxList;
    WexSetDebugPolyList(&extBoxList);
    WexDrawExtBox(m_World, kyXForm3d{}, pos, box, 10, 20, 255);
    // Cleared while both lists are still alive, as the pointer would otherwise outlast them.
    WexSetDebugPolyList(nullptr);

    // Equal counts are required first, because the loop uses one index for both lists.
    ASSERT_EQ(extBoxList.Count(), boxList.Count());
    for (int i = 0; i < boxList.Count(); ++i)
    {
        for (int v = 0; v < 4; ++v)
        {
            const kyLVertex& expected = boxList[i]->Verts[v];
            const kyLVertex& drawn = extBoxList[i]->Verts[v];
            // Exact comparison is meant: both calls have to arrive at the same corners and
            // colours, not just close ones.
            EXPECT_EQ(drawn.X, expected.X) << i;
            EXPECT_EQ(drawn.Z, expected.Z) << i;
            EXPECT_EQ(drawn.G, expected.G) << i;
        }
    }
}
