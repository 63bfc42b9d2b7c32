// Data blocks: every entity whose "classname" names a class gets a zeroed block of the
// class's size, and each of its keys is stored into the field of that name.
#include "crt/Compare.h"
#include "Engine/kyRam.h"
#include "Entities/kyEntityError.h"
#include "Entities/kyEntityRecord.h"
#include "Entities/kyEntityResolve.h"

#include <cstdint>

namespace
{
// Hidden keys and the class name are not fields; without this test FillBlock would reject them as
// unknown.
bool IsStored(const kyEntity_Key* a_Key)
{
    return a_Key->Key[0] != KY_ENTITY_HIDDEN_KEY_MARK &&
           crt::stricmp(a_Key->Key, KY_ENTITY_CLASSNAME_KEY) != 0;
}

const kyEntity_Field* FindField(const kyEntity_Type* a_Class, const char* a_Name)
{
    // AddField puts new fields at the front, so of two fields with one name the later declared is
    // found. Case is ignored.
    for (const kyEntity_Field* field = a_Class->Fields; field; field = field->Next)
    {
        if (crt::stricmp(field->Name, a_Name) == 0)
            return field;
    }
    return nullptr;
}

bool AllocateBlock(kyEntity_Set* a_Set, kyEntity* a_Entity)
{
    const char* className = kyEntity_GetValue(a_Entity, KY_ENTITY_CLASSNAME_KEY);
    // An entity without a class name, or with one that names no class, is no error; it just gets
    // no block.
    if (!className)
        return true;
    a_Entity->Type = kyEntitySet_FindType(a_Set, className);
    if (!a_Entity->Type)
        return true;
    a_Entity->Data = kyRam_AllocateClear(static_cast<size_t>(a_Entity->Type->TotalSize));
    return a_Entity->Data || KY_ENTITY_ERROR("kyEntitySet_ResolveTypes: out of memory");
}

bool FillBlock(const kyEntity_Set* a_Set, kyWorld* a_World, const kyEntity* a_Entity)
{
    for (const kyEntity_Key* key = a_Entity->Keys; key; key = key->Next)
    {
        if (!IsStored(key))
            continue;
        const kyEntity_Field* field = FindField(a_Entity->Type, key->Key);
        // One key that the class does not declare fails the whole set.
        if (!field)
            return KY_ENTITY_ERROR("kyEntitySet_ResolveTypes: not a field of the entity's class: ", key->Key);
        if (!kyEntity_StoreValue(a_Set, a_World, field, key->Value, static_cast<uint8_t*>(a_Entity->Data)))
            return false;
    }
    return true;
}
} // namespace

bool kyEntitySet_FillData(kyEntity_Set* a_Set, kyWorld* a_World)
{
    // All blocks are allocated before any value is stored, so while values are stored even
    // entities later in the set have theirs. After a failure the blocks made so far stay with
    // their entities.
    for (const kyEntity_Set* node = a_Set; node && node->Entity; node = node->Next)
    {
        if (!AllocateBlock(a_Set, node->Entity))
            return false;
    }
    for (const kyEntity_Set* node = a_Set; node && node->Entity; node = node->Next)
    {
        // Entities without a class have no block to fill.
        if (node->Entity->Type && !FillBlock(a_Set, a_World, node->Entity))
            return false;
    }
    return true;
}
