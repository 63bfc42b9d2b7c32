/*
 * Runs CZephActor in a live engine inside a box room and checks its settings, world entry,
 * queries, damage, commands, pose, motion and lighting. A test writes the settings it needs,
 * builds the actor with NewActor, which reads them, and passes it to the sub level with AddActor.
 * Assertions then compare the actor's getters with what the engine answers. Errors are read back
 * from the log, while trace lines need a capture object created before the call that traces.
 * Settings therefore come before construction and captures before the action.
 */
#include "ZephActorWorldTest.h"

#include "WexTraceCapture.h"
#include "WexUtils.h"
#include "ZephActorSettings.h"
#include "ZephApplication.h"
#include "ZephBoundingBox.h"
#include "ZephCollision.h"
#include "ZephDebugSwitches.h"
#include "ZephGOTest.h"
#include "ZephSun.h"

#include "Actor/kyActor.h"
#include "crt/Rand.h"
#include "World/kyWorld.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float HALF_PI = 1.5707963f;
constexpr float TOLERANCE = 1e-4f;

kyVec3d V(float a_X, float a_Y, float a_Z)
{
    return {a_X, a_Y, a_Z};
}

bool Near(const kyVec3d& a_A, const kyVec3d& a_B, float a_Tolerance = TOLERANCE)
{
    return kyVec3d_Compare(&a_A, &a_B, a_Tolerance);
}

// Compares the corners alone. The actor's boxes are relative to its position, so two equal boxes
// say nothing about where the actor stands.
bool SameBox(const kyExtBox& a_A, const kyExtBox& a_B)
{
    return Near(a_A.Min, a_B.Min) && Near(a_A.Max, a_B.Max);
}

// Wraps one floating-point argument. The type matters to the commands: RotateZ refuses an int32_t
// 5 although it accepts a double.
CWSArgs Number(double a_Value)
{
    return {CWSVnt(a_Value)};
}

// An actor that records its destruction hook and callback, and whether it was still in
// its world at the hook.
class CRecordingActor : public CZephActor
{
public:
    explicit CRecordingActor(const std::string& a_Name, const std::string& a_ActorFileName = "Figure.act")
        : CZephActor(a_Name, a_ActorFileName)
    {
        // The callback receives the base pointer. The downcast holds because the constructor
        // installs the callback on its own object, which is a CRecordingActor.
        m_DestroyCallback = [](CZephActor* a_Actor)
        { static_cast<CRecordingActor*>(a_Actor)->m_Calls.push_back("callback"); };
    }

    // Hook and callback append to the same list, so its order shows which of them ran first.
    std::vector<std::string> m_Calls;

protected:
    // The text depends on the world state at this moment, so a test notices if the actor is taken
    // out of its world before the hook instead of after it.
    void DoOnDestroyed() override { m_Calls.push_back(IsInWorld() ? "destroyed in world" : "destroyed"); }
};

class ZephActorTest : public CZephActorWorldTest
{
protected:
    // A skip or fatal failure in the base SetUp returns from that function alone, so it is checked
    // again here. Entering the room without a started engine would fail.
    void SetUp() override
    {
        CZephActorWorldTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        EnterRoom();
    }

    // The actors that a box of 20 to each side at the point collects with the mask.
    std::vector<CZephActor*> Collect(const kyVec3d& a_Point, int a_UserFlags) const
    {
        // The box is given relative to the point passed to CollectActors. A mask of -1 has all
        // bits set and so matches an actor with any user flag.
        CZephBoundingBox box(m_SubLevel, {{-20, -20, -20}, {20, 20, 20}});
        CZephBoundingBox::ActorList list;
        box.CollectActors(a_Point, list, a_UserFlags);
        return std::vector<CZephActor*>(list.begin(), list.end());
    }
};

using ActorList = std::vector<CZephActor*>;
} // namespace

// Checks how an ini file turns into flags, scale, rotation and maximum damage. In the Ghost case
// the two zero settings take 1, 4 and 8 out of the default 15, and ActorBlocksLOS=1 adds 16, which
// leaves 2 | 16 = 18. The Weak case shows that a maximum of 0.5 is reported and replaced by 1.
TEST_F(ZephActorTest, TheSettingsGiveFlagsScaleRotationAndDamage)
{
    struct SCase
    {
        const char* Name;
        const char* Ini;
        int UserFlags;
        float Scale;
        float RotationX;
        float MaxDamage;
        const char* Report;
    };
    const std::vector<SCase> cases = {
        {"Plain", "", 1 | 2 | 4 | 8, 1.0f, -HALF_PI, 100.0f, nullptr},
        {"Ghost",
         "ActorBlocksPlayer=0\nActorCanBeShot=0\nActorBlocksLOS=1\nActorScale=2\nActorInitialRotationX=0\n",
         2 | 16, 2.0f, 0.0f, 100.0f, nullptr},
        {"Fixed", "ActorMinDamage=7\nActorMaxDamage=7\n", 15, 1.0f, -HALF_PI, 7.0f, nullptr},
        {"Weak", "ActorMinDamage=0.5\nActorMaxDamage=0.5\n", 15, 1.0f, -HALF_PI, 1.0f,
         "Invalid MaxDamage value 0.500000"},
    };
    for (const SCase& test : cases)
    {
        // The settings file shares its name with the requested actor file, but ActorDefName sends
        // the load to Figure.act. No Plain.act or Ghost.act has to exist, and the definition's
        // name below confirms the redirection.
        WriteSettings(test.Name, std::string("[Actor]\nActorDefName=Figure\n") + test.Ini);
        std::unique_ptr<CZephActor> actor(NewActor(test.Name, std::string(test.Name) + ".act"));
        EXPECT_EQ(actor->GetActorFlags(), 9) << test.Name;
        EXPECT_EQ(actor->GetUserFlags(), test.UserFlags) << test.Name;
        EXPECT_TRUE(Near(actor->GetScale(), V(test.Scale, test.Scale, test.Scale))) << test.Name;
        EXPECT_NEAR(actor->GetRotation().X, test.RotationX, TOLERANCE) << test.Name;
        EXPECT_EQ(actor->GetMaxDamage(), test.MaxDamage) << test.Name;
        // Taking the errors also marks them as read, so a report from one case can't show up in
        // the next.
        EXPECT_EQ(TakeReportedErrors(),
                  test.Report ? std::vector<std::string>{test.Report} : std::vector<std::string>{})
            << test.Name;
        EXPECT_EQ(actor->GetActorDef()->GetName(), "Figure.act") << test.Name;
        EXPECT_FALSE(actor->IsInWorld()) << test.Name;
    }

    // Drawn from the run's shared sequence, so that a seeded run repeats.
    WriteSettings("Ranged", "[Actor]\nActorDefName=Figure\nActorMinDamage=10\nActorMaxDamage=20\n");
    // The expected values are drawn first with the formula minimum + fraction * range. A draw of
    // 2500 gives 10 + 0.25 * 10 = 12.5, and the largest fraction, 0.9999, gives 19.999, so 20
    // itself is not reached.
    crt::srand(4238);
    std::vector<float> expected;
    for (int i = 0; i < 5; ++i)
        expected.push_back(10.0f + static_cast<float>(crt::rand() % 10000) * 0.0001f * 10.0f);
    // The same seed replays the sequence for the constructors. The five values match only if each
    // construction takes exactly one number from it; an extra draw anywhere in the constructor
    // would shift the later ones.
    crt::srand(4238);
    for (int i = 0; i < 5; ++i)
    {
        std::unique_ptr<CZephActor> actor(NewActor("Ranged", "Ranged.act"));
        EXPECT_FLOAT_EQ(actor->GetMaxDamage(), expected[i]) << i;
        EXPECT_GE(actor->GetMaxDamage(), 10.0f);
        EXPECT_LT(actor->GetMaxDamage(), 20.0f);
    }
}

// The settings name a definition for which no actor file was written. The constructor itself
// asserts, so no half-built actor reaches the caller.
TEST_F(ZephActorTest, AMissingActorFileFailsTheConstruction)
{
    WriteSettings("Lost", "[Actor]\nActorDefName=Nowhere\n");
    EXPECT_WEXASSERT(NewActor("Lost", "Lost.act"), "! m_ActorDef.IsNull()");
}

TEST_F(ZephActorTest, TheSubLevelBringsTheActorIntoItsWorldWithItsFlagsAndBoxes)
{
    CZephActor* actor = AddActor(NewActor("Crate"), V(60, 60, 64));
    ASSERT_TRUE(actor->IsInWorld());
    // The engine's actor leads back to the game object, which lets query results from the engine
    // be turned into CZephActor pointers.
    EXPECT_EQ(CZephActor::GetFromKyrrexActor(actor->GetActor()), actor);
    EXPECT_TRUE(SameBox(actor->GetCollisionBox(), actor->GetWorldBox()));
    EXPECT_TRUE(SameBox(actor->GetRenderBox(), actor->GetWorldBox()));
    // The engine reports its box in world coordinates, whereas the collision box is relative.
    // Adding the position to the relative minimum has to give the engine's minimum.
    kyExtBox engineBox;
    ASSERT_TRUE(kyActor_GetExtBox(actor->GetActor(), &engineBox));
    const kyVec3d position = actor->GetPosition();
    EXPECT_TRUE(Near(engineBox.Min, V(position.X + actor->GetCollisionBox().Min.X,
                                      position.Y + actor->GetCollisionBox().Min.Y,
                                      position.Z + actor->GetCollisionBox().Min.Z)));

    const kyVec3d where = V(60, 60, 64);
    // With default settings the AI bit is set and the LOS bit is not, so the same box finds the
    // actor with one mask and nothing with the other.
    EXPECT_EQ(Collect(where, CZephActor::USER_FLAG_BLOCKS_AI), ActorList{actor});
    EXPECT_EQ(Collect(where, CZephActor::USER_FLAG_BLOCKS_LOS), ActorList{});
    // The changed setting is expected in query results after UpdateActorFlags has passed the flags
    // on, so both calls belong together here.
    actor->SetBlocksAI(false);
    actor->UpdateActorFlags();
    EXPECT_EQ(Collect(where, CZephActor::USER_FLAG_BLOCKS_AI), ActorList{});
    // Switching actor collision off takes 8 out of the actor flags, 9 becoming 1. The collection
    // then misses the actor even with a mask of -1, so this bit outranks the user flags.
    actor->SetAllowActorCollision(false);
    EXPECT_EQ(actor->GetActorFlags(), 1);
    EXPECT_EQ(Collect(where, -1), ActorList{}) << "out of actor collision";
    actor->SetAllowActorCollision(true);
    EXPECT_EQ(Collect(where, -1), ActorList{actor});

    EXPECT_EQ(CZephObjectReference::GetActor(actor->GetReference()), actor);
    // A reference can belong to a game object that is not an actor. Asking it for an actor must
    // give null and not a wrongly cast pointer.
    CZephTestGO other("Other");
    EXPECT_EQ(CZephObjectReference::GetActor(other.GetReference()), nullptr);

    // Removal hands ownership back to the test, which is why the actor is deleted by hand below.
    // The pointer stays valid between the two steps.
    m_SubLevel->RemoveGameObject(actor);
    EXPECT_FALSE(actor->IsInWorld());
    EXPECT_EQ(Collect(where, -1), ActorList{});
    delete actor;
}

// First and Second stand 6 units apart, well inside the 20-unit box of Collect, while Far is 120
// units away on X and Y and must not be found.
TEST_F(ZephActorTest, CollisionQueriesMeetRealActors)
{
    CZephActor* first = AddActor(NewActor("First"), V(60, 60, 64));
    CZephActor* second = AddActor(NewActor("Second"), V(66, 60, 64));
    AddActor(NewActor("Far"), V(-60, -60, 64));

    CZephCollision query(m_SubLevel);
    EXPECT_EQ(query.GetCollideFlags(), 3);
    EXPECT_EQ(query.GetContentsMask(), 67);
    // Set before the test so that the line can meet actors as well as the world.
    query.m_CollideActors = true;
    const kyVec3d center = first->GetCenter();
    // The line runs along Z from 120 to 40 through the first actor's centre. Both ends lie between
    // the floor at 0 and the ceiling at 128, so the room's walls can't cause the hit.
    ASSERT_TRUE(query.Test(V(center.X, center.Y, 120), V(center.X, center.Y, 40)));
    EXPECT_EQ(query.GetHitActor(), first);
    // With the first actor ignored, the same line meets nothing: the second one is not on it. The
    // hit actor from the earlier test must also be cleared.
    query.AddIgnoreActor(first);
    EXPECT_FALSE(query.Test(V(center.X, center.Y, 120), V(center.X, center.Y, 40)));
    EXPECT_EQ(query.GetHitActor(), nullptr);

    // Resets the query counter, so that the count below covers this one collection.
    CZephBoundingBox::ResetForTests();
    const ActorList found = Collect(V(60, 60, 64), CZephActor::USER_FLAG_BLOCKS_PLAYER);
    EXPECT_EQ(CZephBoundingBox::GetContentsQueryCount(), 3);
    ASSERT_EQ(found.size(), 2u);
    // The order in which the engine lists actors is not part of the contract, so both orders pass.
    EXPECT_TRUE((found == ActorList{first, second}) || (found == ActorList{second, first}));
}

// Destruction needs the total to exceed the maximum. 60 + 40 = 100 equals it and is survived, and
// another 0.5 makes 100.5 and destroys. These sums are exact in float, so the totals can be
// compared without a tolerance.
TEST_F(ZephActorTest, DamageUpToTheMaximumIsSurvivedAndTheNextHitDestroys)
{
    // The damage lines searched for in the capture depend on this debug switch, which is set
    // before the first hit.
    SwitchOn(GET_GLOBAL_SETTING_DebugDamage());
    auto* actor = new CRecordingActor("Crate");
    actor->SetWexName("Crate");
    AddActor(actor, V(60, 60, 64));
    ASSERT_EQ(actor->GetMaxDamage(), 100.0f);
    CWexTraceCapture capture;

    actor->OnDamage(60.0f, nullptr, nullptr);
    actor->OnDamage(40.0f, nullptr, nullptr);
    EXPECT_EQ(actor->GetDamageTaken(), 100.0f);
    EXPECT_FALSE(actor->GetScheduledForDestroy());
    EXPECT_TRUE(actor->IsInWorld());
    EXPECT_TRUE(actor->m_Calls.empty());
    // The error log serves as a probe for the script event: calling it without a script leaves a
    // message, so no message means that the event was not raised yet.
    EXPECT_EQ(ErrorLog().find("AfterDestroyCommand"), std::string::npos);
    EXPECT_NE(
        capture.Text().find("Actor Crate (Crate) (DamageMax 100.000000, DamageTaken 100.000000) receives "
                            "damage 40.000000 from NULL (NULL)"),
        std::string::npos);

    // The actor is passed as its own attacker, so the trace names an object as the source where
    // the earlier hits show NULL.
    actor->OnDamage(0.5f, actor, nullptr);
    EXPECT_TRUE(actor->GetScheduledForDestroy());
    EXPECT_FALSE(actor->IsInWorld());
    // The hook runs while the actor is still in its world, then the callback follows. By the time
    // OnDamage returns, the actor has left the world but the object still exists.
    EXPECT_EQ(actor->m_Calls, (std::vector<std::string>{"destroyed in world", "callback"}));
    EXPECT_NE(ErrorLog().find("Can't call script event 'AfterDestroyCommand'"), std::string::npos);
    EXPECT_NE(capture.Text().find("Actor Crate (Crate) (DamageMax 100.000000, DamageTaken 100.500000) was "
                                  "destroyed by damage 0.500000 from Crate (Crate)"),
              std::string::npos);

    // Hits and destruction after the end are traced but change nothing: the total stays at 100.5
    // and neither hook nor callback runs again.
    actor->OnDamage(10.0f, nullptr, nullptr);
    actor->OnDestroy(nullptr, nullptr);
    EXPECT_EQ(actor->GetDamageTaken(), 100.5f);
    EXPECT_EQ(actor->m_Calls.size(), 2u) << "destroyed once only";
    EXPECT_NE(
        capture.Text().find("Actor Crate (Crate)  (DamageMax 100.000000, DamageTaken 100.500000) ignores "
                            "damage 10.000000 from NULL (NULL)"),
        std::string::npos);
    EXPECT_NE(capture.Text().find("Actor Crate (Crate) ignores being destroyed by NULL (NULL)"),
              std::string::npos);

    // The scheduled deletion happens in the sub level's frame call. The actor pointer dangles from
    // here on, so the check looks the object up by name.
    m_SubLevel->OnFrameCall();
    EXPECT_EQ(m_SubLevel->FindGameObject("Crate"), nullptr) << "deleted between frames";
}

// ActorDestroyable=0 shuts out the damage path, not a direct OnDestroy. Even DESTROY_DAMAGE leaves
// the total at 0.
TEST_F(ZephActorTest, AnActorThatIsNotDestroyableIgnoresDamageButNotDestruction)
{
    WriteSettings("Rock", "[Actor]\nActorDefName=Figure\nActorDestroyable=0\n");
    auto* actor = new CRecordingActor("Rock", "Rock.act");
    AddActor(actor, V(60, 60, 64));
    actor->OnDamage(CZephGO::DESTROY_DAMAGE, nullptr, nullptr);
    EXPECT_EQ(actor->GetDamageTaken(), 0.0f);
    EXPECT_FALSE(actor->GetScheduledForDestroy());

    actor->OnDestroy(nullptr, nullptr);
    EXPECT_TRUE(actor->GetScheduledForDestroy());
    EXPECT_EQ(actor->m_Calls, (std::vector<std::string>{"destroyed in world", "callback"}));
    // A second destruction runs hook and callback again, two more entries making four. This
    // differs from an actor destroyed by damage, which ignores a later OnDestroy.
    EXPECT_TRUE(actor->OnCommand("destroy", nullptr, {})) << "the base command reaches the actor's hook";
    EXPECT_EQ(actor->m_Calls.size(), 4u) << "not destroyed by damage, so destroyed again";
}

// The table covers the limits of the arguments. Angles of 720 and -720 pass and 720.5 is refused,
// command names match in any case, and a motion speed of 0 is valid while negative numbers and NaN
// are not.
TEST_F(ZephActorTest, CommandsCheckTheirArgumentsAndReportWhatTheyRefuse)
{
    CZephActor* actor = AddActor(NewActor("Crate"), V(60, 60, 64));
    // Drops messages reported while the actor was set up, so that the first case starts with none
    // pending.
    TakeReportedErrors();
    struct SCase
    {
        const char* Command;
        CWSArgs Arguments;
        bool Known;
        const char* Report;
    };
    const std::vector<SCase> cases = {
        {"RotateX", Number(720.0), true, nullptr},
        {"rotatez", Number(-720.0), true, nullptr},
        {"RotateX", Number(720.5), false,
         "RotateX( '7.205000e+02' ): invalid, missing or multiple angle-value"},
        {"RotateY",
         {CWSVnt("ninety")},
         false,
         "RotateY( 'ninety' ): invalid, missing or multiple angle-value"},
        {"RotateY",
         {CWSVnt(1.0), CWSVnt(2.0)},
         false,
         "RotateY( '1.000000e+00, 2.000000e+00' ): invalid, missing or multiple angle-value"},
        {"RotateZ", {CWSVnt(int32_t{5})}, false, "RotateZ( '5' ): invalid, missing or multiple angle-value"},
        {"RotateZ", {}, false, "RotateZ( '' ): invalid, missing or multiple angle-value"},
        {"SetMotionSpeed", Number(0.0), true, nullptr},
        {"SetMotionSpeed", Number(-1.0), false,
         "SetMotionSpeed( -1.000000e+00 ): invalid value for 'motionspeed'"},
        {"SetMotionSpeed", Number(std::nan("")), false,
         "SetMotionSpeed( nan ): invalid value for 'motionspeed'"},
        {"MultiplyMotionSpeed", {}, false, "MultiplyMotionSpeed(  ): invalid value for 'multiply'"},
        {"DisableShadow", {}, true, nullptr},
        {"enableshadow", {}, true, nullptr},
        {"NoSuchCommand", {}, false, nullptr},
    };
    for (const SCase& test : cases)
    {
        // A refused argument and an unknown command both return false. The report tells them
        // apart: NoSuchCommand leaves none, which is why its expected report is null.
        EXPECT_EQ(actor->OnCommand(test.Command, nullptr, test.Arguments), test.Known) << test.Command;
        EXPECT_EQ(TakeReportedErrors(),
                  test.Report ? std::vector<std::string>{test.Report} : std::vector<std::string>{})
            << test.Command;
    }
    // The angle is accumulated and not wrapped: the start of -90 degrees plus 720 degrees, or 4
    // pi, is kept as it is. It also proves that the refused 720.5 turned nothing.
    EXPECT_NEAR(actor->GetRotation().X, -HALF_PI + 4.0f * 3.1415927f, 1e-3f);

    // The table left the motion speed at 0. Setting replaces that value and multiplying scales it,
    // so 2.0 * 1.5 gives 3.0; a set that multiplied would have stayed at 0.
    actor->OnCommand("SetMotionSpeed", nullptr, Number(2.0));
    actor->OnCommand("MultiplyMotionSpeed", nullptr, Number(1.5));
    EXPECT_EQ(actor->GetMotion().GetTimeFactor(), 3.0f);

    actor->OnCommand("DisableShadow", nullptr, {});
    EXPECT_FALSE(actor->GetShadowEnabled());
    actor->OnCommand("EnableShadow", nullptr, {});
    EXPECT_TRUE(actor->GetShadowEnabled());

    // Commands take degrees while GetRotation answers in radians. The turn also changes the extent
    // of the pose, so the collision and render boxes must follow the world box.
    actor->OnCommand("RotateY", nullptr, Number(90.0));
    EXPECT_NEAR(actor->GetRotation().Y, HALF_PI, TOLERANCE);
    EXPECT_TRUE(SameBox(actor->GetCollisionBox(), actor->GetWorldBox()));
    EXPECT_TRUE(SameBox(actor->GetRenderBox(), actor->GetWorldBox()));

    // A command that the actor does not handle itself is passed on to its base class, which knows
    // Disable.
    EXPECT_TRUE(actor->OnCommand("Disable", nullptr, {})) << "the game object's commands still work";
    EXPECT_FALSE(actor->GetEnabled());
}

TEST_F(ZephActorTest, PoseSettersPushToTheEngineAtOnce)
{
    CZephActor* actor = AddActor(NewActor("Crate"), V(60, 60, 64));
    // Kept to show that moving alters no relative box. If the engine had not received the new
    // position at once, its world box minus the new position would differ.
    const kyExtBox box = actor->GetWorldBox();
    actor->SetPosition(V(-40, 50, 70));
    EXPECT_TRUE(SameBox(actor->GetWorldBox(), box)) << "the engine's pose box moved along";
    EXPECT_TRUE(actor->GetPoseChanged());
    EXPECT_FALSE(actor->GetXFormChanged());
    actor->SetPositionXYZ(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(Near(actor->GetPosition(), V(1, 2, 3)));

    // Cleared here so that the check after the turns is about the turns and not the moves above.
    actor->SetPoseChanged(false);
    // The matrices are compared byte by byte, not with a tolerance, because a zero turn has to
    // leave the matrix untouched, without even a rounding difference.
    const kyXForm3d before = actor->GetXForm();
    actor->RotateY(0.0f);
    EXPECT_EQ(std::memcmp(&before, &actor->GetXForm(), sizeof before), 0) << "a zero turn does nothing";
    EXPECT_NEAR(actor->GetRotation().Y, 0.0f, TOLERANCE);
    actor->RotateY(HALF_PI);
    EXPECT_NEAR(actor->GetRotation().Y, HALF_PI, TOLERANCE);
    EXPECT_TRUE(Near(actor->GetPosition(), V(1, 2, 3))) << "turned about its own place";
    EXPECT_FALSE(actor->GetPoseChanged()) << "turns leave the sun alone";

    // The vector has length 5, yet the third column of the rotation must come out with length 1.
    // That column is where the actor faces, and the position is kept.
    actor->SetDirection(V(0, 0, 5));
    EXPECT_TRUE(Near(actor->GetPosition(), V(1, 2, 3)));
    EXPECT_TRUE(Near(V(actor->GetXForm().Rotation[0][2], actor->GetXForm().Rotation[1][2],
                       actor->GetXForm().Rotation[2][2]),
                     V(0, 0, 1)));
    // A zero vector can't be normalised, so the call must keep the former facing instead of
    // filling the matrix with invalid numbers.
    const kyXForm3d facing = actor->GetXForm();
    actor->SetDirection(V(0, 0, 0));
    EXPECT_EQ(std::memcmp(&facing, &actor->GetXForm(), sizeof facing), 0) << "no direction, no turn";
    // Y is the vertical axis, and a direction along it has no sideways part from which to derive
    // the other axes. The result must still be a usable unit direction.
    actor->SetDirection(V(0, -2, 0));
    EXPECT_TRUE(Near(V(actor->GetXForm().Rotation[0][2], actor->GetXForm().Rotation[1][2],
                       actor->GetXForm().Rotation[2][2]),
                     V(0, -1, 0)))
        << "straight down";

    // GetCenter is the position plus the middle of the collision box, not the position itself. The
    // box is read after the turns because they change it.
    const kyVec3d middle = V(0.5f * (actor->GetCollisionBox().Min.X + actor->GetCollisionBox().Max.X),
                             0.5f * (actor->GetCollisionBox().Min.Y + actor->GetCollisionBox().Max.Y),
                             0.5f * (actor->GetCollisionBox().Min.Z + actor->GetCollisionBox().Max.Z));
    EXPECT_TRUE(Near(actor->GetCenter(), V(1 + middle.X, 2 + middle.Y, 3 + middle.Z)));
}

// A scale set before the actor enters a world waits in the object and is applied on entry, where
// the box becomes twice as wide. Inside a world the change arrives at once, and a scale of 1
// restores the original box, so scales replace each other and do not multiply.
TEST_F(ZephActorTest, AScaleReachesTheEngineOnlyInAWorld)
{
    std::unique_ptr<CZephActor> outside(NewActor("Outside"));
    const kyExtBox plain = outside->GetWorldBox();
    outside->SetScale(2.0f, 2.0f, 2.0f);
    EXPECT_TRUE(SameBox(outside->GetWorldBox(), plain)) << "only stored";

    // The unique_ptr gives the actor up because the room owns it from here; keeping both owners
    // would delete it twice.
    CZephActor* actor = AddActor(outside.release(), V(60, 60, 64));
    const kyExtBox scaled = actor->GetWorldBox();
    EXPECT_NEAR(scaled.Max.X - scaled.Min.X, 2.0f * (plain.Max.X - plain.Min.X), TOLERANCE);
    actor->SetScale(1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(SameBox(actor->GetWorldBox(), plain));
}

// The search starts inside the actor's own box, so its actor collision has to be off during the
// query. The flags are checked after success and after failure, since both ways out must restore
// them.
TEST_F(ZephActorTest, TheFloorIsFoundBelowWithoutMeetingTheActorItself)
{
    CZephActor* actor = AddActor(NewActor("Crate"), V(60, 0, 64));
    const kyVec3d floor = actor->FindFloor(actor->GetPosition(), -1);
    EXPECT_LT(floor.Y, -100.0f) << "the wall at Y -128, not the actor's own box";
    EXPECT_NEAR(floor.X, 60.0f, 0.01f);
    EXPECT_EQ(actor->GetActorFlags(), 9) << "actor collision restored";

    // The point lies far outside the room. The search then returns the starting point unchanged
    // and logs the failure, so a caller can't tell it from a floor by the result alone.
    const kyVec3d outside = V(60, -3000, 64);
    EXPECT_TRUE(Near(actor->FindFloor(outside, -1), outside));
    EXPECT_NE(ErrorLog().find("Actor can't find the floor near [ 60.000000, -3000.000000, 64.000000 ]"),
              std::string::npos);
    EXPECT_EQ(actor->GetActorFlags(), 9);
}

// The second argument of OnFrameCall is the step in milliseconds. A step of 250 moves the motion
// to time 250 and turns 90 degrees per second * 0.25 s = 22.5 degrees, a quarter of HALF_PI.
TEST_F(ZephActorTest, AFrameCallAdvancesMotionAndRotationAndFollowsTheModel)
{
    WriteSettings("Spin", "[Actor]\nActorDefName=Figure\nActorInitialRotationX=0\nActorRotationSpeedY=90\n");
    CZephActor* actor = AddActor(NewActor("Spin", "Spin.act"), V(0, 40, 64));
    actor->GetMotion().Start("Bend", true, 1.0f);
    actor->OnFrameCall(1000, 250);
    EXPECT_EQ(actor->GetMotion().GetTime(), 250);
    EXPECT_NEAR(actor->GetRotation().Y, 0.25f * HALF_PI, TOLERANCE);
    EXPECT_EQ(actor->GetFrameCallCount(), 1);

    kyWorld* world = m_SubLevel->GetKyrrexWorld();
    kyWorld_Model* lift = kyWorld_GetModel(world, 1);
    actor->SetFollowModel(lift);
    // The model's present transform is read first and Z alone is raised, so its rotation and the
    // other axes stay as they were.
    kyXForm3d raised;
    kyWorld_GetModelXForm(world, lift, &raised);
    raised.Translation.Z += 20.0f;
    ASSERT_TRUE(kyWorld_SetModelXForm(world, lift, &raised));
    actor->OnFrameCall(1016, 16);
    // The actor takes over the model's change and not its position: 64 + 20 = 84. In the next
    // frame the model rests, so nothing is added.
    EXPECT_NEAR(actor->GetPosition().Z, 84.0f, 1e-3f);
    EXPECT_TRUE(actor->GetPoseChanged());
    actor->OnFrameCall(1032, 16);
    EXPECT_NEAR(actor->GetPosition().Z, 84.0f, 1e-3f) << "carried once per move";
}

TEST_F(ZephActorTest, TheSunTestFollowsPoseChangesAndLightsTheActor)
{
    // SetUp has already entered a room without a sun, and the new one is written to the same world
    // file. The old sub level is left first.
    m_SubLevel->Exit();
    EnterRoom(true, V(0, 100, 64));
    SwitchOn(GET_GLOBAL_SETTING_DebugActorLighting());
    CZephActor* actor = AddActor(NewActor("Crate"), V(60, 0, 64));
    ZephLightingOptions options = actor->GetLightingOptions();
    EXPECT_EQ(options.UseFillLight, 1);
    EXPECT_EQ(options.AmbientLightFromFloor, 1);
    EXPECT_EQ(options.MaximumDynamicLightsToUse, 2);
    EXPECT_EQ(options.AmbientLightRed, 0.0f);

    // The first frame call finds the sun. Until then the fill light comes from the defaults
    // checked above.
    actor->OnFrameCall(1000, 16);
    ASSERT_EQ(actor->GetFindVisibleSunCount(), 1);
    ASSERT_NE(actor->GetVisibleSun(), nullptr);
    options = actor->GetLightingOptions();
    kyVec3d toSun;
    // The sun is sought from a point three quarters of the render box's height above the position,
    // not from the position itself, so the expected direction starts there.
    const kyVec3d testPoint = V(60, 0.75f * (actor->GetRenderBox().Max.Y - actor->GetRenderBox().Min.Y), 64);
    const kyVec3d sun = V(0, 100, 64);
    kyVec3d_Subtract(&sun, &testPoint, &toSun);
    kyVec3d_Normalize(&toSun);
    EXPECT_TRUE(Near(options.FillLightNormal, toSun, 1e-3f));
    // Each channel is light * colour * 0.007843138. For red that is 2 * 100 * 0.007843138, about
    // 1.569, and green and blue follow with 50 and 25.
    EXPECT_NEAR(options.FillLightRed, 2 * 100 * 0.007843138f, 1e-3f);
    EXPECT_NEAR(options.FillLightGreen, 2 * 50 * 0.007843138f, 1e-3f);
    EXPECT_NEAR(options.FillLightBlue, 2 * 25 * 0.007843138f, 1e-3f);

    // Neither time passing nor a turn asks for another sun test; the move to X 50 does, and the
    // frame at 1048 carries it out.
    actor->OnFrameCall(1016, 16);
    actor->RotateY(1.0f);
    actor->OnFrameCall(1032, 16);
    EXPECT_EQ(actor->GetFindVisibleSunCount(), 1) << "no pose change";
    actor->SetPosition(V(50, 0, 64));
    actor->OnFrameCall(1048, 16);
    EXPECT_EQ(actor->GetFindVisibleSunCount(), 2);

    // The statistics are traced while the actor is removed and deleted, so the capture starts just
    // before. The four frame calls are those at 1000, 1016, 1032 and 1048.
    CWexTraceCapture capture;
    m_SubLevel->RemoveGameObject(actor);
    delete actor;
    EXPECT_NE(capture.Text().find("Actor 'Crate' did 2 FindVisibleSun calls in 4 framecalls"),
              std::string::npos);
}

// Without the sun the default one lights the actor; the timer that the constructor
// started still lets one sun test through, which a visible sun wins.
TEST_F(ZephActorTest, WithoutTheSunExactlyOneSunTestRuns)
{
    // The room gets a visible sun although the actor's settings switch its use off, because the
    // single test has to find something.
    m_SubLevel->Exit();
    EnterRoom(true, V(0, 100, 64));
    WriteSettings("Dim", "[Actor]\nActorDefName=Figure\n[ActorLighting]\nActorLightingUseSun=0\n"
                         "ActorLightingUseDefaultSun=1\nActorLightingDefaultSunRed=10\n"
                         "ActorLightingDefaultSunNormalX=1\nActorLightingDefaultSunNormalY=1\n"
                         "ActorLightingOverrideAmbient=1\nActorLightingOverrideAmbientGreen=33\n");
    CZephActor* actor = AddActor(NewActor("Dim", "Dim.act"), V(60, 0, 64));
    EXPECT_EQ(actor->GetSunTestInterval(), -1);
    ZephLightingOptions options = actor->GetLightingOptions();
    EXPECT_EQ(options.UseFillLight, 1);
    EXPECT_EQ(options.FillLightRed, 10.0f);
    // The settings give the normal as (1, 1, 0). It is normalised on use, hence 0.7071 on both
    // axes.
    EXPECT_TRUE(Near(options.FillLightNormal, V(0.70710677f, 0.70710677f, 0), 1e-5f));
    EXPECT_EQ(options.AmbientLightGreen, 33.0f);

    // The actor moves before each of the five frame calls, so a pose change is pending each time.
    // The count of one therefore comes from the interval of -1 and not from a lack of movement.
    for (int now = 1000; now <= 1064; now += 16)
    {
        actor->SetPosition(V(60, 0, static_cast<float>(now - 1000)));
        actor->OnFrameCall(now, 16);
    }
    EXPECT_EQ(actor->GetFindVisibleSunCount(), 1);
    options = actor->GetLightingOptions();
    EXPECT_EQ(options.UseFillLight, 1);
    EXPECT_NEAR(options.FillLightRed, 2 * 100 * 0.007843138f, 1e-3f) << "the visible sun's colour";
}

TEST_F(ZephActorTest, WithBoundingBoxesOnTheRenderCallDrawsTheChosenBox)
{
    CZephActor* actor = AddActor(NewActor("Crate"), V(60, 60, 64));
    CWexDebugPolyList drawn;
    WexSetDebugPolyList(&drawn);
    // First rendered with the switch off, to prove that the lines counted later come from the
    // bounding boxes.
    actor->OnRender();
    EXPECT_EQ(drawn.Count(), 0);
    CZephApplication::Instance()->GetRenderBoundingBoxes().SetValue("1");
    actor->OnRender();
    const int twoBoxes = drawn.Count();
    EXPECT_GT(twoBoxes, 0);
    // Two steps through the render modes pick another choice of boxes. The list keeps growing
    // between calls, so drawing as many lines again doubles the count.
    CZephBoundingBox::CycleRenderMode();
    CZephBoundingBox::CycleRenderMode();
    actor->OnRender();
    EXPECT_EQ(drawn.Count(), 2 * twoBoxes) << "the dynamic box and the position's box";
    // The list is a local variable and the library still holds its address, so it must be unhooked
    // before the test returns. The application setting is put back as well.
    WexSetDebugPolyList(nullptr);
    CZephApplication::Instance()->GetRenderBoundingBoxes().SetValue("0");
}
