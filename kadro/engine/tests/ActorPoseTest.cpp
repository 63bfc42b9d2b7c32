/*
 * Poses the sample's chain of three bones and compares where they end up with positions worked out
 * by hand. Each test gets a fresh definition and actor from the fixture, changes the actor through
 * poses, attachments or scale, and reads bones back by name, with null for the root. Within a test
 * the steps build on each other, since a pose or attachment stays in force until another replaces
 * it.
 */
#include "ActorFixtures.h"

#include "Actor/kyMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace actor_fixtures;

namespace
{
// Where a point one unit up the Y axis of a bone turned about X by a_Angle ends up.
kyVec3d TurnedUp(float a_Length, float a_Angle)
{
    // Turning (0, L, 0) about X leaves X at 0 and splits L into its cosine on Y and its sine on Z:
    // 1.25 at 0.5 gives about (0, 1.097, 0.599).
    return {0, a_Length * std::cos(a_Angle), a_Length * std::sin(a_Angle)};
}

kyVec3d Plus(kyVec3d a_A, kyVec3d a_B)
{
    return {a_A.X + a_B.X, a_A.Y + a_B.Y, a_A.Z + a_B.Z};
}

class ActorPose : public ActorTest
{
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        m_Def = SampleDef();
        ASSERT_NE(m_Def, nullptr) << LastError();
        m_Actor.reset(kyActor_Create(m_Def.get()));
        ASSERT_NE(m_Actor, nullptr) << LastError();
    }

    kyVec3d Position(const char* a_Bone)
    {
        kyXForm3d xform;
        EXPECT_TRUE(kyActor_GetBoneTransform(m_Actor.get(), a_Bone, &xform)) << (a_Bone ? a_Bone : "root");
        return xform.Translation;
    }

    kyMotion* MotionNamed(const char* a_Name) { return kyActor_GetMotionByName(m_Def.get(), a_Name); }

    Def m_Def;
    Actor m_Actor;
};
} // namespace

TEST_F(ActorPose, BonesRestAtTheirAttachmentsUntilPosed)
{
    ExpectNear(Position(nullptr), {0, 0, 0}, "root");
    ExpectNear(Position("Hips"), {0, 0, 0}, "Hips");
    ExpectNear(Position("Chest"), {0, 1, 0}, "Chest");
    ExpectNear(Position("Head"), {0, 2, 0}, "Head");
    EXPECT_EQ(kyErrorLog_GetCount(), 0);
}

TEST_F(ActorPose, MotionsTurnBonesByIndexOrByName)
{
    // "Bend" keeps the skeleton's names in order: its paths go by index. At its end the
    // chest is turned by 0.5 and the head by 0.5 more, lifted by 0.25.
    ASSERT_TRUE(kyActor_SetPose(m_Actor.get(), MotionNamed("Bend"), 1.0f, nullptr));
    ExpectNear(Position("Chest"), {0, 1, 0}, "Chest");
    // The head hangs 1 above the chest and is lifted by 0.25, so a length of 1.25 turns with the
    // chest; the head's own turn does not move its origin.
    ExpectNear(Position("Head"), Plus({0, 1, 0}, TurnedUp(1.25f, 0.5f)), "Head at the end");
    kyXForm3d head;
    kyActor_GetBoneTransform(m_Actor.get(), "Head", &head);
    EXPECT_NEAR(head.Rotation[1][1], std::cos(1.0f), TOLERANCE) << "turned by both bones";

    kyActor_SetPose(m_Actor.get(), MotionNamed("Bend"), 0.5f, nullptr);
    ExpectNear(Position("Head"), Plus({0, 1, 0}, TurnedUp(1.125f, 0.25f)), "Head halfway");

    // "Nod" has one path, found by the bone's name; the other bones keep their pose.
    kyActor_SetPose(m_Actor.get(), MotionNamed("Nod"), 1.0f, nullptr);
    kyActor_GetBoneTransform(m_Actor.get(), "Head", &head);
    // The chest keeps its 0.25 from the halfway pose and the nod turns the head by -1, which makes
    // -0.75 in all.
    EXPECT_NEAR(head.Rotation[1][1], std::cos(0.25f - 1.0f), TOLERANCE);
    // The nod's path replaces the head's lift as well, so the length is 1 again and not 1.125.
    ExpectNear(Position("Head"), Plus({0, 1, 0}, TurnedUp(1.0f, 0.25f)), "Head after the nod");
}

TEST_F(ActorPose, BlendsEaseFromThePoseTowardsTheMotion)
{
    struct Case
    {
        float Amount;
        float Eased;
    };
    // The eased values fit 3t^2 - 2t^3: for 0.25 that is 0.1875 - 0.03125 = 0.15625.
    for (const Case& c : std::vector<Case>{{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {1, 1}})
    {
        // A blend starts from the current pose, so every case first goes back to the motion's
        // start, where the chest is not turned.
        kyActor_SetPose(m_Actor.get(), MotionNamed("Bend"), 0.0f, nullptr);
        ASSERT_TRUE(kyActor_BlendPose(m_Actor.get(), MotionNamed("Bend"), 1.0f, nullptr, c.Amount));
        kyXForm3d chest;
        kyActor_GetBoneTransform(m_Actor.get(), "Chest", &chest);
        EXPECT_NEAR(std::atan2(chest.Rotation[2][1], chest.Rotation[1][1]), 0.5f * c.Eased, TOLERANCE)
            << "amount " << c.Amount;
    }

    // The root's placement blends the same way.
    kyActor_SetPose(m_Actor.get(), nullptr, 0.0f, nullptr);
    const kyXForm3d away = Placed({8, 0, 0});
    kyActor_BlendPose(m_Actor.get(), nullptr, 0.0f, &away, 0.25f);
    ExpectNear(Position(nullptr), {8 * 0.15625f, 0, 0}, "root");
}

TEST_F(ActorPose, TheRootAttachmentPlacesTheWholeActor)
{
    const kyXForm3d placement = Placed({10, 0, -4}, 3.14159265f / 2);
    ASSERT_TRUE(kyActor_SetBoneAttachment(m_Actor.get(), nullptr, &placement));
    ExpectNear(Position(nullptr), {10, 0, -4}, "root");
    // A quarter turn about Z takes +Y to -X, so the head, two units up, lands at 10 - 2 = 8.
    ExpectNear(Position("Head"), {8, 0, -4}, "the head, turned a quarter about Z");

    // A pose's placement comes after the attachment.
    const kyXForm3d step = Placed({0, 1, 0});
    kyActor_SetPose(m_Actor.get(), nullptr, 0.0f, &step);
    ExpectNear(Position(nullptr), {9, 0, -4}, "root moved along the turned Y axis");

    // A bone's attachment moves it and every bone below it.
    const kyXForm3d longNeck = Placed({0, 3, 0});
    ASSERT_TRUE(kyActor_SetBoneAttachment(m_Actor.get(), "Head", &longNeck));
    // Replaces the turned root attachment while the pose's step stays in force: 1 + 1 for the
    // root, 1 for the chest and 3 for the neck make 6.
    kyActor_SetBoneAttachment(m_Actor.get(), nullptr, &step);
    ExpectNear(Position("Head"), {0, 6, 0}, "Head on its long neck");
}

TEST_F(ActorPose, ScaleStretchesAttachmentsAndLaterMotions)
{
    kyActor_SetScale(m_Actor.get(), 2, 2, 2);
    ExpectNear(Position("Chest"), {0, 2, 0}, "Chest");
    ExpectNear(Position("Head"), {0, 4, 0}, "Head");
    kyActor_SetPose(m_Actor.get(), MotionNamed("Bend"), 1.0f, nullptr);
    // Lengths double, (1 + 0.25) * 2 = 2.5, while angles stay as they are.
    ExpectNear(Position("Head"), Plus({0, 2, 0}, TurnedUp(2.5f, 0.5f)), "Head lifted twice as far");
}

TEST_F(ActorPose, UnknownBonesAreRefusedWithTheirNames)
{
    kyXForm3d xform = Placed({1, 2, 3});
    const kyXForm3d before = xform;
    // Names match by case, and an empty name does not stand for the root as null does.
    for (const char* name : {"Tail", "head", ""})
    {
        kyErrorLog_Reset();
        EXPECT_FALSE(kyActor_GetBoneTransform(m_Actor.get(), name, &xform)) << name;
        EXPECT_FALSE(kyActor_SetBoneAttachment(m_Actor.get(), name, &before)) << name;
        EXPECT_EQ(kyErrorLog_GetCount(), 2);
        const std::string entry = LastError();
        EXPECT_EQ(entry.substr(entry.size() - std::string(name).size()), name) << entry;
    }
    ExpectNear(xform.Translation, before.Translation, "untouched");
    ExpectNear(Position(nullptr), {0, 0, 0}, "the root stays");
}

TEST_F(ActorPose, UserDataIsKeptForTheApplication)
{
    EXPECT_EQ(kyActor_GetUserData(m_Actor.get()), nullptr);
    int owner = 0;
    kyActor_SetUserData(m_Actor.get(), &owner);
    EXPECT_EQ(kyActor_GetUserData(m_Actor.get()), &owner);
}
