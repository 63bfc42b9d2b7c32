// The actors placed in a world, each with its render and user flags; the world holds a
// reference to each and the actor a puppet for the world.
#include "Actor/kyActor.h"
#include "Engine/kyRam.h"
#include "World/kyWorld.h"
#include "World/kyWorldInternal.h"
#include "World/kyWorldRecord.h"

namespace
{
// Returns the first match in the array. The pointer holds only until the array is next grown or
// reordered by an add or a remove.
kyWorld_ActorEntry* FindEntry(kyWorld* a_World, const kyActor* a_Actor)
{
    for (int i = 0; i < a_World->NumActors; ++i)
    {
        if (a_World->Actors[i].Actor == a_Actor)
            return &a_World->Actors[i];
    }
    return nullptr;
}
} // namespace

// An actor already in the world isn't refused: it gets a second entry and a second reference, and
// the flag functions then reach only the first entry.
bool kyWorld_AddActor(kyWorld* a_World, kyActor* a_Actor, int a_RenderFlags, int a_UserFlags)
{
    const auto size = static_cast<size_t>(a_World->NumActors + 1) * sizeof(kyWorld_ActorEntry);
    // Kept in a local until checked, so that a null result doesn't overwrite the world's pointer
    // to its array.
    auto* actors = static_cast<kyWorld_ActorEntry*>(kyRam_Realloc(a_World->Actors, size));
    if (!actors)
        return kyWorld_LogError(__LINE__, "kyWorld_AddActor: out of memory");
    // Stored at once, since the array may have moved. If the puppet then fails, NumActors is
    // unchanged and the extra slot is simply unused.
    a_World->Actors = actors;
    if (!kyActor_CreatePuppet(a_Actor, a_World))
        return kyWorld_LogError(__LINE__, "kyWorld_AddActor: no puppet for the actor");
    actors[a_World->NumActors++] = {a_Actor, a_RenderFlags, a_UserFlags};
    // Taken last, after every step that can fail, so the error returns have no reference to give
    // back.
    kyActor_CreateRef(a_Actor);
    return true;
}

bool kyWorld_RemoveActor(kyWorld* a_World, kyActor* a_Actor)
{
    kyWorld_ActorEntry* entry = FindEntry(a_World, a_Actor);
    if (!entry)
        return kyWorld_LogError(__LINE__, "kyWorld_RemoveActor: the actor is not in the world");
    *entry = a_World->Actors[--a_World->NumActors];
    // The puppet is shared by all entries of the actor. With entries A, B, A, the first removal
    // copies the last A over the first and leaves A, B, so the puppet stays until the second
    // removal.
    if (!FindEntry(a_World, a_Actor))
        kyActor_DestroyPuppet(a_Actor, a_World);
    // Drops the world's reference through the local parameter; the caller's own pointer variable
    // is not touched.
    kyActor_Destroy(&a_Actor);
    return true;
}

bool kyWorld_SetActorFlags(kyWorld* a_World, kyActor* a_Actor, int a_RenderFlags)
{
    kyWorld_ActorEntry* entry = FindEntry(a_World, a_Actor);
    if (!entry)
        return kyWorld_LogError(__LINE__, "kyWorld_SetActorFlags: the actor is not in the world");
    // Replaces the whole set of flags, so a caller changing one bit must pass the others too.
    entry->RenderFlags = a_RenderFlags;
    return true;
}

bool kyWorld_SetActorUserFlags(kyWorld* a_World, kyActor* a_Actor, int a_UserFlags)
{
    kyWorld_ActorEntry* entry = FindEntry(a_World, a_Actor);
    if (!entry)
        return kyWorld_LogError(__LINE__, "kyWorld_SetActorUserFlags: the actor is not in the world");
    entry->UserFlags = a_UserFlags;
    return true;
}

bool kyWorld_GetActorFlags(kyWorld* a_World, const kyActor* a_Actor, int* a_RenderFlags)
{
    const kyWorld_ActorEntry* entry = FindEntry(a_World, a_Actor);
    // On this path a_RenderFlags is left unwritten.
    if (!entry)
        return kyWorld_LogError(__LINE__, "kyWorld_GetActorFlags: the actor is not in the world");
    *a_RenderFlags = entry->RenderFlags;
    return true;
}

void kyWorld_FreeActors(kyWorld* a_World)
{
    for (int i = 0; i < a_World->NumActors; ++i)
    {
        // The puppet goes before the reference, which may be the last one keeping the actor alive.
        kyActor_DestroyPuppet(a_World->Actors[i].Actor, a_World);
        kyActor_Destroy(&a_World->Actors[i].Actor);
    }
    kyRam_Free(a_World->Actors);
    a_World->Actors = nullptr;
    a_World->NumActors = 0;
}
