#pragma once
// Memory pools: zero-filled elements of one fixed size, carved one after another from
// large zeroed blocks; freed elements are kept on a stack for reuse, and a reset drops
// every element at once.

struct kyMemPool;

// A pool of a_ElementSize bytes (rounded up to a multiple of 4) per element, with room for
// a_FirstCount elements at first and a_GrowCount more per added block; null when memory
// runs out.
kyMemPool* kyMemPool_Create(int a_ElementSize, int a_FirstCount, int a_GrowCount);
// A zero-filled element, or null.
void* kyMemPool_Alloc(kyMemPool* a_Pool);
// Takes an element back and zeroes it; false when the free stack cannot grow.
bool kyMemPool_Free(kyMemPool* a_Pool, void* a_Element);
// Forgets every element; the blocks stay for reuse.
void kyMemPool_Reset(kyMemPool* a_Pool);
// Frees everything and clears the caller's pointer; nothing for a null pool.
void kyMemPool_Destroy(kyMemPool** a_Pool);
// True when a block with room for an element is current, adding one of a_Count elements
// when no block has room.
bool kyMemPool_AddBlock(kyMemPool* a_Pool, int a_Count);
// Elements handed out and not freed.
int kyMemPool_GetUsedCount(const kyMemPool* a_Pool);

// A pool that the users of one module share: the first user makes it, the last destroys it.
struct kyMemPoolShare
{
    kyMemPool* Pool;
    int Users;
};

// Joins a_Share, making its pool of a_ElementSize-byte elements, a_PerBlock per block, for
// the first user; false, and nothing joined, when memory runs out.
bool kyMemPoolShare_Join(kyMemPoolShare* a_Share, int a_ElementSize, int a_PerBlock);
// Leaves a_Share; the last user destroys the pool.
void kyMemPoolShare_Leave(kyMemPoolShare* a_Share);
