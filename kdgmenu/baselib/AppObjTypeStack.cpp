/*
 * Keeps the classes on the current path in fixed arrays, where one index addresses the class, its
 * field slot and its property number. Index 0 is the oldest entry, and m_Count is both the depth
 * and the next free place.
 */
#include "AppObjTypeStack.h"

#include <algorithm>

void TAppObjTypeStack::Push(const TAppObjClass* a_Class, int16_t a_FieldSlot, int16_t a_PropNr)
{
    VCL_ASSERT(m_Count < MAX_DEPTH, ClassName() + ".Push: " + "Overflow");
    const auto top = static_cast<size_t>(m_Count);
    m_Types[top] = a_Class;
    m_FieldSlots[top] = a_FieldSlot;
    m_PropNrs[top] = a_PropNr;
    ++m_Count;
}

const TAppObjClass* TAppObjTypeStack::Pop()
{
    VCL_ASSERT(m_Count > 0, ClassName() + ".Pop: " + "Underflow");
    // The entry stays in the arrays; only m_Count marks it as gone, so readers must stop at
    // m_Count.
    --m_Count;
    return m_Types[static_cast<size_t>(m_Count)];
}

int TAppObjTypeStack::CountOf(const TAppObjClass* a_Class) const
{
    return static_cast<int>(std::count(m_Types.begin(), m_Types.begin() + m_Count, a_Class));
}

int16_t TAppObjTypeStack::GetOffset(int a_Index) const
{
    VCL_ASSERT(a_Index >= 0 && a_Index < m_Count, ClassName() + ".GetOffset: " + "Out of range");
    return m_FieldSlots[static_cast<size_t>(a_Index)];
}

int16_t TAppObjTypeStack::GetJoinPropNr(int a_Index) const
{
    VCL_ASSERT(a_Index >= 0 && a_Index < m_Count, ClassName() + ".GetJoinPropNr: " + "Out of range");
    return m_PropNrs[static_cast<size_t>(a_Index)];
}
