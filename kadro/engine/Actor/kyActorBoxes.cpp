// The actor's boxes: the collision and culling boxes that follow a bone, and the boxes of
// the bones in the current pose.
#include "Actor/kyActor.h"

#include "Actor/kyActorRecord.h"
#include "Actor/kyBody.h"
#include "Actor/kyPose.h"

#include <algorithm>
#include <iterator>

namespace
{
// The bound of a box that holds nothing yet; points have to lie within it for Extend to work from
// an empty box.
constexpr float EMPTY_BOX_EXTENT = 9e9f;

kyVec3d BonePosition(kyActor* a_Actor, int a_BoneIndex)
{
    kyXForm3d transform;
    kyPose_GetJointTransform(a_Actor->Pose, a_BoneIndex, &transform);
    return transform.Translation;
}

// Works on a copy, so the stored box stays relative to its bone and does not drift with repeated
// queries.
kyExtBox Moved(const kyExtBox& a_Box, const kyVec3d& a_Offset)
{
    kyExtBox box = a_Box;
    kyExtBox_Translate(&box, a_Offset.X, a_Offset.Y, a_Offset.Z);
    return box;
}

// An inverted box, with its minimum above its maximum. Extending it by the point (1, 2, 3) makes
// both Min and Max (1, 2, 3), so the first point needs no special case.
kyExtBox EmptyBox()
{
    return {{EMPTY_BOX_EXTENT, EMPTY_BOX_EXTENT, EMPTY_BOX_EXTENT},
            {-EMPTY_BOX_EXTENT, -EMPTY_BOX_EXTENT, -EMPTY_BOX_EXTENT}};
}

void Extend(kyExtBox* a_Box, const kyVec3d& a_Point)
{
    a_Box->Min = {std::min(a_Box->Min.X, a_Point.X), std::min(a_Box->Min.Y, a_Point.Y),
                  std::min(a_Box->Min.Z, a_Point.Z)};
    a_Box->Max = {std::max(a_Box->Max.X, a_Point.X), std::max(a_Box->Max.Y, a_Point.Y),
                  std::max(a_Box->Max.Z, a_Point.Z)};
}

// Grows a_Box by the eight corners of the bone's oriented box; false when it has none.
bool ExtendByBone(kyActor* a_Actor, int a_BoneIndex, kyExtBox* a_Box)
{
    kyVec3d corner;
    kyVec3d edges[3];
    // Fails before a_Box is touched, so kyActor_GetPoseExtBox can pass over a bone without a box
    // and keep what it has gathered.
    if (!kyActor_GetBoneOrientedBox(a_Actor, a_BoneIndex, &corner, &edges[0], &edges[1], &edges[2]))
        return false;
    // The three low bits of i choose which edges are added to the corner: 0 is the corner itself,
    // 5 (binary 101) adds the X and Z edges, and 7 reaches the opposite corner.
    for (int i = 0; i < 8; ++i)
    {
        kyVec3d point = corner;
        for (int axis = 0; axis < 3; ++axis)
            if (i & (1 << axis))
                kyVec3d_Add(&point, &edges[axis], &point);
        Extend(a_Box, point);
    }
    return true;
}

bool AnyNonZero(const kyExtBox& a_Box)
{
    const float values[] = {a_Box.Min.X, a_Box.Min.Y, a_Box.Min.Z, a_Box.Max.X, a_Box.Max.Y, a_Box.Max.Z};
    return std::any_of(std::begin(values), std::end(values), [](float a_Value) { return a_Value != 0.0f; });
}
} // namespace

bool kyActor_GetBoneOrientedBox(kyActor* a_Actor, int a_BoneIndex, kyVec3d* a_Corner, kyVec3d* a_EdgeX,
                                kyVec3d* a_EdgeY, kyVec3d* a_EdgeZ)
{
    kyVec3d min;
    kyVec3d max;
    if (!kyBody_GetBoundingBox(a_Actor->ActorDefinition->Body, a_BoneIndex, &min, &max))
        return false;
    kyVec3d scale;
    kyPose_GetScale(a_Actor->Pose, &scale);
    // Scaling is done along the bone's own axes, before the joint turns the box. With X from -1 to
    // 1 and a scale of 2, the corner starts at -2 and the X edge is 4 long.
    const kyVec3d scaledMin = {min.X * scale.X, min.Y * scale.Y, min.Z * scale.Z};
    const kyVec3d edgeX = {(max.X - min.X) * scale.X, 0, 0};
    const kyVec3d edgeY = {0, (max.Y - min.Y) * scale.Y, 0};
    const kyVec3d edgeZ = {0, 0, (max.Z - min.Z) * scale.Z};
    kyXForm3d transform;
    kyPose_GetJointTransform(a_Actor->Pose, a_BoneIndex, &transform);
    kyXForm3d_Transform(&transform, &scaledMin, a_Corner);
    // Edges are directions, so they are rotated but not translated; otherwise the joint's position
    // would be added again with each edge that ExtendByBone sums.
    kyXForm3d_Rotate(&transform, &edgeX, a_EdgeX);
    kyXForm3d_Rotate(&transform, &edgeY, a_EdgeY);
    kyXForm3d_Rotate(&transform, &edgeZ, a_EdgeZ);
    return true;
}

bool kyActor_GetBoneExtBox(kyActor* a_Actor, int a_BoneIndex, kyExtBox* a_Box)
{
    // Built in a local, so a failure leaves a_Box as it was.
    kyExtBox box = EmptyBox();
    if (!ExtendByBone(a_Actor, a_BoneIndex, &box))
        return false;
    *a_Box = box;
    return true;
}

bool kyActor_GetPoseExtBox(kyActor* a_Actor, kyExtBox* a_Box)
{
    kyExtBox box = EmptyBox();
    bool any = false;
    // The loop starts at bone 0, so the box kept under the root index is not included.
    // ExtendByBone stands left of the || and therefore still runs after a box has been found.
    for (int i = 0; i < kyBody_GetBoneCount(a_Actor->ActorDefinition->Body); ++i)
        any = ExtendByBone(a_Actor, i, &box) || any;
    if (any)
        *a_Box = box;
    return any;
}

bool kyActor_SetExtBox(kyActor* a_Actor, const kyExtBox* a_Box, const char* a_CenterBoneName)
{
    a_Actor->ExtBox = *a_Box;
    int bone = 0;
    if (!kyActor_GetBoneIndex(a_Actor, a_CenterBoneName, &bone))
        return false;
    a_Actor->ExtBoxBoneIndex = bone;
    return true;
}

bool kyActor_GetExtBox(kyActor* a_Actor, kyExtBox* a_Box)
{
    *a_Box = Moved(a_Actor->ExtBox, BonePosition(a_Actor, a_Actor->ExtBoxBoneIndex));
    return true;
}

bool kyActor_SetCullBox(kyActor* a_Actor, const kyExtBox* a_Box, const char* a_CenterBoneName)
{
    int bone = 0;
    if (!kyActor_GetBoneIndex(a_Actor, a_CenterBoneName, &bone))
        return false;
    a_Actor->CullBoxBoneIndex = bone;
    a_Actor->CullBox = *a_Box;
    // The flag follows from the box: six zeros give 0, while a single non-zero value such as Max.Y
    // = 5 gives 1.
    a_Actor->CullBoxEnabled = AnyNonZero(*a_Box) ? 1 : 0;
    return true;
}

// The box is filled in even while culling is off, so a caller has to look at a_Enabled before
// using it.
bool kyActor_GetCullBox(kyActor* a_Actor, kyExtBox* a_Box, bool* a_Enabled)
{
    *a_Box = Moved(a_Actor->CullBox, BonePosition(a_Actor, a_Actor->CullBoxBoneIndex));
    *a_Enabled = a_Actor->CullBoxEnabled != 0;
    return true;
}
