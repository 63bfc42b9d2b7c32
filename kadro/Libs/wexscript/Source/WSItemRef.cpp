/*
 * Converts pointers between items into paths that can be stored in a file, and back again. Writing
 * climbs from the item to the unit; resolving walks the recorded levels in the opposite direction.
 * Since a path may name an item that comes later in the file, reading only records it with the
 * address of the pointer to fill, and ResolveAll must run once the unit's lists are complete.
 */
#include "WSItemRef.h"

#include "WSErrors.h"
#include "WSItemList.h"
#include "WSStream.h"
#include "WSUnit.h"

#include <stdexcept>

CWSItemRef CWSItemRef::Build(const CWSItem* a_Item)
{
    CWSItemRef ref;
    if (!a_Item)
        return ref;
    ref.m_Count = 0;
    // The unit itself is left out of the path, so a reference to it has 0 levels. A local at index
    // 2 of a method at index 1 of a class at index 3 gives the indexes 2, 1, 3.
    for (const CWSItem* item = a_Item; item && !item->IsUnit(); item = item->GetOwner())
    {
        // Tested before storing, so five levels fit the arrays and a sixth throws.
        if (ref.m_Count == MAX_LEVELS)
            throw std::length_error("item path deeper than 5 levels: " + a_Item->GetName());
        ref.m_Kinds[ref.m_Count] = static_cast<uint8_t>(item->GetKind());
        ref.m_Indexes[ref.m_Count] = static_cast<int16_t>(item->GetIndex());
        ++ref.m_Count;
    }
    return ref;
}

void CWSItemRef::Write(CWSWriter& a_Writer) const
{
    a_Writer.WriteByte(static_cast<uint8_t>(m_Count));
    if (m_Count == NULL_REF)
        return;
    for (int level = 0; level < m_Count; ++level)
    {
        a_Writer.WriteByte(m_Kinds[level]);
        a_Writer.WriteInt16(m_Indexes[level]);
    }
}

void CWSItemRef::Read(CWSReader& a_Reader)
{
    m_Count = a_Reader.ReadByte();
    if (m_Count == NULL_REF)
        return;
    if (m_Count > MAX_LEVELS)
        CWSRaiseDamaged("item reference of %d levels", m_Count);
    for (int level = 0; level < m_Count; ++level)
    {
        m_Kinds[level] = a_Reader.ReadByte();
        m_Indexes[level] = a_Reader.ReadInt16();
    }
}

CWSItem* CWSItemRef::Resolve(CWSUnit& a_Unit) const
{
    if (m_Count == NULL_REF)
        return nullptr;
    CWSItem* current = &a_Unit;
    // Levels are stored innermost first, so the walk starts at the last one, just below the unit.
    for (int level = m_Count - 1; level >= 0; --level)
    {
        // Only the unit, classes and functions hold items; other levels stay put.
        if (!current->IsUnit() && !current->IsClass() && !current->IsFunction())
            continue;
        // The kind merely selects the list; it is not compared with the kind of the item found
        // there.
        const CWSItemList* list = current->ListFor(m_Kinds[level]);
        const int index = m_Indexes[level];
        if (!list || index < 0 || static_cast<size_t>(index) >= list->GetCount())
            CWSRaiseDamaged("no item of kind %d at index %d in %s", m_Kinds[level], index,
                            current->GetName().c_str());
        current = list->At(static_cast<size_t>(index));
    }
    return current;
}

void CWSWriteItemRef(CWSWriter& a_Writer, const CWSItem* a_Item)
{
    CWSItemRef::Build(a_Item).Write(a_Writer);
}

void CWSLoadContext::ReadItemRef(CWSItem*& a_Target, CWSRefTarget a_Expected)
{
    // The address of a_Target is kept, so the object holding that pointer must neither move nor be
    // destroyed before ResolveAll.
    CWSFixup fixup{{}, &a_Target, a_Expected};
    fixup.m_Ref.Read(m_Reader);
    m_Fixups.Add(fixup);
}

namespace
{
bool IsExpected(const CWSItem* a_Item, CWSRefTarget a_Expected)
{
    switch (a_Expected)
    {
    case CWSRefTarget::ClassOrNone:
        return !a_Item || a_Item->IsClass();
    case CWSRefTarget::DataItem:
        return a_Item && a_Item->IsData();
    case CWSRefTarget::FunctionItem:
        return a_Item && a_Item->IsFunction();
    case CWSRefTarget::ConstObject:
        return a_Item && a_Item->GetKind() == ITEM_CONST_OBJECT;
    }
    return false;
}
} // namespace

void CWSFixupList::ResolveAll(CWSUnit& a_Unit) const
{
    for (const CWSFixup& fixup : m_Fixups)
    {
        CWSItem* item = fixup.m_Ref.Resolve(a_Unit);
        // Checked before the pointer is stored, because users of these pointers, such as the
        // operands, downcast them without a test of their own.
        if (!IsExpected(item, fixup.m_Expected))
            CWSRaiseDamaged("reference to the wrong sort of item %s",
                            item ? item->GetName().c_str() : "(none)");
        *fixup.m_Target = item;
    }
}
