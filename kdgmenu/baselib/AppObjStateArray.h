#pragma once
// Objects with their edit state, as the memory lists keep their rows: an array of
// elements that never frees an object by itself, and its sorted form, whose users keep
// the elements in the order of a sort order.

#include "DynamicArray.h"

#include <cstdint>

class TAppObj;
class TAppObjDesc;
class TAppSortOrder;

// Edit states of an element.
constexpr uint8_t OS_UNCHANGED = 0;
constexpr uint8_t OS_ALLOWED = 1;
constexpr uint8_t OS_CHANGED = 2;
constexpr uint8_t OS_INSERTED = 3;

struct TAppObjStateItem
{
    TAppObj* AppObj = nullptr;
    uint8_t State = OS_UNCHANGED;
    // The object exists in the database.
    bool Stored = false;
};

class TAppObjStateArray : public TDynamicArray
{
public:
    // a_GrowBy must be above 0.
    explicit TAppObjStateArray(int a_GrowBy);

    // A set of the states 0 to 7, one bit each; {0, 1, 2, 3} after creation.
    uint8_t AllowedStates = 0x0F;

    TAppObjStateItem GetItem(int a_Index) const;
    void SetItem(int a_Index, const TAppObjStateItem& a_Item);
    TAppObj* GetAppObj(int a_Index) const { return GetItem(a_Index).AppObj; }
    void SetAppObj(int a_Index, TAppObj* a_AppObj);
    uint8_t GetState(int a_Index) const { return GetItem(a_Index).State; }
    void SetState(int a_Index, uint8_t a_State);
    bool GetStored(int a_Index) const { return GetItem(a_Index).Stored; }
    void SetStored(int a_Index, bool a_Stored);

    bool IsStateAllowed(uint8_t a_State) const
    {
        return a_State <= 7 && (AllowedStates & (1u << a_State)) != 0;
    }
    // The element's state must be allowed.
    void Add(const TAppObjStateItem& a_Item);
    void Insert(int a_Index, const TAppObjStateItem& a_Item);
    // Frees every element's object, last first, and empties the array.
    void FreeAppObjs();

protected:
    // The array never frees an object by itself.
    void FreeElement(int) override {}
};

class TAppExtObjStateArray : public TAppObjStateArray
{
public:
    // a_SortOrder is not owned: the owning list's own copy.
    TAppExtObjStateArray(const TAppSortOrder* a_SortOrder, int a_GrowBy);

    const TAppSortOrder* GetSortOrder() const { return m_SortOrder; }
    const TAppObjDesc* GetAppObjDesc() const { return m_AppObjDesc; }

    // A halving search: true for an element equal in every property. a_Index is that of
    // the element with the same sort key, else the first one sorting after a_AppObj, else
    // the last; the smallest 32-bit integer in an empty array.
    bool FindAppObj(const TAppObj* a_AppObj, int32_t& a_Index) const;
    // Inserts at the element's sorted place and answers it.
    int InsertSorted(const TAppObjStateItem& a_Item);
    // A merge sort; of two equal keys the later one comes first.
    void Sort();

private:
    int Compare(const TAppObj* a_Left, const TAppObj* a_Right) const;
    void SortRange(TAppObjStateArray& a_Scratch, int a_Low, int a_High);

    const TAppSortOrder* m_SortOrder;
    const TAppObjDesc* m_AppObjDesc;
};
