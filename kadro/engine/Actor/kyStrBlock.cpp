/*
 * Keeps a list of strings in a single allocation: the record, a table of offsets, then the
 * strings. Offsets count from the start of the data area, so they stay right when the block moves;
 * the Validity field holds the record's own address and must be rewritten after a move. Readers
 * test that field first and treat a null block as empty. An append can move the block, which ends
 * the use of string pointers fetched before it.
 */
#include "Actor/kyStrBlock.h"

#include "Actor/kyActorError.h"
#include "Actor/kyStrBlockRecord.h"
#include "Engine/kyRam.h"

#include <cstring>
#include <limits>

namespace
{
const uint8_t* DataArea(const kyStrBlock* a_Block)
{
    return reinterpret_cast<const uint8_t*>(a_Block + 1);
}

// The index is not checked here. memcpy reads the value without relying on the alignment of the
// data area.
int32_t OffsetAt(const kyStrBlock* a_Block, int a_Index)
{
    int32_t offset = 0;
    std::memcpy(&offset, DataArea(a_Block) + 4 * size_t(a_Index), sizeof(offset));
    return offset;
}

void SetOffset(kyStrBlock* a_Block, int a_Index, int32_t a_Offset)
{
    std::memcpy(kyStrBlock_DataArea(a_Block) + 4 * size_t(a_Index), &a_Offset, sizeof(a_Offset));
}

bool Alive(const kyStrBlock* a_Block)
{
    return a_Block && a_Block->Validity == a_Block;
}
} // namespace

kyStrBlock* kyStrBlock_CreateSized(int32_t a_Count, int32_t a_DataSize)
{
    // a_DataSize is widened without a test, so callers must pass zero or more.
    auto* block = static_cast<kyStrBlock*>(kyRam_AllocateClear(sizeof(kyStrBlock) + size_t(a_DataSize)));
    if (!block)
    {
        KY_ACTOR_ERROR(KY_SOURCE_STRBLOCK, "out of memory");
        return nullptr;
    }
    block->Count = a_Count;
    block->DataSize = a_DataSize;
    block->Validity = block;
    return block;
}

uint8_t* kyStrBlock_DataArea(kyStrBlock* a_Block)
{
    return reinterpret_cast<uint8_t*>(a_Block + 1);
}

kyStrBlock* kyStrBlock_Create()
{
    return kyStrBlock_CreateSized(0, 0);
}

void kyStrBlock_Destroy(kyStrBlock** a_Block)
{
    if (!a_Block || !*a_Block)
        return;
    (*a_Block)->Validity = nullptr;
    kyRam_Free(*a_Block);
    *a_Block = nullptr;
}

// Each append also adds a table entry, so the old strings shift up by 4 bytes. With "ab" stored,
// DataSize is 7 and its offset 4; adding "c" makes DataSize 13, moves "ab" to offset 8 and puts
// "c" at 11.
bool kyStrBlock_Append(kyStrBlock** a_Block, const char* a_String)
{
    if (!a_Block || !Alive(*a_Block) || !a_String)
    {
        KY_ACTOR_ERROR(KY_SOURCE_STRBLOCK, "no string block");
        return false;
    }
    const size_t length = std::strlen(a_String);
    kyStrBlock* block = *a_Block;
    if (length > size_t(KY_STRBLOCK_MAX_STRING))
    {
        KY_ACTOR_ERROR(KY_SOURCE_STRBLOCK, "string too long");
        return false;
    }
    // 4 bytes for the new offset and 1 for the terminator, summed in 64 bits so that the limit
    // test below cannot overflow.
    const int64_t dataSize = int64_t{block->DataSize} + 4 + int64_t(length) + 1;
    if (dataSize > std::numeric_limits<int32_t>::max() - int64_t(sizeof(kyStrBlock)))
    {
        KY_ACTOR_ERROR(KY_SOURCE_STRBLOCK, "string block full");
        return false;
    }
    auto* grown = static_cast<kyStrBlock*>(kyRam_Realloc(block, sizeof(kyStrBlock) + size_t(dataSize)));
    if (!grown)
    {
        KY_ACTOR_ERROR(KY_SOURCE_STRBLOCK, "out of memory");
        return false;
    }
    uint8_t* data = kyStrBlock_DataArea(grown);
    const size_t offsetBytes = 4 * size_t(grown->Count);
    // The strings must move before any offset is written, because the new table entry lies where
    // the first string began. The ranges overlap, hence memmove.
    std::memmove(data + offsetBytes + 4, data + offsetBytes, size_t(grown->DataSize) - offsetBytes);
    for (int i = 0; i < grown->Count; ++i)
        SetOffset(grown, i, OffsetAt(grown, i) + 4);
    // DataSize still holds the old size here; it and Count change only after the copy.
    const int32_t stringOffset = grown->DataSize + 4;
    std::memcpy(data + stringOffset, a_String, length + 1);
    SetOffset(grown, grown->Count, stringOffset);
    ++grown->Count;
    grown->DataSize = static_cast<int32_t>(dataSize);
    // The record may have a new address, and without this line Alive would reject it.
    grown->Validity = grown;
    *a_Block = grown;
    return true;
}

const char* kyStrBlock_GetString(const kyStrBlock* a_Block, int a_Index)
{
    if (!Alive(a_Block) || a_Index < 0 || a_Index >= a_Block->Count)
        return nullptr;
    return reinterpret_cast<const char*>(DataArea(a_Block) + OffsetAt(a_Block, a_Index));
}

// a_Index is left alone when nothing matches. The comparison is case-sensitive, and a_String must
// not be null.
bool kyStrBlock_FindString(const kyStrBlock* a_Block, const char* a_String, int* a_Index)
{
    for (int i = 0; i < kyStrBlock_GetCount(a_Block); ++i)
    {
        if (std::strcmp(kyStrBlock_GetString(a_Block, i), a_String) == 0)
        {
            *a_Index = i;
            return true;
        }
    }
    return false;
}

int kyStrBlock_GetCount(const kyStrBlock* a_Block)
{
    return Alive(a_Block) ? a_Block->Count : 0;
}

int kyStrBlock_GetDataSize(const kyStrBlock* a_Block)
{
    return Alive(a_Block) ? a_Block->DataSize : 0;
}

// The order of the strings counts: "ab" gives (97 + 98) * 3 = 585, and "c" after it (585 + 99) * 3
// = 2052.
int kyStrBlock_GetChecksum(const kyStrBlock* a_Block)
{
    uint32_t sum = 0;
    for (int i = 0; i < kyStrBlock_GetCount(a_Block); ++i)
    {
        // The int8_t cast gives the same sum whether plain char is signed or not: byte 0xFF adds
        // -1.
        for (const char* c = kyStrBlock_GetString(a_Block, i); *c; ++c)
            sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(*c)));
        sum *= 3;
    }
    return static_cast<int>(sum);
}
