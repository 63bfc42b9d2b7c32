// Fuzz target for the actor file reader. Whatever definition it accepts is made into an
// actor that is posed and blended with every motion, placed in an empty world, measured
// by its boxes, hit by a trace, and freed.
#include "Actor/kyActor.h"
#include "Actor/kyBody.h"
#include "Actor/kyPuppet.h"
#include "Engine/kyErrorLog.h"
#include "FuzzInputFile.h"
#include "World/kyCollision.h"
#include "World/kyWorld.h"

#include <cstdint>

namespace
{
// Each time is also halved for blending, so -1.5 blends at -0.75 and 7 at 3.5: one sample lies
// before zero, one on it and two after it.
constexpr float SAMPLE_TIMES[] = {-1.5f, 0.0f, 0.4f, 7.0f};

// The one transform is first the placement handed to the actor, then the buffer that each bone
// query overwrites.
void ExerciseBones(kyActor* a_Actor, const kyBody* a_Body)
{
    kyXForm3d xform;
    kyXForm3d_SetIdentity(&xform);
    xform.Translation = {5, 0, 5};
    kyActor_SetBoneAttachment(a_Actor, nullptr, &xform);
    for (int i = 0; i < kyBody_GetBoneCount(a_Body); ++i)
    {
        const char* name = nullptr;
        kyXForm3d attachment;
        int parent = 0;
        // The bone is asked for by the name the body just gave, so the lookup by name runs too,
        // duplicate names included.
        if (kyBody_GetBone(a_Body, i, &name, &attachment, &parent))
            kyActor_GetBoneTransform(a_Actor, name, &xform);
    }
    kyExtBox box;
    bool enabled = false;
    kyActor_GetPoseExtBox(a_Actor, &box);
    kyActor_GetCullBox(a_Actor, &box, &enabled);
}

// The definition stays the caller's; only the actor and the world made here are freed here.
void ExerciseActor(kyActor_Def* a_Def)
{
    kyActor* actor = kyActor_Create(a_Def);
    if (!actor)
        return;
    kyActor_SetScale(actor, 1, 2, 0.5f);
    for (int i = 0; i < kyActor_GetMotionCount(a_Def); ++i)
        for (float time : SAMPLE_TIMES)
        {
            // Setting the pose first gives the blend at 0.3 a whole pose to mix into.
            kyActor_SetPose(actor, kyActor_GetMotion(a_Def, i), time, nullptr);
            kyActor_BlendPose(actor, kyActor_GetMotion(a_Def, i), time * 0.5f, nullptr, 0.3f);
        }
    ExerciseBones(actor, kyActor_GetBody(a_Def));

    kyWorld* world = kyWorld_Create(nullptr);
    if (world && kyWorld_AddActor(world, actor, KY_WORLD_ACTOR_COLLIDES, 1))
    {
        // The trace runs along X through the origin, while ExerciseBones has placed the actor at
        // (5, 0, 5).
        const kyVec3d front = {-50, 0, 0};
        const kyVec3d back = {50, 0, 0};
        kyCollision collision = {};
        kyWorld_Collision(world, nullptr, nullptr, &front, &back, KY_CONTENTS_SOLID_MASK, KY_COLLIDE_ACTORS,
                          1, nullptr, nullptr, &collision);
        kyWorld_RemoveActor(world, actor);
    }
    // Reached with a null world too, when its creation failed.
    kyWorld_Free(world);
    kyActor_Destroy(&actor);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    {
        FuzzInputFile file(a_Data, a_Size);
        kyActor_Def* def = kyActor_DefCreateFromFile(file.Get());
        if (def)
            ExerciseActor(def);
        // Runs after the actor made from the definition is gone, and also with null for a refused
        // input.
        kyActor_DefDestroy(&def);
    }
    kyPuppet_ResetGlobals();
    kyErrorLog_Reset();
    return 0;
}
