/*
 * Keeps object pointers in a block that Add extends by the growth delta, and frees them in Clear
 * when it owns them; the destructor calls Clear too. An owning array must not hold one object
 * twice, since Clear deletes each entry.
 */
#include "ClassArray.h"

#include <algorithm>
#include <cstdint>
#include <string>

TClassArray::TClassArray(int a_GrowBy, bool a_OwnsObjects)
    : m_GrowBy(a_GrowBy > 0 ? a_GrowBy : 10), m_OwnsObjects(a_OwnsObjects)
{
}

TClassArray::~TClassArray()
{
    Clear();
}

vcl::TObject* TClassArray::Get(int a_Index) const
{
    if (a_Index < 0 || a_Index >= m_Count)
    {
        throw vcl::EListError(ClassName() + ".Get: " + " at " + std::to_string(a_Index));
    }
    return m_Items[static_cast<size_t>(a_Index)];
}

int TClassArray::Add(vcl::TObject* a_Object)
{
    if (m_Count + 1 > GetMaxCount())
    {
        throw vcl::EListError(ClassName() + ".Add: " + "overflow");
    }
    if (m_Count + 1 > m_Capacity)
    {
        // The 64-bit sum cannot overflow, and the cap still leaves room because the count was
        // checked above. With a delta of 10, the 11th object raises the capacity from 10 to 20.
        m_Capacity = static_cast<int>(std::min<int64_t>(int64_t{m_Capacity} + m_GrowBy, GetMaxCount()));
        m_Items.resize(static_cast<size_t>(m_Capacity), nullptr);
    }
    m_Items[static_cast<size_t>(m_Count)] = a_Object;
    return m_Count++;
}

void TClassArray::Clear()
{
    if (m_OwnsObjects)
    {
        for (int i = 0; i < m_Count; ++i)
        {
            delete m_Items[static_cast<size_t>(i)];
        }
    }
    m_Items = {};
    m_Count = 0;
    m_Capacity = 0;
}
