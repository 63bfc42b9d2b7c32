/*
 * Checks the way point system's lookups by distance, name and id, the grouping into subsystems,
 * and the search for the next step on a path. Graphs are built by hand with Add and Link, and
 * ComputeSubSystems runs after the links because the search compares subsystems first. Occupied
 * way points are simulated by raising their cursor count.
 */
#include "ZephWayPointGraphTest.h"

#include "WexTraceCapture.h"
#include "ZephDebugSwitches.h"

namespace
{
class ZephWayPointSystemTest : public CZephWayPointGraphTest
{
protected:
    // The step from a_From to a_To, for a caller standing on a_From; -1 for none.
    int NextStep(int a_From, int a_To)
    {
        // The start is occupied by the caller itself, as in the game, and the search must not
        // treat that as an obstacle.
        At(a_From)->AddCursors(1);
        // Starts as a valid id, so the check below also shows that a failed search resets it to
        // invalid.
        CZephWayPointId next(7);
        const bool found = m_System->FindNextStep(At(a_From), At(a_To), next);
        At(a_From)->AddCursors(-1);
        EXPECT_EQ(found, next.IsValid());
        return next.GetInt();
    }
};
} // namespace

TEST_F(ZephWayPointSystemTest, PickNearestTakesTheNearestStrictlyBelowTheLimitAndTheLowerIdOnATie)
{
    Add(100);
    Add(-60);
    Add(60);
    kyVec3d origin = {0, 0, 0};
    // The two at distance 60 tie and id 1 comes first. A limit of exactly 60 excludes them, and a
    // lower bound of 61 skips them in favour of the one at 100.
    EXPECT_EQ(m_System->PickNearest(origin, 100.0f, 0.0f).GetInt(), 1);
    EXPECT_EQ(m_System->PickNearest(origin, 60.0f, 0.0f).GetInt(), -1);
    EXPECT_EQ(m_System->PickNearest(origin, 101.0f, 61.0f).GetInt(), 0);
}

TEST_F(ZephWayPointSystemTest, NamesAreFoundExactlyAndInIdOrder)
{
    Add(0, 0, "gate");
    Add(1, 0, "-");
    Add(2, 0, "-");
    EXPECT_EQ(m_System->FindWayPointByName("-"), At(1));
    EXPECT_EQ(m_System->FindWayPointByName("Gate"), nullptr);
    EXPECT_EQ(m_System->FindWayPointByName("gate"), At(0));
}

TEST_F(ZephWayPointSystemTest, SubSystemsAreNumberedInTheOrderOfTheirLowestId)
{
    for (int i = 0; i < 6; ++i)
        Add(static_cast<float>(i));
    Link(1, 4);
    Link(4, 2);
    // Stored on 5 alone, yet it is enough to put 3 and 5 together. Subsystem ids can have gaps: 2
    // does not occur here.
    At(5)->AddLinkOneWay(CZephWayPointId(3));
    m_System->ComputeSubSystems();
    std::vector<int> parts;
    for (int i = 0; i < 6; ++i)
        parts.push_back(At(i)->GetSubSystemId());
    EXPECT_EQ(parts, (std::vector<int>{0, 1, 1, 3, 1, 3})) << "links are followed as stored";
}

TEST_F(ZephWayPointSystemTest, GetWayPointRefusesIdsOutsideTheList)
{
    Add(0);
    CWexTraceCapture trace;
    EXPECT_WEXASSERT(m_System->GetWayPoint(CZephWayPointId()), "a_Index.IsValid()");
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"Trying to get invalid way point from WPSystem.\n"});
    EXPECT_WEXASSERT(m_System->GetWayPoint(CZephWayPointId(1)), "a_Index<m_WayPoints->Count()");
    EXPECT_WEXASSERT(m_System->RemoveCursor(), "m_NrCursors >= 0");
    // The refused removal had already lowered the count below 0, so this brings it back to 0.
    m_System->AddCursor();
}

// 0 - 1 - 2 - 3 and 0 - 4 - 5 - 3 in a ring; 6 alone.
TEST_F(ZephWayPointSystemTest, TheNextStepLiesOnAShortestFreePath)
{
    for (int i = 0; i < 7; ++i)
        Add(static_cast<float>(i));
    Link(0, 1);
    Link(1, 2);
    Link(2, 3);
    Link(0, 4);
    Link(4, 5);
    Link(5, 3);
    // The cross link gives 0 a way to 2 through 4 and 5 once way point 1 is occupied.
    Link(2, 5);
    m_System->ComputeSubSystems();
    EXPECT_EQ(NextStep(0, 3), 1) << "equal hops: the lower slot";
    EXPECT_EQ(NextStep(0, 5), 4);
    At(1)->AddCursors(1);
    EXPECT_EQ(NextStep(0, 2), 4) << "around the occupied way point";
    At(4)->AddCursors(1);
    // Turns on the traces that give the reason for a failed search; they are compared in call
    // order below.
    GET_GLOBAL_SETTING_DebugWayPoint().SetValue("1");
    CWexTraceCapture trace;
    EXPECT_EQ(NextStep(0, 3), -1);
    EXPECT_EQ(NextStep(0, 0), -1);
    EXPECT_EQ(NextStep(0, 6), -1);
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{"Can not create path between waypoint \"point\"#0 at (0,0,0) and "
                                        "waypoint \"point\"#3 at (3,0,0): all paths blocked\n",
                                        "Can not create path between waypoint \"point\"#0 at (0,0,0) and "
                                        "waypoint \"point\"#0 at (0,0,0): same way point\n",
                                        "Can not create path between waypoint \"point\"#0 at (0,0,0) and "
                                        "waypoint \"point\"#6 at (6,0,0): different subsystems\n"}));
    At(1)->AddCursors(-1);
    At(4)->AddCursors(-1);
}

TEST_F(ZephWayPointSystemTest, AnOccupiedDestinationNeighbourIsNotUsedEvenWhenShortest)
{
    for (int i = 0; i < 4; ++i)
        Add(static_cast<float>(i));
    Link(0, 1);
    Link(1, 3);
    Link(0, 2);
    m_System->ComputeSubSystems();
    // Way point 1 is the sole way into 3, and the link to 2 is a dead end, so occupying 1 leaves
    // no path.
    At(1)->AddCursors(1);
    EXPECT_EQ(NextStep(0, 3), -1);
    At(1)->AddCursors(-1);
    EXPECT_EQ(NextStep(0, 3), 1);
}
