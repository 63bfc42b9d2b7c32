/*
 * Keeps a counted set of bitmaps in a hash table whose key is the bitmap's address and whose value
 * is its number of uses. Each use owns one reference, which keeps the address valid as long as the
 * node exists. Adding and removing keep node values, references and both totals in step. The calls
 * for the whole list walk the nodes in table order without changing the table.
 */
#include "Bitmap/kyBitmapList.h"

#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyBitmapError.h"
#include "Engine/kyRam.h"

// Count is the number of nodes and Uses the sum of their values: adding one bitmap twice and
// another once gives 2 and 3. The list owns the table.
struct kyBitmapList
{
    kyBitmapHash* Table;
    int32_t Count; // different bitmaps
    int32_t Uses;  // all uses
};

namespace
{
uintptr_t KeyOf(const kyBitmap* a_Bitmap)
{
    return reinterpret_cast<uintptr_t>(a_Bitmap);
}

kyBitmap* BitmapOf(const kyBitmapHashNode* a_Node)
{
    return reinterpret_cast<kyBitmap*>(a_Node->Key);
}
} // namespace

kyBitmapList* kyBitmapList_Create()
{
    auto* list = static_cast<kyBitmapList*>(kyRam_AllocateClear(sizeof(kyBitmapList)));
    if (list)
        list->Table = kyBitmapHash_Create();
    // Reached with no list or with a list that got no table; the latter must be freed here.
    if (!list || !list->Table)
    {
        kyRam_Free(list);
        KY_BITMAP_ERROR(KY_SOURCE_BITMAPLIST, "kyBitmapList_Create: out of memory or no pool");
        return nullptr;
    }
    return list;
}

bool kyBitmapList_Destroy(kyBitmapList* a_List)
{
    if (!a_List)
        return false;
    bool all = true;
    for (kyBitmapHashNode* node = kyBitmapHash_Next(a_List->Table, nullptr); node;
         node = kyBitmapHash_Next(a_List->Table, node))
    {
        kyBitmap* bitmap = BitmapOf(node);
        // Detaching comes before the references are released, since the last release may end the
        // bitmap. The call stands left of the && so that it still runs after an earlier failure.
        all = kyBitmap_DetachDriver(bitmap, true) && all;
        for (int use = 0; use < node->Value; ++use)
        {
            // The release takes the address of a pointer, so each round hands it a fresh copy.
            kyBitmap* reference = bitmap;
            kyBitmap_Destroy(&reference);
        }
    }
    kyBitmapHash_Destroy(a_List->Table);
    kyRam_Free(a_List);
    return all;
}

bool kyBitmapList_Add(kyBitmapList* a_List, kyBitmap* a_Bitmap)
{
    // The reference is taken before the lookup because a new and a repeated bitmap both need one.
    // A repeated bitmap returns false although its use was counted.
    if (!a_List || !kyBitmap_CreateRef(a_Bitmap))
        return false;
    if (kyBitmapHashNode* node = kyBitmapHash_Find(a_List->Table, KeyOf(a_Bitmap)))
    {
        ++node->Value;
        ++a_List->Uses;
        return false;
    }
    if (!kyBitmapHash_Insert(a_List->Table, KeyOf(a_Bitmap), 1))
    {
        // No node holds this use, so its reference goes back.
        kyBitmap_Destroy(&a_Bitmap);
        KY_BITMAP_ERROR(KY_SOURCE_BITMAPLIST, "kyBitmapList_Add: out of memory");
        return false;
    }
    ++a_List->Count;
    ++a_List->Uses;
    return true;
}

bool kyBitmapList_Remove(kyBitmapList* a_List, kyBitmap* a_Bitmap)
{
    kyBitmapHashNode* node = a_List ? kyBitmapHash_Find(a_List->Table, KeyOf(a_Bitmap)) : nullptr;
    if (!node)
        return false;
    // The last use detaches while the list's reference still keeps the bitmap alive. If that
    // fails, nothing has changed yet and the bitmap stays listed with its use.
    if (node->Value == 1 && !kyBitmap_DetachDriver(a_Bitmap, true))
    {
        KY_BITMAP_ERROR(KY_SOURCE_BITMAPLIST, "kyBitmapList_Remove: detach failed");
        return false;
    }
    --a_List->Uses;
    kyBitmap* reference = a_Bitmap;
    kyBitmap_Destroy(&reference);
    // The node goes only with its last use; until then the result is false although a use was
    // released.
    if (--node->Value > 0)
        return false;
    --a_List->Count;
    kyBitmapHash_Remove(a_List->Table, node);
    return true;
}

bool kyBitmapList_AttachToDriver(kyBitmapList* a_List, kyDriverTable* a_Driver, float a_Gamma)
{
    for (kyBitmapHashNode* node = kyBitmapHash_Next(a_List->Table, nullptr); node;
         node = kyBitmapHash_Next(a_List->Table, node))
    {
        kyBitmap* bitmap = BitmapOf(node);
        // The gamma is set first so that it is in place when the bitmap is attached. The first
        // failure ends the walk, and bitmaps attached before it stay attached.
        kyBitmap_SetDefaultGamma(bitmap, a_Gamma);
        if (!kyBitmap_AttachToDriver(bitmap, a_Driver, 0))
        {
            KY_BITMAP_ERROR(KY_SOURCE_BITMAPLIST, "kyBitmapList_AttachToDriver: attach failed");
            return false;
        }
    }
    return true;
}

bool kyBitmapList_DetachDriver(kyBitmapList* a_List)
{
    bool all = true;
    // Unlike attaching, this goes on after a failure and reports it at the end.
    for (kyBitmapHashNode* node = kyBitmapHash_Next(a_List->Table, nullptr); node;
         node = kyBitmapHash_Next(a_List->Table, node))
        all = kyBitmap_DetachDriver(BitmapOf(node), true) && all;
    return all;
}

bool kyBitmapList_SetGamma(kyBitmapList* a_List, float a_Gamma)
{
    for (kyBitmapHashNode* node = kyBitmapHash_Next(a_List->Table, nullptr); node;
         node = kyBitmapHash_Next(a_List->Table, node))
    {
        // Bitmaps before a failing one keep the new gamma.
        if (!kyBitmap_SetGamma(BitmapOf(node), true, a_Gamma))
        {
            KY_BITMAP_ERROR(KY_SOURCE_BITMAPLIST, "kyBitmapList_SetGamma: gamma failed");
            return false;
        }
    }
    return true;
}

int kyBitmapList_GetCount(const kyBitmapList* a_List)
{
    return a_List ? a_List->Count : 0;
}

int kyBitmapList_GetUses(const kyBitmapList* a_List, const kyBitmap* a_Bitmap)
{
    const kyBitmapHashNode* node = a_List ? kyBitmapHash_Find(a_List->Table, KeyOf(a_Bitmap)) : nullptr;
    return node ? node->Value : 0;
}
