// A world's fog lights: adding, removing and making them from the level's entities.
#include "World/kyFogLight.h"

#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "Entities/kyEntity.h"
#include "Entities/kyEntityRecord.h"
#include "World/kyUserWorld.h"
#include "World/kyVis.h"
#include "World/kyWorld.h"

#include <cstring>

namespace
{
// Where a FogLight entity's data block holds its values.
constexpr size_t ENTITY_POS = 0;
// Three floats, bytes 12 to 23; bytes 24 to 27 are not read.
constexpr size_t ENTITY_COLOR = 12;
constexpr size_t ENTITY_BRIGHTNESS = 28;
constexpr size_t ENTITY_RADIUS = 32;
// The end of the last value read: the radius at 32 plus its 4 bytes.
constexpr int32_t ENTITY_SIZE = 36;

// Returns false so that a caller can log and fail in one statement.
bool LogError(int a_Line, const char* a_Text)
{
    kyErrorLog_Add(-1, "", "World\\World", a_Line, a_Text, nullptr);
    return false;
}

// The callback of the fogs made by kyWorld_AddFogLight. It needs UserData and its World already
// set, so attributes may be given only after that call has returned.
bool UpdateData(kyFog* a_Fog)
{
    auto* data = static_cast<kyFogLight_Data*>(kyFog_GetUserData(a_Fog));
    kyWorld_GetLeaf(data->World, &a_Fog->Pos, &data->Leaf);
    const float r = a_Fog->Radius;
    // The box is relative to the fog's position: a radius of 50 gives -50 to 50 on each axis.
    data->Mins = {-r, -r, -r};
    data->Maxs = {r, r, r};
    return true;
}

// A null Prev marks the head, in which case the state's list pointer moves instead. The fog's own
// links stay as they were, so it must be freed or relinked afterwards.
void Unlink(kyUser_WorldState* a_State, kyFog* a_Fog)
{
    if (a_Fog->Prev)
        a_Fog->Prev->Next = a_Fog->Next;
    else
        a_State->FogLights = a_Fog->Next;
    if (a_Fog->Next)
        a_Fog->Next->Prev = a_Fog->Prev;
}

// The block is plain bytes at computed offsets; copying them avoids any demand on alignment or
// type.
template <typename T> T Read(const void* a_Block, size_t a_Offset)
{
    T value;
    std::memcpy(&value, static_cast<const char*>(a_Block) + a_Offset, sizeof(T));
    return value;
}

bool AddFromEntity(kyWorld* a_World, const kyEntity* a_Entity)
{
    const void* block = kyEntity_GetUserData(a_Entity);
    // The size test keeps the four reads below inside the block.
    if (!block || !a_Entity->Type || a_Entity->Type->TotalSize < ENTITY_SIZE)
        return LogError(__LINE__, "kyWorld_Create: a FogLight entity has no fitting data block");
    kyFog* fog = kyWorld_AddFogLight(a_World);
    if (!fog)
        return false;
    const auto pos = Read<kyVec3d>(block, ENTITY_POS);
    const auto color = Read<kyFog_Color>(block, ENTITY_COLOR);
    // Sets the values and, through UpdateData, finds the leaf. The fog is already in the world's
    // list by now, so a refusal has to take it out again.
    if (!kyFog_SetAttributes(fog, &pos, &color, Read<float>(block, ENTITY_BRIGHTNESS),
                             Read<float>(block, ENTITY_RADIUS)))
    {
        kyWorld_RemoveFogLight(a_World, fog);
        return LogError(__LINE__, "kyWorld_Create: a fog light refused its values");
    }
    return true;
}
} // namespace

kyFog* kyWorld_AddFogLight(kyWorld* a_World)
{
    kyUser_WorldState* state = kyUser_GetWorldState(a_World);
    if (!state)
        return nullptr;
    kyFog* fog = kyFog_Create(UpdateData);
    if (!fog)
        return nullptr;
    // The new fog's Prev is null from the cleared allocation, which is what marks it as the head
    // for Unlink.
    fog->Next = state->FogLights;
    if (fog->Next)
        fog->Next->Prev = fog;
    state->FogLights = fog;
    auto* data = static_cast<kyFogLight_Data*>(kyRam_AllocateClear(sizeof(kyFogLight_Data)));
    if (!data)
    {
        // The fog was linked before its data was allocated, so it must leave the list before it is
        // freed.
        Unlink(state, fog);
        kyFog_Destroy(&fog);
        LogError(__LINE__, "kyWorld_AddFogLight: out of memory");
        return nullptr;
    }
    // Must be set before the first kyFog_SetAttributes, because UpdateData looks up the leaf
    // through it.
    data->World = a_World;
    kyFog_SetUserData(fog, data);
    return fog;
}

void kyWorld_RemoveFogLight(kyWorld* a_World, kyFog* a_Fog)
{
    kyUser_WorldState* state = kyUser_GetWorldState(a_World);
    if (!state || !a_Fog)
        return;
    // Drops the fog from the last visibility choice, which would otherwise keep a dangling
    // pointer. The last entry fills the gap and the index steps back to test it too: removing A
    // from A, B, C leaves C, B.
    for (int i = 0; i < state->NumVisibleFogs; ++i)
        if (state->VisibleFogs[i] == a_Fog)
            state->VisibleFogs[i--] = state->VisibleFogs[--state->NumVisibleFogs];
    // Freed while the fog still holds the pointer; Unlink needs only the list links.
    kyRam_Free(kyFog_GetUserData(a_Fog));
    Unlink(state, a_Fog);
    kyFog_Destroy(&a_Fog);
}

kyFog* kyWorld_GetFogLights(const kyWorld* a_World)
{
    const kyUser_WorldState* state = kyUser_GetWorldState(a_World);
    return state ? state->FogLights : nullptr;
}

// A level without such entities succeeds. The first failure ends the loop, and the fogs added
// before it stay in the list until they are removed.
bool kyFogLight_CreateFromEntities(kyWorld* a_World)
{
    kyEntity_Set* set = kyWorld_GetEntitySet(a_World, "FogLight");
    if (!set)
        return true;
    for (kyEntity* entity = kyEntitySet_GetNextEntity(set, nullptr); entity;
         entity = kyEntitySet_GetNextEntity(set, entity))
    {
        if (!AddFromEntity(a_World, entity))
            return false;
    }
    return true;
}

void kyFogLight_RemoveAll(kyWorld* a_World)
{
    // Reads the head again each time, as the removal frees the fog just visited. A world without
    // state yields null, so the loop ends at once.
    while (kyFog* fog = kyWorld_GetFogLights(a_World))
        kyWorld_RemoveFogLight(a_World, fog);
}
