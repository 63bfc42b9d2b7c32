/*
 * Builds and owns a skeleton: a root joint inside the record, a growing array of joints, and a
 * name block and an array of world transforms that run parallel to it by index. Changes to
 * attachments or scale compute no world transforms; they mark the joints as touched and the pose
 * as dirty, and the functions that read transforms run kyPose_Update first. Adding a joint
 * replaces the transform array, so the pointers from joints into it are set again each time.
 */
#include "Actor/kyPose.h"

#include "Actor/kyActorError.h"
#include "Actor/kyPoseRecord.h"
#include "Actor/kyStrBlock.h"
#include "Actor/kyXFArray.h"
#include "Engine/kyRam.h"

#include <cmath>

namespace
{
constexpr float IDENTITY_TOLERANCE = 0.0001f;

bool IsIdentityRotation(const kyQuaternion& a_Q)
{
    // W needs no test: in a unit quaternion with X, Y and Z near zero it is close to 1 or -1, and
    // both stand for the same rotation. About a single axis the tolerance allows roughly 0.0002
    // radians.
    return std::fabs(a_Q.X) <= IDENTITY_TOLERANCE && std::fabs(a_Q.Y) <= IDENTITY_TOLERANCE &&
           std::fabs(a_Q.Z) <= IDENTITY_TOLERANCE;
}

kyVec3d Scaled(const kyVec3d& a_V, const kyVec3d& a_Scale)
{
    return {a_V.X * a_Scale.X, a_V.Y * a_Scale.Y, a_V.Z * a_Scale.Z};
}

// The attachment and everything derived from it; the root's is never scaled.
void SetAttachment(kyPose* a_Pose, kyPoseJoint* a_Joint, const kyXForm3d& a_XForm)
{
    a_Joint->Attachment = a_XForm;
    kyQuaternion_SetFromMatrix(&a_XForm, &a_Joint->AttachmentRotation);
    // Kept so that a later scale starts from the original translation and does not multiply onto
    // an earlier scale.
    a_Joint->UnscaledAttachmentTranslation = a_XForm.Translation;
    if (a_Joint != &a_Pose->RootJoint)
        a_Joint->Attachment.Translation = Scaled(a_XForm.Translation, a_Pose->Scale);
    // Lets the update skip the attachment rotation for this joint, so it has to be set again
    // whenever the attachment changes.
    a_Joint->NoAttachmentRotation = IsIdentityRotation(a_Joint->AttachmentRotation) ? 1 : 0;
    a_Joint->Touched = 1;
}

void InitialiseJoint(kyPose* a_Pose, kyPoseJoint* a_Joint, int a_Parent, const kyXForm3d& a_Attachment)
{
    a_Joint->ParentJoint = a_Parent;
    SetAttachment(a_Pose, a_Joint, a_Attachment);
    kyQuaternion_SetIdentity(&a_Joint->WorldRotation);
    kyQuaternion_SetIdentity(&a_Joint->Rotation);
    kyVec3d_SetZero(&a_Joint->Translation);
}

// Points every joint at its element of Transforms and the root at RootTransform.
void LinkTransforms(kyPose* a_Pose)
{
    int count = 0;
    kyXForm3d* elements = kyXFArray_GetElements(a_Pose->Transforms, &count);
    for (int i = 0; i < a_Pose->JointCount; ++i)
        a_Pose->Joints[i].Transform = &elements[i];
    a_Pose->RootJoint.Transform = &a_Pose->RootTransform;
}

bool Refuse(const char* a_Text)
{
    KY_ACTOR_ERROR(KY_SOURCE_POSE, a_Text);
    return false;
}
} // namespace

kyPose* kyPose_Create()
{
    auto* pose = static_cast<kyPose*>(kyRam_AllocateClear(sizeof(kyPose)));
    if (pose)
    {
        pose->JointNames = kyStrBlock_Create();
        pose->Transforms = kyXFArray_Create(0);
    }
    if (!pose || !pose->JointNames || !pose->Transforms)
    {
        Refuse("out of memory");
        kyPose_Destroy(&pose);
        return nullptr;
    }
    // The cleared record has a scale of zero, which would collapse the attachments of joints added
    // later onto their parents.
    pose->Scale = {1, 1, 1};
    kyXForm3d identity;
    kyXForm3d_SetIdentity(&identity);
    InitialiseJoint(pose, &pose->RootJoint, KY_POSE_ROOT, identity);
    kyXForm3d_SetIdentity(&pose->RootTransform);
    LinkTransforms(pose);
    return pose;
}

void kyPose_Destroy(kyPose** a_Pose)
{
    if (!a_Pose || !*a_Pose)
        return;
    kyStrBlock_Destroy(&(*a_Pose)->JointNames);
    kyXFArray_Destroy(&(*a_Pose)->Transforms);
    kyRam_Free((*a_Pose)->Joints);
    kyRam_Free(*a_Pose);
    *a_Pose = nullptr;
}

kyPoseJoint* kyPose_Joint(kyPose* a_Pose, int a_Index)
{
    // The pointer returned for a joint other than the root holds only until the next
    // kyPose_AddJoint, which may move the array.
    if (a_Index == KY_POSE_ROOT)
        return &a_Pose->RootJoint;
    if (a_Index >= 0 && a_Index < a_Pose->JointCount)
        return &a_Pose->Joints[a_Index];
    Refuse("no such joint");
    return nullptr;
}

bool kyPose_AddJoint(kyPose* a_Pose, int a_ParentJoint, const char* a_Name, const kyXForm3d* a_Attachment,
                     int* a_Index)
{
    // The update walks the joints in index order and needs every parent done first.
    if (a_ParentJoint < KY_POSE_ROOT || a_ParentJoint >= a_Pose->JointCount)
        return Refuse("the parent must be the root or an earlier joint");
    // Everything that can fail comes before JointCount grows, so a refused joint is not counted
    // and a_Index stays unwritten. With 3 joints present, parents -1 to 2 are accepted and the new
    // joint gets index 3.
    auto* joints = static_cast<kyPoseJoint*>(
        kyRam_Realloc(a_Pose->Joints, sizeof(kyPoseJoint) * (size_t(a_Pose->JointCount) + 1)));
    if (!joints)
        return Refuse("out of memory for joints");
    // Stored at once, because the old block may be gone even if a later step fails.
    a_Pose->Joints = joints;
    kyXFArray* transforms = kyXFArray_Create(a_Pose->JointCount + 1);
    if (!transforms)
        return Refuse("out of memory for transforms");
    if (!kyStrBlock_Append(&a_Pose->JointNames, a_Name ? a_Name : ""))
    {
        kyXFArray_Destroy(&transforms);
        return Refuse("joint name refused");
    }
    // The joints keep the world transforms already computed for them.
    int count = 0;
    const kyXForm3d* old = kyXFArray_GetElements(a_Pose->Transforms, &count);
    kyXForm3d* copies = kyXFArray_GetElements(transforms, &count);
    for (int i = 0; i < a_Pose->JointCount; ++i)
        copies[i] = old[i];
    kyXFArray_Destroy(&a_Pose->Transforms);
    a_Pose->Transforms = transforms;
    const int index = a_Pose->JointCount++;
    // Until this call the Transform pointers still refer to the destroyed array, and the new joint
    // has none.
    LinkTransforms(a_Pose);
    kyXForm3d identity;
    kyXForm3d_SetIdentity(&identity);
    InitialiseJoint(a_Pose, &a_Pose->Joints[index], a_ParentJoint, a_Attachment ? *a_Attachment : identity);
    a_Pose->Dirty = 1;
    // Motions compare this checksum to decide whether their paths can be taken by joint index, so
    // it must follow each added name.
    a_Pose->NameChecksum = kyStrBlock_GetChecksum(a_Pose->JointNames);
    *a_Index = index;
    return true;
}

int kyPose_GetJointCount(const kyPose* a_Pose)
{
    return a_Pose->JointCount;
}

int kyPose_GetNameChecksum(const kyPose* a_Pose)
{
    return a_Pose->NameChecksum;
}

void kyPose_SetJointAttachment(kyPose* a_Pose, int a_Joint, const kyXForm3d* a_XForm)
{
    kyPoseJoint* joint = kyPose_Joint(a_Pose, a_Joint);
    if (!joint)
        return;
    SetAttachment(a_Pose, joint, *a_XForm);
    a_Pose->Dirty = 1;
}

void kyPose_GetJointTransform(kyPose* a_Pose, int a_Joint, kyXForm3d* a_XForm)
{
    kyPoseJoint* joint = kyPose_Joint(a_Pose, a_Joint);
    if (!joint)
        return;
    kyPose_Update(a_Pose);
    *a_XForm = *joint->Transform;
}

kyXFArray* kyPose_GetAllJointTransforms(kyPose* a_Pose)
{
    kyPose_Update(a_Pose);
    // The pose keeps ownership, and the next kyPose_AddJoint destroys this array. The root's
    // transform is not in it.
    return a_Pose->Transforms;
}

void kyPose_GetScale(const kyPose* a_Pose, kyVec3d* a_Scale)
{
    *a_Scale = a_Pose->Scale;
}

void kyPose_SetScale(kyPose* a_Pose, const kyVec3d* a_Scale)
{
    a_Pose->Scale = *a_Scale;
    for (int i = 0; i < a_Pose->JointCount; ++i)
    {
        kyPoseJoint& joint = a_Pose->Joints[i];
        // An unscaled X of 2 gives 6 at scale 3 and 2 again at scale 1. The animated Translation
        // is left alone: it was scaled when sampled and takes the new scale with the next motion.
        joint.Attachment.Translation = Scaled(joint.UnscaledAttachmentTranslation, *a_Scale);
        joint.Touched = 1;
    }
    a_Pose->Dirty = 1;
}
