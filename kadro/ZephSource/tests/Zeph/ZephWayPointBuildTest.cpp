/*
 * Checks the graph that a way-point system makes from the path points of a level. Build enters a
 * level with the given points, creates the way points and then their links, and the tests read the
 * result back by id. Ids follow the order of the list handed in, and way points inserted on long
 * links come after them, so positions in the list serve as expected ids. The last two tests run
 * CreateFromEntities on a system of their own and look for a cache file.
 */
#include "ZephWayPointLevelTest.h"

#include "WexTraceCapture.h"
#include "ZephWayPointSystem.h"

#include <filesystem>

namespace
{
class ZephWayPointBuildTest : public CZephWayPointLevelTest
{
protected:
    void TearDown() override
    {
        // Without this the system would live until the fixture object is destroyed, which is after
        // the base TearDown.
        m_System.reset();
        CZephWayPointLevelTest::TearDown();
    }

    // Builds and links the graph of the level (no cache).
    const CZephWayPointSystem& Build(const std::vector<worldfiles::PathPoint>& a_PathPoints)
    {
        CWexRCPointer<CZephSubLevel> subLevel = EnterLevel(a_PathPoints);
        // Replacing the system ends the reference that an earlier Build returned.
        m_System = std::make_unique<CZephWayPointSystem>();
        EXPECT_TRUE(m_System->BuildFromEntities(subLevel));
        m_System->CreateLinksAutomatically(subLevel, 300.0f, 100.0f);
        return *m_System;
    }

    // Gives the valid links in slot order and leaves out empty slots. Needs a Build first, as
    // m_System is null before it and after a reset.
    std::vector<int> Links(int a_Id) const
    {
        std::vector<int> links;
        const CZephWayPoint* wayPoint = m_System->GetWayPoint(CZephWayPointId(a_Id));
        for (int slot = 0; slot < MAX_WAYPOINT_LINKS; ++slot)
            if (wayPoint->GetLinkId(slot).IsValid())
                links.push_back(wayPoint->GetLinkId(slot).GetInt());
        return links;
    }

    std::unique_ptr<CZephWayPointSystem> m_System;
};

// Works on a copy, like the two helpers below, so that calls can be nested inside a table of
// cases.
worldfiles::PathPoint Grouped(worldfiles::PathPoint a_Point, int a_Group)
{
    a_Point.Group = a_Group;
    return a_Point;
}

// a_Y replaces the height and is not added to it: -60 lies 60 above the usual -120.
worldfiles::PathPoint Raised(worldfiles::PathPoint a_Point, float a_Y)
{
    a_Point.Origin.Y = a_Y;
    return a_Point;
}

worldfiles::PathPoint Linked(worldfiles::PathPoint a_Point, const std::string& a_Other)
{
    a_Point.Links.push_back(a_Other);
    return a_Point;
}
} // namespace

TEST_F(ZephWayPointBuildTest, LongLinksGetEvenlySpacedWayPointsNamedDash)
{
    // No piece may be longer than 100: 200 is halved at 0, while 250 needs three pieces of 83.3,
    // which puts way points at -125 + 83.3 = -41.7 and at 41.7.
    const struct
    {
        float distance;
        std::vector<float> inserted; // x of the inserted way points
    } cases[] = {{90.0f, {}}, {200.0f, {0.0f}}, {250.0f, {-125.0f / 3.0f, 125.0f / 3.0f}}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.distance);
        const CZephWayPointSystem& system =
            Build({Point("A", -entry.distance / 2), Point("B", entry.distance / 2)});
        ASSERT_EQ(system.GetNumberOfWayPoints(), 2 + static_cast<int>(entry.inserted.size()));
        for (size_t i = 0; i < entry.inserted.size(); ++i)
        {
            const CZephWayPoint* inserted = system.GetWayPoint(CZephWayPointId(2 + static_cast<int>(i)));
            EXPECT_EQ(inserted->GetName(), "-");
            EXPECT_NEAR(inserted->GetPosition().X, entry.inserted[i], 1e-3f);
            EXPECT_FLOAT_EQ(inserted->GetPosition().Y, STAND_Y);
            EXPECT_EQ(inserted->GetSubSystemId(), 0);
        }
        // A leads to the first inserted way point, id 2, or straight to B when nothing was
        // inserted.
        EXPECT_EQ(Links(0), std::vector<int>{system.GetNumberOfWayPoints() > 2 ? 2 : 1});
        EXPECT_EQ(Links(1).size(), 1u);
        EXPECT_EQ(system.GetWayPoint(CZephWayPointId(1))->GetSubSystemId(), 0);
        // Build assigns m_System only after EnterLevel, so the old graph would otherwise still
        // exist while the next level is entered.
        m_System.reset();
    }
}

TEST_F(ZephWayPointBuildTest, GroupsAreJoinedOnlyByTheDesignersLinks)
{
    // A and B are 80 apart, less than the 90 that gives a direct link above, so only their groups
    // keep them unlinked.
    worldfiles::PathPoint a = Point("A", -40);
    worldfiles::PathPoint b = Point("B", 40);
    b.Group = 1;
    worldfiles::PathPoint c = Point("C", 0, 110);
    c.Group = 2;
    c.Links = {"A"};
    c.UserValue = 17;
    CWexTraceCapture trace;
    const CZephWayPointSystem& system = Build({a, b, c});
    // The link is named at C alone, yet A has it too.
    EXPECT_EQ(Links(0), std::vector<int>{2});
    EXPECT_EQ(Links(1), std::vector<int>{}) << "alone in its group";
    EXPECT_EQ(system.GetWayPoint(CZephWayPointId(2))->GetEditorLinkId(0).GetInt(), 0);
    EXPECT_EQ(system.GetWayPoint(CZephWayPointId(2))->GetUserValue(), 17);
    EXPECT_NE(trace.Text().find("Could not create any link for waypoint \"B\"#1 at (40,-120,64)"),
              std::string::npos);
}

TEST_F(ZephWayPointBuildTest, CandidatesAreSkippedForAngleNearnessCrossingHeightAndMissingFloor)
{
    // Case by case: C is seen from A at atan(40/100), about 22 degrees off the link to B; C lies
    // 20 from the line, then 36, where the link is made through inserted way point 3; C and D lie
    // 44 and 46 off the line, so it is their link at x = 0 that blocks; B is 60 higher than A;
    // both ends are equally high, so no height difference is involved.
    const struct
    {
        const char* what;
        std::vector<worldfiles::PathPoint> points;
        std::vector<int> linksOfFirst;
    } cases[] = {
        {"within 30 degrees of a link", {Point("A", -100, 20), Point("B", 0, 20), Point("C", 0, 60)}, {1}},
        {"another group's point near the line",
         {Point("A", -60), Point("B", 60), Grouped(Point("C", 0, 84), 1)},
         {}},
        {"another group's point off the line",
         {Point("A", -60), Point("B", 60), Grouped(Point("C", 0, 100), 1)},
         {3}},
        {"across another group's link",
         {Point("A", -60), Point("B", 60), Grouped(Point("C", 0, 20), 1),
          Grouped(Linked(Point("D", 0, 110), "C"), 1)},
         {}},
        {"too high", {Point("A", -40), Raised(Point("B", 40), -60)}, {}},
        {"no floor below the probes", {Raised(Point("A", -100), -60), Raised(Point("B", 100), -60)}, {}},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        Build(entry.points);
        EXPECT_EQ(Links(0), entry.linksOfFirst);
        m_System.reset();
    }
}

TEST_F(ZephWayPointBuildTest, PathPointsTooCloseTogetherAreReportedAndKept)
{
    const CZephWayPointSystem& system =
        Build({Point("A", -100), Point("B", -100), Point("C", 100), Point("D", 110)});
    // Four is the number of path points, so none was dropped and none was inserted.
    EXPECT_EQ(system.GetNumberOfWayPoints(), 4);
    const std::string log = ErrorLog();
    EXPECT_NE(log.find("Found two way points at the same position waypoint \"A\"#0"), std::string::npos);
    EXPECT_NE(log.find("Found a way point that is too close to existing way point waypoint \"C\"#2"),
              std::string::npos);
}

TEST_F(ZephWayPointBuildTest, ALevelWithoutPathPointsBuildsNothing)
{
    CWexRCPointer<CZephSubLevel> subLevel = EnterLevel({});
    CZephWayPointSystem system;
    EXPECT_FALSE(system.BuildFromEntities(subLevel));
    EXPECT_NE(ErrorLog().find("no RirizivPathPoints to create waypoint system from"), std::string::npos);
    system.CreateFromEntities(subLevel);
    EXPECT_EQ(system.GetNumberOfWayPoints(), 0);
    EXPECT_FALSE(std::filesystem::exists(m_Game.HostPath(CACHE_FILE)));
}

TEST_F(ZephWayPointBuildTest, PathPointsDeclaredWithTooSmallARecordAreNotUsed)
{
    // The type has the expected class name but only two members, so the entity is found by name
    // and still must not become a way point.
    CWexRCPointer<CZephSubLevel> subLevel =
        EnterWorld({worldfiles::Typedef("RirizivPathPoint", {{"origin", "point"}, {"name", "string"}}),
                    {{"classname", "RirizivPathPoint"}, {"origin", "0 -120 64"}, {"name", "A"}}});
    CZephWayPointSystem system;
    system.CreateFromEntities(subLevel);
    EXPECT_EQ(system.GetNumberOfWayPoints(), 0);
    EXPECT_FALSE(std::filesystem::exists(m_Game.HostPath(CACHE_FILE)));
    EXPECT_NE(ErrorLog().find("RirizivPathPoint"), std::string::npos) << ErrorLog();
}
