// The model base and the model controller on the room's lift: binding, moves along the
// path, the player's carry and crush, hiding and the path events.
#include "ZephModelTest.h"

#include "ZephModelController.h"

#include "World/kyWorld.h"

#include <cmath>
#include <string>
#include <vector>

namespace zeph_model_test
{
namespace
{
// The lift standing on the floor at z 56, then run towards the wall at z 0 by t = 1.
const std::vector<Vec3> TOWARDS_WALL = {{0.0f, -96.0f, 56.0f}, {0.0f, -96.0f, -8.0f}};

// Builds controllers for the lift from a record filled in code instead of from level data. The
// record is a member because the controller goes on reading it after it has been created.
class ZephModelTest : public CZephModelTest
{
protected:
    SZephModelControllerEntity Controller(int a_RepeatMode, bool a_PlayerTest, float a_Crush = 0.0f)
    {
        SZephModelControllerEntity entity{};
        entity.m_Origin = {0.0f, -96.0f, 64.0f};
        entity.m_Name = "Lifter";
        entity.m_Model = Lift();
        entity.m_Enabled = 1;
        entity.m_PlayerTest = a_PlayerTest ? 1 : 0;
        entity.m_RepeatMode = a_RepeatMode;
        entity.m_CrushDamagePerSecond = a_Crush;
        return entity;
    }
    CZephModelController* AddController(const SZephModelControllerEntity& a_Entity)
    {
        // The argument may be a temporary, so it is copied into the member before its address is
        // handed on. A second call overwrites the record of the first controller, so this serves
        // one controller at a time.
        m_Entity = a_Entity;
        return Add<CZephModelController>(CZephModelController::CreateFromEntity(&m_Entity));
    }
    // The records live as long as their models.
    SZephModelControllerEntity m_Entity{};
};

TEST_F(ZephModelTest, BindingTakesThePathsTimesOrReportsWhyItCannot)
{
    EnterRoom(LiftPath({0.0f, 2.0f}, TOWARDS_WALL), FAR_CORNER);
    CZephModelController* bound = AddController(Controller(MC_ONCE, false));
    EXPECT_TRUE(bound->IsInitialized());
    EXPECT_TRUE(bound->GetEnabled());
    // Start and end come from the path's own times, 0 and 2, not from the entity record.
    EXPECT_EQ(bound->GetStartTime(), 0.0f);
    EXPECT_EQ(bound->GetEndTime(), 2.0f);
    EXPECT_EQ(CZephModel::GetGameObjectOfModel(Lift()), bound);
    EXPECT_EQ(LiftOffset().Z, 56.0f) << "the initial position 0 was taken on entering";

    // The room itself has no motion: start 0, end 1 and the identity on every move.
    SZephModelControllerEntity room = Controller(MC_ONCE, false);
    room.m_Model = kyWorld_GetModel(m_SubLevel->GetKyrrexWorld(), 0);
    room.m_Name = "Room";
    // A record of its own, since AddController() would overwrite the one the lift's controller is
    // still using.
    SZephModelControllerEntity roomEntity = room;
    CZephModelController* still =
        Add<CZephModelController>(CZephModelController::CreateFromEntity(&roomEntity));
    EXPECT_EQ(still->GetEndTime(), 1.0f);
    EXPECT_EQ(still->GetPathTransform(0.5f).Translation.Z, 0.0f);
    // roomEntity is a local that ends with this test, so the controller pointing to it is taken
    // out and deleted before that.
    m_SubLevel->RemoveGameObject(still);
    delete still;
}

TEST_F(ZephModelTest, BadControllerDataIsReportedAndDisablesTheController)
{
    struct SCase
    {
        std::vector<float> Times;
        int RepeatMode;
        const char* Report;
    };
    // Each case breaks one thing only: the first has a path that starts and ends at time 1, the
    // second a sound path with a repeat mode that is not known.
    const SCase cases[] = {
        {{1.0f, 1.0f}, MC_ONCE, "Model has invalid start - endtime"},
        {{0.0f, 1.0f}, 5, "Invalid RepeatMode 5 for ModelController"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Report);
        EnterRoom(LiftPath(c.Times, TOWARDS_WALL), FAR_CORNER);
        SZephModelControllerEntity entity = Controller(c.RepeatMode, false);
        CZephModelController* controller = AddController(entity);
        EXPECT_FALSE(controller->GetEnabled());
        EXPECT_NE(ErrorLog().find(c.Report), std::string::npos);
        EXPECT_NE(ErrorLog().find("Init() failed"), std::string::npos);
        // Each case enters a fresh room, so the current one is exited and released first.
        m_SubLevel->Exit();
        m_SubLevel = nullptr;
    }
}

TEST_F(ZephModelTest, ABlockedMoveCrushesThePlayerByThePathTimeStep)
{
    // The player stands between the lift and the wall; at t 0.5 the lift leaves him no room.
    EnterRoom(LiftPath({0.0f, 1.0f}, TOWARDS_WALL), {0.0f, FLOOR_Y, 20.0f});
    CZephModelController* controller = AddController(Controller(MC_TO_TARGET, true, 10.0f));
    const float health = m_Player->Properties().m_Health;
    // At time 0.5 the lift's offset would be 56 - 0.5 * 64 = 24, which is where the player at z 20
    // is in the way.
    EXPECT_TRUE(controller->OnCommand("SetTo", nullptr, {CWSVnt(0.5)}));
    Step({controller}, 1);
    // Damage follows the path time skipped, not the length of the frame: 10 a second times a step
    // of 0.5 makes 5, though only a single frame has run.
    EXPECT_FLOAT_EQ(m_Player->Properties().m_Health, health - 5.0f);
    EXPECT_EQ(controller->GetTime(), 0.0f) << "the move was refused";
    EXPECT_EQ(LiftOffset().Z, 56.0f);
    EXPECT_LT(controller->GetTargetTime(), 0.0f) << "the target is dropped once reached in the computation";
}

TEST_F(ZephModelTest, TimeCommandsTakeOneDoubleLimitedToThePath)
{
    EnterRoom(LiftPath({0.0f, 1.0f}, TOWARDS_WALL), FAR_CORNER);
    CZephModelController* controller = AddController(Controller(MC_ONCE, false));
    // An integer is refused even though its value could be converted, and so is a call without
    // arguments. Neither changes the repeat mode.
    EXPECT_FALSE(controller->OnCommand("SetTo", nullptr, {CWSVnt(int32_t{2})}));
    EXPECT_NE(ErrorLog().find("SetTo( '2' ): invalid time-value"), std::string::npos);
    EXPECT_FALSE(controller->OnCommand("MoveTo", nullptr, {}));
    EXPECT_EQ(controller->GetRepeatMode(), MC_ONCE);

    // The name is matched without regard to case. A time past the end is reported but still
    // accepted, and 7 becomes the end time 1.
    EXPECT_TRUE(controller->OnCommand("moveto", nullptr, {CWSVnt(7.0)}));
    EXPECT_NE(ErrorLog().find("MoveTo( 7.000000 ) value out of range (EndTime 1.000000)"), std::string::npos);
    EXPECT_EQ(controller->GetRepeatMode(), MC_TO_TARGET);
    EXPECT_EQ(controller->GetTargetTime(), 1.0f);
    // Thirty frames of 40 ms are 1.2 s, enough to run the whole one-second path and to show that
    // the lift then stays at its end.
    Step({controller}, 30);
    EXPECT_EQ(controller->GetTime(), 1.0f);
    EXPECT_EQ(LiftOffset().Z, -8.0f);
    EXPECT_TRUE(controller->GetEnabled()) << "mode 3 rests at its target";
}

TEST_F(ZephModelTest, RepeatModesPassTheEventsOfEveryLap)
{
    struct SCase
    {
        int RepeatMode;
        int Elapsed;
        int Events;
        float Time;
        bool Enabled;
    };
    // The path lasts 2 s with an event at 0.5. Looping for 5 s passes it at 0.5, 2.5 and 4.5 s and
    // ends at time 1. Ping-pong for 3 s runs to the end and 1 s back, stopping at time 1 before it
    // meets the event again.
    const SCase cases[] = {
        {MC_ONCE, 5000, 1, 2.0f, true}, // reaches the end; disables on the next frame
        {MC_LOOP, 5000, 3, 1.0f, true}, // three passes by 0.5 in two and a half laps
        {MC_PING_PONG, 3000, 1, 1.0f, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.RepeatMode);
        EnterRoom(LiftPath({0.0f, 2.0f}, TOWARDS_WALL, {{0.5f, "Half"}}), FAR_CORNER);
        CZephModelController* controller = AddController(Controller(c.RepeatMode, false));
        // Capturing starts after the controller is added, so only events of the frame below are
        // compared.
        CWexTraceCapture capture;
        m_Now += c.Elapsed;
        // The whole time is given in one frame, so that several laps and their events have to be
        // handled within a single call.
        controller->OnFrameCall(m_Now, c.Elapsed);
        EXPECT_EQ(Events(capture), std::vector<std::string>(c.Events, "MotionCommand( Half, 5.000000e-01 )"));
        EXPECT_FLOAT_EQ(controller->GetTime(), c.Time);
        EXPECT_EQ(controller->GetEnabled(), c.Enabled);
        EXPECT_EQ(controller->GetBackwards(), c.RepeatMode == MC_PING_PONG);
        // The frame that reaches the end leaves the controller enabled, so one more is needed to
        // see it switch off.
        if (c.RepeatMode == MC_ONCE)
        {
            Step({controller}, 1);
            EXPECT_FALSE(controller->GetEnabled());
        }
        m_SubLevel->Exit();
        m_SubLevel = nullptr;
    }
}

TEST_F(ZephModelTest, HideAndShowPutTheModelBackWhereItWas)
{
    EnterRoom(LiftPath({0.0f, 1.0f}, TOWARDS_WALL), FAR_CORNER);
    CZephModelController* controller = AddController(Controller(MC_ONCE, false));
    controller->MoveToTime(0.5f);
    const kyVec3d offset = LiftOffset();
    const kyVec3d position = controller->GetPosition();
    controller->Hide(true);
    EXPECT_GT(std::fabs(LiftOffset().X - offset.X), 1000.0f) << "parked far away";
    controller->Show();
    // Compared exactly, not within a tolerance: showing must bring back the very offset held
    // before hiding.
    EXPECT_EQ(LiftOffset().X, offset.X);
    EXPECT_EQ(LiftOffset().Y, offset.Y);
    EXPECT_EQ(LiftOffset().Z, offset.Z);
    EXPECT_EQ(controller->GetPosition().Z, position.Z);
}

TEST_F(ZephModelTest, APlayerStandingOnAMovingModelIsCarriedWithIt)
{
    // The lift as a step 12 high (top at y -116) sliding 64 along X in one second.
    m_LiftMotion = LiftPath({0.0f, 1.0f}, {{0.0f, -148.0f, 56.0f}, {64.0f, -148.0f, 56.0f}});
    EnterRoomWith(PlayerStart({0.0f, -116.0f, 64.0f}, 0.0f));
    m_Player = CreatePlayer();
    CZephModelController* controller = AddController(Controller(MC_ONCE, true));
    // Two frames let the player come to rest on the lift. The distance is measured only from
    // there, so settling does not count in it.
    Step({controller}, 2);
    ASSERT_TRUE(m_Player->IsFloorObject(controller));
    const kyVec3d start = m_Player->GetPosition();
    Step({controller}, 10);
    const kyVec3d end = m_Player->GetPosition();
    EXPECT_NEAR(end.X - start.X, 25.6f, 0.5f) << "ten frames of 40 ms at 64 units a second";
    EXPECT_NEAR(end.Y, start.Y, 0.01f);
    EXPECT_NEAR(controller->GetCarryVelocity().X, 64.0f, 0.5f);
}

// Leaving a moving model by a jump, the player goes on with the model's velocity; a
// model that has stopped gives none, though it keeps the velocity of its last move.
TEST_F(ZephModelTest, AJumpOffAMovingModelCarriesItsVelocityAndOffAStoppedOneNone)
{
    // The step of the carry test sliding 128 along X in two seconds: 64 units a second.
    m_LiftMotion = LiftPath({0.0f, 2.0f}, {{0.0f, -148.0f, 56.0f}, {128.0f, -148.0f, 56.0f}});
    EnterRoomWith(PlayerStart({0.0f, -116.0f, 64.0f}, 0.0f));
    m_Player = CreatePlayer();
    // Casting to a reference throws when the player has another kind of input, so the test cannot
    // go on with a null pointer.
    auto& input = dynamic_cast<CTestPlayerInput&>(*m_Player->GetPlayerInput());
    CZephModelController* controller = AddController(Controller(MC_ONCE, true));
    Step({controller}, 3);
    ASSERT_TRUE(m_Player->IsFloorObject(controller));

    // The key is down for one frame only; held longer, it could start another jump when the player
    // lands.
    input.m_Jump = true;
    Step({controller}, 1);
    input.m_Jump = false;
    ASSERT_EQ(m_Player->GetMoveState(), PMS_JUMPING);
    EXPECT_NEAR(m_Player->GetAirVelocity().X, 64.0f, 0.5f) << "the model's velocity";
    // The lift slides level, so it adds nothing to the upward speed, which is the plain jump
    // speed.
    EXPECT_NEAR(m_Player->GetAirVelocity().Y, m_Player->GetJumpSpeed(), 0.01f);
    // Taken after the jump frame, so the next five frames are pure flight: 5 * 0.04 s * 64 = 12.8
    // units along X.
    const kyVec3d takeOff = m_Player->GetPosition();
    Step({controller}, 5);
    ASSERT_EQ(m_Player->GetMoveState(), PMS_JUMPING) << "still in the air";
    EXPECT_NEAR(m_Player->GetPosition().X - takeOff.X, 5 * 0.04f * 64.0f, 0.5f) << "flies along with it";

    // Landed on the model again and carried to its end, where it stops.
    Step({controller}, 60);
    ASSERT_EQ(m_Player->GetMoveState(), PMS_WALKING);
    ASSERT_TRUE(m_Player->IsFloorObject(controller));
    EXPECT_EQ(controller->GetTime(), 2.0f);
    // This shows that the carry velocity alone does not tell whether a model is moving; the jump
    // below must still take nothing from it.
    EXPECT_GT(controller->GetCarryVelocity().X, 0.0f) << "the velocity of its last move stays";
    input.m_Jump = true;
    Step({controller}, 1);
    input.m_Jump = false;
    ASSERT_EQ(m_Player->GetMoveState(), PMS_JUMPING);
    EXPECT_EQ(m_Player->GetAirVelocity().X, 0.0f) << "a model that stands still gives nothing";
}

TEST_F(ZephModelTest, HitsReachTheScriptAndTouchesFireOnlyWithACommandText)
{
    // The path moves the lift by a single unit, and the player is placed at the lift itself, so he
    // is in contact with it.
    EnterRoom(LiftPath({0.0f, 1.0f}, {{0.0f, -96.0f, 56.0f}, {0.0f, -96.0f, 57.0f}}), {0.0f, FLOOR_Y, 64.0f});
    SZephModelControllerEntity entity = Controller(MC_TO_TARGET, false);
    entity.m_OnTouchCommand = "";
    CZephModelController* controller = AddController(entity);
    CWexTraceCapture capture;
    controller->OnHit(0.0f);
    Step({controller}, 1);
    EXPECT_EQ(Events(capture), std::vector<std::string>{"OnHitCommand( 0.000000e+00, 0 )"})
        << "an empty text never fires";

    // The change is made in the record, not through the controller, and takes effect because the
    // controller reads the text from there at each touch.
    m_Entity.m_OnTouchCommand = "Touched";
    capture.Clear();
    Step({controller}, 2);
    // Contact fires the command once per frame for as long as it lasts, hence two events for two
    // frames.
    EXPECT_EQ(Events(capture), (std::vector<std::string>{"OnTouchCommand( )", "OnTouchCommand( )"}));
}
} // namespace
} // namespace zeph_model_test
