#pragma once
// An array of fixed-size records in one contiguous block that grows in steps of a
// growth delta. Callers copy records in and out through element addresses.

#include "WexObj.h"

#include <cstddef>
#include <vector>

class TDynamicArray : public TWexObject
{
public:
    // A growth delta <= 0 becomes 10; an element size <= 0 raises vcl::EListError.
    TDynamicArray(int a_GrowBy, int a_ElementSize);
    ~TDynamicArray() override;

    int GetCount() const { return m_Count; }
    int GetCapacity() const { return m_Capacity; }
    int GetGrowBy() const { return m_GrowBy; }
    int GetElementSize() const { return m_ElementSize; }

    // The address of element a_Index (0 <= a_Index < count), valid until the array grows.
    void* GetPtr(int a_Index);
    const void* GetPtr(int a_Index) const;
    // Opens a zero-filled element at a_Index (0 <= a_Index <= count).
    void Insert(int a_Index);
    // Removes element a_Index after FreeElement; the freed last slot is zeroed.
    void Del(int a_Index);
    void Delete(int a_Index) { Del(a_Index); }
    // FreeElement on every element, then the block is released.
    void Clear();
    // Room for a_Count elements; new room is zero-filled.
    void Grow(int a_Count);

protected:
    // Releases what element a_Index refers to. Descendants that override it call
    // Clear in their own destructor.
    virtual void FreeElement(int a_Index);
    // Count + 1, with room for it; the caller fills the new last element.
    void AppendZeroed();

private:
    void CheckIndex(int a_Index, const char* a_Method) const;
    std::byte* ElementAt(int a_Index) { return m_Data.data() + ByteOffset(a_Index); }
    size_t ByteOffset(int a_Index) const
    {
        return static_cast<size_t>(a_Index) * static_cast<size_t>(m_ElementSize);
    }

    int m_Count = 0;
    int m_Capacity = 0;
    int m_GrowBy;
    std::vector<std::byte> m_Data;
    int m_ElementSize;
};

// Signed 16-bit values.
class TSmallIntArray : public TDynamicArray
{
public:
    explicit TSmallIntArray(int a_GrowBy) : TDynamicArray(a_GrowBy, sizeof(int16_t)) {}

    int16_t* GetPtr(int a_Index) { return static_cast<int16_t*>(TDynamicArray::GetPtr(a_Index)); }
    int16_t GetItem(int a_Index) const
    {
        return *static_cast<const int16_t*>(TDynamicArray::GetPtr(a_Index));
    }
    void Add(int16_t a_Value);
};
