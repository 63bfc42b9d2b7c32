#pragma once
// Bitmap lists: a set of bitmaps with a use count each, holding one reference per use,
// that attaches, detaches and re-gammas all its bitmaps in one call. Iteration follows
// the hash order of the bitmaps' addresses. Lists need a user of the node pool
// (kyMemPool_AddUser) while they exist.

#include "Bitmap/kyBitmapListHash.h"
#include "Bitmap/kyBitmapTypes.h"

struct kyBitmapList;
struct kyDriverTable;

kyBitmapList* kyBitmapList_Create();
// Detaches every bitmap (copying back), releases every use and frees the list; true when
// every detach succeeded.
bool kyBitmapList_Destroy(kyBitmapList* a_List);
// One use and one reference more; true when the bitmap was not in the list before.
bool kyBitmapList_Add(kyBitmapList* a_List, kyBitmap* a_Bitmap);
// One use and one reference less, detaching at the last use; true when it left the list.
bool kyBitmapList_Remove(kyBitmapList* a_List, kyBitmap* a_Bitmap);
bool kyBitmapList_AttachToDriver(kyBitmapList* a_List, kyDriverTable* a_Driver, float a_Gamma);
bool kyBitmapList_DetachDriver(kyBitmapList* a_List);
bool kyBitmapList_SetGamma(kyBitmapList* a_List, float a_Gamma);

// Different bitmaps in the list, and the uses of one (0 when absent).
int kyBitmapList_GetCount(const kyBitmapList* a_List);
int kyBitmapList_GetUses(const kyBitmapList* a_List, const kyBitmap* a_Bitmap);
