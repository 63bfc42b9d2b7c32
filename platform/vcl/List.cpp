/*
 * Keeps untyped pointers in a vector without owning what they point to, and sends every access by
 * index through CheckIndex before the vector is touched, so that a bad index throws EListError and
 * leaves the list as it was.
 */
#include "vcl/List.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <utility>

namespace vcl
{
void TList::CheckIndex(int a_Index, int a_Limit) const
{
    if (a_Index < 0 || a_Index >= a_Limit)
    {
        throw EListError(Format("List index out of bounds (%d)", a_Index));
    }
}

void* TList::Get(int a_Index) const
{
    CheckIndex(a_Index, Count());
    return m_Items[static_cast<size_t>(a_Index)];
}

void TList::Put(int a_Index, void* a_Item)
{
    CheckIndex(a_Index, Count());
    m_Items[static_cast<size_t>(a_Index)] = a_Item;
}

int TList::IndexOf(const void* a_Item) const
{
    const auto found = std::find(m_Items.begin(), m_Items.end(), a_Item);
    return found == m_Items.end() ? -1 : static_cast<int>(found - m_Items.begin());
}

int TList::Add(void* a_Item)
{
    m_Items.push_back(a_Item);
    return Count() - 1;
}

void TList::Insert(int a_Index, void* a_Item)
{
    // One past the last index is allowed here: in a list of 3, index 3 appends and 4 throws.
    CheckIndex(a_Index, Count() + 1);
    m_Items.insert(m_Items.begin() + a_Index, a_Item);
}

void TList::Delete(int a_Index)
{
    CheckIndex(a_Index, Count());
    m_Items.erase(m_Items.begin() + a_Index);
}

void TList::Exchange(int a_First, int a_Second)
{
    CheckIndex(a_First, Count());
    CheckIndex(a_Second, Count());
    std::swap(m_Items[static_cast<size_t>(a_First)], m_Items[static_cast<size_t>(a_Second)]);
}
} // namespace vcl
