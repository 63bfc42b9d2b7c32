// Rays and moving boxes against a world's models and actors: the nearest hit over every
// actor and every model whose box lies on the path, each model solved in its own space.
#include "World/kyBSPRecord.h"
#include "World/kyCollisionActors.h"
#include "World/kyCollisionWalk.h"
#include "World/kyTrace.h"
#include "World/kyWorldRecord.h"

namespace
{
// The box moves from far beyond any world; a per-model search starts nearer.
constexpr float TRACE_BEST = 99999.0f;
// A box's crossing at this distance or beyond is not recorded for a model; the ray walk takes no
// such limit.
constexpr float MODEL_BEST = 9999.0f;

// The inputs of one trace in world space, the same for all models; only Front and Back are
// converted for each model.
struct Trace
{
    const kyVec3d* Mins; // both null for a ray
    const kyVec3d* Maxs;
    kyVec3d Front, Back;
    int32_t Mask;
    kyCollision_Bounds Bounds;
};

// The nearest hit so far, shared by the actor and model searches.
struct Hit
{
    // Measured from the trace's Front in world units, so that hits on actors and on different
    // models can be compared.
    float Distance = TRACE_BEST;
    kyWorld_Model* Model = nullptr;
    kyActor* Actor = nullptr;
    kyVec3d Impact = {};
    kyVec3d Normal = {};
};

// The model's first crossing along the trace, in the model's space.
bool CrossModel(const kyWorld* a_World, const Trace& a_Trace, int32_t a_Root, const kyVec3d& a_Front,
                const kyVec3d& a_Back, kyCollision_Crossing* a_Crossing)
{
    // Mins alone tells a ray from a box, because kyTrace_WorldCollision sets both pointers or
    // neither.
    if (!a_Trace.Mins)
        return kyCollision_RayWalk(a_World->BSP, a_Root, a_Front, a_Back, a_Trace.Mask, a_Crossing);
    // Each model starts with a fresh limit; CollideModels then weighs its crossing against the
    // nearest hit of the whole trace.
    float best = MODEL_BEST;
    return kyCollision_BoxWalk(a_World->BSP, a_Root, *a_Trace.Mins, *a_Trace.Maxs, a_Front, a_Back,
                               a_Trace.Mask, &best, a_Crossing);
}

void CollideModels(kyWorld* a_World, const Trace& a_Trace, int32_t a_CollideFlags,
                   kyCollision_Callback a_Callback, void* a_Context, Hit* a_Hit)
{
    for (int32_t i = 0; i < kyCollision_NumModels(a_World); ++i)
    {
        kyWorld_Model* model = &a_World->Models[i];
        const int32_t root = kyCollision_ModelRoot(model);
        // Unlike in the contents query, model 0 has to pass the bounds test too.
        if (root < 0 || !kyCollision_Overlap(a_Trace.Bounds, model->Mins, model->Maxs))
            continue;
        // Asked after the bounds test, so the callback hears only of models near the path.
        if (a_Callback && !a_Callback(model, nullptr, a_Context))
            continue;
        const kyVec3d front = kyCollision_ToModel(model, model->XForm, a_Trace.Front);
        const kyVec3d back = kyCollision_ToModel(model, model->XForm, a_Trace.Back);
        kyCollision_Crossing crossing;
        if (CrossModel(a_World, a_Trace, root, front, back, &crossing))
        {
            const kyVec3d impact = kyCollision_ToWorld(model, model->XForm, crossing.Impact);
            // The impact is back in world space before it is measured, which gives a distance on
            // the same scale as the actors' hits.
            const float distance = kyVec3d_Distance(&impact, &a_Trace.Front);
            // At equal distances the earlier hit stays, so an actor wins over a model that is hit
            // just as far away.
            if (distance < a_Hit->Distance)
            {
                a_Hit->Distance = distance;
                a_Hit->Model = model;
                // A nearer model displaces the actor found before it, so a hit names one or the
                // other and not both.
                a_Hit->Actor = nullptr;
                a_Hit->Impact = impact;
                // A normal is a direction, so it is only rotated and takes neither the pivot nor
                // the model's offset.
                kyXForm3d_Rotate(&model->XForm, &crossing.Normal, &a_Hit->Normal);
            }
        }
        // The search ends after the first model tested, hit or not, even if a later one would be
        // nearer.
        if (a_CollideFlags & KY_COLLIDE_FIRST_MODEL)
            return;
    }
}
} // namespace

bool kyTrace_WorldCollision(kyWorld* a_World, const kyVec3d* a_Mins, const kyVec3d* a_Maxs,
                            const kyVec3d* a_Front, const kyVec3d* a_Back, int32_t a_ContentsMask,
                            int32_t a_CollideFlags, int32_t a_UserFlags, kyCollision_Callback a_Callback,
                            void* a_Context, kyCollision* a_Collision)
{
    a_Collision->Model = nullptr;
    a_Collision->Mesh = nullptr;
    // If only one of the two corners is given, the trace is a ray.
    const bool box = a_Mins && a_Maxs;
    Trace trace = {box ? a_Mins : nullptr, box ? a_Maxs : nullptr, *a_Front, *a_Back, a_ContentsMask, {}};
    // This needs Mins and Maxs settled above. For a ray they are null and the bounds take a box of
    // +-1, so with the margin they reach 2 units to every side of the path.
    trace.Bounds = kyCollision_SweptBounds(trace.Mins, trace.Maxs, trace.Front, trace.Back);
    ++(box ? kyTrace_GetCounters()->BoxCasts : kyTrace_GetCounters()->RayCasts);

    Hit hit;
    kyCollision_ActorHit actorHit = {};
    // Actors go first and lower hit.Distance, which a model then has to beat. A ray meets them as
    // a box of +-1, since the sweep falls back to that size when the corners are null.
    if ((a_CollideFlags & KY_COLLIDE_ACTORS) &&
        kyCollision_SweepActors(a_World, trace.Mins, trace.Maxs, trace.Front, trace.Back, trace.Bounds,
                                a_UserFlags, a_Callback, a_Context, &hit.Distance, &actorHit))
    {
        hit.Actor = actorHit.Actor;
        hit.Impact = actorHit.Impact;
        hit.Normal = actorHit.Normal;
    }
    if (a_CollideFlags & KY_COLLIDE_MODELS)
        CollideModels(a_World, trace, a_CollideFlags, a_Callback, a_Context, &hit);
    if (!hit.Model && !hit.Actor)
        return false;
    const float length = kyVec3d_Distance(a_Front, a_Back);
    a_Collision->Actor = hit.Actor;
    a_Collision->Model = hit.Model;
    a_Collision->Impact = hit.Impact;
    // A hit 50 units along a move of 200 gives 0.25; a move of no length gives 0 instead of a
    // division by zero.
    a_Collision->Ratio = length > 0.0f ? hit.Distance / length : 0.0f;
    a_Collision->PlaneNormal = hit.Normal;
    // The plane passes through the reported impact, so for a box it lies at the box's reference
    // point and not on the surface touched.
    a_Collision->PlaneDist = kyVec3d_DotProduct(&hit.Normal, &hit.Impact);
    return true;
}

bool kyWorld_Collision(kyWorld* a_World, const kyVec3d* a_Mins, const kyVec3d* a_Maxs, const kyVec3d* a_Front,
                       const kyVec3d* a_Back, int32_t a_ContentsMask, int32_t a_CollideFlags,
                       int32_t a_UserFlags, kyCollision_Callback a_Callback, void* a_Context,
                       kyCollision* a_Collision)
{
    return kyTrace_WorldCollision(a_World, a_Mins, a_Maxs, a_Front, a_Back, a_ContentsMask, a_CollideFlags,
                                  a_UserFlags, a_Callback, a_Context, a_Collision);
}
