/*
 * Follows a cursor along a short line of way points and checks, after each step, how many cursors
 * every way point counts. A cursor counts on the way point it stands on and on the one it is
 * heading for, and the first Advance gives up the former. The calls have an order: SetAtWayPoint,
 * then SetDestination while standing, then Advance until arrival. Release or the destructor gives
 * back what is still held. Calls out of that order fail with an assertion, whose message is
 * compared.
 */
#include "ZephWayPointGraphTest.h"

#include "ZephClock.h"
#include "ZephWayPointCursor.h"

#include <functional>
#include <optional>

namespace
{
// The message of the assertion that a_Call fails; none when it passes.
std::optional<std::string> FailedAssertion(const std::function<void()>& a_Call)
{
    // Catches just the test assertion, so that another kind of exception still ends the test as an
    // error instead of passing for a refused call.
    try
    {
        a_Call();
    }
    catch (const CWexTestAssertion& assertion)
    {
        return assertion.GetMessage();
    }
    return std::nullopt;
}

// A line of three way points 0, 1, 2 at x 0, 100 and 300, linked in a row.
class ZephWayPointCursorTest : public CZephWayPointGraphTest
{
protected:
    void SetUp() override
    {
        CZephWayPointGraphTest::SetUp();
        Add(0);
        Add(100);
        Add(300);
        Link(0, 1);
        Link(1, 2);
        // Runs after both links, so that the three way points form one subsystem; its id 0 is what
        // SetAtWayPoint returns in the first test.
        m_System->ComputeSubSystems();
    }

    std::vector<int> Counts() const
    {
        // Listed by id, so that one comparison also shows a way point that was counted by mistake.
        std::vector<int> counts;
        for (int id = 0; id < m_System->GetNumberOfWayPoints(); ++id)
            counts.push_back(At(id)->GetNumberOfCursors());
        return counts;
    }
};
} // namespace

TEST_F(ZephWayPointCursorTest, CountsFollowTheCursorFromPlacementToArrival)
{
    CZephWayPointCursor cursor(m_System.get());
    EXPECT_EQ(cursor.SetAtWayPoint(CZephWayPointId(0)), 0) << "the answer is the subsystem id";
    EXPECT_EQ(Counts(), (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(cursor.IsAtWayPoint());
    EXPECT_TRUE(cursor.IsAtDestination());

    // The destination is counted before the cursor moves, which keeps a second cursor from
    // choosing it in the meantime.
    cursor.SetDestination(CZephWayPointId(1));
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 0})) << "heading: still standing, destination reserved";
    EXPECT_EQ(cursor.GetCurrentWayPointId().GetInt(), 0);

    // Speed is in units per second and time in milliseconds: 100 for 500 ms is 50, half of the way
    // to x 100.
    cursor.SetSpeed(100.0f);
    cursor.Advance(500);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 1, 0})) << "the first step frees the way point left";
    EXPECT_FALSE(cursor.IsAtWayPoint());
    EXPECT_FLOAT_EQ(cursor.GetPosition().X, 50.0f);

    // The reservation turns into the standing count, so arrival must not add another one.
    cursor.Advance(500);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 1, 0})) << "arrived: counted once";
    EXPECT_TRUE(cursor.IsAtWayPoint());
    EXPECT_EQ(cursor.GetCurrentWayPoint(), At(1));
    EXPECT_FLOAT_EQ(cursor.GetPosition().X, 100.0f);

    cursor.Release();
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(cursor.IsAtWayPoint());
}

TEST_F(ZephWayPointCursorTest, AStepOfSpeedTimesTimeArrivesExactlyWhenItReachesTheDestination)
{
    struct Case
    {
        float m_Speed;
        int m_Elapsed;
        float m_ExpectedX;
        bool m_Arrived;
    };
    // From x 100 toward x 300: 200 to go.
    const Case cases[] = {{100.0f, 500, 150.0f, false},
                          {400.0f, 500, 300.0f, true},
                          {1000.0f, 500, 300.0f, true},
                          {100.0f, 0, 100.0f, false},
                          {0.0f, 1000, 100.0f, false}};
    for (const Case& c : cases)
    {
        // A new cursor for each case: its destructor frees the way points, so the counts of the
        // next case start from 0.
        CZephWayPointCursor cursor(m_System.get());
        cursor.SetAtWayPoint(CZephWayPointId(1));
        cursor.SetDestination(CZephWayPointId(2));
        cursor.SetSpeed(c.m_Speed);
        cursor.Advance(c.m_Elapsed);
        EXPECT_FLOAT_EQ(cursor.GetPosition().X, c.m_ExpectedX) << c.m_Speed << " for " << c.m_Elapsed;
        EXPECT_EQ(cursor.IsAtWayPoint(), c.m_Arrived) << c.m_Speed << " for " << c.m_Elapsed;
        EXPECT_EQ(At(1)->GetNumberOfCursors(), 0) << "left at once, even by a step of 0";
        EXPECT_EQ(At(2)->GetNumberOfCursors(), 1);
    }
}

TEST_F(ZephWayPointCursorTest, AnInvalidDestinationDropsTheReservationAndTheCursorKeepsStanding)
{
    CZephWayPointCursor cursor(m_System.get());
    cursor.SetAtWayPoint(CZephWayPointId(1));
    cursor.SetDestination(CZephWayPointId(2));
    // Allowed because the cursor has not moved yet. The count of 2 drops back to 0 while 0 is
    // reserved, and the standing count on 1 stays.
    cursor.SetDestination(CZephWayPointId(0));
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 0})) << "a new destination frees the old one";
    // An invalid id is a legal way to cancel the trip, unlike in SetAtWayPoint, which refuses it.
    cursor.SetDestination(CZephWayPointId());
    EXPECT_EQ(Counts(), (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(cursor.IsAtWayPoint());
    EXPECT_FALSE(cursor.GetDestinationId().IsValid());
}

TEST_F(ZephWayPointCursorTest, DestroyingACursorFreesItsWayPointsWhereverItIs)
{
    {
        // Three way points held in two ways: one by a standing cursor, two by a cursor with a
        // reserved destination. The inner scope ends their lives before the counts are read again.
        CZephWayPointCursor standing(m_System.get());
        standing.SetAtWayPoint(CZephWayPointId(0));
        CZephWayPointCursor heading(m_System.get());
        heading.SetAtWayPoint(CZephWayPointId(1));
        heading.SetDestination(CZephWayPointId(2));
        EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 1}));
    }
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
    {
        CZephWayPointCursor moving(m_System.get());
        moving.SetAtWayPoint(CZephWayPointId(0));
        moving.SetDestination(CZephWayPointId(1));
        moving.SetSpeed(10.0f);
        // A step of 1 out of 100 leaves the cursor between two way points, where it holds just its
        // destination.
        moving.Advance(100);
    }
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
}

TEST_F(ZephWayPointCursorTest, MisuseFailsWithItsMessage)
{
    CZephWayPointCursor other(m_System.get());
    // Keeps way point 2 occupied throughout, for the two cases that try to go there.
    other.SetAtWayPoint(CZephWayPointId(2));
    CZephWayPointCursor cursor(m_System.get());
    const CZephWayPointId none;
    // The cases share one cursor and depend on their order. The first six need it unplaced, and
    // their failed calls leave it so; the seventh places it on 0 and the last moves it to 1.
    const struct
    {
        const char* m_Message;
        std::function<void()> m_Call;
    } cases[] = {
        {"setting cursor at invalid wayPoint", [&] { cursor.SetAtWayPoint(none); }},
        {"cursor can not go to occupied wayPoint",
         [&] { CZephWayPointCursor(m_System.get()).SetAtWayPoint(CZephWayPointId(2)); }},
        {"no current way point", [&] { cursor.GetCurrentWayPoint(); }},
        {"no destination set", [&] { cursor.GetDestinationWayPoint(); }},
        {"Cursor can not change destination when not at a wayPoint",
         [&] { cursor.SetDestination(CZephWayPointId(0)); }},
        {"destination not valid", [&] { cursor.Advance(10); }},
        {"cursor already at destination",
         [&]
         {
             cursor.SetAtWayPoint(CZephWayPointId(0));
             // Just placed, the cursor is its own destination, so there is nowhere to advance to.
             cursor.Advance(10);
         }},
        {"cursor can not go to occupied wayPoint",
         [&]
         {
             cursor.SetAtWayPoint(CZephWayPointId(1));
             cursor.SetDestination(CZephWayPointId(2));
         }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailedAssertion(c.m_Call), std::optional<std::string>(c.m_Message));
    // Way point 0 was freed by the move to 1, and way point 2 counts the other cursor alone.
    EXPECT_EQ(Counts(), (std::vector<int>{0, 1, 1})) << "a refused destination leaves the counts alone";
    // The destination is valid here, so the time is what gets refused.
    EXPECT_WEXASSERT(
        {
            cursor.SetDestination(CZephWayPointId(0));
            cursor.Advance(ZEPHTIME_NONE);
        },
        "a_Time != ZEPHTIME_NONE");
}
