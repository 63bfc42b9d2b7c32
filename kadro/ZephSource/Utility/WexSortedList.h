#pragma once
// CWexSortedList: an array kept in ascending key order by a compare function, searched
// by bisection, with unique keys and a lock against additions and removals.
//
// The compare function takes (key, element) and answers CR_LESS, CR_EQUAL or
// CR_GREATER. When the key type differs from the element type (a name key over
// counted pointers), the list also needs the function that gives an element's key.

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexTrace.h"

#include <functional>
#include <type_traits>
#include <vector>

template <class T, class K = T> class CWexSortedList
{
public:
    using CompareFunc = std::function<int(const K&, const T&)>;
    using KeyFunc = std::function<K(const T&)>;

    explicit CWexSortedList(CompareFunc a_Func) requires std::is_same_v<K, T>
        : m_Func(std::move(a_Func)), m_KeyOf([](const T& a_Element) { return a_Element; })
    {
    }
    CWexSortedList(CompareFunc a_Func, KeyFunc a_KeyOf)
        : m_Func(std::move(a_Func)), m_KeyOf(std::move(a_KeyOf))
    {
    }
    ~CWexSortedList() { RemoveAll(); }

    CWexSortedList(const CWexSortedList&) = delete;
    CWexSortedList& operator=(const CWexSortedList&) = delete;

    int Count() const { return static_cast<int>(m_Items.size()); }
    bool GetIsLocked() const { return m_IsLocked; }
    void SetIsLocked(bool a_IsLocked) { m_IsLocked = a_IsLocked; }

    const T& operator[](int a_Index) const
    {
        WEXASSERT(a_Index>=0 && a_Index<Count());
        return m_Items[static_cast<size_t>(a_Index)];
    }
    T& operator[](int a_Index)
    {
        WEXASSERT(a_Index>=0 && a_Index<Count());
        return m_Items[static_cast<size_t>(a_Index)];
    }

    // The index of the element with the key, or where it would be inserted.
    int FindIndex(const K& a_Key, bool& a_Exists) const
    {
        WEXASSERT(m_Func);
        a_Exists = false;
        if (m_Items.empty())
            return 0;
        int lo = 0;
        int hi = Count() - 1;
        int mid = 0;
        int compare = CR_LESS;
        while (hi >= lo)
        {
            mid = (lo + hi) / 2;
            compare = m_Func(a_Key, m_Items[static_cast<size_t>(mid)]);
            if (compare == CR_EQUAL)
            {
                a_Exists = true;
                return mid;
            }
            if (compare == CR_GREATER)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
        return compare == CR_GREATER ? mid + 1 : mid;
    }

    bool Exists(const K& a_Key) const
    {
        bool exists = false;
        FindIndex(a_Key, exists);
        return exists;
    }

    void Add(const T& a_Element)
    {
        WEXASSERT(!GetIsLocked());
        bool exist = false;
        const int index = FindIndex(m_KeyOf(a_Element), exist);
        WEXASSERT(! exist);
        InsertAt(index, a_Element);
    }

    void AddIfNew(const T& a_Element)
    {
        bool exist = false;
        const int index = FindIndex(m_KeyOf(a_Element), exist);
        if (exist)
            return;
        WEXASSERT(!GetIsLocked());
        InsertAt(index, a_Element);
    }

    T& Get(const K& a_Key)
    {
        bool exist = false;
        const int index = FindIndex(a_Key, exist);
        WEXASSERT(exist);
        return m_Items[static_cast<size_t>(index)];
    }

    void Remove(const K& a_Key)
    {
        bool exist = false;
        const int index = FindIndex(a_Key, exist);
        WEXASSERT(exist);
        RemoveAt(index);
    }

    // Keeps the order of the rest.
    void RemoveAt(int a_Index)
    {
        WEXASSERT(a_Index>=0 && a_Index<Count());
        WEXASSERT(!GetIsLocked());
        m_Items.erase(m_Items.begin() + a_Index);
    }

    void Clear()
    {
        WEXASSERT(!GetIsLocked());
        m_Items.clear();
    }

    // Releases every element and the storage, locked or not.
    void RemoveAll()
    {
        WEXTRACE_SCOPE();
        std::vector<T>().swap(m_Items);
    }

    auto begin() const { return m_Items.begin(); }
    auto end() const { return m_Items.end(); }

private:
    void InsertAt(int a_Index, const T& a_Element) { m_Items.insert(m_Items.begin() + a_Index, a_Element); }

    CompareFunc m_Func;
    KeyFunc m_KeyOf;
    std::vector<T> m_Items;
    bool m_IsLocked = false;
};
