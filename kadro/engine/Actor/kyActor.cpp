// Actors: one figure made from a definition, with its own pose and placement.
#include "Actor/kyActor.h"

#include "Actor/kyActorError.h"
#include "Actor/kyActorRecord.h"
#include "Actor/kyBody.h"
#include "Actor/kyPose.h"
#include "Actor/kyPuppet.h"
#include "Engine/kyRam.h"

namespace
{
// Joint i of the pose is bone i of the body.
bool AddJoints(kyActor* a_Actor, const kyBody* a_Body)
{
    // The body's numbering is kept because kyActor_GetBoneIndex finds an index in the body and the
    // callers hand it to the pose unchanged. A parent's number is likewise passed on as a joint
    // number.
    for (int i = 0; i < kyBody_GetBoneCount(a_Body); ++i)
    {
        const char* name = nullptr;
        kyXForm3d attachment;
        int parent = 0;
        int index = 0;
        if (!kyBody_GetBone(a_Body, i, &name, &attachment, &parent) ||
            !kyPose_AddJoint(a_Actor->Pose, parent, name, &attachment, &index))
            return false;
    }
    return true;
}

// Releases only what the actor itself owns. The definition's reference is left alone, so
// kyActor_Create can use this before it has taken one.
void Free(kyActor* a_Actor)
{
    kyPuppet_Destroy(&a_Actor->Puppet);
    kyPose_Destroy(&a_Actor->Pose);
    kyRam_Free(a_Actor);
}
} // namespace

kyActor* kyActor_Create(kyActor_Def* a_Def)
{
    if (!a_Def->Body)
    {
        KY_ACTOR_ERROR(KY_SOURCE_ACTOR, "a definition without a body makes no actor");
        return nullptr;
    }
    auto* actor = static_cast<kyActor*>(kyRam_AllocateClear(sizeof(kyActor)));
    // When the record was not allocated, the short circuit skips the pose. On either failure no
    // pose exists, so the branch frees the record alone.
    if (!actor || !(actor->Pose = kyPose_Create()))
    {
        KY_ACTOR_ERROR(KY_SOURCE_ACTOR, "out of memory");
        kyRam_Free(actor);
        return nullptr;
    }
    actor->BlendType = KY_POSE_BLEND_SMOOTH;
    actor->ActorDefinition = a_Def;
    // The cleared record holds 0 here, which would be the body's first bone, so the root's -1 has
    // to be written.
    actor->ExtBoxBoneIndex = KY_ACTOR_ROOT_BONE;
    actor->CullBoxBoneIndex = KY_ACTOR_ROOT_BONE;
    if (!AddJoints(actor, a_Def->Body))
    {
        KY_ACTOR_ERROR(KY_SOURCE_ACTOR, "the body's skeleton makes no pose");
        Free(actor);
        return nullptr;
    }
    // Taken last, so that no failure above has to give the reference back.
    kyActor_DefCreateRef(a_Def);
    return actor;
}

// RefCount starts at 0 and counts only the holders beyond the creator. After one create and one
// call here, the first kyActor_Destroy lowers 1 to 0 and the second frees the actor.
void kyActor_CreateRef(kyActor* a_Actor)
{
    ++a_Actor->RefCount;
}

void kyActor_Destroy(kyActor** a_Actor)
{
    if (!a_Actor || !*a_Actor)
        return;
    kyActor* actor = *a_Actor;
    if (actor->RefCount > 0)
    {
        --actor->RefCount;
        return;
    }
    // The puppet and the pose go before the body they were made for.
    kyActor_Def* def = actor->ActorDefinition;
    // The definition's pointer was copied out first, because this call frees the record that holds
    // it.
    Free(actor);
    // Gives back the reference taken in kyActor_Create; the body and motions go with it when no
    // other reference is left.
    kyActor_DefDestroy(&def);
    *a_Actor = nullptr;
}

kyActor_Def* kyActor_GetActorDef(const kyActor* a_Actor)
{
    return a_Actor->ActorDefinition;
}

void* kyActor_GetUserData(const kyActor* a_Actor)
{
    return a_Actor->UserData;
}

void kyActor_SetUserData(kyActor* a_Actor, void* a_UserData)
{
    a_Actor->UserData = a_UserData;
}

bool kyActor_GetBoneIndex(const kyActor* a_Actor, const char* a_BoneName, int* a_Index)
{
    if (!a_BoneName)
    {
        *a_Index = KY_ACTOR_ROOT_BONE;
        return true;
    }
    // The lookup fills these two as well; only the index is wanted.
    int parent = 0;
    kyXForm3d attachment;
    if (!kyBody_GetBoneByName(a_Actor->ActorDefinition->Body, a_BoneName, a_Index, &attachment, &parent))
    {
        KY_ACTOR_ERROR(KY_SOURCE_ACTOR, a_BoneName);
        return false;
    }
    return true;
}

bool kyActor_SetPose(kyActor* a_Actor, kyMotion* a_Motion, float a_Time, const kyXForm3d* a_XForm)
{
    kyPose_SetMotion(a_Actor->Pose, a_Motion, a_Time, a_XForm);
    return true;
}

bool kyActor_BlendPose(kyActor* a_Actor, kyMotion* a_Motion, float a_Time, const kyXForm3d* a_XForm,
                       float a_Amount)
{
    kyPose_BlendMotion(a_Actor->Pose, a_Motion, a_Time, a_XForm, a_Amount, a_Actor->BlendType);
    return true;
}

bool kyActor_SetBoneAttachment(kyActor* a_Actor, const char* a_BoneName, const kyXForm3d* a_XForm)
{
    int bone = 0;
    // The name is resolved before the pose is touched, so an unknown bone changes nothing.
    if (!kyActor_GetBoneIndex(a_Actor, a_BoneName, &bone))
        return false;
    kyPose_SetJointAttachment(a_Actor->Pose, bone, a_XForm);
    return true;
}

bool kyActor_GetBoneTransform(kyActor* a_Actor, const char* a_BoneName, kyXForm3d* a_XForm)
{
    int bone = 0;
    if (!kyActor_GetBoneIndex(a_Actor, a_BoneName, &bone))
        return false;
    kyPose_GetJointTransform(a_Actor->Pose, bone, a_XForm);
    return true;
}

void kyActor_SetScale(kyActor* a_Actor, float a_ScaleX, float a_ScaleY, float a_ScaleZ)
{
    const kyVec3d scale = {a_ScaleX, a_ScaleY, a_ScaleZ};
    // The scale lives in the pose, where kyActor_GetBoneOrientedBox reads it back. The stored
    // collision and culling boxes are moved to their bone but not scaled by it.
    kyPose_SetScale(a_Actor->Pose, &scale);
}
