/*
 * Implements the base part of an item and the list that owns child items. An item's head is
 * written and read in one fixed order (kind, name, type code, class reference), so CWSItem::Write
 * and CWSItem::Read must change together. A list is a count followed by its items, each rebuilt by
 * CWSReadItem under its owner and position. Class pointers are not filled while reading; the load
 * context keeps them as fix-ups to be resolved later.
 */
#include "WSItem.h"

#include "WSErrors.h"
#include "WSItemList.h"
#include "WSItemRef.h"
#include "WSStream.h"

#include "crt/Compare.h"

std::string CWSType::Text() const
{
    if (m_Code == VT_OBJECT && m_Class)
        return m_Class->GetName();
    return CWSTypeName(m_Code);
}

void CWSItem::Place(CWSItem* a_Owner, int a_Index)
{
    m_Owner = a_Owner;
    m_Index = static_cast<int16_t>(a_Index);
}

CWSItemList* CWSItem::ListFor(int)
{
    // Null means that no children of this kind exist, which CWSItemRef::Resolve reports as a
    // damaged file.
    return nullptr;
}

void CWSItem::Write(CWSWriter& a_Writer) const
{
    a_Writer.WriteByte(static_cast<uint8_t>(m_Kind));
    a_Writer.WriteText(m_Name);
    a_Writer.WriteByte(static_cast<uint8_t>(m_Type.m_Code));
    CWSWriteItemRef(a_Writer, m_Type.m_Class);
}

void CWSItem::Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index)
{
    CWSReader& reader = a_Context.Reader();
    // CWSReadItem has only peeked at the kind byte, so it must be consumed here before the name.
    m_Kind = reader.ReadByte();
    Place(a_Owner, a_Index);
    m_Name = reader.ReadText();
    m_Type.m_Code = reader.ReadByte();
    if (m_Type.m_Code > VT_OBJECT)
        CWSRaiseDamaged("type code %d of %s", m_Type.m_Code, m_Name.c_str());
    // This queues a fix-up and leaves m_Class as it is, so the log line below falls back to the
    // generic type name for an object whose class is still null.
    a_Context.ReadItemRef(m_Type.m_Class, CWSRefTarget::ClassOrNone);
    CWSLogPrintf("Basic item info has been read: name %s type %s idx %d\n", m_Name.c_str(),
                 m_Type.Text().c_str(), a_Index);
}

CWSItemList::CWSItemList(const CWSItemList& a_Other)
{
    m_Items.reserve(a_Other.m_Items.size());
    for (const auto& item : a_Other.m_Items)
    {
        m_Items.push_back(item->Clone());
        // The clone is already in the list, hence size minus one: the first clone gets index 0.
        m_Items.back()->Place(item->GetOwner(), static_cast<int>(m_Items.size() - 1));
    }
}

CWSItem* CWSItemList::Find(const std::string& a_Name) const
{
    for (const auto& item : m_Items)
        if (crt::EqualNoCase(item->GetName(), a_Name))
            return item.get();
    return nullptr;
}

CWSItem* CWSItemList::Append(std::unique_ptr<CWSItem> a_Item, CWSItem* a_Owner)
{
    // The size is taken before the push, so it equals the new position: a third item gets index 2.
    a_Item->Place(a_Owner, static_cast<int>(m_Items.size()));
    m_Items.push_back(std::move(a_Item));
    return m_Items.back().get();
}

void CWSItemList::Write(CWSWriter& a_Writer) const
{
    a_Writer.WriteInt32(static_cast<int32_t>(m_Items.size()));
    for (const auto& item : m_Items)
        item->Write(a_Writer);
}

void CWSItemList::Read(CWSLoadContext& a_Context, CWSItem* a_Owner, std::string_view a_Kinds)
{
    // The smallest item is a kind, an empty name, a type and a null reference.
    constexpr size_t smallestItem = 5;
    // References address items by a 16-bit index.
    constexpr int32_t maxItems = 32767;
    const int32_t count = a_Context.Reader().ReadCount(smallestItem);
    if (count > maxItems)
        CWSRaiseDamaged("list of %d items", count);
    m_Items.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        // The kind is checked before CWSReadItem because that function would read an unlisted byte
        // as a class. Indexes count from 0, so the list must be empty on entry.
        const uint8_t kind = a_Context.Reader().PeekByte();
        if (a_Kinds.find(static_cast<char>(kind)) == std::string_view::npos)
            CWSRaiseDamaged("item kind %d in a list of %s", kind, a_Owner ? a_Owner->GetName().c_str() : "?");
        m_Items.push_back(CWSReadItem(a_Context, a_Owner, i));
    }
}

void CWSItemList::Dump(std::string& a_Out) const
{
    for (size_t i = 0; i < m_Items.size(); ++i)
    {
        if (i > 0)
            a_Out += ", ";
        m_Items[i]->Dump(a_Out);
    }
}

void CWSItemList::LinkAll(const CWSLinkTable& a_Table)
{
    for (const auto& item : m_Items)
        item->Link(a_Table);
}
