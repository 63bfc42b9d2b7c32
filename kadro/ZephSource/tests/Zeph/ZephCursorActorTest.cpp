/*
 * Exercises a walking actor in a small room: how it is placed and turned, which boxes and eye
 * point it reports, when it notices the player, how it drives its AI state and what it draws for
 * debugging. The fixture builds the room and a linked pair of way points, and the tests then add
 * walkers that start on one of them. Sensing, body turning and rendering are called directly,
 * while the AI test advances whole frames with Step. Tests that loop over cases take each walker
 * out of the sub-level and delete it before the next one, because walkers are counted on the way
 * points they use.
 */
#include "ZephWalkerTest.h"

#include "WexTraceCapture.h"
#include "ZephBodyXForm.h"

#include "World/kyUserPoly.h"
#include "World/kyUserWorld.h"

#include <cmath>
#include <numbers>

namespace zeph_player_test
{
namespace
{
constexpr float PI = std::numbers::pi_v<float>;

// The player at (0, 100) on the floor; way point 0 at (0, 0), 100 from the player, and
// way point 1 at (0, 50).
class ZephCursorActorTest : public CZephWalkerTest
{
protected:
    // The base set-up comes first because the room and way points are built on it. Ids follow the
    // order of the Add calls, so both points must exist before Link(0, 1), and the sub systems are
    // computed last, once the link is in place.
    void SetUp() override
    {
        CZephWalkerTest::SetUp();
        EnterWalkerRoom({0.0f, FLOOR_Y, 100.0f});
        Add(0.0f, 0.0f);
        Add(0.0f, 50.0f);
        Link(0, 1);
        m_System->ComputeSubSystems();
    }
};

// Compares with an absolute tolerance because directions come from float angles: the cosine of PI
// / 2 in float is about -4e-8, not zero, so an exact comparison would fail.
void ExpectVector(const kyVec3d& a_Actual, const kyVec3d& a_Expected, const std::string& a_What)
{
    EXPECT_NEAR(a_Actual.X, a_Expected.X, 1e-5f) << a_What;
    EXPECT_NEAR(a_Actual.Y, a_Expected.Y, 1e-5f) << a_What;
    EXPECT_NEAR(a_Actual.Z, a_Expected.Z, 1e-5f) << a_What;
}

// Counts its calls and can finish itself.
class CTestAIState : public CZephAIState
{
public:
    // The sub state id 7 has no meaning of its own; it is there to be found again in the frame
    // call trace.
    explicit CTestAIState(CZephCursorActor* a_Actor) : CZephAIState(a_Actor) { SetSubStateId(7); }

    // Called between two frames, so that the following frame must leave m_Calls unchanged.
    void Finish() { SetIsFinished(true); }

    std::vector<std::string> m_Calls;
    // Mutable because the const GetStateName counts its own calls here.
    mutable int m_NameCalls = 0;

protected:
    void DoInit() override { m_Calls.push_back("init"); }
    // Records both times, so a first frame from 1000 reads "frame 40 1040" and a wrong elapsed
    // time or clock shows up in the comparison.
    void DoOnFrameCall(int a_Elapsed, int a_Now) override
    {
        m_Calls.push_back("frame " + std::to_string(a_Elapsed) + " " + std::to_string(a_Now));
    }
    std::string GetStateName() const override
    {
        ++m_NameCalls;
        return "Test";
    }
};
} // namespace

TEST_F(ZephCursorActorTest, EnteringTheSubLevelPlacesTheActorOnItsStartWayPointFacingTheStartDirection)
{
    // This actor is built with way point 1 and 3 o'clock but not entered into the sub-level, so
    // neither may have taken effect yet: the direction is zero and the cursor is on no way point.
    CZephCursorActor fresh("Fresh", "Figure.act", m_System, CZephWayPointId(1), 3.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    ExpectVector(fresh.GetDirection(), {0.0f, 0.0f, 0.0f}, "before entering");
    EXPECT_FALSE(fresh.GetWayPointCursor().IsAtWayPoint());

    const struct
    {
        // Start direction as an hour on a clock face seen from above, with 3 o'clock along +x and
        // 6 o'clock along +z; 12 o'clock is therefore -z.
        float m_Clock;
        kyVec3d m_Direction;
    } cases[] = {{3.0f, {1.0f, 0.0f, 0.0f}}, {12.0f, {0.0f, 0.0f, -1.0f}}, {6.0f, {0.0f, 0.0f, 1.0f}}};
    for (const auto& c : cases)
    {
        CZephCursorActor* walker = AddWalker(1, 0.0f, c.m_Clock);
        ExpectVector(walker->GetDirection(), c.m_Direction, std::to_string(c.m_Clock) + " o'clock");
        ExpectVector(walker->GetPosition(), At(1)->GetPosition(), "on the start way point");
        EXPECT_EQ(walker->GetWayPointCursor().GetCurrentWayPointId().GetInt(), 1);
        // The walker leaves the sub-level before it is deleted. Its count on way point 1 must then
        // be back at zero, or the next case would start on an occupied way point.
        m_SubLevel->RemoveGameObject(walker);
        delete walker;
        EXPECT_EQ(At(1)->GetNumberOfCursors(), 0) << "a deleted walker frees its way point";
    }
}

TEST_F(ZephCursorActorTest, TheBodyTurnsUprightTowardTheHorizontalDirectionAndToXWithoutOne)
{
    CZephCursorActor* walker = AddWalker(0);
    const struct
    {
        // The first two directions have no horizontal part and fall back to +x. The third drops
        // its height and is normalised, so (0, 3, -2) faces (0, 0, -1).
        kyVec3d m_Direction;
        kyVec3d m_Facing;
    } cases[] = {{{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                 {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                 {{0.0f, 3.0f, -2.0f}, {0.0f, 0.0f, -1.0f}},
                 {{-4.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}}};
    for (const auto& c : cases)
    {
        walker->TurnBodyTo(c.m_Direction);
        const kyXForm3d expected = ZephUprightBodyXForm(c.m_Facing, walker->GetPosition());
        const kyXForm3d& actual = walker->GetXForm();
        // Compares the rotation alone; the translation is checked on its own below, since turning
        // must not move the actor.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                EXPECT_NEAR(actual.Rotation[row][column], expected.Rotation[row][column], 1e-5f);
        ExpectVector(actual.Translation, walker->GetPosition(), "the position stays");
    }
    // The body's rotation and the facing direction are separate state: the body is turned to +z
    // here while GetDirection must keep its earlier value.
    const kyVec3d before = walker->GetDirection();
    walker->TurnBodyTo({0.0f, 0.0f, 1.0f});
    ExpectVector(walker->GetDirection(), before, "turning the body leaves the facing direction");
    // The second argument turns the body relative to the heading. Heading PI / 2 gives -z; if the
    // offset of PI were added to the direction as well, the result would be +z.
    walker->SetHeading(PI / 2.0f, PI);
    ExpectVector(walker->GetDirection(), {0.0f, 0.0f, -1.0f}, "the heading without the body offset");
}

TEST_F(ZephCursorActorTest, TheBoxesAreSquareAboutThePositionAndTheEyeIsHalfTheirTop)
{
    CZephCursorActor* walker = AddWalker(0);
    // Brings the boxes up to date before they are read and compared with each other.
    walker->UpdateEngineBoxes();
    const kyExtBox world = walker->GetWorldBox();
    const kyExtBox square = walker->GetSquareBox();
    EXPECT_FLOAT_EQ(square.Min.X, square.Min.Z);
    EXPECT_FLOAT_EQ(square.Max.X, -square.Min.X);
    EXPECT_FLOAT_EQ(square.Max.Z, square.Max.X);
    // The half width must cover the largest horizontal extent on either axis. With x from -10 to
    // 14 and z from -8 to 6 it would have to be at least 14.
    for (float extent : {world.Min.X, world.Max.X, world.Min.Z, world.Max.Z})
        EXPECT_LE(std::fabs(extent), square.Max.X);
    EXPECT_FLOAT_EQ(square.Min.Y, world.Min.Y);
    EXPECT_FLOAT_EQ(square.Max.Y, world.Max.Y);
    EXPECT_FLOAT_EQ(walker->GetCollisionBox().Max.X, square.Max.X);
    EXPECT_FLOAT_EQ(walker->GetRenderBox().Min.Z, square.Min.Z);
    // With a top of zero the eye check below would pass even if the eye were simply the position,
    // so the test stops here in that case.
    ASSERT_GT(square.Max.Y, 0.0f);
    EXPECT_FLOAT_EQ(walker->GetEyePoint().Y, walker->GetPosition().Y + square.Max.Y * 0.5f);
}

TEST_F(ZephCursorActorTest, TheTargetIsNoticedNearbyOrInsideTheViewCone)
{
    // From way point 0 the player is 100 away at heading -pi/2 (6 o'clock); from way
    // point 1 it is 50 away.
    const struct
    {
        // Both ranges are exclusive: a sense range of 50 at distance 50 and a visual range of 100
        // at distance 100 notice nothing. The view angle is the whole cone, so PI allows less than
        // 90 degrees to either side: 4 o'clock is 60 degrees off the player and notices, 3 and 9
        // o'clock are exactly 90 off and do not. Sensing ignores the facing, as the first case
        // looks away from the player.
        int m_WayPoint;
        float m_Clock;
        float m_SenseRange;
        float m_VisualRange;
        float m_ViewAngle;
        bool m_Noticed;
    } cases[] = {
        {1, 12.0f, 60.0f, 0.0f, 0.0f, true}, {1, 12.0f, 50.0f, 0.0f, 0.0f, false},
        {0, 6.0f, 0.0f, 250.0f, PI, true},   {0, 4.0f, 0.0f, 250.0f, PI, true},
        {0, 3.0f, 0.0f, 250.0f, PI, false},  {0, 9.0f, 0.0f, 250.0f, PI, false},
        {0, 12.0f, 0.0f, 250.0f, PI, false}, {0, 6.0f, 0.0f, 100.0f, PI, false},
    };
    for (const auto& c : cases)
    {
        CZephCursorActor* walker =
            AddWalker(c.m_WayPoint, 0.0f, c.m_Clock, c.m_SenseRange, c.m_VisualRange, c.m_ViewAngle);
        walker->UpdateTargetInfo(m_Now);
        const CZephTargetInfo info = walker->GetTargetInfo();
        EXPECT_EQ(info.m_WayPointId.GetInt(), c.m_WayPoint);
        EXPECT_TRUE(info.m_IsVisible);
        EXPECT_NEAR(info.m_Distance, c.m_WayPoint == 0 ? 100.0f : 50.0f, 0.01f);
        // The angle is the heading toward the player, not relative to the walker's facing, so it
        // is the same for every clock value. Both way points share the player's x, which makes it
        // equal for them too.
        EXPECT_NEAR(info.m_Angle, -PI / 2.0f, 1e-5f);
        EXPECT_EQ(info.m_IsNoticed, c.m_Noticed) << "way point " << c.m_WayPoint << " at " << c.m_Clock;
        // Green is the channel that tells white from magenta.
        const kyRGBA colour = walker->GetTargetInfoColour();
        EXPECT_EQ(colour.G, c.m_Noticed ? 255.0f : 0.0f) << "white when noticed, magenta when only seen";
        m_SubLevel->RemoveGameObject(walker);
        delete walker;
    }
}

TEST_F(ZephCursorActorTest, AHiddenPlayerLeavesTheTargetInfoReset)
{
    // Long ranges and a facing straight at the player make sure he is noticed first, so the reset
    // below is a real change.
    CZephCursorActor* walker = AddWalker(0, 0.0f, 6.0f, 1000.0f, 1000.0f, PI);
    walker->UpdateTargetInfo(m_Now);
    ASSERT_TRUE(walker->GetTargetInfo().m_IsNoticed);
    m_Player->Hide(false);
    walker->SetDebug(true);
    // Started after the first update, so the list holds just what the update with the hidden
    // player traces.
    CWexTraceCapture trace;
    walker->UpdateTargetInfo(m_Now + 1000);
    const CZephTargetInfo info = walker->GetTargetInfo();
    EXPECT_FALSE(info.m_WayPointId.IsValid());
    EXPECT_FALSE(info.m_IsVisible);
    EXPECT_FALSE(info.m_IsNoticed);
    // A reset distance is very large rather than zero, so an unseen player does not read as being
    // close.
    EXPECT_FLOAT_EQ(info.m_Distance, 999999.0f);
    EXPECT_EQ(walker->GetTargetInfoColour().B, 255.0f) << "blue: not seen";
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"CursorActor " + walker->GetName() +
                                                      " has no target or target is invisible\n"});
}

TEST_F(ZephCursorActorTest, SensingNeedsAWayPointAndAMoveTargetMayDie)
{
    // Knows its start way point but has not entered the sub-level, so its cursor stands nowhere
    // and sensing has no place to measure from.
    CZephCursorActor unplaced("Unplaced", "Figure.act", m_System, CZephWayPointId(0), 3.0f, 0.0f, 0.0f, 0.0f,
                              0.0f);
    EXPECT_EQ(FailedAssertion([&] { unplaced.UpdateTargetInfo(m_Now); }),
              "no way point found to get target info from");

    CZephCursorActor* walker = AddWalker(0);
    ExpectVector(walker->GetTargetPosition(), {0.0f, 0.0f, 0.0f}, "no target: the origin");
    auto* target = new CZephCursorActor("Target", "Figure.act", m_System, CZephWayPointId(1), 3.0f, 0.0f,
                                        0.0f, 0.0f, 0.0f);
    target->SetPosition({5.0f, 6.0f, 7.0f});
    // The command is given a reference instead of a bare pointer. That is why GetTarget can answer
    // null once the target has been deleted, and the target position falls back to the origin.
    walker->GetMoveCommand().SetTarget(target->GetReference());
    EXPECT_EQ(walker->GetTarget(), target);
    ExpectVector(walker->GetTargetPosition(), {5.0f, 6.0f, 7.0f}, "the target's position");
    delete target;
    EXPECT_EQ(walker->GetTarget(), nullptr);
    ExpectVector(walker->GetTargetPosition(), {0.0f, 0.0f, 0.0f}, "a dead target: the origin");
}

TEST_F(ZephCursorActorTest, TheAIStateIsInitialisedOnItsFirstFrameAndStopsWhenFinished)
{
    const struct
    {
        bool m_Debug;
        bool m_FinishAfterFirst;
        std::vector<std::string> m_Calls;
        // Finishing after the first frame drops the second frame call, yet the expected number of
        // trace lines stays at three.
        int m_TraceLines;
    } cases[] = {
        {false, false, {"init", "frame 40 1040", "frame 40 1080"}, 0},
        {true, false, {"init", "frame 40 1040", "frame 40 1080"}, 3},
        {true, true, {"init", "frame 40 1040"}, 3},
    };
    for (const auto& c : cases)
    {
        // Each case restarts the clock, because Step moves it on by 40 and the expected calls name
        // 1040 and 1080.
        m_Now = 1000;
        CZephCursorActor* walker = AddWalker(0);
        walker->SetDebug(c.m_Debug);
        auto* state = new CTestAIState(walker);
        walker->SetAIState(state);
        // Begins after the state is set, so the line counts cover the two steps alone.
        CWexTraceCapture trace;
        Step(walker);
        EXPECT_TRUE(state->GetIsInitialized());
        if (c.m_FinishAfterFirst)
            state->Finish();
        Step(walker);
        EXPECT_EQ(state->m_Calls, c.m_Calls);
        EXPECT_EQ(static_cast<int>(trace.Lines().size()), c.m_TraceLines);
        EXPECT_EQ(state->m_NameCalls > 0, c.m_Debug) << "the name is asked only for traces";
        if (c.m_Debug)
        {
            EXPECT_EQ(trace.Lines().front(),
                      "initializing Test state of CursorActor " + walker->GetName() + "\n");
            EXPECT_EQ(trace.Lines().back(), "framecall for Test state of CursorActor " + walker->GetName() +
                                                " with substateId 7\n");
        }
        m_SubLevel->RemoveGameObject(walker);
        delete walker;
    }
}

TEST_F(ZephCursorActorTest, WithRenderAIInfoTheActorDrawsItsSensingAndItsDestination)
{
    CZephApplication::Instance()->GetRenderAIInfo().SetValue("1");
    kyWorld* world = m_SubLevel->GetKyrrexWorld();
    // Start and end colour of each arrow drawn, newest arrow first; each arrow has three polygons.
    const auto arrows = [&]
    {
        std::vector<std::vector<float>> colours;
        // Counts polygons to pick the first of each group of three: two arrows give six polygons,
        // of which numbers 0 and 3 are read. Vertex 0 carries the start colour and vertex 1 the
        // end colour.
        int polygon = 0;
        for (const kyUserPoly* poly = kyUser_GetWorldState(world)->OneFramePolys; poly;
             poly = poly->NextOneFrame)
            if (polygon++ % 3 == 0)
                colours.push_back({poly->Verts[0].R, poly->Verts[0].G, poly->Verts[0].B, poly->Verts[1].R,
                                   poly->Verts[1].G, poly->Verts[1].B});
        // Empties the list, so each call reports just the arrows drawn since the previous one.
        kyUser_RemoveOneFramePolys(world);
        return colours;
    };
    const std::vector<float> blueToBlue = {0, 0, 255, 0, 0, 255};
    const std::vector<float> blueToBlack = {0, 0, 255, 0, 0, 0};
    const std::vector<float> greenToGreen = {0, 255, 0, 0, 255, 0};

    CZephCursorActor* walker = AddWalker(0);
    walker->GetMoveCommand().MoveStandStill(ZEPHTIME_NONE);
    walker->OnRender();
    EXPECT_EQ(arrows(), (std::vector<std::vector<float>>{blueToBlue})) << "standing, blocked: no destination";

    // Way point 1 is the sole neighbour of way point 0, so even a random move has a known
    // destination.
    walker->GetMoveCommand().MoveRandom(ZEPHTIME_NONE);
    walker->OnRender();
    EXPECT_EQ(arrows(), (std::vector<std::vector<float>>{greenToGreen, blueToBlack}))
        << "on its way: black at the player's end, the destination green";

    // The list was emptied by the last call, so finding it empty again shows that this render drew
    // nothing.
    CZephApplication::Instance()->GetRenderAIInfo().SetValue("0");
    walker->OnRender();
    EXPECT_TRUE(arrows().empty());
}
} // namespace zeph_player_test
