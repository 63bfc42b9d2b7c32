#pragma once
// A script class: members of a program class and methods, both program methods and
// the script's event handlers.

#include "WSItemList.h"

class CWSClass final : public CWSItem
{
public:
    CWSClass() : CWSItem(ITEM_CLASS) {}
    explicit CWSClass(std::string a_Name) : CWSItem(ITEM_CLASS, std::move(a_Name), {}) {}
    std::unique_ptr<CWSItem> Clone() const override { return std::make_unique<CWSClass>(*this); }
    bool IsClass() const override { return true; }
    // Members, then methods.
    void Link(const CWSLinkTable& a_Table) override;
    void Write(CWSWriter& a_Writer) const override;
    void Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index) override;
    void Dump(std::string& a_Out) const override;
    CWSItemList* ListFor(int a_Kind) override;

    CWSItemList& GetMembers() { return m_Members; }
    CWSItemList& GetMethods() { return m_Methods; }

private:
    CWSItemList m_Members;
    CWSItemList m_Methods;
};
