/*
 * Keeps untyped records as bytes and shifts them with memory moves when one is inserted or
 * deleted. Slots behind the count stay zero: Grow adds zeroed room, Del wipes the slot it gives up
 * and Clear empties the block. AppendZeroed relies on this when it only raises the count.
 */
#include "DynamicArray.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>

TDynamicArray::TDynamicArray(int a_GrowBy, int a_ElementSize)
    : m_GrowBy(a_GrowBy > 0 ? a_GrowBy : 10), m_ElementSize(a_ElementSize)
{
    if (a_ElementSize <= 0)
    {
        throw vcl::EListError(ClassName() + ".Create: " + vcl::Format(" (%d, %d)", a_GrowBy, a_ElementSize));
    }
}

TDynamicArray::~TDynamicArray()
{
    // By now FreeElement reaches only this class's empty version, which is why overriding
    // descendants clear beforehand; this second Clear then returns at once.
    Clear();
}

void TDynamicArray::CheckIndex(int a_Index, const char* a_Method) const
{
    if (a_Index < 0 || a_Index >= m_Count)
    {
        throw vcl::EListError(ClassName() + a_Method + " at " + std::to_string(a_Index));
    }
}

void* TDynamicArray::GetPtr(int a_Index)
{
    CheckIndex(a_Index, ".GetPtr: ");
    return ElementAt(a_Index);
}

const void* TDynamicArray::GetPtr(int a_Index) const
{
    CheckIndex(a_Index, ".GetPtr: ");
    return m_Data.data() + ByteOffset(a_Index);
}

void TDynamicArray::Grow(int a_Count)
{
    if (m_Capacity >= a_Count)
    {
        return;
    }
    // Rounds up to a multiple of the delta: with a delta of 10, a count of 11 gives 20 / 10 * 10 =
    // 20, and 10 stays 10. The 64-bit sum lets the check below see a result too large for int.
    const int64_t capacity = (int64_t{a_Count} + m_GrowBy - 1) / m_GrowBy * m_GrowBy;
    if (capacity > std::numeric_limits<int>::max())
    {
        throw std::bad_alloc();
    }
    m_Data.resize(static_cast<size_t>(capacity) * static_cast<size_t>(m_ElementSize));
    m_Capacity = static_cast<int>(capacity);
}

void TDynamicArray::AppendZeroed()
{
    Grow(m_Count + 1);
    ++m_Count;
}

void TDynamicArray::Insert(int a_Index)
{
    VCL_ASSERT(a_Index >= 0 && a_Index <= m_Count, ClassName() + "Insert at " + std::to_string(a_Index));
    AppendZeroed();
    // The address is taken only after AppendZeroed, which may move the block.
    std::byte* element = ElementAt(a_Index);
    if (a_Index < m_Count - 1)
    {
        // The count already includes the new slot: inserting at 1 into three elements makes it 4,
        // so 4 - 1 - 1 = 2 elements move up. The ranges can overlap, hence memmove.
        std::memmove(element + m_ElementSize, element, ByteOffset(m_Count - 1 - a_Index));
    }
    std::memset(element, 0, static_cast<size_t>(m_ElementSize));
}

void TDynamicArray::Del(int a_Index)
{
    CheckIndex(a_Index, ".Del: ");
    // The element must be freed while its bytes are intact, as the move below overwrites them.
    FreeElement(a_Index);
    std::byte* element = ElementAt(a_Index);
    if (a_Index < m_Count - 1)
    {
        std::memmove(element, element + m_ElementSize, ByteOffset(m_Count - 1 - a_Index));
    }
    std::memset(ElementAt(m_Count - 1), 0, static_cast<size_t>(m_ElementSize));
    --m_Count;
}

void TDynamicArray::Clear()
{
    if (m_Capacity == 0)
    {
        return;
    }
    for (int i = 0; i < m_Count; ++i)
    {
        FreeElement(i);
    }
    m_Data = {};
    m_Count = 0;
    m_Capacity = 0;
}

void TDynamicArray::FreeElement(int)
{
}

void TSmallIntArray::Add(int16_t a_Value)
{
    AppendZeroed();
    *GetPtr(GetCount() - 1) = a_Value;
}
