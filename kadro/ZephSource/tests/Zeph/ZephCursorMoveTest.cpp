/*
 * Runs the walker's move commands frame by frame and checks where the cursor stands, whether the
 * move is finished and whether it is blocked. Setting a move picks the next way point at once;
 * each later Step first tests whether the move has ended and then advances the cursor. The number
 * of cursors on a way point is the state that walkers share: a walker counts on the point it is
 * heading for, and an occupied point is not entered. Tests use this to hold a walker in place by
 * adding a cursor to its neighbours, and take it off again afterwards.
 */
#include "ZephWalkerTest.h"

#include "ZephCursorMoves.h"

namespace zeph_player_test
{
namespace
{
// The player at (0, 120) on the floor. Way points 0 to 3 in a row along x at z 20, 40
// apart; walkers run at 1000 units a second, 40 a frame.
class ZephCursorMoveTest : public CZephWalkerTest
{
protected:
    void SetUp() override
    {
        CZephWalkerTest::SetUp();
        EnterWalkerRoom({0.0f, FLOOR_Y, 120.0f});
        // Puts the way points at x -60, -20, 20 and 60. Links join direct neighbours only, so a
        // walk from 0 to 3 has to pass 1 and 2.
        for (int id = 0; id < 4; ++id)
            Add(-60.0f + 40.0f * static_cast<float>(id), 20.0f);
        for (int id = 0; id < 3; ++id)
            Link(id, id + 1);
        m_System->ComputeSubSystems();
    }

    // A step of 40 units equals the spacing, so each frame ends exactly on a way point. Tests that
    // need positions in between lower m_Speed afterwards.
    CTestWalker* AddFastWalker(int a_Start)
    {
        CTestWalker* walker = AddWalker(a_Start);
        walker->m_Speed = 1000.0f;
        return walker;
    }

    // Indexed by way point id, so {0, 1, 0, 0} means one cursor on way point 1.
    std::vector<int> Counts() const
    {
        std::vector<int> counts;
        for (int id = 0; id < m_System->GetNumberOfWayPoints(); ++id)
            counts.push_back(At(id)->GetNumberOfCursors());
        return counts;
    }

    // The cursor's way point (-1 between way points), finished and blocked after a frame.
    struct SFrame
    {
        int m_WayPoint;
        bool m_Finished;
        bool m_Blocked;
        // Lets whole vectors of frames be compared in one expectation; the stream operator below
        // makes a mismatch readable.
        bool operator==(const SFrame&) const = default;
        friend std::ostream& operator<<(std::ostream& a_Out, const SFrame& a_Frame)
        {
            return a_Out << "{" << a_Frame.m_WayPoint << (a_Frame.m_Finished ? " finished" : "")
                         << (a_Frame.m_Blocked ? " blocked" : "") << "}";
        }
    };
    std::vector<SFrame> Frames(CZephCursorActor* a_Walker, int a_Count)
    {
        std::vector<SFrame> frames;
        for (int frame = 0; frame < a_Count; ++frame)
        {
            // The step comes before the reading, so entry 0 describes the state after the first
            // frame.
            Step(a_Walker);
            const CZephCursorMoveCommand& command = a_Walker->GetMoveCommand();
            frames.push_back({a_Walker->GetWayPointCursor().GetCurrentWayPointId().GetInt(),
                              command.GetIsFinished(), command.GetIsBlocked()});
        }
        return frames;
    }
};

} // namespace

TEST_F(ZephCursorMoveTest, AWalkerFollowsThePathToItsWayPointAndFinishesThere)
{
    CTestWalker* walker = AddFastWalker(0);
    walker->GetMoveCommand().MoveToWayPoint(CZephWayPointId(3));
    EXPECT_EQ(walker->GetMoveCommand().GetMoveKind(), CZephCursorMoveCommand::MOVE_TO_WAYPOINT);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 1, 0, 0})) << "set off at once toward way point 1";
    // The cursor reaches way point 3 in the third frame, but the end of the move is tested before
    // the step, so the move counts as finished from the fourth frame on.
    const std::vector<SFrame> frames = Frames(walker, 5);
    const std::vector<int> wayPoints = {frames[0].m_WayPoint, frames[1].m_WayPoint, frames[2].m_WayPoint,
                                        frames[3].m_WayPoint, frames[4].m_WayPoint};
    EXPECT_EQ(wayPoints, (std::vector<int>{1, 2, 3, 3, 3}));
    EXPECT_FALSE(frames[2].m_Finished) << "arrived after the test of the frame";
    EXPECT_TRUE(frames[3].m_Finished);
    EXPECT_TRUE(frames[3].m_Blocked) << "no step beyond the destination";
    // Each way point on the route has been released again; just the destination stays occupied.
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(walker->GetPosition().X, At(3)->GetPosition().X) << "the actor shows the cursor";
    EXPECT_TRUE(walker->GetTargetInfo().m_WayPointId.IsValid()) << "sensed each frame";
}

TEST_F(ZephCursorMoveTest, AWalkerFacesItsDestination)
{
    CTestWalker* walker = AddFastWalker(2);
    // Starts at x 20 and goes to x -60, so the walker must turn to -x.
    walker->GetMoveCommand().MoveToWayPoint(CZephWayPointId(0));
    Step(walker);
    EXPECT_NEAR(walker->GetDirection().X, -1.0f, 1e-5f);
    EXPECT_EQ(walker->GetWayPointCursor().GetSpeed(), 1000.0f);
}

TEST_F(ZephCursorMoveTest, TheFrameworkWalkerCreepsAtOneUnitASecond)
{
    // Keeps the speed AddWalker gives it: 1 unit a second over two frames of 0.04 seconds is 0.08.
    // Way point 0 has one neighbour, at larger x, so the random move can go no other way.
    CTestWalker* walker = AddWalker(0);
    walker->GetMoveCommand().MoveRandom(ZEPHTIME_NONE);
    Step(walker);
    Step(walker);
    EXPECT_FLOAT_EQ(walker->GetWayPointCursor().GetPosition().X, -60.0f + 0.08f);
}

TEST_F(ZephCursorMoveTest, ABlockedWalkerStaysOnItsWayPointUntilANeighbourIsFree)
{
    CTestWalker* walker = AddFastWalker(1);
    // Occupies both neighbours of way point 1, which leaves the random move nowhere to go.
    At(0)->AddCursors(1);
    At(2)->AddCursors(1);
    walker->GetMoveCommand().MoveRandom(ZEPHTIME_NONE);
    EXPECT_TRUE(walker->GetMoveCommand().GetIsBlocked());
    EXPECT_EQ(Frames(walker, 2), (std::vector<SFrame>{{1, false, true}, {1, false, true}}));
    // With way point 2 free, the next frame both picks it and covers the 40 units, so the walker
    // is already there when the frame ends.
    At(2)->AddCursors(-1);
    EXPECT_EQ(Frames(walker, 1), (std::vector<SFrame>{{2, false, false}}));
    // Takes off the cursor the test added itself, as no walker will do so.
    At(0)->AddCursors(-1);
}

TEST_F(ZephCursorMoveTest, MovingCloserStopsBetweenWayPointsOnceNearEnough)
{
    // At 20 units a frame the cursor passes (-40, 20) half way between way points 0 and 1;
    // it is near enough there.
    CTestWalker* walker = AddFastWalker(0);
    walker->m_Speed = 500.0f;
    walker->GetMoveCommand().SetTarget(m_Player->GetReference());
    const kyVec3d player = m_Player->GetPosition();
    const kyVec3d halfWay = {-40.0f, FLOOR_Y, 20.0f};
    // Seen from above, the player is about 116.6 from way point 0 and 107.7 from the half-way
    // point, so the limit is about 108.2. The first frame still tests the longer distance and
    // moves; the second finds the walker near enough and stops it. The extra 0.5 keeps rounding
    // from deciding the result.
    walker->GetMoveCommand().MoveCloser(kyVec3d_Distance(&halfWay, &player) + 0.5f);
    EXPECT_EQ(Frames(walker, 3),
              (std::vector<SFrame>{{-1, false, false}, {-1, true, false}, {-1, true, false}}));
    EXPECT_FLOAT_EQ(walker->GetWayPointCursor().GetPosition().X, -40.0f) << "stopped where it was";
    EXPECT_FLOAT_EQ(walker->GetPosition().X, -40.0f);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 1, 0, 0})) << "still heading for way point 1";
}

TEST_F(ZephCursorMoveTest, WithoutATargetDistancesAreMeasuredToTheOrigin)
{
    const kyVec3d origin = {0.0f, 0.0f, 0.0f};
    const float toOrigin = kyVec3d_Distance(&At(0)->GetPosition(), &origin);
    const struct
    {
        // Moving closer ends below the given distance and moving further ends above it, so a
        // margin of one unit on either side of the real distance decides each case.
        bool m_Closer;
        float m_Distance;
        bool m_Finished;
    } cases[] = {{true, toOrigin + 1.0f, true},
                 {true, toOrigin - 1.0f, false},
                 {false, toOrigin - 1.0f, true},
                 {false, toOrigin + 1.0f, false}};
    for (const auto& c : cases)
    {
        CTestWalker* walker = AddFastWalker(0);
        At(1)->AddCursors(1); // keeps the walker on its way point
        if (c.m_Closer)
            walker->GetMoveCommand().MoveCloser(c.m_Distance);
        else
            walker->GetMoveCommand().MoveFurther(c.m_Distance);
        // One step is enough, because the distance is tested in the first frame.
        Step(walker);
        EXPECT_EQ(walker->GetMoveCommand().GetIsFinished(), c.m_Finished)
            << c.m_Closer << " " << c.m_Distance;
        At(1)->AddCursors(-1);
        m_SubLevel->RemoveGameObject(walker);
        delete walker;
    }
}

TEST_F(ZephCursorMoveTest, ALifeTimeRunsFromTheFirstFrameAfterTheMoveWasSet)
{
    const struct
    {
        // Frames see 0, 40 and 80 milliseconds since the first one, and the move ends once that
        // exceeds the life time. A life time of 0 thus ends in the second frame and 40 in the
        // third, as 40 is not more than 40.
        int m_LifeTime;
        std::vector<bool> m_Finished;
    } cases[] = {
        {0, {false, true, true}}, {40, {false, false, true}}, {ZEPHTIME_NONE, {false, false, false}}};
    for (const auto& c : cases)
    {
        CTestWalker* walker = AddFastWalker(0);
        // At this speed three frames cover 0.12 units, so the walker stays between way points
        // throughout and the life time alone can end the move.
        walker->m_Speed = 1.0f;
        walker->GetMoveCommand().MoveRandom(c.m_LifeTime);
        std::vector<bool> finished;
        for (const SFrame& frame : Frames(walker, 3))
            finished.push_back(frame.m_Finished);
        EXPECT_EQ(finished, c.m_Finished) << c.m_LifeTime;
        m_SubLevel->RemoveGameObject(walker);
        delete walker;
    }
    CTestWalker* walker = AddFastWalker(0);
    // A negative life time other than ZEPHTIME_NONE is refused.
    EXPECT_WEXASSERT(walker->GetMoveCommand().MoveStandStill(-2),
                     "(a_LifeTime == ZEPHTIME_NONE ) || ( a_LifeTime >= 0 )");
}

TEST_F(ZephCursorMoveTest, StandingStillEndsTheWalkOnTheNextWayPoint)
{
    CTestWalker* walker = AddFastWalker(0);
    walker->GetMoveCommand().MoveStandStill(ZEPHTIME_NONE);
    EXPECT_TRUE(walker->GetMoveCommand().GetIsBlocked()) << "on a way point: nowhere to go";
    // Leaves the way point as soon as the move is set, before any frame has run, which gives the
    // second MoveStandStill a walker under way.
    walker->GetMoveCommand().MoveRandom(ZEPHTIME_NONE);
    EXPECT_FALSE(walker->GetWayPointCursor().IsAtWayPoint());
    walker->GetMoveCommand().MoveStandStill(ZEPHTIME_NONE);
    EXPECT_FALSE(walker->GetMoveCommand().GetIsBlocked()) << "between way points it walks on";
    // The first frame completes the step to way point 1; the second finds no next point to choose
    // and reports blocked. Without a life time the move does not finish.
    EXPECT_EQ(Frames(walker, 2), (std::vector<SFrame>{{1, false, false}, {1, false, true}}));
}

TEST_F(ZephCursorMoveTest, CirclingTakesTheNeighbourOnItsSide)
{
    // Seen from the player at (0, 120), way point 2 (at x 20) lies clockwise of way point
    // 1 (at x -20), way point 0 anticlockwise.
    const struct
    {
        bool m_ClockWise;
        int m_Kind;
        int m_Next;
    } cases[] = {{true, CZephCursorMoveCommand::MOVE_CLOCKWISE, 2},
                 {false, CZephCursorMoveCommand::MOVE_ANTICLOCKWISE, 0}};
    for (const auto& c : cases)
    {
        CTestWalker* walker = AddFastWalker(1);
        CZephCursorMoveCommand& command = walker->GetMoveCommand();
        // The target must be set before the move, since the next way point is chosen, relative to
        // the target, within the move call itself.
        command.SetTarget(m_Player->GetReference());
        if (c.m_ClockWise)
            command.MoveClockWise(100.0f, ZEPHTIME_NONE);
        else
            command.MoveAntiClockWise(100.0f, ZEPHTIME_NONE);
        EXPECT_EQ(command.GetMoveKind(), c.m_Kind);
        // No frame is run: the destination is already fixed when the command returns.
        EXPECT_EQ(walker->GetWayPointCursor().GetDestinationId().GetInt(), c.m_Next);
        m_SubLevel->RemoveGameObject(walker);
        delete walker;
    }
}

TEST_F(ZephCursorMoveTest, ACommandWithoutAMoveRefusesItsFlagsAndTheActorLeavesItAlone)
{
    CTestWalker* walker = AddFastWalker(0);
    CZephCursorMoveCommand& command = walker->GetMoveCommand();
    EXPECT_FALSE(command.IsInitialized());
    // Each of these needs a move state, which a new command does not have until a move is set.
    const std::function<void()> calls[] = {[&] { command.GetIsFinished(); }, [&] { command.GetIsBlocked(); },
                                           [&] { command.DoOnFrameCall(40, 1000); },
                                           [&] { command.SelectNextWayPoint(); }};
    for (const auto& call : calls)
        EXPECT_EQ(FailedAssertion(call), "m_MoveState is not initialized");
    // A default constructed id is invalid, and the move is refused before any path is looked for.
    EXPECT_EQ(FailedAssertion([&] { command.MoveToWayPoint(CZephWayPointId()); }),
              "Can not move to invalid way point");

    command.MoveRandom(ZEPHTIME_NONE);
    command.DeleteMoveState();
    EXPECT_FALSE(command.IsInitialized());
    // The actor must skip a command without a move instead of running into the assertion above. At
    // 1000 units a second a step taken by mistake would show as x -20.
    Step(walker);
    EXPECT_EQ(walker->GetWayPointCursor().GetPosition().X, -60.0f) << "no move, no step";
}
} // namespace zeph_player_test
