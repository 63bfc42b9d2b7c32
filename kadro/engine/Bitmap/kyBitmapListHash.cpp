/*
 * Implements a hash table as one doubly linked list between two sentinels, in which the nodes of a
 * bucket stand together and the buckets follow in ascending order. A slot points to the first node
 * of its bucket or is null, so a lookup starts there and a full walk just follows the links. Nodes
 * come from a pool shared by all tables, which needs a user from before the first table is created
 * until after the last is destroyed.
 */
#include "Bitmap/kyBitmapListHash.h"

#include "Bitmap/kyBitmapError.h"
#include "Engine/kyMemPool.h"
#include "Engine/kyRam.h"

namespace
{
// Real buckets run from 1 to 1009; number 0 belongs to the Start sentinel.
constexpr int MODULE_Buckets = 1009;
constexpr int MODULE_NodesPerBlock = 128;

kyMemPoolShare MODULE_NodePool = {};

// Needs a predecessor of a_Before, which the Start sentinel guarantees for each node and for End.
void LinkBefore(kyBitmapHashNode* a_Node, kyBitmapHashNode* a_Before)
{
    a_Node->Next = a_Before;
    a_Node->Previous = a_Before->Previous;
    a_Before->Previous->Next = a_Node;
    a_Before->Previous = a_Node;
}
} // namespace

bool kyMemPool_AddUser()
{
    if (kyMemPoolShare_Join(&MODULE_NodePool, sizeof(kyBitmapHashNode), MODULE_NodesPerBlock))
        return true;
    KY_BITMAP_ERROR(KY_SOURCE_BITMAPLIST, "kyMemPool_AddUser: out of memory");
    return false;
}

void kyMemPool_RemoveUser()
{
    kyMemPoolShare_Leave(&MODULE_NodePool);
}

// Mixes higher address bits into the lower ones. For key 0x10000 the shift gives 2, the exclusive
// or 65538, the remainder 962 and the bucket 963.
int kyBitmapHash_BucketOf(uintptr_t a_Key)
{
    return static_cast<int>((a_Key ^ (a_Key >> 15)) % MODULE_Buckets) + 1;
}

kyBitmapHash* kyBitmapHash_Create()
{
    if (!MODULE_NodePool.Pool)
    {
        KY_BITMAP_ERROR(KY_SOURCE_BITMAPLIST, "kyBitmapHash_Create: no user of the node pool");
        return nullptr;
    }
    auto* table = static_cast<kyBitmapHash*>(kyRam_AllocateClear(sizeof(kyBitmapHash)));
    if (!table)
        return nullptr;
    // An empty table is Start linked to End. Their bucket numbers must differ from those of real
    // buckets, because searches and removals stop where the number changes.
    table->Start.Bucket = 0;
    table->End.Bucket = KY_BITMAPHASH_SLOTS - 1;
    table->Start.Next = &table->End;
    table->End.Previous = &table->Start;
    table->Slots[KY_BITMAPHASH_SLOTS - 1] = &table->Start;
    return table;
}

void kyBitmapHash_Destroy(kyBitmapHash* a_Table)
{
    if (!a_Table)
        return;
    for (kyBitmapHashNode* node = a_Table->Start.Next; node != &a_Table->End;)
    {
        // The link is read before the node goes back to the pool.
        kyBitmapHashNode* next = node->Next;
        kyMemPool_Free(MODULE_NodePool.Pool, node);
        node = next;
    }
    kyRam_Free(a_Table);
}

// Does not look for an existing node with the same key; the caller has to call kyBitmapHash_Find
// first.
kyBitmapHashNode* kyBitmapHash_Insert(kyBitmapHash* a_Table, uintptr_t a_Key, int32_t a_Value)
{
    auto* node = static_cast<kyBitmapHashNode*>(kyMemPool_Alloc(MODULE_NodePool.Pool));
    if (!node)
        return nullptr;
    const int bucket = kyBitmapHash_BucketOf(a_Key);
    node->Key = a_Key;
    node->Value = a_Value;
    node->Bucket = bucket;
    // The new node goes in front of its bucket, or of the next filled one if its own is empty.
    // With buckets 5 and 9 filled, a node for 7 is linked before the first node of 9; with nothing
    // above, it goes before End.
    kyBitmapHashNode* before = a_Table->Slots[bucket];
    for (int next = bucket + 1; !before && next <= MODULE_Buckets; ++next)
        before = a_Table->Slots[next];
    LinkBefore(node, before ? before : &a_Table->End);
    a_Table->Slots[bucket] = node;
    return node;
}

void kyBitmapHash_Remove(kyBitmapHash* a_Table, kyBitmapHashNode* a_Node)
{
    const int bucket = a_Node->Bucket;
    // If the slot points at this node, it moves on to the next one of the same bucket or becomes
    // null. This must happen while the node's links are still readable.
    if (a_Table->Slots[bucket] == a_Node)
        a_Table->Slots[bucket] = a_Node->Next->Bucket == bucket ? a_Node->Next : nullptr;
    a_Node->Previous->Next = a_Node->Next;
    a_Node->Next->Previous = a_Node->Previous;
    kyMemPool_Free(MODULE_NodePool.Pool, a_Node);
}

kyBitmapHashNode* kyBitmapHash_Find(kyBitmapHash* a_Table, uintptr_t a_Key)
{
    const int bucket = kyBitmapHash_BucketOf(a_Key);
    // The walk ends at the first node of another bucket, or at End.
    for (kyBitmapHashNode* node = a_Table->Slots[bucket]; node && node->Bucket == bucket; node = node->Next)
        if (node->Key == a_Key)
            return node;
    return nullptr;
}

// Null starts the walk and is returned at its end. The link is read from a_Node, so a caller that
// removes nodes must fetch the next one beforehand.
kyBitmapHashNode* kyBitmapHash_Next(kyBitmapHash* a_Table, kyBitmapHashNode* a_Node)
{
    kyBitmapHashNode* next = a_Node ? a_Node->Next : a_Table->Start.Next;
    return next == &a_Table->End ? nullptr : next;
}
