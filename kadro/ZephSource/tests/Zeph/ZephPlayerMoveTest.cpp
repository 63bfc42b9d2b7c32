// The player's movement in the box room: walking, walls, ledges, jumps and steps.
#include "ZephPlayerTest.h"

#include "WexAssert.h"
#include "WexSetting.h"
#include "WexTraceCapture.h"
#include "ZephEngine.h"
#include "ZephPlayerConstants.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace zeph_player_test
{
namespace
{
// Speeds are metres a second times 32 units a metre: running forward is 240, running any other way
// 160, and walking other than forward 64.
constexpr float RUN_FORWARD = 7.5f * 32.0f;
constexpr float RUN_OTHER = 5.0f * 32.0f;
constexpr float WALK_OTHER = 2.0f * 32.0f;
// Half of the player's box, 0.78 m deep: 12.48 units. It is the nearest the player's position can
// come to a wall.
constexpr float HALF_DEPTH = 0.78f * 32.0f / 2.0f;
// The lift block as a ledge 64 high (top at y -64, z 56 to 72) or a step 12 high.
constexpr kyVec3d LEDGE{0.0f, -96.0f, 56.0f};
// The block's top is 32 above its y, as with the ledge (-96 gives -64). Here -148 gives -116,
// which is 12 above the floor at -128.
constexpr kyVec3d STEP{0.0f, -148.0f, 56.0f};
// A wish direction at heading 0, not a speed; the player multiplies it by the speed of its mode.
constexpr kyVec3d FORWARD{0.0f, 0.0f, -1.0f};

using ZephPlayerMoveTest = CZephPlayerTest;
} // namespace

TEST_F(ZephPlayerMoveTest, RunningForwardOnTheFloorCovers240UnitsASecondAlongMinusZ)
{
    EnterRoomWith(PlayerStart({80.0f, FLOOR_Y, 110.0f}, 0.0f));
    CTestPlayer* player = CreatePlayer();
    ASSERT_NE(player, nullptr);
    // One frame lets the player settle on the floor before the start position is taken.
    RunFrames(*player, 1);
    const kyVec3d start = player->GetPosition();
    EXPECT_FLOAT_EQ(start.Y, STAND_Y);

    player->Input().m_Movement = FORWARD;
    RunFrames(*player, 10);
    const kyVec3d end = player->GetPosition();
    // Ten frames of 40 ms at 240 units a second make 96. The run ends at z 14, just short of the
    // 12.48 where the wall at z 0 would stop the box.
    EXPECT_NEAR(start.Z - end.Z, 96.0f, 1e-3f);
    EXPECT_FLOAT_EQ(end.X, start.X);
    EXPECT_FLOAT_EQ(end.Y, start.Y);
    EXPECT_EQ(player->GetMoveState(), PMS_WALKING);
    EXPECT_FLOAT_EQ(player->GetCurrentVelocity().Z, -RUN_FORWARD);
    EXPECT_FLOAT_EQ(player->GetHeightAboveFloor(), 0.0f) << "the box stands on the floor";
}

TEST_F(ZephPlayerMoveTest, SpeedsFollowTheModeAndTheHeading)
{
    struct SCase
    {
        kyVec3d Movement;
        float Heading;
        bool Walk;
        kyVec3d Velocity;
    };
    const float halfPi = 1.5707964f;
    // Walking forward is 3 m a second, against 2 m for other directions. In the last case a
    // quarter turn of the heading turns a forward wish from -z to -x.
    const SCase cases[] = {
        {{0.0f, 0.0f, -1.0f}, 0.0f, true, {0.0f, 0.0f, -3.0f * 32.0f}},
        {{0.0f, 0.0f, 1.0f}, 0.0f, false, {0.0f, 0.0f, RUN_OTHER}},
        {{1.0f, 0.0f, 0.0f}, 0.0f, true, {WALK_OTHER, 0.0f, 0.0f}},
        {{0.0f, 0.0f, -1.0f}, halfPi, false, {-RUN_FORWARD, 0.0f, 0.0f}},
    };
    EnterRoomWith(PlayerStart({80.0f, FLOOR_Y, 64.0f}, 0.0f));
    CTestPlayer* player = CreatePlayer();
    // One player goes through all cases, so each frame also shows that the velocity follows the
    // input at once, with nothing left of the case before.
    for (const SCase& c : cases)
    {
        player->Input().m_Movement = c.Movement;
        player->Input().m_Angles.Y = c.Heading;
        player->Input().m_Walk = c.Walk;
        RunFrames(*player, 1);
        const kyVec3d velocity = player->GetCurrentVelocity();
        EXPECT_NEAR(velocity.X, c.Velocity.X, 1e-3f) << c.Heading;
        EXPECT_NEAR(velocity.Y, c.Velocity.Y, 1e-3f) << c.Heading;
        EXPECT_NEAR(velocity.Z, c.Velocity.Z, 1e-3f) << c.Heading;
    }
}

TEST_F(ZephPlayerMoveTest, AWallStopsTheBoxAndTheRestSlidesAlongIt)
{
    EnterRoomWith(PlayerStart({40.0f, FLOOR_Y, 40.0f}, 0.0f));
    CTestPlayer* player = CreatePlayer();
    player->Input().m_Movement = FORWARD;
    // Five free frames would cover 48 units, from z 40 to -8, so the wall at z 0 must stop the box
    // on the way.
    RunFrames(*player, 5);
    const kyVec3d stopped = player->GetPosition();
    EXPECT_NEAR(stopped.Z, HALF_DEPTH, 0.25f);
    // The box may rest slightly in front of the wall, but apart from rounding never inside it.
    EXPECT_GE(stopped.Z, HALF_DEPTH - 1e-3f);
    EXPECT_FLOAT_EQ(stopped.Y, STAND_Y);
    EXPECT_EQ(player->GetMoveState(), PMS_WALKING);

    player->Input().m_Movement = kyVec3d{1.0f, 0.0f, -1.0f};
    RunFrames(*player, 2);
    const kyVec3d slid = player->GetPosition();
    // Two frames at 160 units a second give 12.8 along x. The sideways part keeps its full speed
    // although the wish is diagonal and its forward part is blocked.
    EXPECT_NEAR(slid.X - stopped.X, 2.0f * RUN_OTHER * 0.04f, 0.5f);
    EXPECT_NEAR(slid.Z, stopped.Z, 0.25f);
    EXPECT_FLOAT_EQ(slid.Y, STAND_Y);
}

TEST_F(ZephPlayerMoveTest, WalkingOffALedgeFallsWithTheWishedVelocityAndLandsOnTheFloor)
{
    EnterRoomWith(PlayerStart({0.0f, -64.0f, 64.0f}, 0.0f), LEDGE);
    CTestPlayer* player = CreatePlayer();
    RunFrames(*player, 1);
    ASSERT_EQ(player->GetMoveState(), PMS_WALKING);
    EXPECT_FLOAT_EQ(player->GetPosition().Y, -64.0f + EYE_HEIGHT);

    player->Input().m_Movement = FORWARD;
    std::vector<int> states = StatesOfFrames(*player, 2);
    // The ledge ends at z 56 and the box reaches 12.48 behind the player. After two frames of 9.6
    // its back edge is at 57.28, still supported; after the third it is at 47.68 and the fall
    // begins.
    EXPECT_EQ(states, (std::vector<int>{PMS_WALKING, PMS_WALKING}));
    RunFrames(*player, 1);
    ASSERT_EQ(player->GetMoveState(), PMS_JUMPING);
    const kyVec3d air = player->GetAirVelocity();
    EXPECT_FLOAT_EQ(air.X, 0.0f);
    // A fall begins with 64 units a second downwards. WALK_OTHER is used here for its value, not
    // because the player walks.
    EXPECT_FLOAT_EQ(air.Y, -WALK_OTHER);
    EXPECT_FLOAT_EQ(air.Z, -RUN_FORWARD);

    // The wish is dropped in the air. The loop is limited to 50 frames, two seconds, so a player
    // who never lands fails the test and does not hang it.
    player->Input().m_Movement = kyVec3d{0.0f, 0.0f, 0.0f};
    for (int frame = 0; frame < 50 && player->IsJumping(); ++frame)
        RunFrames(*player, 1);
    EXPECT_EQ(player->GetMoveState(), PMS_WALKING);
    EXPECT_NEAR(player->GetPosition().Y, STAND_Y, 0.5f);
    EXPECT_GE(player->GetPosition().Y, STAND_Y - 1e-3f);
}

TEST_F(ZephPlayerMoveTest, AJumpStartsAt286UnitsASecondAndComesBackToTheFloor)
{
    EnterRoomWith(PlayerStart({80.0f, FLOOR_Y, 64.0f}, 0.0f));
    CTestPlayer* player = CreatePlayer();
    // The speed that just reaches the jump height, sqrt(2 * height * gravity): height 1.6 * 32 =
    // 51.2, gravity 25 * 32 = 800, so sqrt(81920) is about 286.2.
    EXPECT_NEAR(player->GetJumpSpeed(), std::sqrt(2.0f * 1.6f * 32.0f * 25.0f * 32.0f), 1e-3f);
    EXPECT_NEAR(player->GetJumpSpeed(), 286.2f, 0.05f);

    player->Input().m_Jump = true;
    RunFrames(*player, 1);
    ASSERT_EQ(player->GetMoveState(), PMS_JUMPING);
    EXPECT_FLOAT_EQ(player->GetAirVelocity().Y, player->GetJumpSpeed());
    // Released before landing, since a key still held could start another jump and the loop would
    // not end at the first one.
    player->Input().m_Jump = false;

    float highest = player->GetPosition().Y;
    int frames = 0;
    for (; frames < 50 && player->IsJumping(); ++frames)
    {
        RunFrames(*player, 1);
        highest = std::max(highest, player->GetPosition().Y);
    }
    EXPECT_EQ(player->GetMoveState(), PMS_WALKING);
    // JumpHeight 1.6 m, less what the 40 ms steps cut off the top.
    EXPECT_NEAR(highest - STAND_Y, 1.6f * 32.0f, 6.0f);
    EXPECT_NEAR(player->GetPosition().Y, STAND_Y, 0.5f);
    // Up and down take 2 * 286.2 / 800 = 0.72 s, about 18 frames of 40 ms. The frame of the
    // take-off is not counted, hence the margin of two.
    EXPECT_NEAR(frames, 2.0f * 286.2f / (25.0f * 32.0f) / 0.04f, 2.0f);
}

TEST_F(ZephPlayerMoveTest, AStepLowerThanStepHeightIsClimbedAtTheForwardSpeed)
{
    EnterRoomWith(PlayerStart({0.0f, FLOOR_Y, 110.0f}, 0.0f), STEP);
    CTestPlayer* player = CreatePlayer();
    player->Input().m_Movement = FORWARD;
    const std::vector<int> states = StatesOfFrames(*player, 8);
    // Searched for instead of expected at a fixed frame: the climb has to show up somewhere on the
    // way, and the walk on top has to follow by the last frame.
    EXPECT_NE(std::find(states.begin(), states.end(), PMS_STEPPING_UP), states.end());
    EXPECT_EQ(states.back(), PMS_WALKING);
    EXPECT_NEAR(player->GetPosition().Y, -116.0f + EYE_HEIGHT, 0.5f);
}

TEST_F(ZephPlayerMoveTest, StandingStillStaysOnTheFloorAndAnOpenFloorMakesAFall)
{
    EnterRoomWith(PlayerStart({80.0f, FLOOR_Y, 64.0f}, 0.0f));
    CTestPlayer* player = CreatePlayer();
    RunFrames(*player, 3);
    EXPECT_EQ(player->GetMoveState(), PMS_WALKING);
    EXPECT_FLOAT_EQ(player->GetPosition().Y, STAND_Y);

    // Puts the player high above the floor without a jump. The next frame finds nothing underneath
    // and starts a fall at the same 64 units a second as walking off a ledge.
    player->SetPosition(kyVec3d{80.0f, 0.0f, 64.0f});
    RunFrames(*player, 1);
    EXPECT_EQ(player->GetMoveState(), PMS_JUMPING);
    EXPECT_FLOAT_EQ(player->GetAirVelocity().Y, -WALK_OTHER);
}

TEST_F(ZephPlayerMoveTest, WithoutCollisionThePlayerFliesThroughWallsUntilItIsBack)
{
    EnterRoomWith(PlayerStart({80.0f, FLOOR_Y, 20.0f}, 0.0f));
    CTestPlayer* player = CreatePlayer();
    m_Engine->SetCollision(false);
    player->Input().m_Movement = FORWARD;
    RunFrames(*player, 5);
    EXPECT_EQ(player->GetMoveState(), PMS_DEBUG);
    // Five steps of 9.6 lead from z 20 to -28, through the wall at z 0.
    EXPECT_NEAR(player->GetPosition().Z, 20.0f - 5.0f * 9.6f, 1e-3f);

    m_Engine->SetCollision(true);
    // Moved back inside before the next frame, which is the first to collide again.
    player->SetPosition(kyVec3d{80.0f, STAND_Y, 64.0f});
    RunFrames(*player, 1);
    // Leaving the debug state goes through a fall even at standing height, and it starts from
    // rest, not with the 64 units a second of a ledge.
    EXPECT_EQ(player->GetMoveState(), PMS_JUMPING);
    EXPECT_FLOAT_EQ(player->GetAirVelocity().Y, 0.0f);
}

TEST_F(ZephPlayerMoveTest, AnUpwardPushLaunchesThePlayer)
{
    EnterRoomWith(PlayerStart({80.0f, FLOOR_Y, 64.0f}, 0.0f));
    CTestPlayer* player = CreatePlayer();
    player->AddPush(0.0f, 2.0f, 0.0f);
    RunFrames(*player, 1);
    EXPECT_EQ(player->GetMoveState(), PMS_JUMPING);
    // The push of 2 counts in metres a second, 64 units. The frame moves with that speed, and
    // gravity then takes 800 * 0.04 = 32 off the air velocity for the next one.
    EXPECT_FLOAT_EQ(player->GetCurrentVelocity().Y, 64.0f);
    EXPECT_FLOAT_EQ(player->GetAirVelocity().Y, 64.0f - 25.0f * 32.0f * 0.04f);
}

TEST_F(ZephPlayerMoveTest, MoveAndSlideTakesAtMostThreePlanesAndDropsBackwardMoves)
{
    EnterRoomWith(PlayerStart({80.0f, FLOOR_Y, 64.0f}, 0.0f));
    CTestPlayer* player = CreatePlayer();
    kyVec3d position = player->GetPosition();
    // Three planes are the limit, enough for a corner of two walls and a floor; asking for a
    // fourth is a programming error and asserts.
    EXPECT_WEXASSERT(player->SlideMove(4, position, kyVec3d{1.0f, 0.0f, 0.0f}), "maxHitPlanesNr <= 3");

    // Straight down onto the floor: the move ends where it started and is dropped.
    const CZephPlayer::SSlideResult down = player->SlideMove(1, position, kyVec3d{0.0f, -10.0f, 0.0f});
    EXPECT_EQ(down.Planes, 1);
    EXPECT_TRUE(down.Floor);
    EXPECT_FLOAT_EQ(position.Y, STAND_Y);

    // Into the corner of two walls and the floor.
    position = kyVec3d{100.0f, STAND_Y, 20.0f};
    // Free, the move would end at x 140, z -20. The box is stopped at 128 - 12.48 = 115.52 and at
    // 12.48, and the floor takes the downward part. SlideMove writes the reached point back into
    // position.
    const CZephPlayer::SSlideResult corner = player->SlideMove(3, position, kyVec3d{40.0f, -10.0f, -40.0f});
    EXPECT_EQ(corner.Planes, 3);
    EXPECT_TRUE(corner.Floor);
    EXPECT_TRUE(corner.Wall);
    EXPECT_NEAR(position.X, 128.0f - HALF_DEPTH, 0.25f);
    EXPECT_NEAR(position.Z, HALF_DEPTH, 0.25f);
    EXPECT_FLOAT_EQ(position.Y, STAND_Y);

    kyVec3d direction{0.0f, 0.0f, 0.0f};
    kyVec3d normal{0.0f, 0.0f, 0.0f};
    // A move of no length meets nothing, even from a corner where the box touches three planes,
    // and counts as free.
    EXPECT_TRUE(player->TryMove(position, direction, normal));
}

TEST_F(ZephPlayerMoveTest, ActorsInTheWayAreToldAndThoseThatBlockAreReported)
{
    EnterRoomWith(PlayerStart({80.0f, FLOOR_Y, 64.0f}, 0.0f));
    CTestPlayer* player = CreatePlayer();
    auto* actor = new CTestActor("Crate");
    actor->SetPosition(kyVec3d{-40.0f, -100.0f, 64.0f});
    m_SubLevel->AddGameObject(actor);
    const kyVec3d center = actor->GetCenter();

    // False means the way is blocked. The actor is told of the contact in either case, so its list
    // grows with the second call too, when it lets the player through.
    EXPECT_FALSE(player->CollideWithActors(center)) << "actors block the player by default";
    EXPECT_EQ(actor->m_CollidedWith, std::vector<CZephGO*>{player});
    actor->SetBlocksPlayer(false);
    EXPECT_TRUE(player->CollideWithActors(center));
    EXPECT_EQ(actor->m_CollidedWith.size(), 2u);

    // A move from 80 units to the right that would end in the actor's centre. It stops on the near
    // side, the normal points back towards the player along +x, and direction keeps the part not
    // travelled.
    kyVec3d position{center.X + 80.0f, center.Y, center.Z};
    kyVec3d direction{-80.0f, 0.0f, 0.0f};
    kyVec3d normal{0.0f, 0.0f, 0.0f};
    EXPECT_FALSE(player->TryMove(position, direction, normal));
    EXPECT_GT(position.X, center.X);
    EXPECT_FLOAT_EQ(normal.X, 1.0f);
    EXPECT_LT(direction.X, 0.0f) << "the rest of the move";
    EXPECT_EQ(actor->m_CollidedWith.size(), 3u);
}

TEST_F(ZephPlayerMoveTest, TheDebugSwitchesTraceTheStatesAndTheCollisions)
{
    EnterRoomWith(PlayerStart({0.0f, -64.0f, 64.0f}, 0.0f), LEDGE);
    CTestPlayer* player = CreatePlayer();
    RunFrames(*player, 1);
    player->Input().m_Movement = FORWARD;
    RunFrames(*player, 2);
    {
        // The switches are still off, and this is the third frame, where the player leaves the
        // ledge. So even a change of state must trace nothing.
        CWexTraceCapture capture;
        RunFrames(*player, 1);
        EXPECT_TRUE(capture.Lines().empty()) << capture.Text();
    }
    ASSERT_EQ(player->GetMoveState(), PMS_JUMPING);

    GET_GLOBAL_SETTING_DebugPlayerPosition().SetValue("1");
    GET_GLOBAL_SETTING_DebugPlayerCollision().SetValue("1");
    CWexTraceCapture capture;
    // Without a wish the player drops straight down and hits just the floor, which makes the
    // single hit plane expected below.
    player->Input().m_Movement = kyVec3d{0.0f, 0.0f, 0.0f};
    for (int frame = 0; frame < 50 && player->IsJumping(); ++frame)
        RunFrames(*player, 1);
    const std::vector<std::string>& lines = capture.Lines();
    // Captured lines keep their line end, so it is added here and whole lines are compared. Lines
    // that carry numbers are checked by their beginning instead.
    const auto has = [&lines](const std::string& a_Line)
    { return std::find(lines.begin(), lines.end(), a_Line + "\n") != lines.end(); };
    EXPECT_TRUE(has("Player state before is:"));
    EXPECT_TRUE(has("player is JUMPING"));
    EXPECT_TRUE(has("player is falling down"));
    EXPECT_TRUE(has("player can stand on a plane again"));
    EXPECT_TRUE(has("Player state after is:"));
    EXPECT_TRUE(has("player is WALKING"));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& a_Line) { return a_Line.rfind("impact is (", 0) == 0; }));
    EXPECT_TRUE(has("Number of hit planes is 1"));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& a_Line)
                            { return a_Line.rfind("currentSpeed (texels/sec) is (", 0) == 0; }));
}

TEST_F(ZephPlayerMoveTest, TheMoveStatesHaveTheirTraceTexts)
{
    // 3 belongs to no state and must give the text for an unknown one instead of failing.
    const std::pair<int, const char*> texts[] = {{PMS_WALKING, "player is WALKING"},
                                                 {PMS_STEPPING_UP, "player is STEPPING UP"},
                                                 {PMS_JUMPING, "player is JUMPING"},
                                                 {3, "player is in unknown move state"},
                                                 {PMS_DEBUG, "player is in DEBUG mode"}};
    for (const auto& [state, text] : texts)
        EXPECT_STREQ(ZephGetMoveStateText(state), text);
    EXPECT_FLOAT_EQ(ZephGetStepMargin(), 0.32f);
}
} // namespace zeph_player_test
