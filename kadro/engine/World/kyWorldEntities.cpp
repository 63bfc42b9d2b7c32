// The entity sets of a world: entry 0 owns every entity, one entry per class lists the
// entities of that class.
#include "crt/Compare.h"
#include "Entities/kyEntity.h"
#include "Entities/kyEntityRecord.h"
#include "World/kyWorld.h"
#include "World/kyWorldInternal.h"
#include "World/kyWorldRecord.h"

namespace
{
// The entry of the class set named a_ClassName, or -1.
int FindClassSet(const kyWorld* a_World, const char* a_ClassName)
{
    for (int i = 1; i < a_World->NumEntitySets; ++i)
    {
        if (crt::stricmp(a_World->EntitySets[i].ClassName, a_ClassName) == 0)
            return i;
    }
    return -1;
}

// Lists every entity of a class in the set of its class; classes beyond the world's
// entries join none.
bool CreateClassSets(kyWorld* a_World, const kyEntity_Set* a_All)
{
    kyEntity_Set* lastNodes[KY_WORLD_MAX_ENTITY_SETS] = {};
    for (const kyEntity_Set* node = a_All; node && node->Entity; node = node->Next)
    {
        const kyEntity_Type* type = node->Entity->Type;
        if (!type)
            continue;
        int entry = FindClassSet(a_World, type->Name);
        if (entry < 0)
        {
            if (a_World->NumEntitySets == KY_WORLD_MAX_ENTITY_SETS)
                continue;
            kyEntity_Set* set = kyEntitySet_CreateList();
            if (!set)
                return false;
            entry = a_World->NumEntitySets++;
            a_World->EntitySets[entry] = {type->Name, set};
            lastNodes[entry] = set;
        }
        lastNodes[entry] = kyEntitySet_Append(lastNodes[entry], node->Entity);
        if (!lastNodes[entry])
            return false;
    }
    return true;
}
} // namespace

bool kyWorld_CreateEntitySets(kyWorld* a_World)
{
    a_World->NumEntitySets = 0;
    const kyBSP* data = a_World->BSP;
    if (data->EntDataSize == 0)
        return true;
    kyEntity_Set* all = kyEntitySet_CreateFromMemory(data->EntData, data->EntDataSize, a_World);
    if (!all)
        return kyWorld_LogError(__LINE__, "kyWorld_CreateEntitySets: the entity data was refused");
    a_World->EntitySets[0] = {nullptr, all};
    a_World->NumEntitySets = 1;
    return CreateClassSets(a_World, all);
}

void kyWorld_DestroyEntitySets(kyWorld* a_World)
{
    // The class sets only list the entities that the set of all entities owns.
    for (int i = a_World->NumEntitySets - 1; i >= 0; --i)
        kyEntitySet_Destroy(&a_World->EntitySets[i].Set);
    a_World->NumEntitySets = 0;
}

kyEntity_Set* kyWorld_GetEntitySet(kyWorld* a_World, const char* a_ClassName)
{
    if (a_World->NumEntitySets == 0)
        return nullptr;
    if (!a_ClassName)
        return a_World->EntitySets[0].Set;
    const int entry = FindClassSet(a_World, a_ClassName);
    return entry < 0 ? nullptr : a_World->EntitySets[entry].Set;
}
