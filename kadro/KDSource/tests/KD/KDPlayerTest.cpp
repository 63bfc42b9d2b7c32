// The hero in the box room: what the game makes, its movement step, its turning input
// and its motion states.
#include "KDPlayer.h"
#include "CharAnimActor.h"
#include "KdDop.h"
#include "KdEnemyDouble.h"
#include "KdHeroTest.h"
#include "KdHUD.h"
#include "KdPlayerInput.h"
#include "KdPlayerProperties.h"
#include "KdShadowEffect.h"
#include "KdTargetEffect.h"
#include "KdTargetList.h"

#include "WexUtils.h"
#include "ZephApplication.h"
#include "ZephCamera.h"
#include "ZephEngine.h"
#include "ZephHUD.h"
#include "ZephLight.h"
#include "ZephPlayerInput.h"

#include "dinput/DirectInput.h"

#include "WexTraceCapture.h"
#include "ZephTestApplication.h"
#include "ZephTestPlayer.h"

#include <gmock/gmock.h>

#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace
{
using testing::Contains;
using testing::HasSubstr;

// The time step in seconds for the direct DoMove calls, equal to the 40 ms of a frame.
constexpr float DT = 0.04f;
// One over the square root of 2, the X and Z share of a unit vector at 45 degrees.
constexpr float DIAGONAL = 0.70710678f;

// Adds to the hero fixture a way to put a hero in by hand and one to hold keys down.
class KDPlayerTest : public kd_hero_test::CKdHeroTest
{
protected:
    // Replaces the player of the room by a hero made here instead of by the game. The old player
    // goes first so that the sub level has just one, and the hero is placed and enabled before it
    // is added.
    CKDPlayer* AddTestHero(const kyVec3d& a_FloorPoint)
    {
        ZephRemovePlayerForTests(*m_SubLevel);
        auto* hero = new CKDPlayer();
        hero->Init(CZephPlayer::GetRaisedPosition(a_FloorPoint), 0.0f);
        hero->SetEnabled(true);
        m_SubLevel->AddGameObject(hero);
        return hero;
    }

    // Posts the whole list before a single read of the devices, so the keys change together. They
    // stay down until a call with false, so a test that holds keys has to release them.
    void Hold(std::initializer_list<int> a_Keys, bool a_Down)
    {
        for (const int key : a_Keys)
            m_Host->PostKey(key, a_Down);
        m_Window->ReadInputDevices();
    }
};

// Heroes read section "Player" of the game settings file.
class KDPlayerControlModeTest : public KDPlayerTest
{
protected:
    KDPlayerControlModeTest() { m_GameIni = "[Player]\nControlMode=1\n"; }
};

// A detection range of 200 units, well beyond the 60 at which the aiming test puts its enemy.
class KDPlayerAimTest : public KDPlayerTest
{
protected:
    KDPlayerAimTest() { m_GameIni = "[Player]\nDetectionRange=200\n"; }
};

// A tap window of 10 to 500 ms, wide enough for the 40 ms between two frames to count as a second
// tap.
class KDPlayerSuperJumpTest : public KDPlayerTest
{
protected:
    KDPlayerSuperJumpTest()
    {
        m_GameIni = "[Player]\nSJumpMinTapTime=10\nSJumpMaxTapTime=500\nSJumpHeightFactor=2\n";
    }
};

// Compares by component with an absolute tolerance of 1e-4; the label tells the cases of a loop
// apart in a failure message.
void ExpectVector(const kyVec3d& a_Actual, float a_X, float a_Y, float a_Z, const char* a_What)
{
    EXPECT_NEAR(a_Actual.X, a_X, 1e-4f) << a_What;
    EXPECT_NEAR(a_Actual.Y, a_Y, 1e-4f) << a_What;
    EXPECT_NEAR(a_Actual.Z, a_Z, 1e-4f) << a_What;
}
} // namespace

// Checks the state right after the hero is added, before a frame is run for it here.
TEST_F(KDPlayerTest, TheGameMakesTheHeroWithItsCompanionsBodyMarkerAndLights)
{
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 3.0f);
    EXPECT_NE(dynamic_cast<CKdPlayerInput*>(hero->GetPlayerInput()), nullptr);
    const auto* properties = dynamic_cast<CKdPlayerProperties*>(hero->GetGameProperties());
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->GetPlayer(), hero);
    const CZephHUD& hud = *hero->GetHUD();
    // typeid on a reference gives the type of the object itself, so this asks for exactly CKdHUD;
    // a class derived from it would fail, unlike with the dynamic_cast checks above.
    EXPECT_EQ(typeid(hud), typeid(CKdHUD));
    EXPECT_EQ(hero->GetKdHUD(), &hud);

    // The hero camera is in the sub level, the engine's current camera, following.
    ASSERT_NE(hero->GetDop(), nullptr);
    EXPECT_EQ(hero->GetDop()->GetParent(), hero);
    EXPECT_TRUE(hero->GetDop()->TestSubLevel());
    EXPECT_EQ(CZephEngine::Instance()->GetCurrentCamera(), CZephEngine::Instance()->GetLevelCamera());
    EXPECT_EQ(hero->GetCameraMode(), CM_FOLLOW);

    CCharAnimActor* body = hero->GetActor();
    EXPECT_EQ(body->GetName(), "Kadro");
    EXPECT_EQ(body->GetParent(), hero);
    EXPECT_TRUE(body->TestSubLevel());
    EXPECT_EQ(body->GetMotion().GetMotionName(), "idle");
    ASSERT_NE(body->GetShadow(), nullptr);
    EXPECT_TRUE(body->GetShadow()->TestSubLevel());
    ASSERT_NE(hero->GetTargetEffect(), nullptr);
    EXPECT_TRUE(hero->GetTargetEffect()->TestSubLevel());
    EXPECT_FALSE(hero->GetTargetEffect()->GetEnabled()) << "the hero runs its frames";
    // The application counts every machine as a low-end one: no lights.
    EXPECT_EQ(hero->GetWeaponGlow(), nullptr);
    EXPECT_EQ(hero->GetHeroGlow(), nullptr);
    EXPECT_TRUE(hero->IsControlEnabled());
    EXPECT_EQ(hero->m_MotionState, CKDPlayer::MS_STANDING);

    // The save point is where the hero stands, facing its clock direction.
    ExpectVector(properties->GetSavePointPosition(), 80.0f, FLOOR_Y, 64.0f, "save point");
    EXPECT_NEAR(properties->GetSavePointAngle(), 3.0f, 1e-4f);
}

TEST_F(KDPlayerTest, OnAMachineThatIsNoLowEndOneTheHeroHasItsLights)
{
    // Has to come before AddHero, since the lights are already expected to exist when it returns.
    CZephApplication::Instance()->GetIsLowEndPC().SetValue("0");
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    ASSERT_NE(hero->GetWeaponGlow(), nullptr);
    EXPECT_FLOAT_EQ(hero->GetWeaponGlow()->GetRadius(), 1.0f);
    EXPECT_TRUE(hero->GetWeaponGlow()->TestSubLevel());
    ASSERT_NE(hero->GetHeroGlow(), nullptr);
    EXPECT_FLOAT_EQ(hero->GetHeroGlow()->GetRadius(), 120.0f);
    // The light follows the body placed in the frame before.
    RunFrames(*hero, 2);
    const kyVec3d centre = hero->GetActor()->GetCenter();
    EXPECT_NEAR(hero->GetHeroGlow()->GetPosition().Y, centre.Y + 20.0f, 1e-3f);
}

TEST_F(KDPlayerTest, OnTheGroundTheHeroCovers1Point4TimesTheWishedVelocity)
{
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 100.0f}, 0.0f);
    RunFrames(*hero, 1);
    const kyVec3d start = hero->GetPosition();
    // DoMove takes its start as an argument and returns the end, so the calls here can all be
    // measured from the same start. This one covers 1.4 * 240 * 0.04 = 13.44 units towards -Z.
    const kyVec3d end = hero->DoMove(start, {0.0f, 0.0f, -240.0f}, DT);
    ExpectVector(end, start.X, start.Y, start.Z - 1.4f * 240.0f * DT, "forward");
    EXPECT_EQ(hero->GetMoveState(), PMS_WALKING);
    // An upward wish is ignored on the ground.
    ExpectVector(hero->DoMove(start, {100.0f, 500.0f, 0.0f}, DT), start.X + 1.4f * 100.0f * DT, start.Y,
                 start.Z, "sideways, not up");

    // Without control, or held by a trigger camera, nothing moves.
    hero->DisableControl();
    ExpectVector(hero->DoMove(start, {0.0f, 0.0f, -240.0f}, DT), start.X, start.Y, start.Z, "no control");
    // Control comes back first, so that in the next check the camera flag alone holds the hero.
    hero->EnableControl();
    hero->m_CameraBlocked = true;
    ExpectVector(hero->DoMove(start, {0.0f, 0.0f, -240.0f}, DT), start.X, start.Y, start.Z, "camera blocked");
}

TEST_F(KDPlayerTest, WalkingOffALedgeJumpsWithTheWishedVelocityAndTheWalkFall)
{
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 100.0f}, 0.0f);
    ASSERT_EQ(hero->GetMoveState(), PMS_WALKING);
    const kyVec3d high{0.0f, 0.0f, 64.0f};
    // The end point does not matter here. Starting from a point without ground under it must turn
    // the walking state into a jump.
    hero->DoMove(high, {0.0f, 0.0f, -240.0f}, DT);
    EXPECT_EQ(hero->GetMoveState(), PMS_JUMPING);
    // The air velocity is the plain wish plus the fall: the factor 1.4 of the ground is not
    // applied, or Z would be -336.
    ExpectVector(hero->GetAirVelocity(), 0.0f, -64.0f, -240.0f, "wished plus (0, -64, 0)");
}

TEST_F(KDPlayerTest, TheMoveDirectionIsCameraRelativeAndTheHeroWalksAlongItsHeading)
{
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    kyXForm3d level;
    // With an unrotated camera its axes are those of the world, so the directions expected below
    // can be written down directly.
    kyXForm3d_SetIdentity(&level);
    CZephEngine::Instance()->GetCurrentCamera()->SetXForm(level);
    struct SCase
    {
        const char* What;
        kyVec3d Movement;
        bool Strafing;
        kyVec3d Direction;
        kyVec3d Rewritten;
    };
    // Direction is the way the hero should face and Rewritten the movement relative to it. Forward
    // and left becomes a turn and a plain step forward. Backward and left turns him to the
    // opposite side, forward and right, and he steps back with (0, 0, 1). Without keys the
    // direction is zero but the movement still reads forward. Strafing does not turn him and drops
    // the forward share, so (-1, 0, -0.5) becomes (-1, 0, 0).
    const SCase cases[] = {
        {"forward and left", {-DIAGONAL, 0, -DIAGONAL}, false, {-DIAGONAL, 0, -DIAGONAL}, {0, 0, -1}},
        {"forward", {0, 0, -1}, false, {0, 0, -1}, {0, 0, -1}},
        {"right", {1, 0, 0}, false, {1, 0, 0}, {0, 0, -1}},
        {"backward and left", {-DIAGONAL, 0, DIAGONAL}, false, {DIAGONAL, 0, -DIAGONAL}, {0, 0, 1}},
        {"nothing", {0, 0, 0}, false, {0, 0, 0}, {0, 0, -1}},
        {"strafing left", {-1, 0, -0.5f}, true, {0, 0, 0}, {-1, 0, 0}},
    };
    for (const SCase& test : cases)
    {
        CKdPlayerInput input;
        input.SetMovement(test.Movement);
        if (test.Strafing)
        {
            // The input learns that the hero strafes from the key, not from the movement vector,
            // so the key is really held and read.
            Hold({DIK_LEFT}, true);
            input.ReadInput();
            // ReadInput has put its own movement in place of the one set before, so the vector of
            // the case is set again.
            input.SetMovement(test.Movement);
        }
        // GetMoveDirection also rewrites the movement in the input, so it must run before the
        // second check reads it.
        const kyVec3d direction = hero->GetMoveDirection(input);
        ExpectVector(direction, test.Direction.X, test.Direction.Y, test.Direction.Z, test.What);
        ExpectVector(input.GetMovement(), test.Rewritten.X, test.Rewritten.Y, test.Rewritten.Z, test.What);
        if (test.Strafing)
            Hold({DIK_LEFT}, false);
    }
}

TEST_F(KDPlayerTest, ACameraLookingDownOrStraightDownStillGivesTheWayItFaces)
{
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    struct SCase
    {
        const char* What;
        float Pitch;
    };
    // The pitches are in radians: 15 degrees are 15 * pi / 180 = 0.2617994, and straight down is
    // pi / 2.
    const SCase cases[] = {
        {"15 degrees down", -0.2617994f}, {"15 degrees up", 0.2617994f}, {"straight down", -1.5707964f}};
    for (const SCase& test : cases)
    {
        kyXForm3d camera;
        kyXForm3d_SetXRotation(&camera, test.Pitch);
        CZephEngine::Instance()->GetCurrentCamera()->SetXForm(camera);
        CKdPlayerInput input;
        input.SetMovement({0.0f, 0.0f, -1.0f});
        // The expected vector has full length. Just dropping the height from a view tilted by 15
        // degrees would leave cos 15 = 0.966, and from one straight down nothing at all.
        ExpectVector(hero->GetMoveDirection(input), 0.0f, 0.0f, -1.0f, test.What);
    }
}

TEST_F(KDPlayerControlModeTest, InControlMode1NoKeysLeaveTheHeroStanding)
{
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    EXPECT_EQ(hero->GetControlMode(), 1);
    CKdPlayerInput input;
    // The returned direction is not needed; the call matters for the movement it writes into the
    // input. Here that is zero, where the default mode leaves (0, 0, -1) without keys.
    hero->GetMoveDirection(input);
    ExpectVector(input.GetMovement(), 0.0f, 0.0f, 0.0f, "standing");
}

TEST_F(KDPlayerTest, ForwardWalksTheHeroAndATriggerCameraHoldsItStanding)
{
    // The key is held from the hero's first frame on: the movement read then, (0, 0, -1),
    // gives every turn its pitch and roll.
    Hold({DIK_UP}, true);
    // AddTestHero adds the hero after the key is down, so that even his first frame reads the
    // forward key.
    CKDPlayer* hero = AddTestHero({80.0f, FLOOR_Y, 110.0f});
    RunFrames(*hero, 7);
    EXPECT_FLOAT_EQ(hero->GetPlayerInput()->GetAngles().X, 0.0f);
    // The turn carries over the X and Z of that first movement, 0 and -1, as they are.
    EXPECT_FLOAT_EQ(hero->GetPlayerInput()->GetAngles().Z, -1.0f);
    EXPECT_EQ(hero->m_MotionState, CKDPlayer::MS_WALKING_FORWARD);
    EXPECT_EQ(hero->GetActor()->GetMotion().GetMotionName(), "walkfw");

    // Trigger cameras as the camera triggers set them, each for a minute.
    CKdDop& camera = *hero->GetDop();
    const kyVec3d spot{0.0f, 0.0f, 100.0f};
    // The actions run later, in the loop, and capture by reference, so the fixed camera looks at
    // where the hero is when its turn comes. The 60 seconds far outlast the three frames per
    // trigger, so no mode ends by itself in between.
    const std::vector<std::pair<int, std::function<void()>>> triggers = {
        {CM_FIXED, [&] { camera.SetFixedMode(CM_FIXED, spot, hero->GetPosition(), 60.0f, false); }},
        {CM_WATCH, [&] { camera.SetWatchMode(CM_WATCH, spot, hero, 60.0f, false); }},
        {CM_PATH,
         [&]
         {
             camera.SetPathMode(CM_PATH, hero, 60.0f, false);
             camera.SetPath(1, CKdDop::PathPoints{spot});
         }},
        {CM_LAST, [&] { camera.SetCameraMode(CM_LAST); }},
    };
    for (const auto& [mode, trigger] : triggers)
    {
        trigger();
        // Taken after the trigger but before the first frame, so the hero must be held from the
        // very first frame of the new mode, although the forward key is still down.
        const kyVec3d before = hero->GetPosition();
        RunFrames(*hero, 3);
        EXPECT_EQ(hero->GetCameraMode(), mode);
        EXPECT_TRUE(hero->m_CameraBlocked) << mode;
        EXPECT_EQ(hero->m_MotionState, CKDPlayer::MS_STANDING) << mode;
        EXPECT_EQ(hero->GetActor()->GetMotion().GetMotionName(), "idle") << mode;
        ExpectVector(hero->GetPosition(), before.X, before.Y, before.Z, "held");
    }
    // The aim mode does not hold the hero.
    camera.SetCameraMode(CM_AIM);
    const kyVec3d before = hero->GetPosition();
    RunFrames(*hero, 3);
    EXPECT_FALSE(hero->m_CameraBlocked);
    EXPECT_EQ(hero->m_MotionState, CKDPlayer::MS_WALKING_FORWARD);
    const kyVec3d after = hero->GetPosition();
    // The key was never released, so the hero walks on as soon as the camera no longer blocks him.
    EXPECT_GT(kyVec3d_Distance(&before, &after), 1.0f);
    Hold({DIK_UP}, false);
}

TEST_F(KDPlayerTest, EachHeroKeepsItsOwnFrameMemory)
{
    // The first hero saw full health; the next one starts hurt as its sub level left it
    // and stands.
    CKDPlayer* first = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    RunFrames(*first, 2);
    EXPECT_EQ(first->m_MotionState, CKDPlayer::MS_STANDING);
    // Leaves the room and enters a new one, so the second hero shares nothing with the first but
    // what might outlive a hero. The pointer to the first must not be used from here on.
    m_SubLevel->Exit();
    m_SubLevel = EnterBoxRoom();
    ZephMakeSubLevelCurrentForTests(m_SubLevel);

    CKDPlayer* next = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    // Set before this hero's first frame, so 4 is the first health he sees. Measured against the
    // full health of the hero before, it would look like a hit.
    dynamic_cast<CKdPlayerProperties*>(next->GetGameProperties())->SetHealth(4.0f);
    RunFrames(*next, 2);
    EXPECT_EQ(next->m_MotionState, CKDPlayer::MS_STANDING);
    EXPECT_EQ(next->GetActor()->GetMotion().GetMotionName(), "idle");

    // A real hit afterwards is a hurt.
    dynamic_cast<CKdPlayerProperties*>(next->GetGameProperties())->SetHealth(2.0f);
    RunFrames(*next, 1);
    EXPECT_EQ(next->m_MotionState, CKDPlayer::MS_HURT);
    EXPECT_EQ(next->GetActor()->GetMotion().GetMotionName(), "hit");
}

// A heal raises the health the next hit is measured from: a hit after it hurts even when
// the hero keeps more health than the hit before left him.
TEST_F(KDPlayerTest, AHitAfterAHealIsAHurt)
{
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    auto* properties = dynamic_cast<CKdPlayerProperties*>(hero->GetGameProperties());
    RunFrames(*hero, 2);
    const float full = properties->GetMaxHealth();
    // Makes sure that the hit of 4 leaves the hero alive.
    ASSERT_GT(full, 4.0f);
    properties->SetHealth(full - 4.0f);
    RunFrames(*hero, 1);
    EXPECT_EQ(hero->m_MotionState, CKDPlayer::MS_HURT);
    // Waits until the hurt state has ended, for at most 200 frames; the assertion after it stops
    // the test if it never does.
    for (int frame = 0; frame < 200 && hero->m_MotionState == CKDPlayer::MS_HURT; ++frame)
        RunFrames(*hero, 1);
    ASSERT_NE(hero->m_MotionState, CKDPlayer::MS_HURT);

    properties->SetHealth(full);
    // This frame is needed for the hero to see the healed value. Without it he would go from full
    // - 4 straight to full - 1, which looks like a rise.
    RunFrames(*hero, 1);
    EXPECT_NE(hero->m_MotionState, CKDPlayer::MS_HURT) << "a heal is no hit";
    // With a full health of 100 he has seen 96, then 100, and now 99: a drop from 100, although 99
    // is more than the 96 the first hit left.
    properties->SetHealth(full - 1.0f);
    RunFrames(*hero, 1);
    EXPECT_EQ(hero->m_MotionState, CKDPlayer::MS_HURT);
}

TEST_F(KDPlayerTest, SkillsAndHintMotionsTakeOnlyTheirRanges)
{
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    auto* properties = dynamic_cast<CKdPlayerProperties*>(hero->GetGameProperties());
    EXPECT_TRUE(hero->EnableSkill(3));
    // An exact comparison: number 3 sets the super jump and no other skill, and the refused
    // numbers below must leave it at that.
    EXPECT_EQ(properties->GetSkills(), CKdPlayerProperties::SKILL_SUPER_JUMP);
    EXPECT_FALSE(hero->EnableSkill(5));
    EXPECT_FALSE(hero->EnableSkill(-1));
    EXPECT_EQ(properties->GetSkills(), CKdPlayerProperties::SKILL_SUPER_JUMP);
    EXPECT_FALSE(hero->HasPotionsForSkill(5));
    // Skill number 0 belongs to the shot bit. The two answers are compared with each other, so the
    // test does not depend on how many potions the hero has.
    EXPECT_EQ(hero->HasPotionsForSkill(0),
              properties->HasPotionsForSkillBit(CKdPlayerProperties::SKILL_SHOT));

    // One value above the range and one below it; both end as 0 instead of being kept.
    for (const int hint : {16, -1})
    {
        hero->SetHintMotion(hint);
        EXPECT_EQ(hero->GetHintMotion(), 0) << hint;
    }
    hero->SetHintMotion(12);
    EXPECT_EQ(hero->GetHintMotion(), 12);
    RunFrames(*hero, 2);
    EXPECT_EQ(hero->GetActor()->GetMotion().GetMotionName(), "fall1");
}

TEST_F(KDPlayerAimTest, TheHeroAimsAtTheEnemyInFrontAndTheMarkerFollows)
{
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 100.0f}, 0.0f);
    RunFrames(*hero, 1);
    const kyVec3d eye = hero->GetPosition();
    kyVec3d ahead;
    // Turns the hero's yaw into a direction on the floor plane, so the enemy stands 60 units
    // straight ahead whatever way he faces.
    WexVectorFromAngleXZ(ahead, hero->GetYaw());
    CKdEnemyDouble* enemy = AddEnemy({eye.X + 60.0f * ahead.X, FLOOR_Y + 2.0f, eye.Z + 60.0f * ahead.Z});
    // The hero finds his targets through this shared list, so the enemy has to be entered in it.
    // The list outlives the test, which is why the enemy is taken out again below.
    CKdTargetList::Instance().AddActor(enemy);
    Now() += 600;
    RunFrames(*hero, 1);
    EXPECT_EQ(hero->GetTargetFound(), CKdTargetList::TARGET_ACTOR);
    EXPECT_EQ(hero->GetTargetEnemy(), enemy);
    EXPECT_TRUE(hero->GetTargetEffect()->IsActive());
    EXPECT_EQ(hero->GetTargetEffect()->GetTarget(), enemy);

    // A shot aims at the enemy, whose health the HUD shows.
    dynamic_cast<CKdPlayerProperties*>(hero->GetGameProperties())
        ->EnableSkills(CKdPlayerProperties::SKILL_SHOT);
    Hold({DIK_LCONTROL}, true);
    RunFrames(*hero, 2);
    EXPECT_EQ(hero->GetKdHUD()->GetTargetEnemy(), enemy);
    EXPECT_EQ(hero->GetCameraMode(), CM_AIM) << "the camera aims at the enemy";
    Hold({DIK_LCONTROL}, false);

    CKdTargetList::Instance().RemoveActor(enemy);
    // A single frame has to clear the target, the marker, the HUD and the camera mode together.
    RunFrames(*hero, 1);
    EXPECT_EQ(hero->GetTargetFound(), CKdTargetList::TARGET_NONE);
    EXPECT_FALSE(hero->GetTargetEffect()->IsActive());
    EXPECT_EQ(hero->GetKdHUD()->GetTargetEnemy(), nullptr);
    EXPECT_EQ(hero->GetCameraMode(), CM_FOLLOW) << "and follows again";
}

TEST_F(KDPlayerAimTest, TheHudForgetsATargetWhoseBodyIsDeleted)
{
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 100.0f}, 0.0f);
    CKdEnemyDouble* enemy = AddEnemy({140.0f, FLOOR_Y + 2.0f, 100.0f});
    CKdEnemyDouble* other = AddEnemy({160.0f, FLOOR_Y + 2.0f, 100.0f});
    // Sets the target on the HUD directly. No frame runs in this test, so the hero's own aiming
    // can neither set nor clear it.
    hero->GetKdHUD()->SetTargetEnemy(enemy);
    ASSERT_EQ(hero->GetKdHUD()->GetTargetEnemy(), enemy);

    // A body that breaks up on death is deleted at once, while the HUD still shows it.
    m_SubLevel->RemoveGameObject(enemy);
    delete enemy;
    // No frame has run since the delete, so the HUD must have dropped the pointer by the time the
    // body is gone.
    EXPECT_EQ(hero->GetKdHUD()->GetTargetEnemy(), nullptr);

    hero->GetKdHUD()->SetTargetEnemy(other);
    EXPECT_EQ(hero->GetKdHUD()->GetTargetEnemy(), other) << "a live target is shown again";
}

TEST_F(KDPlayerTest, SpaceJumpsAndWithTheDefaultTapWindowNeverSuperJumps)
{
    // Created before the hero, so that it is already listening when the jump speed is traced.
    CWexTraceCapture capture;
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    dynamic_cast<CKdPlayerProperties*>(hero->GetGameProperties())
        ->EnableSkills(CKdPlayerProperties::SKILL_SUPER_JUMP);
    RunFrames(*hero, 1);
    Hold({DIK_SPACE}, true);
    RunFrames(*hero, 1);
    EXPECT_EQ(hero->GetMoveState(), PMS_JUMPING);
    // The text must match the trace to the character, with its three spaces.
    EXPECT_THAT(capture.Lines(), Contains(HasSubstr("JUMPSPEED   286")));
    // The take-off frame still stands on the floor; the jump motion starts in the air.
    EXPECT_EQ(hero->m_MotionState, CKDPlayer::MS_STANDING);
    RunFrames(*hero, 1);
    EXPECT_EQ(hero->m_MotionState, CKDPlayer::MS_JUMPING);
    EXPECT_EQ(hero->GetActor()->GetMotion().GetMotionName(), "jump1");
    // Space stays down for these frames and the skill is enabled, so it is the default tap window
    // alone that keeps the super jump away.
    RunFrames(*hero, 3);
    EXPECT_FALSE(hero->IsSuperJumping());
    Hold({DIK_SPACE}, false);
}

TEST_F(KDPlayerSuperJumpTest, ASecondPressInsideTheTapWindowSuperJumps)
{
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    dynamic_cast<CKdPlayerProperties*>(hero->GetGameProperties())
        ->EnableSkills(CKdPlayerProperties::SKILL_SUPER_JUMP);
    RunFrames(*hero, 1);
    // Pressed once and held to the end: a key still down in a later frame counts as the next tap,
    // so no release is needed between the two.
    Hold({DIK_SPACE}, true);
    // Takes off, then the first question in the air follows a long gap, the second 40 ms.
    RunFrames(*hero, 2);
    EXPECT_FALSE(hero->IsSuperJumping());
    RunFrames(*hero, 1);
    // The 40 ms since the last question lie between the 10 and 500 ms of the settings, so this
    // frame starts the super jump.
    EXPECT_TRUE(hero->IsSuperJumping());
    // The height factor of 2 multiplies the jump speed, and the same frame already takes off 800 *
    // 0.04 = 32 for the fall. A jump speed of 286 would give 2 * 286 - 32 = 540.
    EXPECT_NEAR(hero->GetAirVelocity().Y, 2.0f * hero->GetJumpSpeed() - 800.0f * 0.04f, 0.05f);
    Hold({DIK_SPACE}, false);
}
