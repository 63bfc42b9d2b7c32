// The hero camera in the box room behind a hero stand-in: where it stands, how it turns,
// its modes and how it keeps the hero in sight near a wall.
#include "KdDop.h"
#include "KdHudTest.h"

#include "WexUtils.h"
#include "ZephCollision.h"
#include "ZephPlayerInput.h"

#include "dinput/DirectInput.h"

#include <cmath>

namespace
{
using kd_hud_test::FLOOR_Y;

constexpr float HALF_PI = 1.5707964f;
constexpr float DEGREES = 0.017453292f;
constexpr int FRAME_MS = 100;

// A plain named point that can stand in for a target.
class CPoint : public CZephGO
{
public:
    CPoint(const std::string& a_Name, const kyVec3d& a_Position) : CZephGO(a_Name), m_Position(a_Position) {}
    kyVec3d GetPosition() override { return m_Position; }
    void SetPosition(const kyVec3d& a_Position) override { m_Position = a_Position; }

private:
    kyVec3d m_Position;
};

class KdDopTest : public kd_hud_test::CKdHudTest
{
protected:
    // The hero stand-in on the floor point with control, and its camera in the room.
    bool StartCamera(const kyVec3d& a_FloorPoint, float a_Heading)
    {
        if (!Start())
            return false;
        m_Hero = AddHero(a_FloorPoint, a_Heading);
        m_Hero->EnableControl();
        m_Camera = new CKdDop(m_Hero, {&m_Blocked, &m_MotionState});
        m_SubLevel->AddGameObject(m_Camera);
        return true;
    }

    // Input read, the hero's frame, then the camera's, as the hero runs them.
    void RunFrames(int a_Count, bool a_MoveHero = false)
    {
        for (int i = 0; i < a_Count; ++i)
        {
            m_Now += FRAME_MS;
            m_Window->ReadInputDevices();
            if (a_MoveHero)
                m_Hero->OnFrameCall(m_Now, FRAME_MS);
            m_Camera->OnFrameCall(m_Now, FRAME_MS);
        }
    }

    // Where the standing row of preset 0 puts the camera, placed directly.
    kyVec3d StandingPosition(float a_Heading) const
    {
        const kyExtBox& box = m_Hero->GetCollision().GetExtBox();
        const float height = box.Max.Y - box.Min.Y;
        const kyVec3d hero = m_Hero->GetPosition();
        return {hero.X + std::cos(a_Heading + 3.14159265f) * 1.7f * height,
                hero.Y + box.Min.Y + 1.5f * height,
                hero.Z - std::sin(a_Heading + 3.14159265f) * 1.7f * height};
    }

    static void ExpectNear(const kyVec3d& a_Actual, const kyVec3d& a_Expected, float a_Tolerance = 1e-3f)
    {
        EXPECT_NEAR(a_Actual.X, a_Expected.X, a_Tolerance);
        EXPECT_NEAR(a_Actual.Y, a_Expected.Y, a_Tolerance);
        EXPECT_NEAR(a_Actual.Z, a_Expected.Z, a_Tolerance);
    }

    CZephPlayer* m_Hero = nullptr;
    CKdDop* m_Camera = nullptr;
    bool m_Blocked = false;
    int m_MotionState = 0;
    int m_Now = 5000;
};
} // namespace

TEST_F(KdDopTest, StandingWithPresetZeroTheCameraIsHighBehindAndPitchedDown)
{
    if (!StartCamera({80.0f, FLOOR_Y, 10.0f}, 0.0f))
        return;
    EXPECT_EQ(m_Camera->GetName(), "KdCamera");
    EXPECT_FALSE(m_Camera->GetEnabled());
    EXPECT_EQ(m_Engine->GetCurrentCamera(), m_Engine->GetLevelCamera());
    RunFrames(1);
    const float heading = m_Hero->GetYaw();
    const kyVec3d wanted = StandingPosition(heading);
    // 1.7 heights behind along -Z's opposite: the hero looks along -Z.
    EXPECT_GT(wanted.Z, m_Hero->GetPosition().Z + 50.0f);
    ExpectNear(m_Camera->GetCameraPosition(), wanted);
    EXPECT_NEAR(m_Camera->GetCameraRotation().X, -15.0f * DEGREES, 1e-5f);
    EXPECT_NEAR(m_Camera->GetCameraRotation().Y, WexNormalizeAngle(heading - HALF_PI), 1e-5f);
    EXPECT_EQ(m_Camera->GetCameraRotation().Z, 0.0f);
    ExpectNear(m_Engine->GetLevelCamera()->GetPosition(), wanted);

    // Standing still it stays.
    RunFrames(5);
    ExpectNear(m_Camera->GetCameraPosition(), wanted);
    EXPECT_NEAR(m_Camera->GetCameraRotation().X, -15.0f * DEGREES, 1e-5f);
}

TEST_F(KdDopTest, TheHeadingFollowsAShareOfTheWayPerFrame)
{
    const struct
    {
        const char* Case;
        DWORD Key;
        float Share;
    } rows[] = {{"standing", 0, 0.2f}, {"moving", DIK_UP, 0.15f}};
    for (const auto& row : rows)
    {
        if (!StartCamera({80.0f, FLOOR_Y, 10.0f}, 0.0f))
            return;
        RunFrames(1);
        const float before = m_Hero->GetYaw();
        if (row.Key)
            m_Host->PostKey(row.Key, true);
        m_Hero->AddHeading(0.5f);
        const float after = m_Hero->GetYaw();
        RunFrames(1, row.Key != 0);
        const float turned = WexNormalizeAngle(m_Camera->GetCameraRotation().Y + HALF_PI - before);
        EXPECT_NEAR(turned, row.Share * WexNormalizeAngle(m_Hero->GetYaw() - before), 1e-4f) << row.Case;
        EXPECT_NEAR(WexNormalizeAngle(after - before), 0.5f, 1e-5f);
        if (row.Key)
            m_Host->PostKey(row.Key, false);
        TearDown();
        SetUp();
    }
}

TEST_F(KdDopTest, MoveBackAloneTakesTheBackwardsRow)
{
    if (!StartCamera({80.0f, FLOOR_Y, 10.0f}, 0.0f))
        return;
    m_Camera->SetCameraMode(CM_OFFSET);
    m_Camera->SetCameraMode(CM_FOLLOW);
    m_Host->PostKey(DIK_DOWN, true);
    m_Window->ReadInputDevices();
    m_Hero->OnFrameCall(m_Now, FRAME_MS);
    ASSERT_TRUE(m_Hero->GetPlayerInput()->IsMoving());
    m_Camera->OnFrameCall(m_Now, FRAME_MS);
    EXPECT_TRUE(m_Camera->IsFollowing());
    EXPECT_NEAR(m_Camera->GetCameraRotation().X, -27.0f * DEGREES, 1e-5f);

    // Blocked by a trigger camera or firing, the hero stands for the camera.
    for (bool* flag : {&m_Blocked})
    {
        *flag = true;
        m_Camera->SetCameraMode(CM_OFFSET);
        m_Camera->SetCameraMode(CM_FOLLOW);
        m_Camera->OnFrameCall(m_Now, FRAME_MS);
        EXPECT_FALSE(m_Camera->IsFollowing());
        EXPECT_NEAR(m_Camera->GetCameraRotation().X, -15.0f * DEGREES, 1e-5f);
        *flag = false;
    }
    m_MotionState = KD_MOTION_STATE_FIRING;
    m_Camera->SetCameraMode(CM_OFFSET);
    m_Camera->SetCameraMode(CM_FOLLOW);
    m_Camera->OnFrameCall(m_Now, FRAME_MS);
    EXPECT_FALSE(m_Camera->IsFollowing());
    m_Host->PostKey(DIK_DOWN, false);
}

TEST_F(KdDopTest, ModeSwitchesKeepThePreviousModeAsTheyShould)
{
    if (!StartCamera({80.0f, FLOOR_Y, 64.0f}, 0.0f))
        return;
    auto* first = new CPoint("First", {0.0f, -100.0f, 64.0f});
    auto* second = new CPoint("Second", {10.0f, -100.0f, 64.0f});
    m_SubLevel->AddGameObject(first);
    m_SubLevel->AddGameObject(second);
    first->SetEnabled(true);
    second->SetEnabled(true);

    for (int bad : {4, 12, CM_FOLLOW})
    {
        m_Camera->SetCameraMode(bad);
        EXPECT_EQ(m_Camera->GetCameraMode(), CM_FOLLOW) << bad;
    }
    m_Camera->SetCameraMode(CM_OFFSET);
    m_Camera->SetCameraModeFor(CM_AIM, first, 1);
    EXPECT_EQ(m_Camera->GetPreviousCameraMode(), CM_OFFSET);
    m_Camera->SetCameraModeFor(CM_AIM, second, 1);
    EXPECT_EQ(m_Camera->GetCameraMode(), CM_AIM);
    EXPECT_EQ(m_Camera->GetPreviousCameraMode(), CM_OFFSET);
    m_Camera->RestoreCameraMode();
    EXPECT_EQ(m_Camera->GetCameraMode(), CM_OFFSET);
    EXPECT_EQ(m_Camera->GetPreviousCameraMode(), CM_OFFSET);

    // Aiming at a disabled target gives the mode back.
    m_Camera->SetCameraModeFor(CM_AIM, second, 0);
    RunFrames(1);
    EXPECT_EQ(m_Camera->GetCameraMode(), CM_AIM);
    second->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(m_Camera->GetCameraMode(), CM_OFFSET);

    m_Camera->SetViewPreset(2);
    m_Camera->SetViewPreset(3);
    EXPECT_EQ(m_Camera->GetViewPreset(), 2);
}

TEST_F(KdDopTest, FixedAndPathModesEndByTheirDuration)
{
    if (!StartCamera({80.0f, FLOOR_Y, 64.0f}, 0.0f))
        return;
    const kyVec3d spot{-100.0f, 0.0f, 100.0f};
    // Duration 0 holds until another switch.
    m_Camera->SetFixedMode(CM_FIXED, spot, m_Hero->GetPosition(), 0.0f, false);
    RunFrames(30);
    EXPECT_EQ(m_Camera->GetCameraMode(), CM_FIXED);
    ExpectNear(m_Camera->GetCameraPosition(), spot);
    // The same mode again at another position switches too.
    m_Camera->SetFixedMode(CM_FIXED, {0.0f, 0.0f, 100.0f}, spot, 1.0f, false);
    RunFrames(10);
    EXPECT_EQ(m_Camera->GetCameraMode(), CM_FIXED);
    RunFrames(1);
    EXPECT_EQ(m_Camera->GetCameraMode(), CM_FOLLOW);

    CKdDop::PathPoints points{};
    points[0] = spot;
    points[1] = {0.0f, 0.0f, 100.0f};
    // A path of duration 0 ends at once.
    m_Camera->SetPathMode(CM_PATH, m_Hero, 0.0f, false);
    m_Camera->SetPath(2, points);
    RunFrames(1);
    EXPECT_EQ(m_Camera->GetCameraMode(), CM_FOLLOW);
    // A path given after the first frame is refused: the flight ends.
    m_Camera->SetPathMode(CM_PATH, m_Hero, 5.0f, false);
    RunFrames(1);
    m_Camera->SetPath(2, points);
    RunFrames(1);
    EXPECT_EQ(m_Camera->GetCameraMode(), CM_FOLLOW);
    // A good path starts at its first point and flies on toward the second, the last,
    // at the catch-up speed of 100 units: 47 units in 100 ms.
    m_Camera->SetPathMode(CM_PATH, m_Hero, 5.0f, false);
    m_Camera->SetPath(2, points);
    RunFrames(1);
    EXPECT_EQ(m_Camera->GetCameraMode(), CM_PATH);
    ExpectNear(m_Camera->GetCameraPosition(), spot);
    RunFrames(1);
    EXPECT_NEAR(m_Camera->GetCameraPosition().X, -53.0f, 1e-3f);
    RunFrames(10);
    ExpectNear(m_Camera->GetCameraPosition(), points[1]);
    // A count of 0 or more than ten is no path.
    for (int count : {0, 11})
    {
        m_Camera->SetCameraMode(CM_FOLLOW);
        m_Camera->SetPathMode(CM_PATH, m_Hero, 5.0f, false);
        m_Camera->SetPath(count, points);
        RunFrames(1);
        EXPECT_EQ(m_Camera->GetCameraMode(), CM_FOLLOW) << count;
    }
}

TEST_F(KdDopTest, WithAWallBehindTheHeroTheCameraFindsAClearSpot)
{
    // The hero stands 18 units from the +Z wall, looking away from it.
    if (!StartCamera({80.0f, FLOOR_Y, 110.0f}, 0.0f))
        return;
    RunFrames(1);
    EXPECT_TRUE(m_Camera->IsHolding());
    const kyVec3d camera = m_Camera->GetCameraPosition();
    EXPECT_LT(camera.Z, 128.0f);
    EXPECT_GT(camera.X, -128.0f);
    CZephCollision line(m_SubLevel);
    line.m_Contents64 = false;
    EXPECT_FALSE(line.Test(m_Hero->GetPosition(), camera));
    // The camera looks at the hero from there.
    const float toHero = WexGetAngleXZBetween(camera, m_Hero->GetPosition());
    RunFrames(40);
    EXPECT_NEAR(WexNormalizeAngle(m_Camera->GetCameraRotation().Y + HALF_PI - toHero), 0.0f, 0.05f);
}

TEST_F(KdDopTest, AHeroBackingIntoAWallNeverHasTheCameraInsideHim)
{
    // The hero stands a little off the +Z wall, looking away from it, and backs into it;
    // the camera behind him is stopped by the wall while he comes nearer.
    if (!StartCamera({-60.0f, FLOOR_Y, 90.0f}, 0.0f))
        return;
    const kyExtBox& box = m_Hero->GetCollision().GetExtBox();
    const auto expectOutsideHero = [&](const char* a_When)
    {
        const kyVec3d hero = m_Hero->GetPosition();
        const kyVec3d camera = m_Camera->GetCameraPosition();
        const bool beside = camera.X > hero.X + box.Min.X - 8.0f && camera.X < hero.X + box.Max.X + 8.0f &&
                            camera.Z > hero.Z + box.Min.Z - 8.0f && camera.Z < hero.Z + box.Max.Z + 8.0f;
        // Beside him, the camera is over his head, clear of his body.
        if (beside)
        {
            EXPECT_GT(camera.Y, hero.Y + box.Max.Y + 8.0f) << a_When;
        }
        EXPECT_LT(camera.Z, 128.0f) << a_When;
    };
    m_Host->PostKey(DIK_DOWN, true);
    for (int i = 0; i < 30; ++i)
    {
        RunFrames(1, true);
        expectOutsideHero("backing");
    }
    m_Host->PostKey(DIK_DOWN, false);
    // He has reached the wall.
    EXPECT_GT(m_Hero->GetPosition().Z + box.Max.Z, 127.0f);
    for (int i = 0; i < 10; ++i)
    {
        RunFrames(1, true);
        expectOutsideHero("standing");
    }
}

TEST_F(KdDopTest, OutOfRangeCameraSettingsAreClamped)
{
    m_Game.WriteFile("Settings/GAME.INI",
                     "[KdCamera]\r\nTurnSpeed=-3\r\nTurnRatio=1e9\r\nViewDistance=-1\r\n");
    if (!StartCamera({80.0f, FLOOR_Y, 10.0f}, 0.0f))
        return;
    EXPECT_NE(ErrorLog().find("Value out of range"), std::string::npos) << ErrorLog();
    // A turn speed clamped to 0 leaves the heading where it was.
    RunFrames(1);
    const float before = m_Camera->GetCameraRotation().Y;
    m_Hero->AddHeading(0.5f);
    RunFrames(3);
    EXPECT_NEAR(m_Camera->GetCameraRotation().Y, before, 1e-5f);
}
