#pragma once
// The hash table of bitmap lists: 1011 bucket slots over one chain of nodes sorted by
// bucket number, a fixed start node (bucket 0) and end node (bucket 1010) around it.
// Keys are addresses; a key goes to bucket ((key ^ (key >> 15)) mod 1009) + 1. Nodes
// come from the node pool of the bitmap lists.

#include <cstdint>

constexpr int KY_BITMAPHASH_SLOTS = 1011;

struct kyBitmapHashNode
{
    kyBitmapHashNode* Next;
    kyBitmapHashNode* Previous;
    uintptr_t Key;
    int32_t Value;
    int32_t Bucket;
};

struct kyBitmapHash
{
    kyBitmapHashNode* Slots[KY_BITMAPHASH_SLOTS];
    kyBitmapHashNode Start;
    kyBitmapHashNode End;
};

int kyBitmapHash_BucketOf(uintptr_t a_Key);
kyBitmapHash* kyBitmapHash_Create();
// Returns every node to the pool and frees the table.
void kyBitmapHash_Destroy(kyBitmapHash* a_Table);
// A new node in front of its bucket; null when the pool is out of memory.
kyBitmapHashNode* kyBitmapHash_Insert(kyBitmapHash* a_Table, uintptr_t a_Key, int32_t a_Value);
void kyBitmapHash_Remove(kyBitmapHash* a_Table, kyBitmapHashNode* a_Node);
kyBitmapHashNode* kyBitmapHash_Find(kyBitmapHash* a_Table, uintptr_t a_Key);
// The node after a_Node (the first for null); null at the end.
kyBitmapHashNode* kyBitmapHash_Next(kyBitmapHash* a_Table, kyBitmapHashNode* a_Node);

// Users of the node pool: the first creates it, the last frees it.
bool kyMemPool_AddUser();
void kyMemPool_RemoveUser();
