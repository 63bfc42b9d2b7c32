// The hero steered by keys held for a number of 40 ms frames in the box room, with his own
// camera following: every frame's position and heading against what the movement rules
// give from the camera that the frame starts with.
#include "KdHeroTest.h"
#include "KDPlayer.h"

#include "WexUtils.h"
#include "ZephCamera.h"
#include "ZephEngine.h"
#include "ZephPlayerInput.h"

#include "dinput/DirectInput.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int FRAME_MS = 40;
constexpr float DT = 0.04f;
constexpr float PI = std::numbers::pi_v<float>;
// The default speeds of section "Player" in world units (GeneralWorldScale 32): forward
// 7.5, backward and sideways 5.0; on the ground the hero covers 1.4 times the wish.
constexpr float FORWARD_SPEED = 7.5f * 32.0f;
constexpr float OTHER_SPEED = 5.0f * 32.0f;
constexpr float GROUND_FACTOR = 1.4f;
// Turns of at least this are made at a rate, smaller ones at once.
constexpr float SMALL_TURN = PI / 8.0f;

struct SKeys
{
    bool Forward = false;
    bool Back = false;
    bool MoveLeft = false;  // Left: a side step
    bool MoveRight = false; // Right
    bool TurnLeft = false;  // Alt+Left
    bool TurnRight = false; // Alt+Right
};

struct SStep
{
    kyVec3d Position;
    float Yaw;
};

kyVec3d Flat(kyVec3d a_V)
{
    a_V.Y = 0.0f;
    return a_V;
}

kyVec3d Unit(kyVec3d a_V)
{
    if (kyVec3d_Length(&a_V) > 0.0f)
        kyVec3d_Normalize(&a_V);
    return a_V;
}

kyVec3d Plus(const kyVec3d& a_A, const kyVec3d& a_B, float a_Sign)
{
    return kyVec3d{a_A.X + a_Sign * a_B.X, a_A.Y + a_Sign * a_B.Y, a_A.Z + a_Sign * a_B.Z};
}

// One frame of the rules: the keys' movement vector, the camera-relative direction, the
// turn toward it and 1.4 times the wished velocity along the new heading.
SStep Predict(const SStep& a_From, const SKeys& a_Keys, const kyXForm3d& a_Camera)
{
    kyVec3d m{0.0f, 0.0f, 0.0f};
    if (a_Keys.Forward)
        m.Z = -1.0f;
    else if (a_Keys.Back)
        m.Z = 1.0f;
    if (a_Keys.MoveLeft || a_Keys.TurnLeft)
        m.X = -1.0f;
    else if (a_Keys.MoveRight || a_Keys.TurnRight)
        m.X = 1.0f;
    if (m.X == 0.0f && m.Z == 0.0f)
        return a_From;
    m = Unit(m);
    const bool strafing = a_Keys.MoveLeft || a_Keys.MoveRight;

    kyVec3d forward;
    kyXForm3d_GetForward(&a_Camera, &forward);
    forward = Unit(Flat(forward));
    kyVec3d left;
    kyXForm3d_GetLeft(&a_Camera, &left);
    left = Flat(left);
    kyVec3d direction{0.0f, 0.0f, 0.0f};
    kyVec3d movement{m.X, 0.0f, 0.0f};
    if (!strafing && m.Z <= 0.0f)
    {
        if (m.Z != 0.0f)
            direction = forward;
        if (m.X != 0.0f)
            direction = Plus(direction, left, m.X < 0.0f ? 1.0f : -1.0f);
        movement = kyVec3d{0.0f, 0.0f, -1.0f};
    }
    else if (!strafing)
    {
        direction = m.X == 0.0f ? forward : Plus(forward, left, m.X < 0.0f ? -1.0f : 1.0f);
        movement = kyVec3d{0.0f, 0.0f, 1.0f};
    }

    float yaw = a_From.Yaw;
    if (!strafing)
    {
        const float wanted = WexGetAngleXZ(Unit(direction));
        const float gap = WexNormalizeAngle(wanted - a_From.Yaw);
        const float rate = movement.Z != 0.0f ? 6.1f : 2.4f;
        const float part = std::fabs(gap) >= SMALL_TURN ? std::fmin(DT * rate, 1.0f) : 1.0f;
        yaw = WexNormalizeAngle(a_From.Yaw + part * gap);
    }
    kyVec3d wish{movement.X * OTHER_SPEED, 0.0f, movement.Z * OTHER_SPEED};
    if (wish.Z < 0.0f)
        wish.Z = movement.Z * FORWARD_SPEED;
    kyVec3d velocity;
    WexRotateY(velocity, wish, yaw - PI / 2.0f);
    SStep to{a_From.Position, yaw};
    to.Position.X += velocity.X * GROUND_FACTOR * DT;
    to.Position.Z += velocity.Z * GROUND_FACTOR * DT;
    return to;
}

class KdHeroSteeringTest : public kd_hero_test::CKdHeroTest
{
protected:
    void Press(const SKeys& a_Keys, bool a_Down)
    {
        const auto post = [&](bool a_Held, int a_Key)
        {
            if (a_Held)
                m_Host->PostKey(a_Key, a_Down);
        };
        post(a_Keys.TurnLeft || a_Keys.TurnRight, DIK_LMENU);
        post(a_Keys.Forward, DIK_UP);
        post(a_Keys.Back, DIK_DOWN);
        post(a_Keys.MoveLeft || a_Keys.TurnLeft, DIK_LEFT);
        post(a_Keys.MoveRight || a_Keys.TurnRight, DIK_RIGHT);
        m_Window->ReadInputDevices();
    }

    // Where the hero was before each frame and after the last, the keys held for
    // a_Frames frames and let go for a_After more; every frame checked against the rules.
    std::vector<kyVec3d> Drive(CKDPlayer& a_Hero, const SKeys& a_Keys, int a_Frames, int a_After,
                               const char* a_What)
    {
        std::vector<kyVec3d> path{a_Hero.GetPosition()};
        Press(a_Keys, true);
        for (int frame = 0; frame < a_Frames + a_After; ++frame)
        {
            if (frame == a_Frames)
                Press(a_Keys, false);
            const SStep before{a_Hero.GetPosition(), a_Hero.GetYaw()};
            const kyXForm3d camera = CZephEngine::Instance()->GetCurrentCamera()->GetXForm();
            const SStep expected = Predict(before, frame < a_Frames ? a_Keys : SKeys{}, camera);
            RunFrames(a_Hero, 1, FRAME_MS);
            const kyVec3d at = a_Hero.GetPosition();
            EXPECT_NEAR(at.X, expected.Position.X, 1e-2f) << a_What << ", frame " << frame;
            EXPECT_NEAR(at.Y, before.Position.Y, 1e-2f) << a_What << ", frame " << frame;
            EXPECT_NEAR(at.Z, expected.Position.Z, 1e-2f) << a_What << ", frame " << frame;
            EXPECT_NEAR(WexNormalizeAngle(a_Hero.GetYaw() - expected.Yaw), 0.0f, 1e-3f)
                << a_What << ", frame " << frame;
            path.push_back(at);
        }
        return path;
    }

    // The hero on the floor point facing -z, standing for a_Standing frames first. From
    // his first frame on his camera follows right behind him.
    CKDPlayer* StartHero(float a_X, float a_Z, int a_Standing = 0)
    {
        CKDPlayer* hero = AddHero({a_X, FLOOR_Y, a_Z}, 0.0f);
        RunFrames(*hero, a_Standing, FRAME_MS);
        return hero;
    }
};

// A test name from a row's keys: its letters and digits.
template <class a_Row> std::string RowName(const testing::TestParamInfo<a_Row>& a_Info)
{
    std::string name;
    for (const char* c = a_Info.param.What; *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

std::string Describe(const std::vector<kyVec3d>& a_Path)
{
    std::ostringstream text;
    for (const kyVec3d& point : a_Path)
        text << " (" << point.X << ", " << point.Z << ")";
    return text.str();
}
} // namespace

namespace
{
// A row of held keys and the straight line they give, per frame.
struct SStraightRow
{
    const char* What;
    SKeys Keys;
    kyVec3d Start;
    int Frames;
    float DX;
    float DZ;
};

constexpr float FORWARD_STEP = FORWARD_SPEED * GROUND_FACTOR * DT;
constexpr float OTHER_STEP = OTHER_SPEED * GROUND_FACTOR * DT;

class KdHeroStraightTest : public KdHeroSteeringTest, public testing::WithParamInterface<SStraightRow>
{
};
} // namespace

// Held keys and the straight lines they give: forward 7.5 × 32 × 1.4 = 336 units a
// second, backward and sideways 5 × 32 × 1.4 = 224, and not a step after the key is let go.
TEST_P(KdHeroStraightTest, HeldKeysRunStraightAtTheirSpeeds)
{
    const SStraightRow& row = GetParam();
    CKDPlayer* hero = StartHero(row.Start.X, row.Start.Z);
    const float yaw = hero->GetYaw();
    EXPECT_NEAR(yaw, PI / 2.0f, 1e-4f) << "facing -z";
    const std::vector<kyVec3d> path = Drive(*hero, row.Keys, row.Frames, 3, row.What);
    for (size_t frame = 1; frame < path.size(); ++frame)
    {
        const float moved = static_cast<float>(std::min(static_cast<int>(frame), row.Frames));
        EXPECT_NEAR(path[frame].X, path[0].X + moved * row.DX, 1e-2f) << row.What << Describe(path);
        EXPECT_NEAR(path[frame].Z, path[0].Z + moved * row.DZ, 1e-2f) << row.What << Describe(path);
    }
    EXPECT_NEAR(hero->GetYaw(), yaw, 1e-4f) << row.What << ": the heading stays";
}

INSTANTIATE_TEST_SUITE_P(
    Presses, KdHeroStraightTest,
    testing::Values(SStraightRow{"Up", {.Forward = true}, {0.0f, 0.0f, 110.0f}, 6, 0.0f, -FORWARD_STEP},
                    SStraightRow{
                        "Up, a short press", {.Forward = true}, {0.0f, 0.0f, 110.0f}, 1, 0.0f, -FORWARD_STEP},
                    SStraightRow{"Down", {.Back = true}, {0.0f, 0.0f, 40.0f}, 6, 0.0f, OTHER_STEP},
                    SStraightRow{"Left", {.MoveLeft = true}, {0.0f, 0.0f, 64.0f}, 6, -OTHER_STEP, 0.0f},
                    SStraightRow{"Right", {.MoveRight = true}, {0.0f, 0.0f, 64.0f}, 6, OTHER_STEP, 0.0f},
                    // A side step drops the forward part of the normalised vector.
                    SStraightRow{"Up and Left",
                                 {.Forward = true, .MoveLeft = true},
                                 {0.0f, 0.0f, 64.0f},
                                 6,
                                 -0.70710678f * OTHER_STEP,
                                 0.0f}),
    RowName<SStraightRow>);

namespace
{
// A row of keys with a side component: -1 the path bends to the left, +1 to the right.
struct SCurveRow
{
    const char* What;
    SKeys Keys;
    float Side;
};

class KdHeroCurveTest : public KdHeroSteeringTest, public testing::WithParamInterface<SCurveRow>
{
};
} // namespace

// Keys with a side component ask for a direction to the side of the camera's view: the
// hero turns toward it at 6.1 of the difference per second, walking forward all the
// while, so that his path bends. The turn keys do the same: they walk him too.
TEST_P(KdHeroCurveTest, TheTurnKeysAndTheDiagonalsWalkTheHeroOnACurveTowardTheirSide)
{
    const SCurveRow& row = GetParam();
    CKDPlayer* hero = StartHero(0.0f, 110.0f);
    const std::vector<kyVec3d> path = Drive(*hero, row.Keys, 6, 2, row.What);
    // Each frame bends further to the side and covers 336 × 0.04 units.
    float heading = PI / 2.0f;
    for (size_t frame = 1; frame <= 6; ++frame)
    {
        const kyVec3d step = Plus(path[frame], path[frame - 1], -1.0f);
        EXPECT_NEAR(kyVec3d_Length(&step), FORWARD_STEP, 1e-2f) << row.What;
        const float stepHeading = WexGetAngleXZ(step);
        EXPECT_GT(-row.Side * WexNormalizeAngle(stepHeading - heading), 0.0f)
            << row.What << ", frame " << frame << Describe(path);
        heading = stepHeading;
    }
    EXPECT_LT(path.back().Z, path[0].Z) << row.What;
}

INSTANTIATE_TEST_SUITE_P(
    Presses, KdHeroCurveTest,
    testing::Values(SCurveRow{"Alt+Left", {.TurnLeft = true}, -1.0f},
                    SCurveRow{"Alt+Right", {.TurnRight = true}, 1.0f},
                    SCurveRow{"Up and Alt+Left", {.Forward = true, .TurnLeft = true}, -1.0f},
                    SCurveRow{"Up and Alt+Right", {.Forward = true, .TurnRight = true}, 1.0f}),
    RowName<SCurveRow>);

// Standing with a wall at his back, the hero is kept in view by his camera from the side
// (the spot it holds is up to a quarter turn round from behind him). Up then takes him
// the way that camera looks: from the first frame on he turns toward it, and as the
// camera swings back behind him the path bends.
TEST_F(KdHeroSteeringTest, UpAfterStandingByAWallBendsTowardWhereTheCameraLooks)
{
    CKDPlayer* hero = StartHero(0.0f, 110.0f, 25);
    kyVec3d forward;
    const kyXForm3d camera = CZephEngine::Instance()->GetCurrentCamera()->GetXForm();
    kyXForm3d_GetForward(&camera, &forward);
    const float cameraHeading = WexGetAngleXZ(Unit(Flat(forward)));
    const float off = WexNormalizeAngle(cameraHeading - hero->GetYaw());
    ASSERT_GT(std::fabs(off), SMALL_TURN) << "the camera looks from the side";
    const std::vector<kyVec3d> path = Drive(*hero, {.Forward = true}, 6, 0, "Up");
    const kyVec3d first = Plus(path[1], path[0], -1.0f);
    const float turned = WexNormalizeAngle(WexGetAngleXZ(first) - PI / 2.0f);
    EXPECT_GT(turned * off, 0.0f) << "toward the camera's side" << Describe(path);
}
