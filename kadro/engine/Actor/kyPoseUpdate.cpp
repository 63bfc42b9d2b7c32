/*
 * Brings the world transforms up to date in one forward pass over the joints, after the root. Each
 * joint combines its parent's finished world transform with its own attachment and animated
 * transform, which works because a parent has a lower index than its children. The touched flags
 * choose the joints to recompute and carry a change down the hierarchy.
 */
#include "Actor/kyPose.h"

#include "Actor/kyPoseRecord.h"

namespace
{
// Sets a world transform's rotation from a quaternion, keeping its translation.
void SetRotation(kyXForm3d* a_Transform, const kyQuaternion& a_Rotation)
{
    const kyVec3d translation = a_Transform->Translation;
    kyQuaternion_ToMatrix(&a_Rotation, a_Transform);
    a_Transform->Translation = translation;
}

void UpdateRoot(kyPoseJoint& a_Root)
{
    kyQuaternion_Multiply(&a_Root.AttachmentRotation, &a_Root.Rotation, &a_Root.WorldRotation);
    SetRotation(a_Root.Transform, a_Root.WorldRotation);
    kyXForm3d_Transform(&a_Root.Attachment, &a_Root.Translation, &a_Root.Transform->Translation);
}

void UpdateJoint(kyPoseJoint& a_Joint, const kyPoseJoint& a_Parent)
{
    kyVec3d translation;
    // With the attachment rotation taken as identity, one quaternion product and a plain addition
    // replace the second product and the matrix transform.
    if (a_Joint.NoAttachmentRotation)
    {
        kyQuaternion_Multiply(&a_Parent.WorldRotation, &a_Joint.Rotation, &a_Joint.WorldRotation);
        kyVec3d_Add(&a_Joint.Translation, &a_Joint.Attachment.Translation, &translation);
    }
    else
    {
        kyQuaternion attached;
        kyQuaternion_Multiply(&a_Parent.WorldRotation, &a_Joint.AttachmentRotation, &attached);
        kyQuaternion_Multiply(&attached, &a_Joint.Rotation, &a_Joint.WorldRotation);
        kyXForm3d_Transform(&a_Joint.Attachment, &a_Joint.Translation, &translation);
    }
    kyQuaternion_ToMatrix(&a_Joint.WorldRotation, a_Joint.Transform);
    kyXForm3d_Transform(a_Parent.Transform, &translation, &a_Joint.Transform->Translation);
}
} // namespace

void kyPose_Update(kyPose* a_Pose)
{
    kyPoseJoint& root = a_Pose->RootJoint;
    // A moved root moves every joint, even when no joint input changed.
    if (!root.Touched && !a_Pose->Dirty)
        return;
    if (root.Touched)
        UpdateRoot(root);
    for (int i = 0; i < a_Pose->JointCount; ++i)
    {
        kyPoseJoint& joint = a_Pose->Joints[i];
        const kyPoseJoint& parent =
            joint.ParentJoint == KY_POSE_ROOT ? root : a_Pose->Joints[joint.ParentJoint];
        // In a chain 0, 1, 2, touching joint 0 recomputes all three, while touching joint 2
        // recomputes only that one.
        if (!joint.Touched && !parent.Touched)
            continue;
        joint.Touched = 1;
        UpdateJoint(joint, parent);
    }
    // The flags are cleared in a pass of their own, since later children still read their parent's
    // flag during the update.
    for (int i = 0; i < a_Pose->JointCount; ++i)
        a_Pose->Joints[i].Touched = 0;
    root.Touched = 0;
    a_Pose->Dirty = 0;
}
