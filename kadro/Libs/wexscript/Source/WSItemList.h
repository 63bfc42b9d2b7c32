#pragma once
// An owning list of items; an item's index is its position.

#include "WSItem.h"

#include <string_view>
#include <vector>

class CWSItemList
{
public:
    CWSItemList() { m_Items.reserve(5); }
    // Clones every item and numbers the clones from 0; the clones keep their owner.
    CWSItemList(const CWSItemList& a_Other);
    CWSItemList& operator=(const CWSItemList&) = delete;

    size_t GetCount() const { return m_Items.size(); }
    bool IsEmpty() const { return m_Items.empty(); }
    CWSItem* At(size_t a_Index) const { return m_Items[a_Index].get(); }
    auto begin() const { return m_Items.begin(); }
    auto end() const { return m_Items.end(); }

    // The first item of that name, matched without regard to ASCII case; null when none.
    CWSItem* Find(const std::string& a_Name) const;
    // Appends an item and places it under its owner at the next index.
    CWSItem* Append(std::unique_ptr<CWSItem> a_Item, CWSItem* a_Owner);

    void Write(CWSWriter& a_Writer) const;
    // Reads an int32 count and the items; an item whose kind is not in a_Kinds makes
    // the file damaged (3013).
    void Read(CWSLoadContext& a_Context, CWSItem* a_Owner, std::string_view a_Kinds);
    // The items' listings separated by ", ".
    void Dump(std::string& a_Out) const;
    void LinkAll(const CWSLinkTable& a_Table);

private:
    std::vector<std::unique_ptr<CWSItem>> m_Items;
};
