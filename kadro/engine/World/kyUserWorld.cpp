#include "World/kyUserWorld.h"

#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"

namespace
{
kyUser_WorldState* MODULE_States = nullptr;
} // namespace

kyUser_WorldState* kyUser_CreateWorldState(kyWorld* a_World)
{
    auto* state = static_cast<kyUser_WorldState*>(kyRam_AllocateClear(sizeof(kyUser_WorldState)));
    if (!state)
    {
        kyErrorLog_Add(-1, "", "World\\User", __LINE__, "kyUser_WorldInit: out of memory", nullptr);
        return nullptr;
    }
    state->World = a_World;
    state->Next = MODULE_States;
    MODULE_States = state;
    return state;
}

kyUser_WorldState* kyUser_GetWorldState(const kyWorld* a_World)
{
    for (kyUser_WorldState* state = MODULE_States; state; state = state->Next)
        if (state->World == a_World)
            return state;
    return nullptr;
}

void kyUser_DestroyWorldState(kyWorld* a_World)
{
    for (kyUser_WorldState** link = &MODULE_States; *link; link = &(*link)->Next)
    {
        if ((*link)->World == a_World)
        {
            kyUser_WorldState* state = *link;
            *link = state->Next;
            kyRam_Free(state);
            return;
        }
    }
}
