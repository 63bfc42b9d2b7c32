// Fuzz target for the entity data of world files. Whatever the reader accepts is read the
// way the game reads it: every field of every data block, the texts that string fields
// point at and the blocks that references point at, so that a field outside its block or
// a dangling pointer shows up.
#include "Engine/kyErrorLog.h"
#include "Entities/kyEntity.h"
#include "Entities/kyEntityRecord.h"
#include "World/kyWorld.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
uint32_t MODULE_Sum = 0;

const void* PointerAt(const uint8_t* a_Data, const kyEntity_Field* a_Field)
{
    const void* pointer = nullptr;
    std::memcpy(&pointer, a_Data + a_Field->Offset, sizeof(pointer));
    return pointer;
}

void TouchField(const uint8_t* a_Data, const kyEntity_Field* a_Field)
{
    for (int32_t i = 0; i < a_Field->Type->Size; ++i)
        MODULE_Sum += a_Data[a_Field->Offset + i];
    const int32_t kind = a_Field->Type->Kind;
    // Pointer fields whose key is missing stay null.
    const bool isPointer =
        kind == KY_ENTITY_KIND_STRING || kind == KY_ENTITY_KIND_MODEL || kind == KY_ENTITY_KIND_CLASS;
    const void* pointer = isPointer ? PointerAt(a_Data, a_Field) : nullptr;
    if (!pointer)
        return;
    if (kind == KY_ENTITY_KIND_STRING)
        MODULE_Sum += static_cast<uint32_t>(std::strlen(static_cast<const char*>(pointer)));
    else if (kind == KY_ENTITY_KIND_MODEL)
        MODULE_Sum += kyWorld_GetModelUserData(static_cast<const kyWorld_Model*>(pointer)) != nullptr;
    else
    {
        // The named entity is of the field's class: its block has the class's size.
        for (int32_t i = 0; i < a_Field->Type->TotalSize; ++i)
            MODULE_Sum += static_cast<const uint8_t*>(pointer)[i];
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    if (a_Size > 1 << 20)
        return 0;
    kyErrorLog_Reset();
    kyWorld* world = kyWorld_Create(nullptr);
    kyEntity_Set* set = kyEntitySet_CreateFromMemory(a_Data, static_cast<int>(a_Size), world);
    for (kyEntity* entity = kyEntitySet_GetNextEntity(set, nullptr); entity;
         entity = kyEntitySet_GetNextEntity(set, entity))
    {
        const auto* data = static_cast<const uint8_t*>(kyEntity_GetUserData(entity));
        if (!data)
            continue;
        for (const kyEntity_Field* field = entity->Type->Fields; field; field = field->Next)
            TouchField(data, field);
    }
    kyEntitySet_Destroy(&set);
    kyWorld_Free(world);
    return 0;
}
