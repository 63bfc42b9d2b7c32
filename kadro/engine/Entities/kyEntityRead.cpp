// Reading entities: a count, then per entity a count of keys and per key two texts, each
// a little-endian int32 length and that many bytes ending in a zero.
#include "Engine/kyRam.h"
#include "Engine/kyVFile.h"
#include "Entities/kyEntity.h"
#include "Entities/kyEntityError.h"
#include "Entities/kyEntityRecord.h"

#include <cstdint>

namespace
{
bool ReadInt(kyVFile* a_File, int32_t* a_Value)
{
    uint8_t bytes[4];
    if (!kyVFile_Read(a_File, bytes, sizeof(bytes)))
        return KY_ENTITY_ERROR("kyEntitySet_Read: the entity data ends early");
    *a_Value =
        static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                             static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

// A count that is not negative.
bool ReadCount(kyVFile* a_File, int32_t* a_Count)
{
    if (!ReadInt(a_File, a_Count))
        return false;
    return *a_Count >= 0 || KY_ENTITY_ERROR("kyEntitySet_Read: negative count");
}

int32_t BytesLeft(kyVFile* a_File)
{
    int position = 0;
    int length = 0;
    if (!kyVFile_GetPosition(a_File, &position) || !kyVFile_GetLength(a_File, &length) || position > length)
        return 0;
    return length - position;
}

// A text of at least its terminating zero, no longer than what is left of the file.
bool ReadText(kyVFile* a_File, char** a_Text)
{
    int32_t length = 0;
    if (!ReadInt(a_File, &length))
        return false;
    if (length < 1 || length > BytesLeft(a_File))
        return KY_ENTITY_ERROR("kyEntitySet_Read: text length outside the entity data");
    *a_Text = static_cast<char*>(kyRam_Allocate(static_cast<size_t>(length)));
    if (!*a_Text)
        return KY_ENTITY_ERROR("kyEntitySet_Read: out of memory");
    if (!kyVFile_Read(a_File, *a_Text, length))
        return KY_ENTITY_ERROR("kyEntitySet_Read: the entity data ends early");
    return (*a_Text)[length - 1] == '\0' ||
           KY_ENTITY_ERROR("kyEntitySet_Read: text without a terminating zero");
}

// Appends one key to the entity's list after a_Last (null for the first key).
bool ReadKey(kyVFile* a_File, kyEntity* a_Entity, kyEntity_Key** a_Last)
{
    auto* key = static_cast<kyEntity_Key*>(kyRam_AllocateClear(sizeof(kyEntity_Key)));
    if (!key)
        return KY_ENTITY_ERROR("kyEntitySet_Read: out of memory");
    // Linked first, so that the entity frees a half-read key.
    if (*a_Last)
        (*a_Last)->Next = key;
    else
        a_Entity->Keys = key;
    *a_Last = key;
    return ReadText(a_File, &key->Key) && ReadText(a_File, &key->Value);
}

bool ReadEntity(kyVFile* a_File, kyEntity* a_Entity)
{
    int32_t numKeys = 0;
    if (!ReadCount(a_File, &numKeys))
        return false;
    kyEntity_Key* last = nullptr;
    for (int32_t i = 0; i < numKeys; ++i)
    {
        if (!ReadKey(a_File, a_Entity, &last))
            return false;
    }
    return true;
}

bool ReadEntities(kyVFile* a_File, kyEntity_Set* a_Set)
{
    int32_t numEntities = 0;
    if (!ReadCount(a_File, &numEntities))
        return false;
    kyEntity_Set* last = a_Set;
    for (int32_t i = 0; i < numEntities; ++i)
    {
        auto* entity = static_cast<kyEntity*>(kyRam_AllocateClear(sizeof(kyEntity)));
        if (!entity)
            return KY_ENTITY_ERROR("kyEntitySet_Read: out of memory");
        kyEntity_Set* node = kyEntitySet_Append(last, entity);
        if (!node)
        {
            kyRam_Free(entity);
            return false;
        }
        last = node;
        if (!ReadEntity(a_File, entity))
            return false;
    }
    return true;
}
} // namespace

kyEntity_Set* kyEntitySet_Read(kyVFile* a_File)
{
    kyEntity_Set* set = kyEntitySet_Create();
    if (set && !ReadEntities(a_File, set))
        kyEntitySet_Destroy(&set);
    return set;
}
