/*
 * Keeps the set of worlds the engine draws, with a use count per world. Worlds sit in fixed slots,
 * and Uses of 0 marks a free one; the packed FrameWorlds array that the frame code walks is
 * rebuilt whenever a slot is filled or emptied. A slot holds one reference to its world, however
 * often the world was added.
 */
#include "Engine/kyEngineInternal.h"
#include "World/kyWorld.h"

namespace
{
kyEngine_WorldSlot* FindSlot(kyEngine* a_Engine, const kyWorld* a_World)
{
    for (kyEngine_WorldSlot& slot : a_Engine->Worlds)
        if (slot.Uses > 0 && slot.World == a_World)
            return &slot;
    return nullptr;
}

// Packs the used slots in slot order: A, free, C becomes A, C. FrameWorlds therefore needs room
// for as many worlds as there are slots.
void RebuildFrameWorlds(kyEngine* a_Engine)
{
    a_Engine->NumFrameWorlds = 0;
    for (const kyEngine_WorldSlot& slot : a_Engine->Worlds)
        if (slot.Uses > 0)
            a_Engine->FrameWorlds[a_Engine->NumFrameWorlds++] = slot.World;
    a_Engine->TexturesChanged = true;
}

// Detaches the world, empties its slot and drops the engine's reference.
bool ReleaseSlot(kyEngine* a_Engine, kyEngine_WorldSlot* a_Slot)
{
    // The pointer is kept because the slot is cleared before the world is freed. If detaching
    // fails the slot stays as it was, so the removal can be tried again.
    kyWorld* world = a_Slot->World;
    if (!kyEngine_DetachWorld(a_Engine, world))
    {
        KY_ENGINE_ERROR("kyEngine_RemoveWorld: could not detach the world");
        return false;
    }
    *a_Slot = {};
    RebuildFrameWorlds(a_Engine);
    kyWorld_Free(world);
    return true;
}
} // namespace

bool kyEngine_AddWorld(kyEngine* a_Engine, kyWorld* a_World)
{
    if (!a_World)
    {
        KY_ENGINE_ERROR("kyEngine_AddWorld: no world");
        return false;
    }
    if (kyEngine_WorldSlot* slot = FindSlot(a_Engine, a_World))
    {
        ++slot->Uses;
        return true;
    }
    for (kyEngine_WorldSlot& slot : a_Engine->Worlds)
    {
        if (slot.Uses == 0)
        {
            slot = {a_World, 1};
            kyWorld_CreateRef(a_World);
            // Marks the world as changed so that the next kyEngine_PrepareFrame attaches its
            // bitmaps.
            kyWorld_SetBitmapsChanged(a_World, true);
            RebuildFrameWorlds(a_Engine);
            return true;
        }
    }
    KY_ENGINE_ERROR("kyEngine_AddWorld: no free world slot");
    return false;
}

bool kyEngine_RemoveWorld(kyEngine* a_Engine, kyWorld* a_World)
{
    kyEngine_WorldSlot* slot = FindSlot(a_Engine, a_World);
    if (!slot)
    {
        KY_ENGINE_ERROR("kyEngine_RemoveWorld: the world is not in the engine");
        return false;
    }
    if (slot->Uses > 1)
    {
        --slot->Uses;
        return true;
    }
    return ReleaseSlot(a_Engine, slot);
}

// Ignores the use counts and failed detaches. A world added three times is still freed once,
// matching the slot's single reference.
void kyEngine_RemoveAllWorlds(kyEngine* a_Engine)
{
    for (kyEngine_WorldSlot& slot : a_Engine->Worlds)
    {
        if (slot.Uses > 0)
        {
            kyEngine_DetachWorld(a_Engine, slot.World);
            kyWorld_Free(slot.World);
            slot = {};
        }
    }
    RebuildFrameWorlds(a_Engine);
}
