/*
 * Checks how CZephActorMotion plays a motion on an actor: its clock, looping, reports of bad
 * input, the fade between motions and the pose it sets. A figure file with three added motions
 * goes into the actors folder, the fixture makes an actor from it, and a CZephActorMotion is built
 * on that actor. The tests start a motion by name, advance it in milliseconds and read back the
 * time, the fade weight or the head's transform. Reported errors gather until TakeReportedErrors
 * empties them, so a test drains them before a step whose own report it compares.
 */
#include "ZephActorWorldTest.h"

#include "ZephActorMotion.h"

#include "Actor/kyActor.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A path that turns the head about X over the key times.
motionfiles::Path TurnPath(const std::vector<float>& a_Times)
{
    motionfiles::Path path;
    path.HasRotation = true;
    path.Rotation.Kind = 1;
    path.Rotation.Times = a_Times;
    for (size_t i = 0; i < a_Times.size(); ++i)
    {
        // Key i turns by i half radians, so the three keys of "Walk" stand at 0, 0.5 and 1 radian.
        // The quaternion is pushed with w first and uses half the angle: key 2 gives cos 0.5 and
        // sin 0.5 about X.
        const float angle = 0.5f * static_cast<float>(i);
        path.Rotation.Rotations.push_back({std::cos(angle / 2), std::sin(angle / 2), 0, 0});
    }
    return path;
}

std::string HeadMotion(const std::string& a_Name, std::vector<motionfiles::Path> a_Paths)
{
    motionfiles::Motion motion;
    motion.Name = a_Name;
    motion.MaintainNames = true;
    // Must read the size before the next line moves the paths away. One "Head" goes with each
    // path, so an empty list gives a motion without any bone.
    motion.BoneNames = std::vector<std::string>(a_Paths.size(), "Head");
    motion.Paths = std::move(a_Paths);
    return motionfiles::WriteMotionBinary(motion);
}

// The sample figure with "Walk" from 0.5 s to 1.5 s, "Still" with one key only and
// "Empty" without any path.
std::string FigureFile()
{
    actorfiles::Actor actor = actorfiles::SampleActor();
    // Begins at 0.5 s rather than 0, so a time that forgets the motion's start shows up: a quarter
    // of the way is 750 ms, not 250.
    actor.Motions.push_back(HeadMotion("Walk", {TurnPath({0.5f, 1.0f, 1.5f})}));
    actor.Motions.push_back(HeadMotion("Still", {TurnPath({0.25f})}));
    actor.Motions.push_back(HeadMotion("Empty", {}));
    return actorfiles::WriteActor(actor);
}

// The motions of the figure, owned by an actor of it that stands in no world.
class ActorMotion : public CZephActorWorldTest
{
protected:
    void SetUp() override
    {
        CZephActorWorldTest::SetUp();
        // A skip or a fatal failure in the base set-up only returns from that function, so without
        // this check the actor would be made on a fixture that isn't ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        WriteActor("Figure.act", FigureFile());
        m_Figure.reset(NewActor("Figure"));
        // Gets the bare pointer; m_Figure goes on owning the actor.
        m_Motion = std::make_unique<CZephActorMotion>(m_Figure.get());
    }

    void TearDown() override
    {
        // The motion goes before the actor whose pointer it was given, and both go before the base
        // fixture is taken down.
        m_Motion.reset();
        m_Figure.reset();
        CZephActorWorldTest::TearDown();
    }

    // The head's rotation in the current pose.
    kyXForm3d Head() const
    {
        kyXForm3d xform;
        EXPECT_TRUE(kyActor_GetBoneTransform(m_Figure->GetActor(), "Head", &xform));
        return xform;
    }

    // The head turned by "Nod" at its end, unlike any pose of "Bend".
    void PoseNodded() const
    {
        // Poses the engine actor directly, past CZephActorMotion, so the head shows afterwards
        // whether an Advance posed the actor or left it alone.
        kyActor_SetPose(m_Figure->GetActor(),
                        kyActor_GetMotionByName(m_Figure->GetActorDef()->GetDefinition(), "Nod"), 1.0f,
                        nullptr);
    }

    std::unique_ptr<CZephActor> m_Figure;
    std::unique_ptr<CZephActorMotion> m_Motion;
};

bool SameXForm(const kyXForm3d& a_A, const kyXForm3d& a_B)
{
    // The tolerance is absolute, and a NaN on either side counts as different because the
    // comparison is then false.
    const auto near = [](float a_X, float a_Y) { return std::fabs(a_X - a_Y) <= 1e-5f; };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (!near(a_A.Rotation[row][column], a_B.Rotation[row][column]))
                return false;
    return near(a_A.Translation.X, a_B.Translation.X) && near(a_A.Translation.Y, a_B.Translation.Y) &&
           near(a_A.Translation.Z, a_B.Translation.Z);
}

// The times are the start plus elapsed x factor, with lengths of 1000 ms taken off or added when
// looping. 500 + 300 is 800, and 1000 more gives 1800, which wraps to 800. 1000 alone lands on
// 1500, still inside, while 1001 gives 1501 and wraps to 501. At factor -2 the time starts at
// 1500, falls by 600 to 900 and by 500 to 400, then wraps up to 1400.
TEST_F(ActorMotion, TimeRunsWrapsAndStopsByDirectionAndLoop)
{
    struct SCase
    {
        const char* Title;
        bool Loop;
        float TimeFactor;
        std::vector<int> Advances;
        int Time;
        bool Finished;
    };
    // "Walk" runs from 500 ms to 1500 ms.
    const std::vector<SCase> cases = {
        {"looping, its length comes back", true, 1.0f, {300, 1000}, 800, false},
        {"looping, landing on the end stays there", true, 1.0f, {1000}, 1500, false},
        {"looping, just beyond the end wraps", true, 1.0f, {1001}, 501, false},
        {"looping, many lengths at once", true, 1.0f, {300, 7000}, 800, false},
        {"looping at double speed", true, 2.0f, {300}, 1100, false},
        {"looping backward starts at the end", true, -1.0f, {}, 1500, false},
        {"looping backward wraps below the start", true, -2.0f, {300, 250}, 1400, false},
        {"stopped short of the end", false, 1.0f, {999}, 1499, false},
        {"stopped at the end", false, 1.0f, {600, 600}, 1500, true},
        {"stopped backward at the start", false, -1.0f, {2000}, 500, true},
        {"still at speed 0", true, 0.0f, {500, 500}, 500, false},
        {"the step is computed in single precision", true, 0.7f, {10}, 507, false},
        {"a speed beyond every time keeps the time in the motion", true, 1.0e30f, {16}, 1000, false},
    };
    // The single precision case hangs on rounding: 10 x 0.7f rounds to exactly 7 as a float,
    // giving 507, while in double it stays just below 7 and would truncate to 506.
    for (const SCase& test : cases)
    {
        CZephActorMotion motion(m_Figure.get());
        motion.Start("Walk", test.Loop, test.TimeFactor);
        for (int elapsed : test.Advances)
            motion.Advance(elapsed);
        EXPECT_EQ(motion.GetTime(), test.Time) << test.Title;
        EXPECT_EQ(motion.IsFinished(), test.Finished) << test.Title;
        EXPECT_GE(motion.GetTime(), motion.GetMotionStart()) << test.Title;
        EXPECT_LE(motion.GetTime(), motion.GetMotionEnd()) << test.Title;
    }
    // Negative factors passed to Start raise no report, since there the sign sets the direction;
    // SetTimeFactor treats them differently.
    EXPECT_TRUE(TakeReportedErrors().empty());
}

TEST_F(ActorMotion, StartingTheSameMotionAgainRestartsOnlyWhatDoesNotLoop)
{
    m_Motion->Start("Walk", true, 1.0f);
    EXPECT_EQ(m_Motion->GetMotionStart(), 500);
    EXPECT_EQ(m_Motion->GetMotionEnd(), 1500);
    EXPECT_EQ(m_Motion->GetLength(), 1000);
    m_Motion->Advance(300);
    // Same name and still looping: the time stays at 800, so a caller can repeat the call while
    // the motion runs.
    m_Motion->Start("Walk", true, 1.0f);
    EXPECT_EQ(m_Motion->GetTime(), 800) << "a looping motion goes on";

    m_Motion->Start("Walk", false, 1.0f);
    EXPECT_EQ(m_Motion->GetTime(), 500);
    m_Motion->Advance(2000);
    EXPECT_TRUE(m_Motion->IsFinished());
    // A backward restart goes to the end at 1500 and clears the finished state that the 2000 ms
    // step left behind.
    m_Motion->Start("Walk", false, -1.0f);
    EXPECT_EQ(m_Motion->GetTime(), 1500) << "a motion that does not loop begins anew";
    EXPECT_FALSE(m_Motion->IsFinished());
}

TEST_F(ActorMotion, PartsAndSpeedsOutOfRangeAreReportedAndCorrected)
{
    m_Motion->Start("Walk", true, 1.0f);
    struct SPart
    {
        float Part;
        int Time;
        const char* Report;
    };
    // A part maps to start + part x length: 500 + 0.25 x 1000 is 750. Parts outside 0 to 1 are
    // reported and pulled to the nearer end, and a NaN is handled like a part below 0.
    const std::vector<SPart> parts = {
        {0.25f, 750, nullptr},
        {1.5f, 1500, "Setting motion to part > 1.0f"},
        {-0.5f, 500, "Setting motion to part < 0.0f"},
        {std::nanf(""), 500, "Setting motion to part < 0.0f"},
    };
    for (const SPart& part : parts)
    {
        m_Motion->SetPart(part.Part);
        EXPECT_EQ(m_Motion->GetTime(), part.Time) << part.Part;
        EXPECT_EQ(TakeReportedErrors(),
                  part.Report ? std::vector<std::string>{part.Report} : std::vector<std::string>{})
            << part.Part;
    }
    m_Motion->SetPart(0.3f);
    EXPECT_FLOAT_EQ(m_Motion->GetProgress(), 0.3f);

    TakeReportedErrors();
    // The size of the factor is kept and its sign dropped, so -3 becomes 3 and the motion still
    // runs forward.
    m_Motion->SetTimeFactor(-3.0f);
    EXPECT_EQ(m_Motion->GetTimeFactor(), 3.0f);
    EXPECT_FALSE(m_Motion->GetBackward()) << "only SetBackward turns the direction";
    EXPECT_EQ(TakeReportedErrors(), std::vector<std::string>{"Setting time factor < 0.0"});
}

TEST_F(ActorMotion, AMotionThatCannotPlayIsReportedAndLeavesThePoseAlone)
{
    struct SCase
    {
        const char* Name;
        const char* Report;
    };
    // Names are case sensitive, so "walk" doesn't find "Walk". "Empty" has no key to take times
    // from, and the single key of "Still" makes its start equal its end.
    const std::vector<SCase> cases = {
        {"Run", "Actor Figure doesn't have motion Run"},
        {"walk", "Actor Figure doesn't have motion walk"},
        {"Empty", "kyMotion_GetTimeExtents() fails for Actor Figure, motion Empty"},
        {"Still", "kyMotion_GetTimeExtents() returns invalid start/endtime for Actor Figure, motion Still"},
    };
    for (const SCase& test : cases)
    {
        CZephActorMotion motion(m_Figure.get());
        // Gives the head a known pose first, to tell whether the failed motion touches it.
        motion.Start("Bend", true, 1.0f);
        motion.Advance(400);
        const kyXForm3d posed = Head();
        TakeReportedErrors();
        motion.Start(test.Name, true, 1.0f);
        EXPECT_EQ(TakeReportedErrors(), std::vector<std::string>{test.Report});
        EXPECT_FALSE(motion.IsInitialized()) << test.Name;
        EXPECT_TRUE(motion.GetFailed()) << test.Name;
        EXPECT_EQ(motion.GetProgress(), 0.0f) << test.Name;
        motion.Advance(100);
        EXPECT_TRUE(SameXForm(Head(), posed)) << test.Name;
        EXPECT_WEXASSERT(motion.IsFinished(), "IsInitialized()");
        EXPECT_WEXASSERT(motion.Rewind(), "IsInitialized()");
        EXPECT_WEXASSERT(motion.SetPart(0.5f), "IsInitialized()");

        // The failed name is remembered, so a caller repeating this Start gets one report rather
        // than one per call.
        motion.Start(test.Name, true, 1.0f);
        EXPECT_TRUE(TakeReportedErrors().empty()) << "the same name is not tried again";
        EXPECT_FALSE(motion.IsInitialized()) << test.Name;
        motion.Start("Walk", true, 1.0f);
        EXPECT_TRUE(motion.IsInitialized()) << "another name is";
        EXPECT_EQ(motion.GetTime(), 500);
    }
}

TEST_F(ActorMotion, NoMotionAtFirstAndAfterAnEmptyName)
{
    EXPECT_FALSE(m_Motion->IsInitialized());
    EXPECT_FALSE(m_Motion->GetFailed());
    EXPECT_EQ(m_Motion->GetProgress(), 0.0f);
    m_Motion->Advance(100);
    EXPECT_EQ(m_Motion->GetTime(), 0);
    m_Motion->Start("Walk", true, 1.0f);
    m_Motion->Start("", true, 1.0f);
    EXPECT_FALSE(m_Motion->IsInitialized());
    EXPECT_FALSE(m_Motion->GetFailed());
    EXPECT_EQ(m_Motion->GetPreviousWeight(), 1.0f) << "the emptied motion still fades out";
}

// A change of motion fades the one before out over 250 ms of advanced time; while an
// earlier fade still weighs 0.5 or more, a change starts no new one.
TEST_F(ActorMotion, AChangeOfMotionFadesThePreviousOneOut)
{
    struct SStep
    {
        const char* Start; // a motion to start, or null to advance
        int Elapsed;
        float Weight;
    };
    // The weight is 1 - elapsed / 250: 62 ms leave 0.752, 124 ms leave 0.504 and 150 ms leave 0.4.
    // "Bend" and the second "Walk" come at 0.5 or more and let the running fade go on, while "Nod"
    // at 0.4 starts a new one at 1.
    const std::vector<SStep> steps = {
        {"Walk", 0, 0.0f},   {nullptr, 100, 0.0f},  {"Nod", 0, 1.0f},     {nullptr, 62, 0.752f},
        {"Bend", 0, 0.752f}, {nullptr, 62, 0.504f}, {"Walk", 0, 0.504f},  {nullptr, 26, 0.4f},
        {"Nod", 0, 1.0f},    {nullptr, 250, 0.0f},  {nullptr, 100, 0.0f},
    };
    for (size_t i = 0; i < steps.size(); ++i)
    {
        if (steps[i].Start)
            m_Motion->Start(steps[i].Start, true, 1.0f);
        else
            m_Motion->Advance(steps[i].Elapsed);
        EXPECT_NEAR(m_Motion->GetPreviousWeight(), steps[i].Weight, 1e-4f) << "step " << i;
    }
    EXPECT_TRUE(TakeReportedErrors().empty());
}

TEST_F(ActorMotion, EveryAdvancePosesTheActorEvenAtSpeedZero)
{
    m_Motion->Start("Bend", true, 0.0f);
    m_Motion->SetPart(0.5f);
    m_Motion->Advance(16);
    const kyXForm3d halfway = Head();
    PoseNodded();
    // If both poses were equal, the check after the next Advance would prove nothing.
    ASSERT_FALSE(SameXForm(Head(), halfway));
    m_Motion->Advance(16);
    EXPECT_TRUE(SameXForm(Head(), halfway));
    EXPECT_EQ(m_Motion->GetTime(), 500);

    m_Motion->SetBlendAmount(0.0f);
    PoseNodded();
    const kyXForm3d nodded = Head();
    m_Motion->Advance(16);
    EXPECT_TRUE(SameXForm(Head(), nodded)) << "a weight of 0 keeps the pose";
}
} // namespace
