#pragma once
// Poses: an actor's skeleton in one state. A root joint places the actor in the world;
// every other joint has a rest attachment to its parent and the rotation and translation
// that motions give it. World transforms are recomputed lazily, for the joints whose
// inputs changed, when a transform is read.

#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

struct kyMotion;
struct kyPose;
struct kyXFArray;

// The joint index of the root.
constexpr int KY_POSE_ROOT = -1;
// Blend types: the amount as given, or eased in and out.
constexpr int KY_POSE_BLEND_LINEAR = 0;
constexpr int KY_POSE_BLEND_SMOOTH = 1;

kyPose* kyPose_Create();
void kyPose_Destroy(kyPose** a_Pose);

// Adds a joint under a_ParentJoint (the root or an earlier joint) with an optional name
// and attachment (identity when null); a_Index gets its index. False (engine error) on
// a parent that is not an earlier joint or when memory runs out.
bool kyPose_AddJoint(kyPose* a_Pose, int a_ParentJoint, const char* a_Name, const kyXForm3d* a_Attachment,
                     int* a_Index);
int kyPose_GetJointCount(const kyPose* a_Pose);
int kyPose_GetNameChecksum(const kyPose* a_Pose);
// The rest transform of a joint relative to its parent; for the root, the actor's
// placement in the world.
void kyPose_SetJointAttachment(kyPose* a_Pose, int a_Joint, const kyXForm3d* a_XForm);
// The joint's world transform, after an update.
void kyPose_GetJointTransform(kyPose* a_Pose, int a_Joint, kyXForm3d* a_XForm);
// The world transforms of every joint, after an update.
kyXFArray* kyPose_GetAllJointTransforms(kyPose* a_Pose);

void kyPose_GetScale(const kyPose* a_Pose, kyVec3d* a_Scale);
// Scales every joint's attachment translation and later sampled translations (not the
// root's attachment).
void kyPose_SetScale(kyPose* a_Pose, const kyVec3d* a_Scale);

// Samples a_Motion at a_Time into the joints and places the root at a_XForm; either may
// be null. Returns the number of joints the motion was sampled for (0 without a motion).
int kyPose_SetMotion(kyPose* a_Pose, kyMotion* a_Motion, float a_Time, const kyXForm3d* a_XForm);
// The same, moving each joint and the root only a_Amount of the way from where it is.
int kyPose_BlendMotion(kyPose* a_Pose, kyMotion* a_Motion, float a_Time, const kyXForm3d* a_XForm,
                       float a_Amount, int a_BlendType);

// Recomputes the world transforms of the joints whose inputs changed.
void kyPose_Update(kyPose* a_Pose);
