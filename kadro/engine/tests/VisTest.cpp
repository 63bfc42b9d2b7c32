// Visibility in the box room: leaves of points, the visible set of a camera, doors between
// areas, cluster bits and the models that touch visible leaves.
#include "SurfaceFixtures.h"

#include "Camera/kyCamera.h"
#include "World/kySurface.h"
#include "World/kySurfaceTables.h"
#include "World/kyVis.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using surface_fixtures::FIRST_WALL_LEAF;
using surface_fixtures::ROOM_AREA;
using surface_fixtures::ROOM_LEAF;

// Index into Models. Model 0 is the room itself, so the lift comes next.
constexpr int LIFT_MODEL = 1;
constexpr int DOOR_AREA = 2;

// The box room with a second area behind the lift, which becomes a door between area 1 and
// area 2. The solid slab behind the -X wall (leaf 1) is made part of the second area.
worldfiles::World RoomWithDoor()
{
    worldfiles::World file = worldfiles::BoxRoom();
    // Each area gives its number of portals and the index of the first: area 1 owns portal 0, area
    // 2 owns portal 1.
    file.Areas = {worldfiles::Area{}, {1, 0}, {1, 1}};
    // The door is listed once from each side, each entry naming the area it leads to. The order
    // must match the indices in Areas.
    file.AreaPortals = {{LIFT_MODEL, DOOR_AREA}, {LIFT_MODEL, ROOM_AREA}};
    file.Models[LIFT_MODEL].Areas[0] = ROOM_AREA;
    file.Models[LIFT_MODEL].Areas[1] = DOOR_AREA;
    // The wall slabs have no cluster and so could never be seen. Sharing cluster 0 with the room
    // settles the cluster test, which leaves the area, and with it the door, to decide.
    file.Leaves[FIRST_WALL_LEAF].Cluster = 0;
    file.Leaves[FIRST_WALL_LEAF].Area = DOOR_AREA;
    return file;
}

// Holds one camera and at most one world per test. Tests reach into the world's frame counters to
// tell a fresh visible set from a kept one.
class VisTest : public ::testing::Test
{
protected:
    VisTest()
    {
        kyErrorLog_Reset();
        const kyRect rect = {0, 640, 0, 480};
        m_Camera = kyCamera_Create(1.0f, &rect);
    }
    ~VisTest() override
    {
        kyWorld_Free(m_World);
        kyCamera_Destroy(&m_Camera);
    }

    // Frees the previous world first, so a test may load several in a loop; models and tables
    // fetched from the old one are then invalid. The fixture keeps ownership of the result.
    kyWorld* Load(const worldfiles::World& a_File)
    {
        kyWorld_Free(m_World);
        m_World = surface_fixtures::Create(a_File);
        return m_World;
    }

    // One render's visibility step with the camera at a_Pov.
    void Render(kyVec3d a_Pov)
    {
        kyXForm3d placement = {};
        kyXForm3d_SetIdentity(&placement);
        placement.Translation = a_Pov;
        kyCamera_SetWorldXForm(m_Camera, &placement);
        // Must advance before the marking, because models are stamped with this number. Otherwise
        // a mark from the previous render would still count as current.
        ++m_World->RenderFrame;
        kyVis_MarkVisible(m_World, m_Camera);
    }

    // Goes through the leaves by index, so the result is in ascending order and can be compared
    // with a literal list.
    std::vector<int> VisibleLeaves() const
    {
        std::vector<int> leaves;
        for (int i = 0; i < m_World->BSP->NumLeaves; ++i)
            if (kyWorld_LeafIsVisible(m_World, i))
                leaves.push_back(i);
        return leaves;
    }

    bool FaceVisible(int a_Face) const
    {
        int count = 0;
        const kySurface* surfaces = kyWorld_GetSurfaces(m_World, &count);
        // Faces carry the number of the visible set, not of the render, so their marks stay good
        // while the set is kept.
        return surfaces[a_Face].VisFrame == m_World->VisFrame;
    }

    // Models are compared with the render number instead, since they can move while the camera
    // stays in its leaf and are marked anew.
    bool ModelVisible(int a_Model) const { return m_World->Models[a_Model].VisFrame == m_World->RenderFrame; }

    kyWorld* m_World = nullptr;
    kyCamera* m_Camera = nullptr;
};

const kyVec3d IN_ROOM = {0, 0, 64};
const kyVec3d BEHIND_MINUS_X_WALL = {-200, 0, 64};

TEST_F(VisTest, PointsFallInTheLeafOnTheirSideOfEveryPlane)
{
    ASSERT_NE(Load(worldfiles::BoxRoom()), nullptr);
    struct Case
    {
        kyVec3d Point;
        int Leaf;
    };
    // The nodes form a chain with one solid slab behind each wall plane and the room in front of
    // them all. For example, X = 200 is in front of the first plane but behind the second, which
    // gives leaf 2.
    const Case cases[] = {
        {IN_ROOM, ROOM_LEAF},
        {{-128, 0, 64}, ROOM_LEAF}, // on a wall's plane counts as its front
        {BEHIND_MINUS_X_WALL, FIRST_WALL_LEAF},
        {{200, 0, 64}, FIRST_WALL_LEAF + 1},
        {{0, 0, -10}, FIRST_WALL_LEAF + 4},
        {{0, 0, 200}, FIRST_WALL_LEAF + 5},
        {{0, 0, 8}, ROOM_LEAF}, // model 0 does not hold the lift
    };
    for (const Case& test : cases)
    {
        int leaf = -1;
        EXPECT_TRUE(kyWorld_GetLeaf(m_World, &test.Point, &leaf));
        EXPECT_EQ(leaf, test.Leaf) << test.Point.X << " " << test.Point.Y << " " << test.Point.Z;
    }
}

TEST_F(VisTest, ACameraInTheRoomSeesTheRoomItsNodesFacesAndTheLift)
{
    ASSERT_NE(Load(worldfiles::BoxRoom()), nullptr);
    // Sets the two counters apart: the render below is number 5 while the visible set is number 1,
    // so a mark made with the wrong counter shows up.
    m_World->RenderFrame = 4;
    Render(IN_ROOM);
    EXPECT_EQ(m_World->VisFrame, 1);
    EXPECT_EQ(m_World->CurrentLeaf, ROOM_LEAF);
    EXPECT_EQ(m_World->VisValid, 1);
    EXPECT_EQ(VisibleLeaves(), std::vector<int>{ROOM_LEAF}) << "the wall slabs have no cluster";
    int surfaces = 0;
    kyWorld_GetSurfaces(m_World, &surfaces);
    // Only the room's own faces are marked through the leaf. The lift's faces stay unmarked even
    // though the lift counts as visible as a model.
    for (int face = 0; face < surfaces; ++face)
        EXPECT_EQ(FaceVisible(face), face < surface_fixtures::FIRST_LIFT_FACE) << "face " << face;
    kyWorld_Tables* tables = kyWorld_GetTables(m_World);
    // Nodes 0 to 5 lead down to the room leaf and get the number of the set; the nodes after them
    // are not on that path.
    for (int node = 0; node < m_World->BSP->NumNodes; ++node)
        EXPECT_EQ(tables->Vis.NodeVisFrames[node] == 1, node < 6) << "the room's chain of nodes, " << node;
    EXPECT_TRUE(ModelVisible(0));
    EXPECT_TRUE(ModelVisible(LIFT_MODEL)) << "the lift stands in the room";

    // The same leaf in the next render keeps the visible set; models are marked again.
    Render({10, 20, 30});
    // The render number went up but the set number did not, which shows that the set was kept
    // rather than computed again.
    EXPECT_EQ(m_World->VisFrame, 1);
    EXPECT_TRUE(ModelVisible(LIFT_MODEL));

    // A lift moved out through the wall touches no visible leaf.
    kyXForm3d away = {};
    kyXForm3d_SetIdentity(&away);
    // The room ends at X = 128, so a shift of 400 puts the lift well outside it.
    away.Translation = {400, 0, 0};
    kyWorld_SetModelXForm(m_World, kyWorld_GetModel(m_World, LIFT_MODEL), &away);
    Render(IN_ROOM);
    EXPECT_TRUE(ModelVisible(0));
    EXPECT_FALSE(ModelVisible(LIFT_MODEL));
}

TEST_F(VisTest, ACameraOutsideEveryClusterTurnsVisibilityOffUntilItStaysInALeaf)
{
    ASSERT_NE(Load(worldfiles::BoxRoom()), nullptr);
    Render(IN_ROOM);
    // Remembers the render number of the lift's last mark, to show later that the next render
    // leaves it alone.
    const int liftSeen = m_World->Models[LIFT_MODEL].VisFrame;
    Render(BEHIND_MINUS_X_WALL);
    EXPECT_EQ(m_World->VisFrame, 2);
    EXPECT_EQ(m_World->CurrentLeaf, FIRST_WALL_LEAF);
    EXPECT_EQ(m_World->VisValid, 0) << "everything counts as visible";
    EXPECT_EQ(m_World->Models[LIFT_MODEL].VisFrame, liftSeen) << "models are not marked in that render";
    EXPECT_EQ(m_World->Models[0].VisFrame, liftSeen);

    Render(BEHIND_MINUS_X_WALL);
    // No new set this time: the leaf is the same as in the render before, so only the models are
    // marked.
    EXPECT_EQ(m_World->VisFrame, 2);
    EXPECT_TRUE(ModelVisible(0)) << "the unchanged leaf marks models again";
    // The list holds only marked leaves, and none are marked while visibility is off. An empty
    // list therefore means "nothing visible" only when VisValid is 1.
    EXPECT_TRUE(VisibleLeaves().empty());
}

TEST_F(VisTest, ACameraInAreaZeroWithVisibilityDataSeesNothing)
{
    worldfiles::World file = worldfiles::BoxRoom();
    // The cluster keeps its visibility data, so VisValid stays 1 and the empty set is a real
    // result, unlike for a camera outside every cluster.
    file.Leaves[ROOM_LEAF].Area = 0;
    ASSERT_NE(Load(file), nullptr);
    Render(IN_ROOM);
    EXPECT_EQ(m_World->VisValid, 1);
    EXPECT_TRUE(VisibleLeaves().empty());
    EXPECT_FALSE(FaceVisible(0));
    EXPECT_FALSE(ModelVisible(LIFT_MODEL));
    // Node 5 is the parent of the room leaf and would carry the set's number if the leaf had been
    // marked.
    EXPECT_NE(kyWorld_GetTables(m_World)->Vis.NodeVisFrames[5], m_World->VisFrame);
}

TEST_F(VisTest, DoorsRecomputeVisibilityAndFloodTheAreasBehindThem)
{
    ASSERT_NE(Load(RoomWithDoor()), nullptr);
    kyWorld_Model* door = kyWorld_GetModel(m_World, LIFT_MODEL);
    Render(IN_ROOM);
    EXPECT_EQ(VisibleLeaves(), std::vector<int>{ROOM_LEAF}) << "closed";
    EXPECT_FALSE(kyWorld_CanLeafSeeLeaf(m_World, ROOM_LEAF, FIRST_WALL_LEAF));

    struct Step
    {
        bool Open;
        int VisFrame;
        std::vector<int> Visible;
    };
    // The first render made set 1. Opening the door makes set 2, opening it again changes nothing,
    // and closing it makes set 3, all without the camera moving.
    const Step steps[] = {
        {true, 2, {ROOM_LEAF, FIRST_WALL_LEAF}},
        {true, 2, {ROOM_LEAF, FIRST_WALL_LEAF}}, // no change, no recomputation
        {false, 3, {ROOM_LEAF}},
    };
    for (const Step& step : steps)
    {
        kyWorld_SetModelOpen(m_World, door, step.Open);
        Render(IN_ROOM);
        EXPECT_EQ(m_World->VisFrame, step.VisFrame) << "the camera stayed in its leaf";
        EXPECT_EQ(VisibleLeaves(), step.Visible) << "open " << step.Open;
        // This query needs no camera, yet it must agree with the visible set about the door.
        EXPECT_EQ(kyWorld_CanLeafSeeLeaf(m_World, ROOM_LEAF, FIRST_WALL_LEAF), step.Open);
    }
}

TEST_F(VisTest, ClusterBitsAndAreasDecideWhichLeavesSeeEachOther)
{
    // Cluster 0 (the room) sees only itself; cluster 1 has no visibility data. Leaf 2 is
    // in cluster 1, leaf 3 in cluster 0 but in an area of its own, leaf 4 in no cluster.
    worldfiles::World file = worldfiles::BoxRoom();
    // One entry per cluster, saying where its row starts in the visibility data; -1 stands for no
    // row. NumClusters has to match the length of this list.
    file.Clusters = {0, -1};
    file.Models[0].NumClusters = 2;
    // No area has a portal, so nothing ever connects area 2 with the room's area.
    file.Areas = {worldfiles::Area{}, worldfiles::Area{}, worldfiles::Area{}};
    file.Leaves[2].Cluster = 1;
    file.Leaves[2].Area = ROOM_AREA;
    file.Leaves[3].Cluster = 0;
    file.Leaves[3].Area = DOOR_AREA;
    ASSERT_NE(Load(file), nullptr);
    struct Case
    {
        int From, To;
        bool Sees;
    };
    // From the room, leaf 2 fails on the cluster bit, leaf 3 on its area and leaf 4 for want of a
    // cluster. Leaf 2 has no data and so sees any leaf that has a cluster, even leaf 3 in another
    // area. Indices out of range answer false.
    const Case cases[] = {
        {ROOM_LEAF, ROOM_LEAF, true}, {ROOM_LEAF, 2, false},  {ROOM_LEAF, 3, false}, {ROOM_LEAF, 4, false},
        {4, ROOM_LEAF, false},        {2, ROOM_LEAF, true},   {2, 3, true},          {2, 4, false},
        {-1, ROOM_LEAF, false},       {ROOM_LEAF, 99, false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(kyWorld_CanLeafSeeLeaf(m_World, test.From, test.To), test.Sees)
            << test.From << " " << test.To;

    Render(IN_ROOM);
    EXPECT_EQ(VisibleLeaves(), std::vector<int>{ROOM_LEAF});
    Render({200, 0, 64}); // leaf 2: a cluster without visibility data
    EXPECT_EQ(m_World->VisValid, 0);
}

TEST_F(VisTest, LeavesSeenThroughTheirClusterBitMarkTheNodesAboveThem)
{
    // One bit per cluster, lowest first: 1 is binary 01, so cluster 0 sees only itself, and 3 is
    // binary 11, so it sees cluster 1 too.
    for (const char row : {'\x01', '\x03'})
    {
        worldfiles::World file = worldfiles::BoxRoom();
        // Two rows of one byte each, at offsets 0 and 1 as named in Clusters. The second row,
        // binary 10, lets cluster 1 see only itself.
        file.VisData = std::string(1, row) + '\x02';
        file.Clusters = {0, 1};
        file.Models[0].NumClusters = 2;
        file.Leaves[2].Cluster = 1;
        file.Leaves[2].Area = ROOM_AREA;
        ASSERT_NE(Load(file), nullptr);
        Render(IN_ROOM);
        const bool seen = row == '\x03';
        EXPECT_EQ(kyWorld_LeafIsVisible(m_World, 2), seen);
        EXPECT_EQ(kyWorld_CanLeafSeeLeaf(m_World, ROOM_LEAF, 2), seen);
        // Sight need not be mutual: only the row of the first leaf's cluster is consulted, so this
        // stays false even when the room sees leaf 2.
        EXPECT_FALSE(kyWorld_CanLeafSeeLeaf(m_World, 2, ROOM_LEAF)) << "cluster 1 sees only itself";
        // Leaf 2 hangs below node 1, which the room's chain marks anyway; its parent is set.
        EXPECT_EQ(m_World->Leaves[2].Parent, 1);
        EXPECT_EQ(m_World->Leaves[ROOM_LEAF].Parent, 5);
    }
}

TEST_F(VisTest, TheEmptyWorldHasNoVisibilityData)
{
    // A world with no content still loads; the leaf lookup reports failure, and a render must cope
    // with having no leaf.
    ASSERT_NE(Load(worldfiles::World{}), nullptr);
    int leaf = 0;
    EXPECT_FALSE(kyWorld_GetLeaf(m_World, &IN_ROOM, &leaf)) << "a file without models or leaves";
    Render(IN_ROOM);
    EXPECT_EQ(m_World->VisValid, 0);

    kyWorld_Free(m_World);
    // Without a file the world still gets one leaf, number 0, that holds the point. The fixture's
    // pointer is replaced directly, so the destructor frees this world.
    m_World = kyWorld_Create(nullptr);
    ASSERT_NE(m_World, nullptr);
    EXPECT_TRUE(kyWorld_GetLeaf(m_World, &IN_ROOM, &leaf));
    EXPECT_EQ(leaf, 0);
    Render(IN_ROOM);
    EXPECT_EQ(m_World->VisValid, 0) << "its one cluster has no visibility data";
    // As with leaf 2 in the cluster test, a cluster without data sees every leaf that has a
    // cluster, itself included.
    EXPECT_TRUE(kyWorld_CanLeafSeeLeaf(m_World, 0, 0));
}
} // namespace
