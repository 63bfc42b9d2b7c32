// Traces and contents queries against the collision boxes of a world's actors.
#include "World/kyCollisionActors.h"

#include "Actor/kyActor.h"
#include "World/kyTrace.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

namespace
{
// The tolerance of a contents query on an actor's box.
constexpr float CONTENTS_TOLERANCE = 1.0f;

// Whether the entry's actor collides, shares a user flag and the callback lets it be
// tested.
bool TakesPart(const kyWorld_ActorEntry& a_Entry, int32_t a_UserFlags)
{
    // Both tests are on bits: an entry with user flags 6 takes part for a_UserFlags 4, and an
    // a_UserFlags of 0 matches no actor. The callback is asked separately, by Consents.
    return (a_Entry.RenderFlags & KY_WORLD_ACTOR_COLLIDES) && (a_Entry.UserFlags & a_UserFlags);
}

// Without a callback every actor is let through.
bool Consents(kyCollision_Callback a_Callback, kyActor* a_Actor, void* a_Context)
{
    return !a_Callback || a_Callback(nullptr, a_Actor, a_Context);
}
} // namespace

// Every hit lowers *a_Best and the next actor has to beat it, so after the loop a_Hit holds the
// nearest one. At equal distances the earlier actor stays.
bool kyCollision_SweepActors(kyWorld* a_World, const kyVec3d* a_Mins, const kyVec3d* a_Maxs,
                             const kyVec3d& a_Front, const kyVec3d& a_Back,
                             const kyCollision_Bounds& a_Bounds, int32_t a_UserFlags,
                             kyCollision_Callback a_Callback, void* a_Context, float* a_Best,
                             kyCollision_ActorHit* a_Hit)
{
    bool hit = false;
    for (int i = 0; i < a_World->NumActors; ++i)
    {
        const kyWorld_ActorEntry& entry = a_World->Actors[i];
        kyExtBox box;
        // The order matters: box is filled before the overlap test reads it, and the callback
        // comes last, so it hears only of actors whose boxes lie in the bounds.
        if (!TakesPart(entry, a_UserFlags) || !kyActor_GetExtBox(entry.Actor, &box) ||
            !kyCollision_Overlap(a_Bounds, box.Min, box.Max) || !Consents(a_Callback, entry.Actor, a_Context))
            continue;
        float planeDist = 0;
        // Normal and Impact are written only when this returns true, so they stay in step with the
        // Actor set below.
        if (kyTrace_SweepBoxAgainstExtBox(a_Mins, a_Maxs, &a_Front, &a_Back, &box, a_Best, &a_Hit->Normal,
                                          &a_Hit->Impact, &planeDist))
        {
            a_Hit->Actor = entry.Actor;
            hit = true;
        }
    }
    return hit;
}

// The first match in the order of the Actors array is returned, which need not be the nearest.
kyActor* kyCollision_FindActor(kyWorld* a_World, const kyCollision_Bounds& a_Query, int32_t a_UserFlags,
                               kyCollision_Callback a_Callback, void* a_Context)
{
    const float t = CONTENTS_TOLERANCE;
    // A query that ends at X 10 is widened to 11, and an actor's box that begins at exactly 11
    // still counts, as the overlap test includes touching faces.
    const kyCollision_Bounds query = {{a_Query.Mins.X - t, a_Query.Mins.Y - t, a_Query.Mins.Z - t},
                                      {a_Query.Maxs.X + t, a_Query.Maxs.Y + t, a_Query.Maxs.Z + t}};
    for (int i = 0; i < a_World->NumActors; ++i)
    {
        const kyWorld_ActorEntry& entry = a_World->Actors[i];
        kyExtBox box;
        if (TakesPart(entry, a_UserFlags) && kyActor_GetExtBox(entry.Actor, &box) &&
            kyCollision_Overlap(query, box.Min, box.Max) && Consents(a_Callback, entry.Actor, a_Context))
            return entry.Actor;
    }
    return nullptr;
}
