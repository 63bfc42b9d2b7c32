/*
 * Checks the world transforms a pose gives for its joints against products worked out in the test.
 * One skeleton of four joints is built both as a real pose and as plain lists of parents and
 * attachments, and the lists are multiplied out to get the expected matrices. Motions are written
 * to the binary format and loaded from it, and each bone's constant rotation and translation
 * follow from its position in the name list, so the expected local transforms come from the same
 * formula. The tests then vary one input at a time: root, attachment, scale, joint order, bone
 * names or blend amount.
 */
#include "Actor/kyMotion.h"
#include "Actor/kyPose.h"
#include "Actor/kyPoseRecord.h"
#include "Actor/kyXFArray.h"
#include "Engine/kyErrorLog.h"
#include "MotionFiles.h"
#include "MotionFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using motion_fixtures::AnimationTest;
using motion_fixtures::TestFile;

namespace
{
constexpr float TOLERANCE = 1e-4f;

// kyPose_Destroy takes the address of a pointer, so it is given the address of the by-value
// parameter, not of the pointer held by the unique_ptr.
struct PoseDeleter
{
    void operator()(kyPose* a_Pose) const { kyPose_Destroy(&a_Pose); }
};
using Pose = std::unique_ptr<kyPose, PoseDeleter>;

struct MotionDeleter
{
    void operator()(kyMotion* a_Motion) const { kyMotion_Destroy(&a_Motion); }
};
using Motion = std::unique_ptr<kyMotion, MotionDeleter>;

kyXForm3d Placement(float a_AngleZ, kyVec3d a_Translation, float a_AngleX = 0)
{
    kyXForm3d xform;
    // Z is set before X is applied, and swapping the two gives another matrix when both angles are
    // nonzero. The translation is stored last, so it is the argument itself whatever the rotation
    // calls do.
    kyXForm3d_SetZRotation(&xform, a_AngleZ);
    kyXForm3d_RotateX(&xform, a_AngleX);
    xform.Translation = a_Translation;
    return xform;
}

// The joint's local transform from its animated rotation and translation.
kyXForm3d Local(const kyQuaternion& a_Rotation, const kyVec3d& a_Translation)
{
    kyXForm3d xform;
    kyQuaternion_ToMatrix(&a_Rotation, &xform);
    xform.Translation = a_Translation;
    return xform;
}

void ExpectNear(const kyXForm3d& a_Actual, const kyXForm3d& a_Expected)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(a_Actual.Rotation[row][column], a_Expected.Rotation[row][column], TOLERANCE)
                << row << "," << column;
    EXPECT_NEAR(a_Actual.Translation.X, a_Expected.Translation.X, TOLERANCE);
    EXPECT_NEAR(a_Actual.Translation.Y, a_Expected.Translation.Y, TOLERANCE);
    EXPECT_NEAR(a_Actual.Translation.Z, a_Expected.Translation.Z, TOLERANCE);
}

kyXForm3d TransformOf(kyPose* a_Pose, int a_Joint)
{
    kyXForm3d xform;
    kyPose_GetJointTransform(a_Pose, a_Joint, &xform);
    return xform;
}

// A skeleton: Hip under the root, Spine and Head above it, Tail beside the hip, with
// attachments with and without rotation.
struct Skeleton
{
    Pose pose{kyPose_Create()};
    // A parent's index is always lower than its child's. kyPose_AddJoint demands this order, and
    // Expected relies on it to finish in a single pass.
    std::vector<int> Parents = {KY_POSE_ROOT, 0, 1, KY_POSE_ROOT};
    std::vector<kyXForm3d> Attachments = {Placement(0, {0, 1, 0}), Placement(0.5f, {0, 0.5f, 0}, 0.3f),
                                          Placement(0, {0.25f, 0.75f, 0}),
                                          Placement(-1.0f, {0, 0.8f, -0.4f})};

    // Names pair with the entries of Parents and Attachments by position, so at most four may be
    // given. Other names keep the same hierarchy.
    Skeleton(const std::vector<std::string>& a_Names = {"Hip", "Spine", "Head", "Tail"})
    {
        for (size_t i = 0; i < a_Names.size(); ++i)
        {
            // Starts at a value no joint can have, so an index that was not written fails the
            // check below.
            int index = -1;
            EXPECT_TRUE(kyPose_AddJoint(pose.get(), Parents[i], a_Names[i].c_str(), &Attachments[i], &index));
            EXPECT_EQ(index, static_cast<int>(i));
        }
    }

    // World transforms as products of the parent's, the attachment and the local one.
    std::vector<kyXForm3d> Expected(const kyXForm3d& a_Root, const std::vector<kyXForm3d>& a_Locals,
                                    const kyVec3d& a_Scale = {1, 1, 1}) const
    {
        std::vector<kyXForm3d> world(a_Locals.size());
        for (size_t i = 0; i < a_Locals.size(); ++i)
        {
            // Works on a copy so the stored attachment stays unscaled. Only the translation is
            // stretched: with a scale of 2 the offset {0.25, 0.75, 0} of joint 2 becomes {0.5,
            // 1.5, 0}, while the rotation is untouched.
            kyXForm3d attachment = Attachments[i];
            attachment.Translation = {attachment.Translation.X * a_Scale.X,
                                      attachment.Translation.Y * a_Scale.Y,
                                      attachment.Translation.Z * a_Scale.Z};
            kyXForm3d local;
            kyXForm3d_Multiply(&attachment, &a_Locals[i], &local);
            // The parent's entry is already final because parents come first, and the reference
            // stays valid because the vector has its full size from the start.
            const kyXForm3d& parent = Parents[i] == KY_POSE_ROOT ? a_Root : world[size_t(Parents[i])];
            kyXForm3d_Multiply(&parent, &local, &world[i]);
        }
        return world;
    }

    void ExpectWorld(const std::vector<kyXForm3d>& a_Expected)
    {
        for (size_t i = 0; i < a_Expected.size(); ++i)
        {
            SCOPED_TRACE(i);
            ExpectNear(TransformOf(pose.get(), static_cast<int>(i)), a_Expected[i]);
        }
    }
};

kyQuaternion AboutZ(float a_Angle)
{
    // A quaternion holds half the angle, with W first: an angle of 1.0 gives W = cos 0.5, about
    // 0.878, and Z = sin 0.5, about 0.479.
    return {std::cos(a_Angle / 2), 0, 0, std::sin(a_Angle / 2)};
}

// The path carries a single rotation and a single translation, so the expected pose needs no
// interpolation between keys.
motionfiles::Path ConstantPath(float a_AngleZ, motionfiles::Vec3 a_Translation)
{
    const kyQuaternion q = AboutZ(a_AngleZ);
    motionfiles::Path path;
    path.HasRotation = true;
    path.Rotation = {0, false, false, {0}, {{q.W, q.X, q.Y, q.Z}}, false, {}, {}};
    path.HasTranslation = true;
    path.Translation = {0, false, false, {0}, {a_Translation}};
    return path;
}

// A motion with one constant path per bone name.
Motion MotionFor(const std::vector<std::string>& a_Bones, bool a_MaintainNames = true)
{
    motionfiles::Motion motion;
    motion.MaintainNames = a_MaintainNames;
    motion.BoneNames = a_Bones;
    // The values grow with the bone's position, so a path handed to the wrong joint shows up. The
    // third bone, for example, turns by 0.6 and moves by 0.3 along X. MotionLocal repeats these
    // factors and must change together with them.
    for (size_t i = 0; i < a_Bones.size(); ++i)
        motion.Paths.push_back(
            ConstantPath(0.2f * static_cast<float>(i + 1), {0.1f * static_cast<float>(i + 1), 0, 0}));
    // The file object only has to last until the motion has been created from it; the returned
    // motion is used after it is gone.
    TestFile file(motionfiles::WriteMotionBinary(motion));
    return Motion(kyMotion_CreateFromFile(file.Get()));
}

// The local transform the motion gives the bone at position a_Index of its names.
kyXForm3d MotionLocal(size_t a_Index, float a_Scale = 1)
{
    // The index counts the motion's own bone names, which need not match the joint's index in the
    // pose. The scale affects the translation alone.
    const float i = static_cast<float>(a_Index + 1);
    return Local(AboutZ(0.2f * i), {0.1f * i * a_Scale, 0, 0});
}

kyXForm3d Identity()
{
    kyXForm3d xform;
    kyXForm3d_SetIdentity(&xform);
    return xform;
}
} // namespace

using PoseJoints = AnimationTest;

TEST_F(PoseJoints, WorldTransformsChainAttachmentsAndMotionThroughParents)
{
    Skeleton skeleton;
    EXPECT_EQ(kyPose_GetJointCount(skeleton.pose.get()), 4);
    skeleton.ExpectWorld(skeleton.Expected(Identity(), std::vector<kyXForm3d>(4, Identity())));

    Motion motion = MotionFor({"Hip", "Spine", "Head", "Tail"});
    const kyXForm3d root = Placement(1.2f, {5, 0, -2}, 0.4f);
    // The expected return is 4 when the motion names all four joints; a call without a motion is
    // expected to return 0.
    EXPECT_EQ(kyPose_SetMotion(skeleton.pose.get(), motion.get(), 0, &root), 4);
    skeleton.ExpectWorld(
        skeleton.Expected(root, {MotionLocal(0), MotionLocal(1), MotionLocal(2), MotionLocal(3)}));
    ExpectNear(TransformOf(skeleton.pose.get(), KY_POSE_ROOT), root);

    int count = 0;
    kyXForm3d* all = kyXFArray_GetElements(kyPose_GetAllJointTransforms(skeleton.pose.get()), &count);
    ASSERT_EQ(count, 4);
    ExpectNear(all[2], TransformOf(skeleton.pose.get(), 2));
}

TEST_F(PoseJoints, MovingTheRootMovesEveryJoint)
{
    Skeleton skeleton;
    Motion motion = MotionFor({"Hip", "Spine", "Head", "Tail"});
    kyPose_SetMotion(skeleton.pose.get(), motion.get(), 0, nullptr);
    const std::vector<kyXForm3d> locals = {MotionLocal(0), MotionLocal(1), MotionLocal(2), MotionLocal(3)};
    skeleton.ExpectWorld(skeleton.Expected(Identity(), locals));

    // Through the root's attachment, and through a placement without a motion.
    const kyXForm3d attachment = Placement(0.7f, {1, 2, 3});
    kyPose_SetJointAttachment(skeleton.pose.get(), KY_POSE_ROOT, &attachment);
    skeleton.ExpectWorld(skeleton.Expected(attachment, locals));
    const kyXForm3d placement = Placement(-0.3f, {0, 0, 4});
    // Without a motion the joints keep the local transforms sampled earlier and only the root
    // changes. The new root is the attachment times the placement, in that order, which matters
    // because both rotate and translate.
    EXPECT_EQ(kyPose_SetMotion(skeleton.pose.get(), nullptr, 0, &placement), 0);
    kyXForm3d root;
    kyXForm3d_Multiply(&attachment, &placement, &root);
    skeleton.ExpectWorld(skeleton.Expected(root, locals));
}

TEST_F(PoseJoints, AReadWithoutChangesRecomputesNothing)
{
    Skeleton skeleton;
    // This first read makes the pose compute its transforms before the rotation is changed
    // directly; Head is read because it hangs below the changed joint.
    const kyXForm3d before = TransformOf(skeleton.pose.get(), 2);
    // An input changed behind the pose's back is not seen until a joint is touched.
    skeleton.pose->Joints[1].Rotation = AboutZ(1.0f);
    ExpectNear(TransformOf(skeleton.pose.get(), 2), before);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(skeleton.pose->Joints[i].Touched, 0);

    const kyXForm3d attachment = skeleton.Attachments[1];
    // Sets the attachment the joint already has, so the only new input is the rotation written
    // above. It now appears in Spine and, through the parent chain, in Head.
    kyPose_SetJointAttachment(skeleton.pose.get(), 1, &attachment);
    skeleton.ExpectWorld(
        skeleton.Expected(Identity(), {Identity(), Local(AboutZ(1.0f), {0, 0, 0}), Identity(), Identity()}));
}

TEST_F(PoseJoints, ScaleStretchesAttachmentsAndSampledTranslationsButNotTheRoot)
{
    Skeleton skeleton;
    // A nonzero root offset is needed to show that the root is not scaled: it goes into Expected
    // as {1, 1, 1}, not {2, 2, 2}.
    const kyXForm3d rootAttachment = Placement(0, {1, 1, 1});
    kyPose_SetJointAttachment(skeleton.pose.get(), KY_POSE_ROOT, &rootAttachment);
    const kyVec3d scale = {2, 2, 2};
    kyPose_SetScale(skeleton.pose.get(), &scale);
    kyVec3d read{};
    kyPose_GetScale(skeleton.pose.get(), &read);
    EXPECT_EQ(read.X, 2.0f);
    Motion motion = MotionFor({"Hip", "Spine", "Head", "Tail"});
    kyPose_SetMotion(skeleton.pose.get(), motion.get(), 0, nullptr);
    skeleton.ExpectWorld(skeleton.Expected(
        rootAttachment, {MotionLocal(0, 2), MotionLocal(1, 2), MotionLocal(2, 2), MotionLocal(3, 2)}, scale));

    // A joint attached after the scale is scaled as well.
    int index = -1;
    const kyXForm3d attachment = Placement(0, {0, 0, 1});
    ASSERT_TRUE(kyPose_AddJoint(skeleton.pose.get(), 2, "Hat", &attachment, &index));
    kyXForm3d expected;
    const kyXForm3d stretched = Placement(0, {0, 0, 2});
    // The address taken here points into a temporary vector, which lives until the end of this
    // statement. The pointer must not be kept beyond it.
    kyXForm3d_Multiply(
        &skeleton.Expected(rootAttachment,
                           {MotionLocal(0, 2), MotionLocal(1, 2), MotionLocal(2, 2), MotionLocal(3, 2)},
                           scale)[2],
        &stretched, &expected);
    ExpectNear(TransformOf(skeleton.pose.get(), index), expected);
}

TEST_F(PoseJoints, JointsNeedAnEarlierParent)
{
    Pose pose(kyPose_Create());
    int index = -1;
    ASSERT_TRUE(kyPose_AddJoint(pose.get(), KY_POSE_ROOT, nullptr, nullptr, &index));
    // With one joint present, the next index would be 1, so 1 would be the joint's own parent, 5
    // lies past the end, and -2 is neither a joint nor the root.
    for (int parent : {1, 5, -2})
    {
        // Cleared on each pass so that the count of 1 belongs to this refusal alone.
        kyErrorLog_Reset();
        EXPECT_FALSE(kyPose_AddJoint(pose.get(), parent, "Bad", nullptr, &index)) << parent;
        EXPECT_EQ(kyErrorLog_GetCount(), 1);
    }
    EXPECT_EQ(kyPose_GetJointCount(pose.get()), 1);
    ASSERT_TRUE(kyPose_AddJoint(pose.get(), 0, "Good", nullptr, &index));
    EXPECT_EQ(index, 1);
    // The joint added with a null name counts as an empty string in the checksum, and the refused
    // names leave no trace.
    EXPECT_EQ(kyPose_GetNameChecksum(pose.get()), motionfiles::StringBlockChecksum({"", "Good"}));
}

using PoseMotion = AnimationTest;

TEST_F(PoseMotion, PathsAreTakenByIndexOnlyForTheSameNames)
{
    const std::vector<std::string> names = {"Hip", "Spine", "Head", "Tail"};
    struct Case
    {
        const char* Name;
        Motion Animation;
        // Which path of the motion each joint takes; -1 for none.
        std::vector<int> PathOfJoint;
    };
    // In the second case Hip is third in the motion, so joint 0 takes path 2, and Spine is absent,
    // so it gets none. In the third the order matches but the names were not kept, so no joint is
    // moved.
    Case cases[] = {
        {"same names", MotionFor(names), {0, 1, 2, 3}},
        {"other order", MotionFor({"Tail", "Head", "Hip"}), {2, -1, 1, 0}},
        {"names not kept", MotionFor(names, false), {-1, -1, -1, -1}},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ASSERT_NE(c.Animation, nullptr);
        Skeleton skeleton(names);
        kyPose_SetMotion(skeleton.pose.get(), c.Animation.get(), 0, nullptr);
        std::vector<kyXForm3d> locals;
        for (int path : c.PathOfJoint)
            locals.push_back(path < 0 ? Identity() : MotionLocal(size_t(path)));
        skeleton.ExpectWorld(skeleton.Expected(Identity(), locals));
    }
}

TEST_F(PoseMotion, BlendingMovesPartOfTheWay)
{
    const std::vector<std::string> names = {"Hip", "Spine", "Head", "Tail"};
    Motion motion = MotionFor(names);
    const kyXForm3d root = Placement(0.8f, {4, 0, 0});
    struct Case
    {
        float Amount;
        int BlendType;
        float Effective;
    };
    // Effective is the share of the way really covered. Linear uses the amount as it is; smooth
    // follows 3t² - 2t³, so 0.25 gives 0.1875 - 0.03125 = 0.15625, while 0.5 stays 0.5.
    const Case cases[] = {{0, KY_POSE_BLEND_LINEAR, 0},
                          {1, KY_POSE_BLEND_LINEAR, 1},
                          {0.25f, KY_POSE_BLEND_LINEAR, 0.25f},
                          {0.5f, KY_POSE_BLEND_SMOOTH, 0.5f},
                          {0.25f, KY_POSE_BLEND_SMOOTH, 0.15625f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Amount << " type " << c.BlendType);
        // Blending starts from the pose's current state, so each case needs a fresh skeleton whose
        // joints are still at identity.
        Skeleton skeleton(names);
        EXPECT_EQ(kyPose_BlendMotion(skeleton.pose.get(), motion.get(), 0, &root, c.Amount, c.BlendType), 4);
        std::vector<kyXForm3d> locals;
        for (size_t i = 0; i < names.size(); ++i)
        {
            // From identity, a turn about one fixed axis blends linearly in its angle, so angle
            // and offset can both be multiplied by the share. Head at 0.25 linear turns by 0.15
            // and moves by 0.075.
            const float step = static_cast<float>(i + 1);
            locals.push_back(Local(AboutZ(0.2f * step * c.Effective), {0.1f * step * c.Effective, 0, 0}));
        }
        kyQuaternion rootRotation;
        kyQuaternion_SetFromMatrix(&root, &rootRotation);
        // The root blends from no rotation and no offset too: at a share of 0.15625 it turns by
        // 0.125 of its 0.8 and moves 0.625 of its 4.
        kyQuaternion none = {1, 0, 0, 0};
        kyQuaternion_Slerp(&none, &rootRotation, c.Effective, &rootRotation);
        const kyXForm3d blendedRoot = Local(rootRotation, {4 * c.Effective, 0, 0});
        skeleton.ExpectWorld(skeleton.Expected(blendedRoot, locals));
    }
}
