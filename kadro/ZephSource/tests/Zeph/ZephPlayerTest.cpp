// The player's creation from the start entities, its companions, camera and queries.
#include "ZephPlayerTest.h"

#include "WexAssert.h"
#include "ZephCommunicator.h"
#include "ZephEngine.h"
#include "ZephHUD.h"
#include "ZephTestApplication.h"
#include "ZephText.h"

#include <numbers>

namespace zeph_player_test
{
namespace
{
using ZephPlayerCreateTest = CZephPlayerTest;

// The search resumes one character past each hit, so overlapping occurrences are counted too: "aa"
// occurs twice in "aaa".
size_t Count(const std::string& a_Text, const std::string& a_Part)
{
    size_t count = 0;
    for (size_t at = a_Text.find(a_Part); at != std::string::npos; at = a_Text.find(a_Part, at + 1))
        ++count;
    return count;
}
} // namespace

// The start origin is a point on the floor, and creation adds the eye height to it: -128 + 1.69 *
// 32 = -73.92, which is STAND_Y. The player's position is therefore its eye, not its feet.
TEST_F(ZephPlayerCreateTest, AStartEntityPlacesTheEyeAboveItsOriginAndTheRoomHoldsThePlayer)
{
    EnterRoomWith(PlayerStart({10.0f, FLOOR_Y, 20.0f}, 2.5f));
    CTestPlayer* player = CreatePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetName(), "Player");
    EXPECT_EQ(player->GetWexName(), "player");
    EXPECT_TRUE(player->GetEnabled());
    EXPECT_TRUE(player->IsInitialized());
    EXPECT_EQ(m_SubLevel->GetPlayer(), player);
    const kyVec3d position = player->GetPosition();
    EXPECT_FLOAT_EQ(position.X, 10.0f);
    EXPECT_FLOAT_EQ(position.Y, STAND_Y);
    EXPECT_FLOAT_EQ(position.Z, 20.0f);
    EXPECT_FLOAT_EQ(player->Input().m_Angles.Y, 2.5f) << "the heading goes to the input unchanged";
    EXPECT_EQ(player->GetMoveState(), PMS_WALKING);
    EXPECT_NE(player->GetHUD(), nullptr);
    EXPECT_EQ(player->GetHUD()->GetPlayer(), player);
    EXPECT_NE(player->GetGameProperties(), nullptr);

    // Entering gave it the engine's player camera as the current one.
    ASSERT_TRUE(player->GetCamera().IsNotNull());
    EXPECT_EQ(player->GetCamera().Get(), m_Engine->GetPlayerCamera().Get());
    EXPECT_EQ(m_Engine->GetCurrentCamera().Get(), m_Engine->GetPlayerCamera().Get());
    // With the heading at 0 the view runs straight along -z, so the camera's backward offset shows
    // up in z alone: 20 + 0.39 * 32 = 32.48. At the start's 2.5 it would be split between x and z.
    player->Input().m_Angles.Y = 0.0f;
    RunFrames(*player, 1);
    EXPECT_FLOAT_EQ(player->GetCamera()->GetPosition().Y, STAND_Y);
    // The eye looks along -z from half the box depth behind the position.
    const kyVec3d eye = player->GetCamera()->GetXForm().Translation;
    EXPECT_NEAR(eye.X, 10.0f, 1e-4f);
    EXPECT_NEAR(eye.Y, STAND_Y, 1e-4f);
    EXPECT_NEAR(eye.Z, 20.0f + 0.39f * 32.0f, 1e-4f);

    // The box is relative to the eye: 54.08 down to the feet, 3.84 up to the top of the head and
    // 12.48 to each side.
    const kyExtBox& box = player->GetCollision().GetExtBox();
    EXPECT_FLOAT_EQ(box.Min.Y, -EYE_HEIGHT);
    EXPECT_FLOAT_EQ(box.Max.Y, (1.81f - 1.69f) * 32.0f);
    EXPECT_FLOAT_EQ(box.Max.X, 0.39f * 32.0f);
    EXPECT_FLOAT_EQ(box.Min.Z, -0.39f * 32.0f);
}

TEST_F(ZephPlayerCreateTest, TheTextEscapesShowThePlayersHealthRoundedUpAndName)
{
    EnterRoomWith(PlayerStart({10.0f, FLOOR_Y, 20.0f}, 2.5f));
    CTestPlayer* player = CreatePlayer();
    // AddHealth takes a difference, so adding the gap to 12.2 gives that health whatever the
    // player started with. Rounding to the nearest number would show 12; the expected 13 proves
    // rounding up.
    player->Properties().AddHealth(12.2f - player->Properties().GetHealth(), 0, true);
    CZephGame* game = CZephApplication::Instance()->GetGame();
    ZephMakeSubLevelCurrentForTests(m_SubLevel);
    EXPECT_EQ(ZephExpandTextEscapes("%ph", "", false), "13");
    EXPECT_EQ(ZephExpandTextEscapes("Hi %pn!", "", false), "Hi " + player->GetPlayerName() + "!");
    EXPECT_FALSE(player->GetPlayerName().empty());
    // An unknown escape is replaced by a visible error text that quotes it.
    EXPECT_EQ(ZephExpandTextEscapes("%px", "", false), "** Error: '%px' **");
    game->SetCurrentSubLevel(CZephGame::SubLevelPointer());
}

// The fallback puts the feet at y 0, which leaves the eye at 54.08. Two kinds of start are looked
// for, PlayerStart and then DeathMatchStart, and each miss logs the same text, which names
// PlayerStart both times.
TEST_F(ZephPlayerCreateTest, WithoutAnyStartEntityThePlayerStandsAtTheOriginAfterTwoReports)
{
    EnterRoomWith({});
    CTestPlayer* player = CreatePlayer();
    const kyVec3d position = player->GetPosition();
    EXPECT_FLOAT_EQ(position.X, 0.0f);
    EXPECT_FLOAT_EQ(position.Y, 54.08f);
    EXPECT_FLOAT_EQ(position.Z, 0.0f);
    EXPECT_FLOAT_EQ(player->Input().m_Angles.Y, 0.0f);
    EXPECT_EQ(Count(ErrorLog(), "SubLevel SubLevel1_1 (.\\Levels\\Room.bsp): No entity to create player from "
                                "(PlayerStart)"),
              2u);
}

TEST_F(ZephPlayerCreateTest, ADeathMatchStartStandsInForTheMissingPlayerStart)
{
    // This entity has no version field and is still accepted; its origin is raised by the eye
    // height just as a PlayerStart's is.
    EnterRoomWith({worldfiles::Typedef("DeathMatchStart", {{"origin", "point"}, {"angle", "float"}}),
                   {{"classname", "DeathMatchStart"}, {"origin", "-40 -128 30"}, {"angle", "4"}}});
    CTestPlayer* player = CreatePlayer();
    EXPECT_FLOAT_EQ(player->GetPosition().X, -40.0f);
    EXPECT_FLOAT_EQ(player->GetPosition().Y, STAND_Y);
    EXPECT_FLOAT_EQ(player->Input().m_Angles.Y, 4.0f);
    // Only the PlayerStart lookup missed, so there is one report here against two when both kinds
    // are absent.
    EXPECT_EQ(Count(ErrorLog(), "No entity to create player from (PlayerStart)"), 1u);
}

// A typedef with nothing but the origin gives a record of three 4-byte floats, the 12 bytes in the
// message. Such a record is refused before its fields are used, so x is 0 and not 10 or -40, and
// each refused start also counts as a missing one.
TEST_F(ZephPlayerCreateTest, StartsDeclaredShorterThanTheirRecordsAreReportedAndNotRead)
{
    EnterRoomWith({worldfiles::Typedef("PlayerStart", {{"origin", "point"}}),
                   {{"classname", "PlayerStart"}, {"origin", "10 -128 20"}},
                   worldfiles::Typedef("DeathMatchStart", {{"origin", "point"}}),
                   {{"classname", "DeathMatchStart"}, {"origin", "-40 -128 30"}}});
    CTestPlayer* player = CreatePlayer();
    EXPECT_FLOAT_EQ(player->GetPosition().X, 0.0f);
    EXPECT_FLOAT_EQ(player->Input().m_Angles.Y, 0.0f);
    EXPECT_EQ(Count(ErrorLog(), "Entity 0 of class PlayerStart has 12 bytes of data"), 1u) << ErrorLog();
    EXPECT_EQ(Count(ErrorLog(), "Entity 0 of class DeathMatchStart has 12 bytes of data"), 1u);
    EXPECT_EQ(Count(ErrorLog(), "No entity to create player from (PlayerStart)"), 2u);
}

TEST_F(ZephPlayerCreateTest, TheFirstOfTwoStartsIsTakenAndTheSecondReported)
{
    std::vector<worldfiles::Entity> entities = PlayerStart({10.0f, FLOOR_Y, 20.0f}, 0.0f);
    // PlayerStart returns a typedef followed by the entity. Taking only the back adds a second
    // entity without declaring its class twice.
    entities.push_back(PlayerStart({-10.0f, FLOOR_Y, 90.0f}, 0.0f).back());
    EnterRoomWith(entities);
    CTestPlayer* player = CreatePlayer();
    EXPECT_FLOAT_EQ(player->GetPosition().X, 10.0f);
    EXPECT_EQ(Count(ErrorLog(), "SubLevel SubLevel1_1 (.\\Levels\\Room.bsp): More than one entity to create "
                                "player from (PlayerStart)"),
              1u);
}

// The version is the value of the entity's Version1011 field, 1011 by default in the fixture. The
// older 1010 must stop the creation, and the message ends with the value found.
TEST_F(ZephPlayerCreateTest, AStartOfAnOldVersionFailsItsAssertion)
{
    EnterRoomWith(PlayerStart({10.0f, FLOOR_Y, 20.0f}, 0.0f, 1010));
    try
    {
        // A failed assertion arrives as an exception, so the line after this call is reached only
        // if the old version was accepted.
        CZephPlayer::CreateFromEntity(m_SubLevel);
        ADD_FAILURE() << "no assertion failed";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetMessage(), "Level was compiled with old version of entities.= 1010");
    }
}

TEST_F(ZephPlayerCreateTest, TheFrameCallRunsTheCommunicatorThatTheGameFindsThroughTheSubLevel)
{
    EnterRoomWith(PlayerStart({10.0f, FLOOR_Y, 20.0f}, 0.0f));
    CTestPlayer* player = CreatePlayer();
    ASSERT_NE(player, nullptr);
    ZephMakeSubLevelCurrentForTests(m_SubLevel);
    EXPECT_EQ(CZephCommunicator::GetCommunicator(), player->GetCommunicator());
    // Creating the player leaves the communicator uninitialized, and the first frame call
    // initializes it. This check therefore has to come before RunFrames.
    EXPECT_FALSE(player->GetCommunicator()->GetInitialized());
    RunFrames(*player, 1);
    EXPECT_TRUE(player->GetCommunicator()->GetInitialized());
    // A game text reaches the panel through the same lookup; the same text waits once.
    EXPECT_TRUE(ZephShowMessage(4, "", false));
    EXPECT_TRUE(player->GetCommunicator()->GetOpenRequest());
    // The first message is still waiting, so the identical one is turned down instead of being
    // queued again.
    EXPECT_FALSE(ZephShowMessage(4, "", false));
}

// The yaw is heading + pi/2, wrapped so that -pi is included and +pi is not. A heading of pi gives
// 3pi/2, which wraps to -pi/2, and a heading of pi/2 gives pi, which wraps to -pi.
TEST_F(ZephPlayerCreateTest, TheYawIsAQuarterTurnPastTheHeading)
{
    EnterRoomWith(PlayerStart({10.0f, FLOOR_Y, 20.0f}, 0.0f));
    CTestPlayer* player = CreatePlayer();
    constexpr float pi = std::numbers::pi_v<float>;
    const std::pair<float, float> cases[] = {
        {0.0f, 1.5707964f}, {pi, -1.5707963f}, {-pi / 2.0f, 0.0f}, {pi / 2.0f, -pi}};
    for (const auto& [heading, yaw] : cases)
    {
        player->Input().m_Angles.Y = heading;
        EXPECT_NEAR(player->GetYaw(), yaw, 1e-5f) << heading;
    }
    // The heading is still pi/2 from the last case of the loop, and the turn is added to that.
    player->AddHeading(0.25f);
    EXPECT_FLOAT_EQ(player->Input().m_Angles.Y, pi / 2.0f + 0.25f);
}

TEST_F(ZephPlayerCreateTest, MoveByCarriesThePlayerUntilSomethingStopsIt)
{
    EnterRoomWith(PlayerStart({80.0f, FLOOR_Y, 64.0f}, 0.0f));
    CTestPlayer* player = CreatePlayer();
    // No frame runs in this test, so the camera's new height shows that MoveBy itself carries the
    // camera along.
    EXPECT_TRUE(player->MoveBy(kyVec3d{0.0f, 8.0f, 0.0f}));
    EXPECT_FLOAT_EQ(player->GetPosition().Y, STAND_Y + 8.0f);
    EXPECT_FLOAT_EQ(player->GetCamera()->GetPosition().Y, STAND_Y + 8.0f);
    // From x 80 the full move would end at 180, but the wall at 128 stops the box's side, leaving
    // the centre near 128 - 12.48 = 115.52. False means the move was cut short, not that the
    // player stayed where it was.
    EXPECT_FALSE(player->MoveBy(kyVec3d{100.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(player->GetPosition().X, 128.0f - 0.39f * 32.0f, 0.25f);
}

TEST_F(ZephPlayerCreateTest, LeavingTheRoomClearsItsPlayer)
{
    EnterRoomWith(PlayerStart({80.0f, FLOOR_Y, 64.0f}, 0.0f));
    CTestPlayer* player = CreatePlayer();
    // Removal takes the player out of the room without destroying it, which is why the test
    // deletes it at the end.
    m_SubLevel->RemoveGameObject(player);
    EXPECT_EQ(m_SubLevel->GetPlayer(), nullptr);
    // The sub level test is asked only while the collision is still valid; a collision that
    // removal has made invalid passes as well.
    EXPECT_FALSE(player->GetCollision().IsValid() && player->TestSubLevel());
    delete player;
}

// Tilts add up before they decay: x is 0.2 + 0.2 = 0.4 and y is -0.1. Five frames of 40 ms make
// one half-life of 200 ms, which leaves 0.2 and -0.05.
TEST_F(ZephPlayerCreateTest, AViewTiltHalvesEvery200Milliseconds)
{
    EnterRoomWith(PlayerStart({80.0f, FLOOR_Y, 64.0f}, 0.0f));
    CTestPlayer* player = CreatePlayer();
    player->AddViewTilt(kyVec3d{0.2f, -0.1f, 0.0f});
    player->AddViewTilt(kyVec3d{0.2f, 0.0f, 0.0f});
    RunFrames(*player, 5);
    EXPECT_NEAR(player->GetViewTilt().X, 0.2f, 1e-5f);
    EXPECT_NEAR(player->GetViewTilt().Y, -0.05f, 1e-5f);
    EXPECT_NEAR(player->GetCamera()->GetRotation().X, 0.2f, 1e-5f) << "the camera turns with it";
}
} // namespace zeph_player_test
