/*
 * Keeps a class's members and methods in two lists and passes linking, dumping and file access on
 * to both, members first, so Read meets them in the order Write used.
 */
#include "WSClass.h"

void CWSClass::Link(const CWSLinkTable& a_Table)
{
    m_Members.LinkAll(a_Table);
    m_Methods.LinkAll(a_Table);
}

void CWSClass::Write(CWSWriter& a_Writer) const
{
    CWSItem::Write(a_Writer);
    m_Members.Write(a_Writer);
    m_Methods.Write(a_Writer);
}

void CWSClass::Read(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index)
{
    CWSItem::Read(a_Context, a_Owner, a_Index);
    // '2' and '3' are the kinds of a plain member and an array member.
    m_Members.Read(a_Context, this, "23");
    m_Methods.Read(a_Context, this, "<=");
}

void CWSClass::Dump(std::string& a_Out) const
{
    a_Out += "Class " + GetName() + "\n";
    m_Members.Dump(a_Out);
    m_Methods.Dump(a_Out);
}

// Gives null for a kind that a class does not hold.
CWSItemList* CWSClass::ListFor(int a_Kind)
{
    switch (a_Kind)
    {
    case ITEM_MEMBER:
    case ITEM_MEMBER_ARRAY:
        return &m_Members;
    case ITEM_PROGRAM_METHOD:
    case ITEM_METHOD:
        return &m_Methods;
    default:
        return nullptr;
    }
}
