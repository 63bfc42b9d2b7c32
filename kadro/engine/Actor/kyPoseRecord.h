#pragma once
// The record behind a kyPose handle, for the pose's modules.

#include "Actor/kyPose.h"
#include "Engine/kyQuaternion.h"

#include <cstdint>

struct kyStrBlock;

struct kyPoseJoint
{
    int32_t ParentJoint;  // KY_POSE_ROOT or an earlier joint
    kyXForm3d* Transform; // the world transform: an element of Transforms, or RootTransform
    kyQuaternion WorldRotation;
    kyVec3d UnscaledAttachmentTranslation;
    kyQuaternion AttachmentRotation;
    kyXForm3d Attachment; // its translation is the unscaled one times the pose's scale
    kyVec3d Translation;  // the animated transform relative to the attachment
    kyQuaternion Rotation;
    int32_t Touched;
    int32_t NoAttachmentRotation;
};

struct kyPose
{
    int32_t JointCount;
    int32_t NameChecksum;
    int32_t Dirty;
    kyStrBlock* JointNames;
    kyVec3d Scale;
    kyPoseJoint RootJoint;
    kyXForm3d RootTransform;
    kyXFArray* Transforms;
    kyPoseJoint* Joints;
};

// The joint of an index (the root for KY_POSE_ROOT), or null (engine error) outside.
kyPoseJoint* kyPose_Joint(kyPose* a_Pose, int a_Index);
