#include "Actor/kyMotion.h"
#include "Actor/kyPose.h"
#include "Actor/kyPoseRecord.h"
#include "Actor/kyStrBlock.h"

namespace
{
struct Sampled
{
    kyQuaternion Rotation;
    kyVec3d Translation;
};

// Samples the motion for one joint, by index or by its name; false when the motion has
// no path for it. The translation is scaled by the pose's scale.
bool SampleJoint(kyPose* a_Pose, kyMotion* a_Motion, bool a_ByIndex, int a_Joint, float a_Time,
                 Sampled* a_Out)
{
    const bool found =
        a_ByIndex ? kyMotion_SampleByIndex(a_Motion, a_Joint, a_Time, &a_Out->Rotation, &a_Out->Translation)
                  : kyMotion_SampleByName(a_Motion, kyStrBlock_GetString(a_Pose->JointNames, a_Joint), a_Time,
                                          &a_Out->Rotation, &a_Out->Translation);
    const kyVec3d& scale = a_Pose->Scale;
    a_Out->Translation = {a_Out->Translation.X * scale.X, a_Out->Translation.Y * scale.Y,
                          a_Out->Translation.Z * scale.Z};
    return found;
}

// Paths are taken by joint index when the motion was made for the same joint names.
bool TakesPathsByIndex(const kyPose* a_Pose, const kyMotion* a_Motion)
{
    return kyMotion_GetMaintainNames(a_Motion) && kyMotion_GetNameChecksum(a_Motion) == a_Pose->NameChecksum;
}

void BlendInto(kyQuaternion* a_Rotation, kyVec3d* a_Translation, const kyQuaternion& a_Rotation1,
               const kyVec3d& a_Translation1, float a_Amount)
{
    kyQuaternion_Slerp(a_Rotation, &a_Rotation1, a_Amount, a_Rotation);
    kyVec3d delta;
    kyVec3d_Subtract(&a_Translation1, a_Translation, &delta);
    kyVec3d_AddScaled(a_Translation, a_Amount, &delta, a_Translation);
}

// Marks the pose dirty and hands every joint the motion has a path for to a_Apply with
// its sample; the joint count, or 0 without a motion.
template <class Apply> int ApplyMotion(kyPose* a_Pose, kyMotion* a_Motion, float a_Time, const Apply& a_Apply)
{
    if (!a_Motion)
        return 0;
    a_Pose->Dirty = 1;
    const bool byIndex = TakesPathsByIndex(a_Pose, a_Motion);
    for (int i = 0; i < a_Pose->JointCount; ++i)
    {
        Sampled sampled;
        if (!SampleJoint(a_Pose, a_Motion, byIndex, i, a_Time, &sampled))
            continue;
        kyPoseJoint& joint = a_Pose->Joints[i];
        a_Apply(joint, sampled);
        joint.Touched = 1;
    }
    return a_Pose->JointCount;
}
} // namespace

int kyPose_SetMotion(kyPose* a_Pose, kyMotion* a_Motion, float a_Time, const kyXForm3d* a_XForm)
{
    if (a_XForm)
    {
        kyQuaternion_SetFromMatrix(a_XForm, &a_Pose->RootJoint.Rotation);
        a_Pose->RootJoint.Translation = a_XForm->Translation;
        a_Pose->RootJoint.Touched = 1;
    }
    return ApplyMotion(a_Pose, a_Motion, a_Time,
                       [](kyPoseJoint& a_Joint, const Sampled& a_Sampled)
                       {
                           a_Joint.Rotation = a_Sampled.Rotation;
                           a_Joint.Translation = a_Sampled.Translation;
                       });
}

int kyPose_BlendMotion(kyPose* a_Pose, kyMotion* a_Motion, float a_Time, const kyXForm3d* a_XForm,
                       float a_Amount, int a_BlendType)
{
    const float amount = a_BlendType == KY_POSE_BLEND_SMOOTH
                             ? 3 * a_Amount * a_Amount - 2 * a_Amount * a_Amount * a_Amount
                             : a_Amount;
    if (a_XForm)
    {
        kyQuaternion rotation;
        kyQuaternion_SetFromMatrix(a_XForm, &rotation);
        kyPoseJoint& root = a_Pose->RootJoint;
        BlendInto(&root.Rotation, &root.Translation, rotation, a_XForm->Translation, amount);
        root.Touched = 1;
    }
    return ApplyMotion(a_Pose, a_Motion, a_Time,
                       [amount](kyPoseJoint& a_Joint, const Sampled& a_Sampled) {
                           BlendInto(&a_Joint.Rotation, &a_Joint.Translation, a_Sampled.Rotation,
                                     a_Sampled.Translation, amount);
                       });
}
