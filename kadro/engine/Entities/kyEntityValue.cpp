// Storing a key's value text into a data block by the kind of the field's class.
#include "crt/Compare.h"
#include "Engine/kyVec3d.h"
#include "Entities/kyEntityError.h"
#include "Entities/kyEntityRecord.h"
#include "Entities/kyEntityResolve.h"
#include "World/kyWorld.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace
{
// A decimal integer after optional white space, as "%d" reads it; values beyond the
// range of int32_t are clamped. False when the text does not begin with one.
bool ScanInt(const char* a_Text, int32_t* a_Value)
{
    char* end = nullptr;
    const long long value = std::strtoll(a_Text, &end, 10);
    if (end == a_Text)
        return false;
    *a_Value = static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
    return true;
}

// Up to a_Count numbers separated by white space, as "%lf %lf %lf" reads them; those
// that cannot be read keep their values.
void ScanFloats(const char* a_Text, float* a_Values, int a_Count)
{
    for (int i = 0; i < a_Count; ++i)
    {
        char* end = nullptr;
        const double value = std::strtod(a_Text, &end);
        if (end == a_Text)
            return;
        a_Values[i] = static_cast<float>(value);
        a_Text = end;
    }
}

template <typename T> void Store(uint8_t* a_Data, const kyEntity_Field* a_Field, const T& a_Value)
{
    std::memcpy(a_Data + a_Field->Offset, &a_Value, sizeof(T));
}

// The first entity whose "%Name%" is a_Name (ignoring case).
const kyEntity* FindNamed(const kyEntity_Set* a_Set, const char* a_Name)
{
    for (const kyEntity_Set* node = a_Set; node && node->Entity; node = node->Next)
    {
        const char* name = kyEntity_GetValue(node->Entity, KY_ENTITY_NAME_KEY);
        if (name && crt::stricmp(name, a_Name) == 0)
            return node->Entity;
    }
    return nullptr;
}

// The world model whose number the named entity's "Model" key gives ("3" or "*3").
bool StoreModel(const kyEntity_Set* a_Set, kyWorld* a_World, const kyEntity_Field* a_Field,
                const char* a_Value, uint8_t* a_Data)
{
    const kyEntity* named = FindNamed(a_Set, a_Value);
    if (!named)
        return KY_ENTITY_ERROR("kyEntitySet_ResolveTypes: a model field names no entity: ", a_Value);
    const char* modelText = kyEntity_GetValue(named, KY_ENTITY_MODEL_KEY);
    if (!modelText)
        return KY_ENTITY_ERROR("kyEntitySet_ResolveTypes: the named entity has no model: ", a_Value);
    int32_t number = -1;
    kyWorld_Model* model = nullptr;
    if (ScanInt(modelText[0] == '*' ? modelText + 1 : modelText, &number))
        model = kyWorld_GetModel(a_World, number);
    if (!model)
        return KY_ENTITY_ERROR("kyEntitySet_ResolveTypes: not a model number of the world: ", modelText);
    Store(a_Data, a_Field, model);
    return true;
}

// The data block of the named entity, which must be of the field's class: the game reads
// the block as that class's record.
bool StoreReference(const kyEntity_Set* a_Set, const kyEntity_Field* a_Field, const char* a_Value,
                    uint8_t* a_Data)
{
    const kyEntity* named = FindNamed(a_Set, a_Value);
    if (!named)
        return KY_ENTITY_ERROR("kyEntitySet_ResolveTypes: a reference names no entity: ", a_Value);
    if (named->Type != a_Field->Type)
        return KY_ENTITY_ERROR("kyEntitySet_ResolveTypes: a reference names an entity of another class: ",
                               a_Value);
    Store(a_Data, a_Field, named->Data);
    return true;
}
} // namespace

bool kyEntity_StoreValue(const kyEntity_Set* a_Set, kyWorld* a_World, const kyEntity_Field* a_Field,
                         const char* a_Value, uint8_t* a_Data)
{
    switch (a_Field->Type->Kind)
    {
    case KY_ENTITY_KIND_INT:
    {
        int32_t value = 0;
        ScanInt(a_Value, &value);
        Store(a_Data, a_Field, value);
        return true;
    }
    case KY_ENTITY_KIND_FLOAT:
    {
        float value = 0.0f;
        ScanFloats(a_Value, &value, 1);
        Store(a_Data, a_Field, value);
        return true;
    }
    case KY_ENTITY_KIND_COLOR:
    {
        float rgba[4] = {};
        ScanFloats(a_Value, rgba, 3);
        Store(a_Data, a_Field, rgba);
        return true;
    }
    case KY_ENTITY_KIND_POINT:
    {
        kyVec3d point = {};
        float xyz[3] = {};
        ScanFloats(a_Value, xyz, 3);
        kyVec3d_Set(&point, xyz[0], xyz[1], xyz[2]);
        Store(a_Data, a_Field, point);
        return true;
    }
    case KY_ENTITY_KIND_STRING:
        Store(a_Data, a_Field, a_Value);
        return true;
    case KY_ENTITY_KIND_PTR:
        Store(a_Data, a_Field, static_cast<void*>(nullptr));
        return true;
    case KY_ENTITY_KIND_MODEL:
        return StoreModel(a_Set, a_World, a_Field, a_Value, a_Data);
    default:
        return StoreReference(a_Set, a_Field, a_Value, a_Data);
    }
}
