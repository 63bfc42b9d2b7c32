// The actor in a world: its puppet, the puppet's options and drawing.
#include "Actor/kyActor.h"

#include "Actor/kyActorError.h"
#include "Actor/kyActorRecord.h"
#include "Actor/kyBody.h"
#include "Actor/kyPuppet.h"

namespace
{
// The actor's puppet; null (engine error) for an actor outside any world.
kyPuppet* PuppetOf(const kyActor* a_Actor)
{
    if (!a_Actor->Puppet)
        KY_ACTOR_ERROR(KY_SOURCE_ACTOR, "the actor is in no world");
    return a_Actor->Puppet;
}
} // namespace

bool kyActor_CreatePuppet(kyActor* a_Actor, kyWorld* a_World)
{
    // The old puppet goes first, so when creation fails the actor is left with none rather than
    // with the previous one.
    kyPuppet_Destroy(&a_Actor->Puppet);
    a_Actor->Puppet = kyPuppet_Create(a_Actor->ActorDefinition->Body, a_World);
    // Puppet and PuppetWorld change together: the world is recorded only while a puppet exists,
    // and kyActor_DestroyPuppet relies on it to tell whose puppet this is.
    a_Actor->PuppetWorld = a_Actor->Puppet ? a_World : nullptr;
    if (!a_Actor->Puppet)
    {
        KY_ACTOR_ERROR(KY_SOURCE_ACTOR, "no puppet");
        return false;
    }
    // The box is written straight into the actor, which works because kyActor_GetBoneExtBox stores
    // nothing when it fails.
    if (!kyActor_GetBoneExtBox(a_Actor, KY_ACTOR_ROOT_BONE, &a_Actor->ExtBox))
    {
        KY_ACTOR_ERROR(KY_SOURCE_ACTOR, "no box around the body");
        // PuppetWorld was set to a_World above, so the comparison inside matches and the
        // half-finished puppet is dropped.
        kyActor_DestroyPuppet(a_Actor, a_World);
        return false;
    }
    return true;
}

void kyActor_DestroyPuppet(kyActor* a_Actor, kyWorld* a_World)
{
    // An actor that has moved from one world to another keeps its new puppet when the first world
    // lets go of it late, since the worlds differ.
    if (a_Actor->PuppetWorld != a_World)
        return;
    kyPuppet_Destroy(&a_Actor->Puppet);
    a_Actor->PuppetWorld = nullptr;
}

bool kyActor_GetLightingOptions(kyActor* a_Actor, bool* a_UseFillLight, kyVec3d* a_FillLightNormal,
                                float* a_FillLightRed, float* a_FillLightGreen, float* a_FillLightBlue,
                                float* a_AmbientLightRed, float* a_AmbientLightGreen,
                                float* a_AmbientLightBlue, bool* a_UseAmbientLightFromFloor,
                                int* a_MaximumDynamicLightsToUse, const char** a_LightReferenceBoneName,
                                bool* a_PerBoneLighting)
{
    const kyPuppet* puppet = PuppetOf(a_Actor);
    if (!puppet)
        return false;
    // The puppet knows its reference bone by index, so the index is fetched here and turned into a
    // name below.
    int bone = KY_ACTOR_ROOT_BONE;
    kyPuppet_GetLightingOptions(puppet, a_UseFillLight, a_FillLightNormal, a_FillLightRed, a_FillLightGreen,
                                a_FillLightBlue, a_AmbientLightRed, a_AmbientLightGreen, a_AmbientLightBlue,
                                a_UseAmbientLightFromFloor, a_MaximumDynamicLightsToUse, &bone,
                                a_PerBoneLighting);
    const kyBody* body = a_Actor->ActorDefinition->Body;
    const char* name = nullptr;
    kyXForm3d attachment;
    int parent = 0;
    // The root's -1 falls outside this range and leaves the caller's name as it was. A caller who
    // wants to recognise the root should set the name to null before the call.
    if (bone >= 0 && bone < kyBody_GetBoneCount(body) &&
        kyBody_GetBone(body, bone, &name, &attachment, &parent))
        *a_LightReferenceBoneName = name;
    return true;
}

bool kyActor_SetLightingOptions(kyActor* a_Actor, bool a_UseFillLight, const kyVec3d* a_FillLightNormal,
                                float a_FillLightRed, float a_FillLightGreen, float a_FillLightBlue,
                                float a_AmbientLightRed, float a_AmbientLightGreen, float a_AmbientLightBlue,
                                bool a_UseAmbientLightFromFloor, int a_MaximumDynamicLightsToUse,
                                const char* a_LightReferenceBoneName, bool a_PerBoneLighting)
{
    kyPuppet* puppet = PuppetOf(a_Actor);
    int bone = KY_ACTOR_ROOT_BONE;
    // The puppet is checked first, so an actor outside any world logs that error alone and its
    // bone name is not looked up. Both checks come before the puppet is changed, so an unknown
    // bone leaves all options as they were.
    if (!puppet || !kyActor_GetBoneIndex(a_Actor, a_LightReferenceBoneName, &bone))
        return false;
    return kyPuppet_SetLightingOptions(puppet, a_UseFillLight, a_FillLightNormal, a_FillLightRed,
                                       a_FillLightGreen, a_FillLightBlue, a_AmbientLightRed,
                                       a_AmbientLightGreen, a_AmbientLightBlue, a_UseAmbientLightFromFloor,
                                       a_MaximumDynamicLightsToUse, bone, a_PerBoneLighting);
}

bool kyActor_SetAlpha(kyActor* a_Actor, float a_Alpha)
{
    kyPuppet* puppet = PuppetOf(a_Actor);
    if (!puppet)
        return false;
    kyPuppet_SetAlpha(puppet, a_Alpha);
    return true;
}

bool kyActor_SetMaterial(kyActor* a_Actor, int a_MaterialIndex, kyBitmap* a_Bitmap, float a_Red,
                         float a_Green, float a_Blue)
{
    kyPuppet* puppet = PuppetOf(a_Actor);
    // A missing puppet has been logged by PuppetOf; a refusal by the puppet itself is passed on as
    // false without another entry here.
    return puppet && kyPuppet_SetMaterial(puppet, a_MaterialIndex, a_Bitmap, a_Red, a_Green, a_Blue);
}

bool kyActor_Render(kyActor* a_Actor, kyEngine* a_Engine, kyWorld* a_World, kyCamera* a_Camera)
{
    kyPuppet* puppet = PuppetOf(a_Actor);
    if (!puppet)
        return false;
    kyExtBox cullBox;
    bool cullBoxEnabled = false;
    // The box comes back at its bone's current position, so a pose set just before drawing already
    // counts.
    kyActor_GetCullBox(a_Actor, &cullBox, &cullBoxEnabled);
    // The pose is handed over at each draw, so the puppet is drawn with the joints as they stand
    // now. A null box stands for culling switched off.
    if (!kyPuppet_Render(puppet, a_Actor->Pose, a_Engine, a_World, a_Camera,
                         cullBoxEnabled ? &cullBox : nullptr))
    {
        KY_ACTOR_ERROR(KY_SOURCE_ACTOR, "the puppet was not drawn");
        return false;
    }
    return true;
}

bool kyActor_RenderThroughFrustum(kyActor* a_Actor, kyEngine* a_Engine, kyWorld* a_World, kyCamera* a_Camera,
                                  const kyFrustum* a_Frustum)
{
    kyPuppet* puppet = PuppetOf(a_Actor);
    if (!puppet)
        return false;
    kyExtBox box;
    // The box is worked out afresh from the current pose, and the culling box plays no part. An
    // actor whose bones have no boxes is therefore refused here, although kyActor_Render does not
    // ask for them.
    if (!kyActor_GetPoseExtBox(a_Actor, &box))
    {
        KY_ACTOR_ERROR(KY_SOURCE_ACTOR, "no bone has a box");
        return false;
    }
    if (!kyPuppet_RenderThroughFrustum(puppet, a_Actor->Pose, &box, a_Engine, a_World, a_Camera, a_Frustum))
    {
        KY_ACTOR_ERROR(KY_SOURCE_ACTOR, "the puppet was not drawn in the mirror");
        return false;
    }
    return true;
}
