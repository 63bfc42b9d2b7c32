#pragma once
// The pointer list: a growable array of untyped pointers with checked indexes.

#include "vcl/Object.h"

#include <vector>

namespace vcl
{
class TList : public TObject
{
public:
    int Count() const { return static_cast<int>(m_Items.size()); }
    // Index errors raise EListError.
    void* Get(int a_Index) const;
    void Put(int a_Index, void* a_Item);
    void* Last() const { return Get(Count() - 1); }
    // The first index that holds a_Item, -1 when none does.
    int IndexOf(const void* a_Item) const;

    int Add(void* a_Item);
    // 0 <= a_Index <= Count.
    void Insert(int a_Index, void* a_Item);
    void Delete(int a_Index);
    void Exchange(int a_First, int a_Second);
    void Clear() { m_Items.clear(); }

private:
    void CheckIndex(int a_Index, int a_Limit) const;

    std::vector<void*> m_Items;
};
} // namespace vcl
