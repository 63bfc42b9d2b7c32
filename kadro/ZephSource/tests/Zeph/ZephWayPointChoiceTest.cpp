/*
 * Checks when a way point is free for a walker, how long it keeps its view of the player, and
 * which neighbour it hands out: nearer, further, random, around a point or toward a goal. The
 * choice tests link neighbours to way point 0, mark some as taken by raising their cursor count,
 * and compare the answer with a known id or slot. Where chance decides, the random generator is
 * seeded right before the call so that its next value is known. Tests that search a path link the
 * whole graph first and compute the subsystems after that.
 */
#include "ZephWalkerTest.h"

#include "crt/Rand.h"
#include "WexTraceCapture.h"
#include "ZephLineOfSight.h"

#include <numbers>

namespace zeph_player_test
{
namespace
{
constexpr float PI = std::numbers::pi_v<float>;

// A seed after which the first rand() is a_Value.
unsigned SeedGiving(int a_Value)
{
    // Tries seeds from 1 upward and has no upper bound, so a_Value must be one that rand() can
    // return as its first number; otherwise the loop does not end.
    for (unsigned seed = 1;; ++seed)
    {
        crt::srand(seed);
        if (crt::rand() == a_Value)
        {
            // The comparison has already used up the wanted number, so the same seed is set again
            // and the caller's next rand() returns it. Code that draws a number between this call
            // and the tested choice would shift the result.
            crt::srand(seed);
            return seed;
        }
    }
}

// The player at (0, 100) on the floor; the hub, way point 0, at (0, 20).
class ZephWayPointChoiceTest : public CZephWalkerTest
{
protected:
    void SetUp() override
    {
        CZephWalkerTest::SetUp();
        EnterWalkerRoom({0.0f, FLOOR_Y, 100.0f});
        Add(0.0f, 20.0f);
    }

    // Linked to the hub into its next slot.
    int AddNeighbour(float a_X, float a_Z)
    {
        // Links fill the hub's slots in call order. With the hub as id 0 and neighbours added
        // directly after it, the neighbour in slot n has id n + 1.
        const int id = Add(a_X, a_Z)->GetId().GetInt();
        Link(0, id);
        return id;
    }
};
} // namespace

TEST_F(ZephWayPointChoiceTest, AWayPointIsUsableWhenFreeAndNotNearerToThePlayerThanTheMinimumRange)
{
    CZephWayPoint* spot = Add(0.0f, 40.0f); // 60 from the player
    // The limit itself still counts as usable: at distance 60 a minimum range of 60 passes and 61
    // fails. The last case has no minimum range, so the one cursor on the way point is the sole
    // reason for refusal.
    const struct
    {
        float m_MinPlayerRange;
        int m_Cursors;
        bool m_Usable;
    } cases[] = {{59.0f, 0, true}, {60.0f, 0, true}, {61.0f, 0, false}, {0.0f, 1, false}};
    CZephCursorActor* walker = AddWalker(0);
    for (const auto& c : cases)
    {
        // The minimum range is a constructor argument, hence a new probe for each case.
        CZephCursorActor probe("Probe", "Figure.act", m_System, CZephWayPointId(0), 3.0f, 0.0f, 0.0f, 0.0f,
                               c.m_MinPlayerRange);
        spot->AddCursors(c.m_Cursors);
        EXPECT_EQ(spot->IsUsableBy(&probe, false), c.m_Usable) << c.m_MinPlayerRange << " " << c.m_Cursors;
        // Takes the cursors back so that the next case starts with a free way point.
        spot->AddCursors(-c.m_Cursors);
    }
    EXPECT_FALSE(At(0)->IsUsableBy(walker, false)) << "the walker's own way point";
}

TEST_F(ZephWayPointChoiceTest, UsabilityNeedsACurrentSubLevelWithAPlayer)
{
    CZephWayPoint* spot = Add(0.0f, 40.0f);
    CZephCursorActor* walker = AddWalker(0);
    m_SubLevel->SetPlayer(nullptr);
    EXPECT_EQ(FailedAssertion([&] { spot->IsUsableBy(walker, false); }), "no player found in sublevel");
    EXPECT_EQ(FailedAssertion([&] { spot->GetPlayerInfo(5000); }), "no player found in sublevel");
    // The player is put back before the sub level is taken away, so the last check can fail for
    // the missing sub level alone.
    m_SubLevel->SetPlayer(m_Player);
    CZephApplication::Instance()->GetGame()->SetCurrentSubLevel(CZephGame::SubLevelPointer());
    EXPECT_EQ(FailedAssertion([&] { spot->IsUsableBy(walker, false); }), "no current sublevel");
}

TEST_F(ZephWayPointChoiceTest, ThePlayerInfoIsKeptForTheCacheTimeAndRecomputedAfterIt)
{
    // Until a time is passed in, the stored view is the initial one: not visible, with time -1.
    // Asking with ZEPHTIME_NONE reads that view without computing or stamping it, which is why the
    // time is still -1 afterwards.
    CZephWayPoint* spot = Add(0.0f, 40.0f);
    EXPECT_EQ(spot->GetPlayerInfoTime(), -1);
    EXPECT_FALSE(spot->GetPlayerInfo(ZEPHTIME_NONE).m_IsVisible) << "-1 answers the stored view";
    EXPECT_EQ(spot->GetPlayerInfoTime(), -1);

    const CZephWayPointPlayerInfo first = spot->GetPlayerInfo(1000);
    EXPECT_TRUE(first.m_IsVisible);
    EXPECT_NEAR(first.m_Distance, 60.0f, 0.01f);
    EXPECT_NEAR(first.m_Angle, -PI / 2.0f, 0.001f) << "the player lies along +Z";

    // The player moves from 60 to 80 away, so the distance tells whether an answer is the stored
    // one or a new one.
    m_Player->SetPosition(CZephPlayer::GetRaisedPosition({0.0f, FLOOR_Y, 120.0f}));
    // The order of the calls matters, since they share one stored view taken at 1000. At 1500 it
    // is exactly 500 old and still kept, ZEPHTIME_NONE reads it whatever its age, and 1501
    // replaces it.
    const struct
    {
        int m_Now;
        float m_Distance;
    } calls[] = {{1500, 60.0f}, {ZEPHTIME_NONE, 60.0f}, {1501, 80.0f}};
    for (const auto& call : calls)
        EXPECT_NEAR(spot->GetPlayerInfo(call.m_Now).m_Distance, call.m_Distance, 0.01f) << call.m_Now;
    EXPECT_EQ(spot->GetPlayerInfoTime(), 1501);
    // The view now dates from 1501, and a question about an earlier time is refused instead of
    // being answered from it.
    EXPECT_WEXASSERT(spot->GetPlayerInfo(1400), "a_Now >= a_Then");
}

// With a CacheTime of 0.1 s in the game settings.
class ZephWayPointShortCacheTest : public ZephWayPointChoiceTest
{
protected:
    void SetUp() override
    {
        // Written before the base SetUp, so that the setting is in place before the first way
        // point exists.
        m_Game.WriteFile("Settings/GAME.INI", "[WayPointSystem]\r\nCacheTime=0.1\r\n");
        ZephWayPointChoiceTest::SetUp();
    }
};

TEST_F(ZephWayPointShortCacheTest, TheCacheTimeComesFromTheWayPointSettings)
{
    CZephWayPoint* spot = Add(0.0f, 40.0f);
    spot->GetPlayerInfo(1000);
    m_Player->SetPosition(CZephPlayer::GetRaisedPosition({0.0f, FLOOR_Y, 120.0f}));
    // 0.1 s is 100 ms: at 1100 the view from 1000 is exactly that old and still kept, at 1101 it
    // is computed anew with the player at 80.
    EXPECT_NEAR(spot->GetPlayerInfo(1100).m_Distance, 60.0f, 0.01f);
    EXPECT_NEAR(spot->GetPlayerInfo(1101).m_Distance, 80.0f, 0.01f);
}

TEST_F(ZephWayPointChoiceTest, CloserPicksTheRandomOneOfTheUsableNearerNeighbours)
{
    // Slots 0 to 7 of the hub, 80 from the player; those in slots 1, 4 and 6 are free and
    // nearer to the player, the one in slot 2 is nearer but taken.
    const kyVec3d points[8] = {{-70, 0, 20}, {-20, 0, 60}, {-40, 0, 60}, {70, 0, 10},
                               {0, 0, 70},   {80, 0, 30},  {20, 0, 60},  {-90, 0, 0}};
    for (const kyVec3d& point : points)
        AddNeighbour(point.X, point.Z);
    // Id 3 is the neighbour in slot 2, because the hub itself has id 0.
    At(3)->AddCursors(1);
    CZephCursorActor* walker = AddWalker(0);
    const kyVec3d player = m_Player->GetPosition();
    // Three candidates remain, in slots 1, 4 and 6, and the expected one is rand() modulo 3 in
    // slot order: 5 gives index 2 and slot 6, 3 gives index 0 and slot 1, 7 gives index 1 and slot
    // 4. The taken slot 2 is not counted.
    const struct
    {
        int m_Rand;
        int m_Slot;
    } cases[] = {{5, 6}, {3, 1}, {7, 4}};
    for (const auto& c : cases)
    {
        // Seeded after the walker and the links are made, so that nothing but the choice itself
        // draws the number.
        SeedGiving(c.m_Rand);
        EXPECT_EQ(At(0)->ChooseCloser(player, walker), At(0)->GetLinkId(c.m_Slot)) << "rand() = " << c.m_Rand;
    }
}

TEST_F(ZephWayPointChoiceTest, FurtherPicksTheFarthestUsableOneAndTheLowerSlotOnATie)
{
    // Both twins are about 107.7 from the player and the hub is 80, so they are further and tie;
    // the third, at 50, is nearer. Taking the twins one by one moves the answer to the second twin
    // and then to invalid, as a nearer way point is no fallback.
    const int twinA = AddNeighbour(-40.0f, 0.0f);
    const int twinB = AddNeighbour(40.0f, 0.0f);
    const int nearer = AddNeighbour(0.0f, 50.0f);
    CZephCursorActor* walker = AddWalker(0);
    const kyVec3d player = m_Player->GetPosition();
    EXPECT_EQ(At(0)->ChooseFurther(player, walker).GetInt(), twinA);
    At(twinA)->AddCursors(1);
    EXPECT_EQ(At(0)->ChooseFurther(player, walker).GetInt(), twinB);
    At(twinB)->AddCursors(1);
    EXPECT_FALSE(At(0)->ChooseFurther(player, walker).IsValid()) << "only a nearer one is free";
    At(twinA)->AddCursors(-1);
    At(twinB)->AddCursors(-1);
    EXPECT_NE(At(0)->ChooseFurther(player, walker).GetInt(), nearer);
}

TEST_F(ZephWayPointChoiceTest, EveryChoiceAnswersInvalidWithoutAFreeNeighbour)
{
    CZephCursorActor* walker = AddWalker(0);
    const kyVec3d player = m_Player->GetPosition();
    // Asks all five choices anew at each call, so the same lambda serves for the unlinked, the
    // taken and the free graph. ChooseFurther measures from the origin instead of the player: the
    // neighbours added below are nearer to the player than the hub (about 64 against 80) but
    // further from the origin, so one pair satisfies both choices.
    const auto choices = [&]
    {
        return std::vector<bool>{At(0)->ChooseCloser(player, walker).IsValid(),
                                 At(0)->ChooseFurther({0.0f, 0.0f, 0.0f}, walker).IsValid(),
                                 At(0)->ChooseRandom(walker).IsValid(),
                                 At(0)->ChooseAround(player, true, 50.0f, walker).IsValid(),
                                 At(0)->ChooseAround(player, false, 50.0f, walker).IsValid()};
    };
    const std::vector<bool> none(5, false);
    EXPECT_EQ(choices(), none) << "no links";
    // One neighbour on either side of the line from the player to the hub, so that both directions
    // of ChooseAround have a candidate once they are free.
    const int left = AddNeighbour(-50.0f, 60.0f);
    const int right = AddNeighbour(50.0f, 60.0f);
    At(left)->AddCursors(1);
    At(right)->AddCursors(1);
    EXPECT_EQ(choices(), none) << "every neighbour taken";
    At(left)->AddCursors(-1);
    At(right)->AddCursors(-1);
    EXPECT_EQ(choices(), std::vector<bool>(5, true)) << "one free on each side";
}

TEST_F(ZephWayPointChoiceTest, RandomTakesTheKthUsableNeighbourInSlotOrder)
{
    const int first = AddNeighbour(-50.0f, 20.0f);
    const int taken = AddNeighbour(0.0f, 60.0f);
    const int last = AddNeighbour(50.0f, 20.0f);
    At(taken)->AddCursors(1);
    CZephCursorActor* walker = AddWalker(0);
    // Two neighbours are usable, so the index is rand() modulo 2: 4 gives the first and 7 the
    // last. Had the taken one been counted, both values modulo 3 would give index 1, the taken
    // one.
    for (const auto& [value, expected] : {std::pair{4, first}, std::pair{7, last}})
    {
        SeedGiving(value);
        EXPECT_EQ(At(0)->ChooseRandom(walker).GetInt(), expected) << "rand() = " << value;
    }
}

TEST_F(ZephWayPointChoiceTest, TheClockwiseSideRunsFromMinusPiToZeroAndFromPiOn)
{
    // Both ranges include their lower end and exclude their upper end: -pi and pi are clockwise, 0
    // and 2 pi are not. A full turn more or less does not change the side: 6.0 answers like -0.28,
    // and -4.0 like 2.28.
    const struct
    {
        float m_Angle;
        bool m_ClockWise;
    } cases[] = {{-3.1415927f, true}, {3.1415927f, true}, {0.0f, false},       {-0.1f, true}, {0.1f, false},
                 {-4.0f, false},      {6.0f, true},       {6.2831855f, false}, {-3.2f, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CZephWayPoint::IsClockWiseSide(c.m_Angle), c.m_ClockWise) << c.m_Angle;
}

TEST_F(ZephWayPointChoiceTest, AroundPicksTheNeighbourOnTheAskedSideNearestTheRadius)
{
    // Seen from the player at (0, 100) the hub lies at heading pi/2 (toward -Z). Right of
    // the hub (+X) the headings decrease: clockwise.
    const int clockNear = AddNeighbour(40.0f, 30.0f);
    const int clockFar = AddNeighbour(60.0f, 0.0f);
    const int antiNear = AddNeighbour(-40.0f, 30.0f);
    CZephCursorActor* walker = AddWalker(0);
    const kyVec3d player = m_Player->GetPosition();
    // The radii are measured from the way points themselves, about 80.6 and 116.6, so each
    // clockwise question has one exact match.
    const float nearRadius = At(clockNear)->GetDistanceTo(player);
    const float farRadius = At(clockFar)->GetDistanceTo(player);
    EXPECT_EQ(At(0)->ChooseAround(player, true, nearRadius, walker).GetInt(), clockNear);
    EXPECT_EQ(At(0)->ChooseAround(player, true, farRadius, walker).GetInt(), clockFar);
    // The side comes before the radius: clockFar fits this radius exactly but lies on the wrong
    // side, so the one neighbour on the asked side wins although it is about 36 off.
    EXPECT_EQ(At(0)->ChooseAround(player, false, farRadius, walker).GetInt(), antiNear);
}

TEST_F(ZephWayPointChoiceTest, TowardTakesTheNextStepOfTheShortestFreePath)
{
    // 0 - 1 - 2 - 3 along x at z 20; 4 beside 1 links 0 and 2 as well.
    const int one = AddNeighbour(40.0f, 20.0f);
    const int two = Add(80.0f, 20.0f)->GetId().GetInt();
    const int three = Add(120.0f, 20.0f)->GetId().GetInt();
    const int beside = Add(40.0f, 0.0f)->GetId().GetInt();
    Link(one, two);
    Link(two, three);
    // Linked after way point 1, so it takes the hub's second slot. Both routes to the goal have
    // three steps, and the lower slot wins while both are free.
    Link(0, beside);
    Link(beside, two);
    // Has to follow the last Link, since the path search refuses way points in different
    // subsystems.
    m_System->ComputeSubSystems();
    CZephCursorActor* walker = AddWalker(0);
    EXPECT_EQ(At(0)->ChooseToward(CZephWayPointId(three), walker).GetInt(), one);
    At(one)->AddCursors(1);
    EXPECT_EQ(At(0)->ChooseToward(CZephWayPointId(three), walker).GetInt(), beside) << "the free path";
    At(beside)->AddCursors(1);
    EXPECT_FALSE(At(0)->ChooseToward(CZephWayPointId(three), walker).IsValid()) << "all paths blocked";
}

// The lift stands as a wall across the floor between z 32 and 48 (x -32 to 32), between
// the hub at (0, 20) and way point 1 at (0, 60); way point 2 at (60, 40) is in sight of
// the hub, clockwise of it around way point 1.
class ZephWayPointObstacleTest : public CZephWalkerTest
{
protected:
    void SetUp() override
    {
        CZephWalkerTest::SetUp();
        EnterWalkerRoom({0.0f, FLOOR_Y, 100.0f}, {0.0f, -96.0f, 32.0f});
        Add(0.0f, 20.0f);
        Add(0.0f, 60.0f);
        Add(60.0f, 40.0f);
        Link(0, 1);
        Link(0, 2);
        m_System->ComputeSubSystems();
    }

    bool InSight(CZephCursorActor* a_Walker, int a_Id)
    {
        // Looks from the walker's eye to a player-high point above the way point, not to the way
        // point on the floor.
        return TestViewLineOfSight(m_SubLevel, a_Walker->GetEyePoint(),
                                   CZephPlayer::GetRaisedPosition(At(a_Id)->GetPosition()));
    }
};

// As above, with TestForObstacles on.
class ZephWayPointObstacleOnTest : public ZephWayPointObstacleTest
{
protected:
    void SetUp() override
    {
        // Has to be on disk before the base SetUp builds the way points, because the value is read
        // once and then kept.
        m_Game.WriteFile("Settings/GAME.INI", "[CursorActor]\r\nTestForObstacles=1\r\n");
        ZephWayPointObstacleTest::SetUp();
    }
};

TEST_F(ZephWayPointObstacleTest, WithoutTestForObstaclesTheChoicesLookThroughWalls)
{
    CZephCursorActor* walker = AddWalker(0);
    // These two guard the premise: if the lift did not hide way point 1, the choice below would
    // prove nothing about walls.
    ASSERT_FALSE(InSight(walker, 1));
    ASSERT_TRUE(InSight(walker, 2));
    EXPECT_FALSE(CZephWayPoint::GetTestForObstacles());
    // With way point 2 taken, the hidden way point 1 is the one candidate left, so the result does
    // not depend on rand().
    At(2)->AddCursors(1);
    EXPECT_EQ(At(0)->ChooseRandom(walker).GetInt(), 1);
    At(2)->AddCursors(-1);
}

TEST_F(ZephWayPointObstacleOnTest, WithTestForObstaclesAWayPointOutOfSightIsNotChosen)
{
    CZephCursorActor* walker = AddWalker(0);
    EXPECT_TRUE(CZephWayPoint::GetTestForObstacles());
    m_Game.WriteFile("Settings/GAME.INI", "[CursorActor]\r\nTestForObstacles=0\r\n");
    EXPECT_TRUE(CZephWayPoint::GetTestForObstacles()) << "read once per run";
    // The visible way point is taken and the free one is hidden, so nothing is left; once 2 is
    // free again it is the single candidate.
    At(2)->AddCursors(1);
    EXPECT_FALSE(At(0)->ChooseRandom(walker).IsValid());
    At(2)->AddCursors(-1);
    EXPECT_EQ(At(0)->ChooseRandom(walker).GetInt(), 2);
}

TEST_F(ZephWayPointObstacleTest, TowardStepsAroundANextStepOutOfSightOnARandomSide)
{
    CZephCursorActor* walker = AddWalker(0);
    // TestForObstacles is off in this fixture, so ChooseToward looks for walls regardless of it.
    // The next step, way point 1, is hidden, and the walker goes around it instead: 4 is even, so
    // clockwise, where way point 2 lies; 9 is odd, so the other way, where the hub has no
    // neighbour and the answer is -1.
    const struct
    {
        int m_Rand;
        int m_Expected;
    } cases[] = {{4, 2}, {9, -1}};
    for (const auto& c : cases)
    {
        SeedGiving(c.m_Rand);
        EXPECT_EQ(At(0)->ChooseToward(CZephWayPointId(1), walker).GetInt(), c.m_Expected)
            << "rand() = " << c.m_Rand << ": even is clockwise";
    }
}
} // namespace zeph_player_test
