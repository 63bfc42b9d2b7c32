// What a box at a position touches: the first actor whose box it overlaps and the contents
// of every model's leaves that the box reaches into.
#include "World/kyCollisionActors.h"
#include "World/kyCollisionWalk.h"
#include "World/kyTrace.h"
#include "World/kyWorldRecord.h"

// Gathers what a box at a position touches into one record. The actor search supplies at most one
// actor; then the models are asked in turn for the contents of the leaves that the box reaches,
// with the position first taken into the model's space. The two searches are independent, so a
// record can name both an actor and a model.
bool kyTrace_GetContents(kyWorld* a_World, const kyVec3d* a_Pos, const kyVec3d* a_Mins, const kyVec3d* a_Maxs,
                         int32_t a_CollideFlags, int32_t a_UserFlags, kyCollision_Callback a_Callback,
                         void* a_Context, kyContents* a_Contents)
{
    ++kyTrace_GetCounters()->GetContents;
    kyCollision_Bounds query;
    kyVec3d_Add(a_Pos, a_Mins, &query.Mins);
    kyVec3d_Add(a_Pos, a_Maxs, &query.Maxs);

    kyContents found = {};
    if (a_CollideFlags & KY_COLLIDE_ACTORS)
        found.Actor = kyCollision_FindActor(a_World, query, a_UserFlags, a_Callback, a_Context);
    if (a_CollideFlags & KY_COLLIDE_MODELS)
    {
        for (int32_t i = 0; i < kyCollision_NumModels(a_World); ++i)
        {
            kyWorld_Model* model = &a_World->Models[i];
            const int32_t root = kyCollision_ModelRoot(model);
            // Model 0, the static world, is tested without a look at its bounds.
            if (root < 0 || (i > 0 && !kyCollision_Overlap(query, model->Mins, model->Maxs)))
                continue;
            if (a_Callback && !a_Callback(model, nullptr, a_Context))
                continue;
            const kyVec3d pos = kyCollision_ToModel(model, model->XForm, *a_Pos);
            const int32_t contents = kyCollision_BoxContents(a_World->BSP, root, *a_Mins, *a_Maxs, pos);
            // The first model with any contents is named until a solid one replaces it, and the
            // last solid one stays. Contents 0x20 from model 0 and then 0x1 from model 2 name
            // model 2, with 0x21 as the contents.
            if ((contents && !found.Model) || (contents & KY_CONTENTS_SOLID_MASK))
                found.Model = model;
            found.Contents |= contents;
            // This ends the loop after the first model tested, even if it had no contents; models
            // skipped above do not count.
            if (a_CollideFlags & KY_COLLIDE_FIRST_MODEL)
                break;
        }
    }
    const bool touches = found.Contents != 0 || found.Actor;
    *a_Contents = touches ? found : kyContents{};
    return touches;
}

bool kyWorld_GetContents(kyWorld* a_World, const kyVec3d* a_Pos, const kyVec3d* a_Mins, const kyVec3d* a_Maxs,
                         int32_t a_CollideFlags, int32_t a_UserFlags, kyCollision_Callback a_Callback,
                         void* a_Context, kyContents* a_Contents)
{
    return kyTrace_GetContents(a_World, a_Pos, a_Mins, a_Maxs, a_CollideFlags, a_UserFlags, a_Callback,
                               a_Context, a_Contents);
}
