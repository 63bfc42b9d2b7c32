#pragma once
// CWexList: an indexed list over a growable array, in insertion order. Removing an
// element moves the last one into its place, so the order of the rest changes.

#include "WexAssert.h"

#include <utility>
#include <vector>

template <class T> class CWexList
{
public:
    explicit CWexList(int a_Capacity = 0)
    {
        if (a_Capacity > 0)
            m_Items.reserve(static_cast<size_t>(a_Capacity));
    }

    int Count() const { return static_cast<int>(m_Items.size()); }

    void Add(const T& a_Item) { m_Items.push_back(a_Item); }
    void Add(T&& a_Item) { m_Items.push_back(std::move(a_Item)); }

    T& Get(int a_Index)
    {
        WEXASSERT(a_Index>=0 && a_Index<Count());
        return m_Items[static_cast<size_t>(a_Index)];
    }
    const T& Get(int a_Index) const
    {
        WEXASSERT(a_Index>=0 && a_Index<Count());
        return m_Items[static_cast<size_t>(a_Index)];
    }
    T& operator[](int a_Index) { return Get(a_Index); }
    const T& operator[](int a_Index) const { return Get(a_Index); }

    T& GetLast()
    {
        WEXASSERT(Count()>0);
        return m_Items.back();
    }

    void RemoveAt(int a_Index)
    {
        WEXASSERT(a_Index<Count());
        if (a_Index != Count() - 1)
            (*this)[a_Index] = std::move(GetLast());
        m_Items.pop_back();
    }

    auto begin() { return m_Items.begin(); }
    auto end() { return m_Items.end(); }
    auto begin() const { return m_Items.begin(); }
    auto end() const { return m_Items.end(); }

private:
    std::vector<T> m_Items;
};
