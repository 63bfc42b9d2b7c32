/*
 * Allocates, looks up and frees the record that hangs on a world's User pointer. Destroying it
 * releases that one block alone, not the polygons and fogs its lists point to, and clears the
 * pointer.
 */
#include "World/kyUserWorld.h"

#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "World/kyWorldRecord.h"

kyUser_WorldState* kyUser_CreateWorldState(kyWorld* a_World)
{
    auto* state = static_cast<kyUser_WorldState*>(kyRam_AllocateClear(sizeof(kyUser_WorldState)));
    if (!state)
    {
        kyErrorLog_Add(-1, "", "World\\User", __LINE__, "kyUser_WorldInit: out of memory", nullptr);
        return nullptr;
    }
    a_World->User = state;
    return state;
}

kyUser_WorldState* kyUser_GetWorldState(const kyWorld* a_World)
{
    return a_World ? a_World->User : nullptr;
}

void kyUser_DestroyWorldState(kyWorld* a_World)
{
    kyRam_Free(a_World->User);
    a_World->User = nullptr;
}
