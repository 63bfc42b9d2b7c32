// Sets of entities: making, walking and freeing them.
#include "crt/Compare.h"
#include "Engine/kyRam.h"
#include "Entities/kyEntity.h"
#include "Entities/kyEntityError.h"
#include "Entities/kyEntityRecord.h"

namespace
{
kyEntity_Set* CreateNode()
{
    auto* node = static_cast<kyEntity_Set*>(kyRam_AllocateClear(sizeof(kyEntity_Set)));
    if (!node)
        KY_ENTITY_ERROR("kyEntitySet: out of memory");
    return node;
}

// Frees the key records with both their texts, then the data block and the entity. Pointers stored
// in the block are not followed: a string field points at a value text freed with the keys, and a
// class field at another entity's block.
void FreeEntity(kyEntity* a_Entity)
{
    for (kyEntity_Key* key = a_Entity->Keys; key;)
    {
        kyEntity_Key* next = key->Next;
        kyRam_Free(key->Key);
        kyRam_Free(key->Value);
        kyRam_Free(key);
        key = next;
    }
    kyRam_Free(a_Entity->Data);
    kyRam_Free(a_Entity);
}

// Frees the class and field records but not the names they point to. Each Next is read before its
// record goes.
void FreeClasses(kyEntity_Type* a_Classes)
{
    for (kyEntity_Type* type = a_Classes; type;)
    {
        kyEntity_Type* next = type->Next;
        for (kyEntity_Field* field = type->Fields; field;)
        {
            kyEntity_Field* nextField = field->Next;
            kyRam_Free(field);
            field = nextField;
        }
        kyRam_Free(type);
        type = next;
    }
}
} // namespace

// The first node carries the ownership mark, so kyEntitySet_Destroy on this set also frees its
// entities and classes.
kyEntity_Set* kyEntitySet_Create()
{
    kyEntity_Set* set = CreateNode();
    if (set)
        set->OwnsEntities = true;
    return set;
}

// The cleared node leaves OwnsEntities 0: destroying such a list frees its nodes and leaves the
// entities alive.
kyEntity_Set* kyEntitySet_CreateList()
{
    return CreateNode();
}

// Takes the last node and returns the new last one, which the caller passes to the next append. On
// null nothing was linked and the entity still belongs to the caller.
kyEntity_Set* kyEntitySet_Append(kyEntity_Set* a_Last, kyEntity* a_Entity)
{
    // An empty set is one node without an entity, so the first append fills that node instead of
    // adding a second.
    if (!a_Last->Entity)
    {
        a_Last->Entity = a_Entity;
        return a_Last;
    }
    kyEntity_Set* node = CreateNode();
    if (!node)
        return nullptr;
    node->Entity = a_Entity;
    a_Last->Next = node;
    return node;
}

void kyEntitySet_Destroy(kyEntity_Set** a_Set)
{
    kyEntity_Set* first = *a_Set;
    if (!first)
        return;
    // Copied out because the loop frees the first node, which holds the mark, before it reaches
    // the others.
    const bool owns = first->OwnsEntities;
    if (owns)
        FreeClasses(first->Classes);
    for (kyEntity_Set* node = first; node;)
    {
        kyEntity_Set* next = node->Next;
        if (owns && node->Entity)
            FreeEntity(node->Entity);
        kyRam_Free(node);
        node = next;
    }
    *a_Set = nullptr;
}

// Null starts the walk and the entity last returned continues it. Null comes back at the end, for
// an empty set and for an entity that is not in the set.
kyEntity* kyEntitySet_GetNextEntity(kyEntity_Set* a_Set, kyEntity* a_Entity)
{
    kyEntity_Set* node = nullptr;
    if (!a_Set)
        return nullptr;
    if (!a_Entity)
        node = a_Set;
    else if (a_Set->Current && a_Set->Current->Entity == a_Entity)
        node = a_Set->Current->Next;
    else
    {
        // The entity is not the one the last call returned, so its node is searched from the
        // start; walking in order avoids this search.
        kyEntity_Set* found = a_Set;
        while (found && found->Entity != a_Entity)
            found = found->Next;
        node = found ? found->Next : nullptr;
    }
    a_Set->Current = node;
    return node ? node->Entity : nullptr;
}

void* kyEntity_GetUserData(const kyEntity* a_Entity)
{
    return a_Entity->Data;
}

int kyEntity_GetUserDataSize(const kyEntity* a_Entity)
{
    return a_Entity->Data && a_Entity->Type ? a_Entity->Type->TotalSize : 0;
}

kyEntity_Key* kyEntity_FindKey(const kyEntity* a_Entity, const char* a_Name)
{
    for (kyEntity_Key* key = a_Entity->Keys; key; key = key->Next)
    {
        if (crt::stricmp(key->Key, a_Name) == 0)
            return key;
    }
    return nullptr;
}

const char* kyEntity_GetValue(const kyEntity* a_Entity, const char* a_Name)
{
    const kyEntity_Key* key = kyEntity_FindKey(a_Entity, a_Name);
    return key ? key->Value : nullptr;
}

kyEntity_Type* kyEntitySet_FindType(const kyEntity_Set* a_Set, const char* a_Name)
{
    for (kyEntity_Type* type = a_Set->Classes; type; type = type->Next)
    {
        if (crt::stricmp(type->Name, a_Name) == 0)
            return type;
    }
    return nullptr;
}
