// Entity classes: the built-in kinds, then one class per "%typedef%" entity, whose keys
// declare its fields in order.
#include "crt/Compare.h"
#include "Engine/kyRam.h"
#include "Engine/kyVec3d.h"
#include "Entities/kyEntityError.h"
#include "Entities/kyEntityRecord.h"
#include "Entities/kyEntityResolve.h"

#include <algorithm>

namespace
{
struct BuiltIn
{
    const char* Name;
    kyEntity_Kind Kind;
    int32_t Size;
    int32_t Align;
};

// Values are stored with their native size and alignment, so that the game's records
// match the data blocks.
constexpr BuiltIn MODULE_BuiltIns[] = {
    {"int", KY_ENTITY_KIND_INT, sizeof(int32_t), alignof(int32_t)},
    {"float", KY_ENTITY_KIND_FLOAT, sizeof(float), alignof(float)},
    {"color", KY_ENTITY_KIND_COLOR, 4 * sizeof(float), alignof(float)},
    {"point", KY_ENTITY_KIND_POINT, sizeof(kyVec3d), alignof(kyVec3d)},
    {"string", KY_ENTITY_KIND_STRING, sizeof(const char*), alignof(const char*)},
    {"ptr", KY_ENTITY_KIND_PTR, sizeof(void*), alignof(void*)},
    {"model", KY_ENTITY_KIND_MODEL, sizeof(void*), alignof(void*)},
};

// Far beyond any level's records; keeps the offsets in range.
constexpr int64_t MODULE_MaxTotalSize = 1 << 20;

bool IsTypedef(const kyEntity* a_Entity)
{
    const char* className = kyEntity_GetValue(a_Entity, KY_ENTITY_CLASSNAME_KEY);
    return className && crt::stricmp(className, KY_ENTITY_TYPEDEF_CLASS) == 0;
}

// Appends a class to the set's list; null (logged) when out of memory.
kyEntity_Type* AddClass(kyEntity_Set* a_Set, const char* a_Name, int32_t a_Kind, int32_t a_Size,
                        int32_t a_Align)
{
    auto* type = static_cast<kyEntity_Type*>(kyRam_AllocateClear(sizeof(kyEntity_Type)));
    if (!type)
    {
        KY_ENTITY_ERROR("kyEntitySet_ResolveTypes: out of memory");
        return nullptr;
    }
    *type = {a_Name, nullptr, a_Size, a_Kind, 0, nullptr, a_Align};
    kyEntity_Type** link = &a_Set->Classes;
    while (*link)
        link = &(*link)->Next;
    *link = type;
    return type;
}

bool AddField(kyEntity_Set* a_Set, kyEntity_Type* a_Class, const kyEntity_Key* a_Key)
{
    kyEntity_Type* fieldType = kyEntitySet_FindType(a_Set, a_Key->Value);
    if (!fieldType)
        return KY_ENTITY_ERROR("kyEntitySet_ResolveTypes: a field names no class: ", a_Key->Value);
    const int64_t offset = (static_cast<int64_t>(a_Class->TotalSize) + fieldType->Align - 1) /
                           fieldType->Align * fieldType->Align;
    if (offset + fieldType->Size > MODULE_MaxTotalSize)
        return KY_ENTITY_ERROR("kyEntitySet_ResolveTypes: class too large: ", a_Class->Name);
    auto* field = static_cast<kyEntity_Field*>(kyRam_AllocateClear(sizeof(kyEntity_Field)));
    if (!field)
        return KY_ENTITY_ERROR("kyEntitySet_ResolveTypes: out of memory");
    *field = {a_Key->Key, fieldType, static_cast<int32_t>(offset), a_Class->Fields};
    a_Class->Fields = field;
    a_Class->TotalSize = static_cast<int32_t>(offset + fieldType->Size);
    return true;
}

// Every key but the class keys declares a field; the key after each field is passed over.
bool DeclareFields(kyEntity_Set* a_Set, const kyEntity* a_Typedef)
{
    kyEntity_Type* declared =
        kyEntitySet_FindType(a_Set, kyEntity_GetValue(a_Typedef, KY_ENTITY_TYPENAME_KEY));
    int32_t blockAlign = 1;
    for (const kyEntity_Key* key = a_Typedef->Keys; key; key = key->Next)
    {
        if (crt::stricmp(key->Key, KY_ENTITY_CLASSNAME_KEY) == 0 ||
            crt::stricmp(key->Key, KY_ENTITY_TYPENAME_KEY) == 0)
            continue;
        if (!AddField(a_Set, declared, key))
            return false;
        blockAlign = std::max(blockAlign, declared->Fields->Type->Align);
        if (!key->Next)
            break;
        key = key->Next;
    }
    // The block ends where an array of the game's records would place the next one.
    declared->TotalSize = (declared->TotalSize + blockAlign - 1) / blockAlign * blockAlign;
    return true;
}
} // namespace

bool kyEntitySet_DeclareClasses(kyEntity_Set* a_Set)
{
    for (const BuiltIn& builtIn : MODULE_BuiltIns)
    {
        if (!AddClass(a_Set, builtIn.Name, builtIn.Kind, builtIn.Size, builtIn.Align))
            return false;
    }
    for (const kyEntity_Set* node = a_Set; node && node->Entity; node = node->Next)
    {
        if (!IsTypedef(node->Entity))
            continue;
        const char* name = kyEntity_GetValue(node->Entity, KY_ENTITY_TYPENAME_KEY);
        if (!name)
            return KY_ENTITY_ERROR("kyEntitySet_ResolveTypes: a typedef without a type name");
        // A second class of one name would leave its users to the list's order.
        if (kyEntitySet_FindType(a_Set, name))
            return KY_ENTITY_ERROR("kyEntitySet_ResolveTypes: a class is declared twice: ", name);
        if (!AddClass(a_Set, name, KY_ENTITY_KIND_CLASS, sizeof(void*), alignof(void*)))
            return false;
    }
    for (const kyEntity_Set* node = a_Set; node && node->Entity; node = node->Next)
    {
        if (IsTypedef(node->Entity) && !DeclareFields(a_Set, node->Entity))
            return false;
    }
    return true;
}
