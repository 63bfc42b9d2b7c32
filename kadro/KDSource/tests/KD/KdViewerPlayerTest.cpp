// The viewer player in the box room on the engine, steered by the game's input.
#include "KdViewerPlayer.h"
#include "KdHeroTuning.h"
#include "KdPlayerInput.h"
#include "KdPlayerProperties.h"

#include "ZephApplication.h"
#include "ZephBoundingBox.h"
#include "ZephEngineTest.h"
#include "ZephHUD.h"

#include "dinput/DirectInput.h"

#include <typeinfo>

namespace
{
constexpr float FLOOR_Y = -128.0f;
// 54.08 units, so a player standing on the floor has its position at y -73.92.
constexpr float EYE_HEIGHT = 1.69f * 32.0f;
constexpr int FRAME_MS = 40;

class KdViewerPlayerTest : public zeph_engine_test::CZephEngineTest
{
protected:
    void SetUp() override
    {
        // The tuning and the bounding box state outlive a single test, so both are reset before
        // the engine starts and the room is entered.
        CZephEngineTest::SetUp();
        KdResetHeroTuningForTests();
        CZephBoundingBox::ResetForTests();
        StartEngine();
        // Without an engine the room is not entered; m_SubLevel stays null and TearDown skips the
        // exit.
        if (m_Engine == nullptr)
            return;
        m_SubLevel = EnterBoxRoom();
    }

    void TearDown() override
    {
        // The room is left and its pointer dropped while the engine is still up; the application
        // goes last, after the base class has torn down.
        if (m_SubLevel.IsNotNull())
        {
            m_SubLevel->Exit();
            m_SubLevel = nullptr;
        }
        KdResetHeroTuningForTests();
        CZephEngineTest::TearDown();
        if (CZephApplication* application = CZephApplication::FindInstance())
            CZephApplication::FreeInstance(*application);
    }

    // The viewer player that the room made from its entities, placed on the floor point.
    CKdViewerPlayer* PlacePlayer(const kyVec3d& a_FloorPoint, float a_Heading)
    {
        // Null when the room's player is of another class, which is why the tests assert on the
        // result before using it.
        auto* player = dynamic_cast<CKdViewerPlayer*>(m_SubLevel->GetPlayer());
        if (player != nullptr)
            player->PlaceAt(CZephPlayer::GetRaisedPosition(a_FloorPoint), a_Heading);
        return player;
    }

    // m_Now carries on from call to call, so the player sees one unbroken clock over several runs
    // in a test.
    void RunFrames(CZephPlayer& a_Player, int a_Count)
    {
        for (int frame = 0; frame < a_Count; ++frame)
        {
            m_Now += FRAME_MS;
            a_Player.OnFrameCall(m_Now, FRAME_MS);
        }
    }

    CZephEngine::SubLevelPointer m_SubLevel;
    int m_Now = 5000;
};
} // namespace

TEST_F(KdViewerPlayerTest, TheFactorySlotsMakeTheGamesInputAndPropertiesAndAnEmptyHUD)
{
    CKdViewerPlayer* player = PlacePlayer({80.0f, FLOOR_Y, 64.0f}, 3.0f);
    ASSERT_NE(player, nullptr);
    EXPECT_NE(dynamic_cast<CKdPlayerInput*>(player->GetPlayerInput()), nullptr);
    const auto* properties = dynamic_cast<CKdPlayerProperties*>(player->GetGameProperties());
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->GetPlayer(), player);
    EXPECT_FLOAT_EQ(properties->GetHealth(), KdGetHeroTuning().LimitMaxHealth) << "a new player file";
    const CZephHUD& hud = *player->GetHUD();
    EXPECT_EQ(typeid(hud), typeid(CZephHUD));
    // 3 o'clock as the game's input reads a start heading.
    EXPECT_FLOAT_EQ(player->GetPlayerInput()->GetAngles().Y, -1.5707964f);
    EXPECT_EQ(m_SubLevel->GetPlayer(), player);
}

TEST_F(KdViewerPlayerTest, HoldingMoveForwardRunsAlongMinusZAt240UnitsASecond)
{
    CKdViewerPlayer* player = PlacePlayer({80.0f, FLOOR_Y, 110.0f}, 0.0f);
    ASSERT_NE(player, nullptr);
    // The start is taken after a first frame, so nothing that frame does to the position counts as
    // running distance.
    RunFrames(*player, 1);
    const kyVec3d start = player->GetPosition();
    EXPECT_FLOAT_EQ(start.Y, FLOOR_Y + EYE_HEIGHT);

    // A posted key reaches the player only once the window has read its devices, so this pair
    // comes before the frames.
    m_Host->PostKey(DIK_UP, true);
    m_Window->ReadInputDevices();
    RunFrames(*player, 10);
    const kyVec3d end = player->GetPosition();
    // Ten frames of 40 ms are 0.4 s, and 240 x 0.4 = 96.
    EXPECT_NEAR(start.Z - end.Z, 96.0f, 1e-3f);
    EXPECT_FLOAT_EQ(end.X, start.X);
    EXPECT_FLOAT_EQ(end.Y, start.Y);
    EXPECT_EQ(player->GetMoveState(), PMS_WALKING);

    m_Host->PostKey(DIK_UP, false);
    m_Window->ReadInputDevices();
    RunFrames(*player, 2);
    // Two frames after the release the player has not slid on.
    EXPECT_FLOAT_EQ(player->GetPosition().Z, end.Z);
}

TEST_F(KdViewerPlayerTest, SpaceStartsAJumpAt286UnitsASecond)
{
    CKdViewerPlayer* player = PlacePlayer({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    ASSERT_NE(player, nullptr);
    RunFrames(*player, 1);
    m_Host->PostKey(DIK_SPACE, true);
    m_Window->ReadInputDevices();
    // A single frame has to turn the key into a jump with its full starting speed.
    RunFrames(*player, 1);
    EXPECT_EQ(player->GetMoveState(), PMS_JUMPING);
    EXPECT_NEAR(player->GetAirVelocity().Y, 286.2f, 0.05f);
}
