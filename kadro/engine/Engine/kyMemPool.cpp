/*
 * Hands out elements from a stack of freed ones first, and otherwise by moving the cursor of the
 * current block. When that block is full, kyMemPool_AddBlock finds another with room or allocates
 * one. Memory is zeroed when a block is made, an element is freed or the pool is reset, so
 * allocation itself clears nothing. Blocks go back to the system only when the pool is destroyed.
 */
#include "Engine/kyMemPool.h"

#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr int FIRST_STACK_CAPACITY = 16;
constexpr int MAX_ELEMENT_SIZE = 1 << 24;

// The header is allocated apart from its memory, so both must be freed. Cursor and Remaining move
// together: the bytes behind the cursor plus Remaining equal Size.
struct Block
{
    Block* Next;
    uint8_t* Memory;
    uint8_t* Cursor;
    size_t Size;
    size_t Remaining;
};

void Rewind(Block* a_Block)
{
    std::memset(a_Block->Memory, 0, a_Block->Size);
    a_Block->Cursor = a_Block->Memory;
    a_Block->Remaining = a_Block->Size;
}
} // namespace

struct kyMemPool
{
    size_t ElementSize;
    int GrowCount;
    Block* Blocks; // newest first
    Block* Current;
    void** FreeStack;
    int FreeCount;
    int FreeCapacity;
    int UsedCount;
};

namespace
{
bool HasRoom(const kyMemPool* a_Pool, const Block* a_Block)
{
    return a_Block->Remaining >= a_Pool->ElementSize;
}
} // namespace

kyMemPool* kyMemPool_Create(int a_ElementSize, int a_FirstCount, int a_GrowCount)
{
    if (a_ElementSize <= 0 || a_ElementSize > MAX_ELEMENT_SIZE || a_FirstCount <= 0 || a_GrowCount <= 0)
    {
        kyErrorLog_Add(-1, "", "Engine\\MemPool", __LINE__, "Invalid pool sizes", nullptr);
        return nullptr;
    }
    auto* pool = static_cast<kyMemPool*>(kyRam_AllocateClear(sizeof(kyMemPool)));
    if (!pool)
        return nullptr;
    // Rounds up to a multiple of 4: 10 becomes 13 with its low two bits cleared, 12, while 8 stays
    // 8.
    pool->ElementSize = (static_cast<size_t>(a_ElementSize) + 3) & ~size_t{3};
    pool->GrowCount = a_GrowCount;
    pool->FreeStack = static_cast<void**>(kyRam_Allocate(FIRST_STACK_CAPACITY * sizeof(void*)));
    pool->FreeCapacity = FIRST_STACK_CAPACITY;
    if (!pool->FreeStack || !kyMemPool_AddBlock(pool, a_FirstCount))
    {
        kyMemPool_Destroy(&pool);
        return nullptr;
    }
    return pool;
}

void* kyMemPool_Alloc(kyMemPool* a_Pool)
{
    // The element freed last is reused first; kyMemPool_Free has already zeroed it.
    if (a_Pool->FreeCount > 0)
    {
        ++a_Pool->UsedCount;
        return a_Pool->FreeStack[--a_Pool->FreeCount];
    }
    if (!a_Pool->Current)
        return nullptr;
    if (!HasRoom(a_Pool, a_Pool->Current) && !kyMemPool_AddBlock(a_Pool, a_Pool->GrowCount))
        return nullptr;
    Block* block = a_Pool->Current;
    void* element = block->Cursor;
    block->Cursor += a_Pool->ElementSize;
    block->Remaining -= a_Pool->ElementSize;
    ++a_Pool->UsedCount;
    return element;
}

bool kyMemPool_Free(kyMemPool* a_Pool, void* a_Element)
{
    // The stack doubles, 16 to 32 and so on, before the element is touched, so on failure the
    // element keeps its content and still counts as used.
    if (a_Pool->FreeCount == a_Pool->FreeCapacity)
    {
        const int capacity = a_Pool->FreeCapacity * 2;
        auto* stack = static_cast<void**>(kyRam_Realloc(a_Pool->FreeStack, capacity * sizeof(void*)));
        if (!stack)
            return false;
        a_Pool->FreeStack = stack;
        a_Pool->FreeCapacity = capacity;
    }
    // The element must be one of this pool's that is still in use; pushed twice, it would be
    // handed out twice.
    a_Pool->FreeStack[a_Pool->FreeCount++] = a_Element;
    --a_Pool->UsedCount;
    std::memset(a_Element, 0, a_Pool->ElementSize);
    return true;
}

void kyMemPool_Reset(kyMemPool* a_Pool)
{
    // The stack has to be emptied along with the rewind, as its pointers lead into memory that the
    // cursors will hand out again.
    a_Pool->FreeCount = 0;
    a_Pool->UsedCount = 0;
    a_Pool->Current = a_Pool->Blocks;
    for (Block* block = a_Pool->Blocks; block; block = block->Next)
        Rewind(block);
}

void kyMemPool_Destroy(kyMemPool** a_Pool)
{
    kyMemPool* pool = *a_Pool;
    if (!pool)
        return;
    for (Block* block = pool->Blocks; block;)
    {
        Block* next = block->Next;
        kyRam_Free(block->Memory);
        kyRam_Free(block);
        block = next;
    }
    kyRam_Free(pool->FreeStack);
    kyRam_Free(pool);
    *a_Pool = nullptr;
}

bool kyMemPool_AddBlock(kyMemPool* a_Pool, int a_Count)
{
    // After a reset the older blocks are empty too, so they are used up before a new one is
    // allocated; a_Count then plays no part.
    for (Block* block = a_Pool->Blocks; block; block = block->Next)
    {
        if (HasRoom(a_Pool, block))
        {
            a_Pool->Current = block;
            return true;
        }
    }
    // Keeps the block size below from wrapping around to a small number.
    if (a_Count <= 0 || static_cast<size_t>(a_Count) > SIZE_MAX / a_Pool->ElementSize)
        return false;
    auto* block = static_cast<Block*>(kyRam_Allocate(sizeof(Block)));
    if (!block)
        return false;
    block->Size = a_Pool->ElementSize * static_cast<size_t>(a_Count);
    block->Memory = static_cast<uint8_t*>(kyRam_AllocateClear(block->Size));
    if (!block->Memory)
    {
        kyRam_Free(block);
        return false;
    }
    block->Cursor = block->Memory;
    block->Remaining = block->Size;
    // The block is linked only once both allocations have succeeded, so a failure leaves the pool
    // as it was.
    block->Next = a_Pool->Blocks;
    a_Pool->Blocks = block;
    a_Pool->Current = block;
    return true;
}

int kyMemPool_GetUsedCount(const kyMemPool* a_Pool)
{
    return a_Pool->UsedCount;
}

bool kyMemPoolShare_Join(kyMemPoolShare* a_Share, int a_ElementSize, int a_PerBlock)
{
    // Only the first user's sizes count; later users share the pool as it was made.
    if (a_Share->Users == 0 && !(a_Share->Pool = kyMemPool_Create(a_ElementSize, a_PerBlock, a_PerBlock)))
        return false;
    ++a_Share->Users;
    return true;
}

void kyMemPoolShare_Leave(kyMemPoolShare* a_Share)
{
    // The test for users makes a surplus call do nothing.
    if (a_Share->Users > 0 && --a_Share->Users == 0)
        kyMemPool_Destroy(&a_Share->Pool);
}
