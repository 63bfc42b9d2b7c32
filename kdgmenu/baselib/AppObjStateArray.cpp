/*
 * Stores object pointers with their edit state as raw elements of a growing array, read and
 * written as whole copies. The derived array adds a halving search, a sorted insert and a merge
 * sort, which share one comparison by the sort order. The search and the sorted insert give right
 * answers only while the elements are in that order, so after unsorted changes Sort must run
 * first.
 */
#include "AppObjStateArray.h"

#include "AppObj.h"
#include "AppSortOrder.h"

#include <cstring>
#include <limits>

// The base is constructed before the assertion in the body can run, so it gets 1 in place of a
// size that is zero or negative.
TAppObjStateArray::TAppObjStateArray(int a_GrowBy)
    : TDynamicArray(a_GrowBy > 0 ? a_GrowBy : 1, sizeof(TAppObjStateItem))
{
    VCL_ASSERT(a_GrowBy > 0, "Growsize must be greater zero");
}

TAppObjStateItem TAppObjStateArray::GetItem(int a_Index) const
{
    TAppObjStateItem item;
    std::memcpy(&item, GetPtr(a_Index), sizeof(item));
    return item;
}

void TAppObjStateArray::SetItem(int a_Index, const TAppObjStateItem& a_Item)
{
    std::memcpy(GetPtr(a_Index), &a_Item, sizeof(a_Item));
}

// Replaces the pointer only; the object held before is not freed.
void TAppObjStateArray::SetAppObj(int a_Index, TAppObj* a_AppObj)
{
    TAppObjStateItem item = GetItem(a_Index);
    item.AppObj = a_AppObj;
    SetItem(a_Index, item);
}

void TAppObjStateArray::SetState(int a_Index, uint8_t a_State)
{
    TAppObjStateItem item = GetItem(a_Index);
    item.State = a_State;
    SetItem(a_Index, item);
}

void TAppObjStateArray::SetStored(int a_Index, bool a_Stored)
{
    TAppObjStateItem item = GetItem(a_Index);
    item.Stored = a_Stored;
    SetItem(a_Index, item);
}

void TAppObjStateArray::Add(const TAppObjStateItem& a_Item)
{
    VCL_ASSERT(IsStateAllowed(a_Item.State), ClassName() + ".Add: " + "State is not allowed in this array");
    AppendZeroed();
    SetItem(GetCount() - 1, a_Item);
}

void TAppObjStateArray::Insert(int a_Index, const TAppObjStateItem& a_Item)
{
    VCL_ASSERT(IsStateAllowed(a_Item.State),
               ClassName() + ".Insert: " + "State is not allowed in this array");
    TDynamicArray::Insert(a_Index);
    SetItem(a_Index, a_Item);
}

void TAppObjStateArray::FreeAppObjs()
{
    // Going from the end, each Delete takes the last element, so no other element has to move and
    // the remaining indexes stay valid.
    for (int i = GetCount() - 1; i >= 0; --i)
    {
        delete GetAppObj(i);
        SetAppObj(i, nullptr);
        Delete(i);
    }
}

TAppExtObjStateArray::TAppExtObjStateArray(const TAppSortOrder* a_SortOrder, int a_GrowBy)
    : TAppObjStateArray(a_GrowBy), m_SortOrder(a_SortOrder), m_AppObjDesc(nullptr)
{
    // Checked before GetObjDesc is called through the pointer, which is why m_AppObjDesc starts as
    // null and is set in the body.
    VCL_ASSERT(a_SortOrder != nullptr, "Assertion failure");
    m_AppObjDesc = a_SortOrder->GetObjDesc();
}

int TAppExtObjStateArray::Compare(const TAppObj* a_Left, const TAppObj* a_Right) const
{
    return a_Left->CompareBySortOrder(*a_Right, *m_SortOrder, 8);
}

bool TAppExtObjStateArray::FindAppObj(const TAppObj* a_AppObj, int32_t& a_Index) const
{
    VCL_ASSERT(a_AppObj->GetObjDesc() == m_AppObjDesc,
               ClassName() + ".FindAppObj: " + "aAppObj has wrong AppObjDesc");
    bool found = false;
    a_Index = std::numeric_limits<int32_t>::min();
    int low = 0;
    int high = GetCount() - 1;
    while (low <= high)
    {
        const int middle = (low + high) / 2;
        const int comparison = Compare(GetAppObj(middle), a_AppObj);
        if (comparison < 0)
        {
            low = middle + 1;
            continue;
        }
        // On an equal key both bounds are set so that low exceeds high, which ends the loop with
        // low on the hit. With keys 10, 20, 30, a search for 20 hits index 1 and leaves low 1,
        // high 0.
        high = middle - 1;
        if (comparison == 0)
        {
            found = GetAppObj(middle)->IsEqual(a_AppObj);
            low = middle;
        }
    }
    if (GetCount() > 0)
    {
        // Low runs past the end when every key sorts before a_AppObj. With keys 10, 20, 30, a
        // search for 25 gives 2, and one for 40 ends with low 3 and is cut back to 2.
        a_Index = low < GetCount() ? low : GetCount() - 1;
    }
    return found;
}

int TAppExtObjStateArray::InsertSorted(const TAppObjStateItem& a_Item)
{
    int32_t index = 0;
    if (GetCount() > 0)
    {
        FindAppObj(a_Item.AppObj, index);
        VCL_ASSERT(index >= 0, "Assertion failure");
        // Index 2 for a new 40 in 10, 20, 30 is the cut-back last element, so the place becomes 3.
        // For an equal key the index stays, and the new element goes in front of the one found.
        if (Compare(GetAppObj(index), a_Item.AppObj) < 0)
        {
            ++index;
        }
    }
    Insert(index, a_Item);
    return index;
}

void TAppExtObjStateArray::Sort()
{
    VCL_ASSERT(m_SortOrder != nullptr, "Assertion failure");
    TAppObjStateArray scratch(10);
    // SetItem needs existing elements, so the scratch array is first brought to the same count.
    for (int i = 0; i < GetCount(); ++i)
    {
        scratch.Add(TAppObjStateItem{});
    }
    SortRange(scratch, 0, GetCount() - 1);
}

void TAppExtObjStateArray::SortRange(TAppObjStateArray& a_Scratch, int a_Low, int a_High)
{
    if (a_Low >= a_High)
    {
        return;
    }
    const int middle = (a_Low + a_High) / 2;
    SortRange(a_Scratch, a_Low, middle);
    SortRange(a_Scratch, middle + 1, a_High);
    for (int i = a_Low; i <= middle; ++i)
    {
        a_Scratch.SetItem(i, GetItem(i));
    }
    // The second half goes in backwards, so both runs meet in the middle.
    for (int j = middle + 1; j <= a_High; ++j)
    {
        a_Scratch.SetItem(a_High + middle + 1 - j, GetItem(j));
    }
    // The largest element of each half now lies in the middle and stops the other index, so
    // neither needs a bounds test. Halves 10, 30 and 20, 40 lie as 10, 30, 40, 20 and are taken as
    // 10, 20, 30, 40, with i and j meeting on 40. Equal keys go to the else branch, which takes
    // from the second half first.
    int i = a_Low;
    int j = a_High;
    for (int k = a_Low; k <= a_High; ++k)
    {
        if (Compare(a_Scratch.GetAppObj(i), a_Scratch.GetAppObj(j)) < 0)
        {
            SetItem(k, a_Scratch.GetItem(i++));
        }
        else
        {
            SetItem(k, a_Scratch.GetItem(j--));
        }
    }
}
