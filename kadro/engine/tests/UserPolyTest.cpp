// User polygons in the box room: filing into the leaf of the first vertex, removal, the
// one-frame list, the order of a leaf's polygons and running out of memory.
#include "SurfaceFixtures.h"

#include "Camera/kyCamera.h"
#include "Engine/kyEngine.h"
#include "Engine/kyEngineRecord.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "World/kyUserPoly.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using surface_fixtures::FIRST_WALL_LEAF;
using surface_fixtures::ROOM_LEAF;

// Only the position and the alpha vary between tests. The alpha defaults to 255, the value that
// sets no driver flag in the flag test at the end.
kyLVertex Vertex(float a_X, float a_Y, float a_Z, float a_A = 255.0f)
{
    return {a_X, a_Y, a_Z, 0, 0, 255, 255, 255, a_A};
}

// Follows Next from the leaf's head, so a comparison with the result checks the order as well as
// the members. Prev is not looked at.
std::vector<kyUserPoly*> LeafList(kyWorld* a_World, int a_Leaf)
{
    std::vector<kyUserPoly*> polys;
    for (kyUserPoly* poly = a_World->Leaves[a_Leaf].UserPolys; poly; poly = poly->Next)
        polys.push_back(poly);
    return polys;
}

class UserPolyTest : public ::testing::Test
{
protected:
    UserPolyTest()
    {
        // The log and the engine settings are global and outlive a test, so they are reset before
        // the world is built.
        kyErrorLog_Reset();
        kyEngine_ResetGlobals();
        m_World = surface_fixtures::Create(worldfiles::BoxRoom());
    }
    ~UserPolyTest() override
    {
        // Turned off first, so that an allocation failure armed by a test cannot reach the next
        // one.
        kyRam_FailAfter(-1);
        kyWorld_Free(m_World);
        kyEngine_ResetGlobals();
    }

    // Returns what kyWorld_AddPoly returned, which is null for a refused polygon. The vertex count
    // comes from the vector, so polygons of a single vertex can be added too.
    kyUserPoly* Add(const std::vector<kyLVertex>& a_Verts, int a_Flags = 0)
    {
        return kyWorld_AddPoly(m_World, a_Verts.data(), static_cast<int>(a_Verts.size()), nullptr,
                               KY_USERPOLY_GOURAUD, a_Flags, 1.0f);
    }

    kyWorld* m_World = nullptr;
};

TEST_F(UserPolyTest, APolygonIsFiledInTheLeafOfItsFirstVertex)
{
    // A constructor cannot hold a fatal assertion, so each test of this fixture checks the world
    // itself before using it.
    ASSERT_NE(m_World, nullptr);
    // The first vertex decides, even when the others lie in a wall.
    kyUserPoly* inside = Add({Vertex(0, 0, 64), Vertex(-200, 0, 64), Vertex(-200, 10, 64)});
    // The mirror case: the first vertex is in the wall at X -200 and the other two are in the
    // room.
    kyUserPoly* inWall = Add({Vertex(-200, 0, 64), Vertex(0, 0, 64), Vertex(0, 10, 64)});
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(inWall, nullptr);
    EXPECT_EQ(LeafList(m_World, ROOM_LEAF), std::vector<kyUserPoly*>{inside});
    EXPECT_EQ(LeafList(m_World, FIRST_WALL_LEAF), std::vector<kyUserPoly*>{inWall});
    EXPECT_EQ(inside->NumVerts, 3);
    EXPECT_EQ(inside->Verts[1].X, -200.0f);
    // The count covers the whole world: one polygon in the room's leaf and one in the wall's.
    EXPECT_EQ(kyWorld_GetNumUserPolys(m_World), 2);

    // New polygons go to the head of the leaf's list.
    kyUserPoly* second = Add({Vertex(10, 0, 64), Vertex(20, 0, 64), Vertex(20, 10, 64)});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(LeafList(m_World, ROOM_LEAF), (std::vector<kyUserPoly*>{second, inside}));
}

TEST_F(UserPolyTest, RemovalUnlinksFromAnyPlaceInTheList)
{
    ASSERT_NE(m_World, nullptr);
    const std::vector<kyLVertex> verts = {Vertex(0, 0, 64), Vertex(10, 0, 64), Vertex(10, 10, 64)};
    // Each polygon goes in at the head, so after three calls the list reads c, b, a.
    kyUserPoly* a = Add(verts);
    kyUserPoly* b = Add(verts);
    kyUserPoly* c = Add(verts);
    kyWorld_RemovePoly(m_World, b); // middle
    EXPECT_EQ(LeafList(m_World, ROOM_LEAF), (std::vector<kyUserPoly*>{c, a}));
    kyWorld_RemovePoly(m_World, c); // head
    EXPECT_EQ(LeafList(m_World, ROOM_LEAF), std::vector<kyUserPoly*>{a});
    // LeafList follows Next only, so the back link of the new head needs its own check.
    EXPECT_EQ(a->Prev, nullptr);
    kyWorld_RemovePoly(m_World, a); // last
    EXPECT_TRUE(LeafList(m_World, ROOM_LEAF).empty());
    EXPECT_EQ(kyWorld_GetNumUserPolys(m_World), 0);
}

TEST_F(UserPolyTest, OneFramePolygonsGoAtTheEndOfARenderAndMayBeRemovedBefore)
{
    ASSERT_NE(m_World, nullptr);
    const std::vector<kyLVertex> verts = {Vertex(0, 0, 64), Vertex(10, 0, 64), Vertex(10, 10, 64)};
    // The room's list becomes removed, first, kept. The early removal leaves two polygons and the
    // end of the render one.
    kyUserPoly* kept = Add(verts);
    kyUserPoly* first = kyWorld_AddOneFramePoly(m_World, verts.data(), 3, nullptr, KY_USERPOLY_GOURAUD, 0, 1);
    kyUserPoly* removed =
        kyWorld_AddOneFramePoly(m_World, verts.data(), 3, nullptr, KY_USERPOLY_GOURAUD, 0, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(removed, nullptr);
    // Removing a one-frame polygon early must also take it off the one-frame list.
    kyWorld_RemovePoly(m_World, removed);
    // If the polygon removed above were still on the one-frame list, this call would reach it a
    // second time.
    kyUser_RemoveOneFramePolys(m_World);
    EXPECT_EQ(LeafList(m_World, ROOM_LEAF), std::vector<kyUserPoly*>{kept});
    EXPECT_EQ(kyWorld_GetNumUserPolys(m_World), 1);
    kyUser_RemoveOneFramePolys(m_World); // nothing left to remove
    EXPECT_EQ(kyWorld_GetNumUserPolys(m_World), 1);
}

TEST_F(UserPolyTest, RefusedPolygonsAreNotFiled)
{
    ASSERT_NE(m_World, nullptr);
    // Five real vertices, so that even the refused count of 5 stays inside the array.
    const std::vector<kyLVertex> five(5, Vertex(0, 0, 64));
    struct Case
    {
        int NumVerts;
        int FailAfter;
        // Counts 0 and 5 are refused with a log entry. A count of 3 is accepted in other tests, so
        // the last case is refused by the failing allocation alone, and that adds no log entry.
        bool Logged;
    } cases[] = {{0, -1, true}, {5, -1, true}, {3, 0, false}};
    for (const Case& c : cases)
    {
        kyErrorLog_Reset();
        kyRam_FailAfter(c.FailAfter);
        EXPECT_EQ(kyWorld_AddPoly(m_World, five.data(), c.NumVerts, nullptr, 0, 0, 1), nullptr) << c.NumVerts;
        // Turned off right away, so that the failure covers only the call under test.
        kyRam_FailAfter(-1);
        EXPECT_EQ(kyErrorLog_GetCount() > 0, c.Logged) << c.NumVerts;
    }
    EXPECT_TRUE(LeafList(m_World, ROOM_LEAF).empty());
    EXPECT_EQ(kyWorld_GetNumUserPolys(m_World), 0);
}

TEST_F(UserPolyTest, FreeingTheWorldFreesItsPolygons)
{
    ASSERT_NE(m_World, nullptr);
    const std::vector<kyLVertex> verts = {Vertex(0, 0, 64), Vertex(10, 0, 64), Vertex(10, 10, 64)};
    // The world now gets polygons in two different leaves and one that is also on the one-frame
    // list, so that freeing has to deal with each kind.
    Add(verts);
    Add({Vertex(-200, 0, 64)});
    kyWorld_AddOneFramePoly(m_World, verts.data(), 3, nullptr, 0, 0, 1);
    kyWorld_Free(m_World); // the sanitizer build reports anything left behind
    // The fixture's destructor frees m_World again, so the pointer must not keep the freed world.
    m_World = nullptr;
}

TEST_F(UserPolyTest, SortedPolygonsFollowTheOthersFromTheFarthest)
{
    ASSERT_NE(m_World, nullptr);
    const kyRect rect = {0, 640, 0, 480};
    kyCamera* camera = kyCamera_Create(1.0f, &rect);
    ASSERT_NE(camera, nullptr);
    kyXForm3d eye;
    kyXForm3d_SetIdentity(&eye);
    kyXForm3d_SetTranslation(&eye, 0, 0, 120); // under the ceiling, looking down
    kyCamera_SetWorldXForm(camera, &eye);
    // The list is built head first as plainB, middle, near, plainA, far. Unsorted polygons are
    // expected in that order, plainB then plainA, and the sorted ones behind them by distance,
    // whatever their place in the list.
    kyUserPoly* far = Add({Vertex(0, 0, 10)}, KY_USERPOLY_SORTED);
    kyUserPoly* plainA = Add({Vertex(0, 0, 20)});
    kyUserPoly* near = Add({Vertex(0, 0, 100)}, KY_USERPOLY_SORTED);
    kyUserPoly* middle = Add({Vertex(0, 0, 50)}, KY_USERPOLY_SORTED);
    kyUserPoly* plainB = Add({Vertex(0, 0, 30)});
    auto engine = std::make_unique<kyEngine>();

    struct Case
    {
        bool Enabled;
        std::vector<kyUserPoly*> Drawn;
    } cases[] = {{true, {plainB, plainA, far, middle, near}}, {false, {}}};
    for (const Case& c : cases)
    {
        engine->Counters = {};
        // The render flags are global; the fixture's destructor puts them back.
        if (c.Enabled)
            kyEngine_EnableRenderFlags(KY_RENDERFLAG_USERPOLYS);
        else
            kyEngine_DisableRenderFlags(KY_RENDERFLAG_USERPOLYS);
        std::vector<kyUserPoly*> drawn;
        // The lambda captures nothing, so the vector reaches it through the last argument as a
        // void pointer.
        kyUser_WalkLeaf(
            engine.get(), camera, m_World->Leaves[ROOM_LEAF].UserPolys,
            [](kyUserPoly* a_Poly, void* a_Drawn)
            { static_cast<std::vector<kyUserPoly*>*>(a_Drawn)->push_back(a_Poly); },
            &drawn);
        EXPECT_EQ(drawn, c.Drawn) << c.Enabled;
        // Both counters are the same with drawing switched off: all five polygons of the leaf, and
        // the three sorted ones.
        EXPECT_EQ(engine->Counters.UserPolys1, 5);
        EXPECT_EQ(engine->Counters.UserPolys2, 3);
    }
    // The key is the depth seen from the eye at height 120, negative in front of it: 10 - 120 =
    // -110 and 100 - 120 = -20. The middle one gets -70, so ascending keys run from the farthest
    // to the nearest.
    EXPECT_FLOAT_EQ(far->SortKey, -110.0f);
    EXPECT_FLOAT_EQ(near->SortKey, -20.0f);
    kyCamera_Destroy(&camera);
}

// The texture flags combine bits: an alpha below 255 gives 0x1, and NO_ZTEST gives 0xC, which
// includes the 0x8 of NO_ZWRITE. In the last case 0x19 is 0x10 for CLAMP_UV, 0x8 for NO_ZWRITE and
// 0x1 for alpha 0. The Gouraud flags change with the alpha only.
TEST(UserPolyFlags, DriverFlagsFollowThePolygonFlagsAndTheFirstAlpha)
{
    struct Case
    {
        int Flags;
        float Alpha;
        uint32_t Texture;
        uint32_t Gouraud;
    } cases[] = {
        {0, 255, 0x0, 0x0},
        {0, 128, 0x1, 0x1},
        {KY_USERPOLY_NO_ZWRITE, 255, 0x8, 0x0},
        {KY_USERPOLY_NO_ZTEST, 255, 0xC, 0x0},
        {KY_USERPOLY_SORTED, 255, 0x2, 0x0},
        {KY_USERPOLY_CLAMP_UV | KY_USERPOLY_NO_ZWRITE, 0, 0x19, 0x1},
    };
    for (const Case& c : cases)
    {
        // Zeroed and built by hand, since the flag functions need no world, only the flags and the
        // first vertex.
        kyUserPoly poly = {};
        poly.NumVerts = 1;
        poly.Flags = c.Flags;
        poly.Verts[0].A = c.Alpha;
        EXPECT_EQ(kyUser_TextureDriverFlags(&poly), c.Texture) << c.Flags << " " << c.Alpha;
        EXPECT_EQ(kyUser_GouraudDriverFlags(&poly), c.Gouraud) << c.Flags << " " << c.Alpha;
    }
}
} // namespace
