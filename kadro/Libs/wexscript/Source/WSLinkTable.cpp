/*
 * Holds the host's functions, objects, methods, variables, arrays and members under the names by
 * which scripts link to them. The Add methods append entries of different types to one list, and
 * the two Find methods search it in order, comparing names without regard to case. A search that
 * fails records a link error and returns null, so the caller need not report it again. Duplicates
 * are not refused on adding: the earliest entry with a name decides the result.
 */
#include "WSErrors.h"

#include "crt/Compare.h"
#include "WexAssert.h"

CWSLinkItem::CWSLinkItem(int a_Kind, std::string a_ClassName, std::string a_Name, bool a_PassName)
    : m_Kind(a_Kind), m_ClassName(std::move(a_ClassName)), m_Name(std::move(a_Name)), m_PassName(a_PassName)
{
}

// The entries are owned through unique pointers, so a copy needs its own clones. Pointers found in
// one table belong to that table and do not carry over to the copy.
CWSLinkTable::CWSLinkTable(const CWSLinkTable& a_Other) : m_NilObject(a_Other.m_NilObject)
{
    m_Items.reserve(a_Other.m_Items.size());
    for (const auto& item : a_Other.m_Items)
        m_Items.push_back(item->Clone());
}

CWSLinkTable::~CWSLinkTable() = default;

void CWSLinkTable::AddFunction(const std::string& a_Name, CWSFunctionPtr a_Function)
{
    WEXASSERT(a_Function);
    m_Items.push_back(std::make_unique<CWSLinkFunction>(LINK_FUNCTION, "", a_Name, a_Function));
}

// No assertion here: any 32-bit value is accepted as an object, including 0.
void CWSLinkTable::AddObject(const std::string& a_Name, int32_t a_Object)
{
    m_Items.push_back(std::make_unique<CWSLinkObject>(LINK_OBJECT, "", a_Name, a_Object));
}

void CWSLinkTable::AddMethod(const std::string& a_ClassName, const std::string& a_Name, CWSMethodPtr a_Method)
{
    WEXASSERT(a_Method);
    m_Items.push_back(std::make_unique<CWSLinkMethod>(LINK_METHOD, a_ClassName, a_Name, a_Method));
}

void CWSLinkTable::AddVariable(const std::string& a_Name, CWSGetterPtr a_Getter, CWSSetterPtr a_Setter,
                               bool a_PassName)
{
    // Both accessors are required, so a variable that scripts should only read still needs a
    // setter. The arrays and members below follow the same rule.
    WEXASSERT(a_Getter && a_Setter);
    m_Items.push_back(
        std::make_unique<CWSLinkVariable>(LINK_VARIABLE, "", a_Name, a_Getter, a_Setter, a_PassName));
}

void CWSLinkTable::AddArray(const std::string& a_Name, CWSArrayGetterPtr a_Getter, CWSArraySetterPtr a_Setter,
                            bool a_PassName)
{
    WEXASSERT(a_Getter && a_Setter);
    m_Items.push_back(std::make_unique<CWSLinkArray>(LINK_ARRAY, "", a_Name, a_Getter, a_Setter, a_PassName));
}

void CWSLinkTable::AddMember(const std::string& a_ClassName, const std::string& a_Name,
                             CWSMemberGetterPtr a_Getter, CWSMemberSetterPtr a_Setter, bool a_PassName)
{
    WEXASSERT(a_Getter && a_Setter);
    m_Items.push_back(
        std::make_unique<CWSLinkMember>(LINK_MEMBER, a_ClassName, a_Name, a_Getter, a_Setter, a_PassName));
}

void CWSLinkTable::AddMemberArray(const std::string& a_ClassName, const std::string& a_Name,
                                  CWSMemberArrayGetterPtr a_Getter, CWSMemberArraySetterPtr a_Setter,
                                  bool a_PassName)
{
    WEXASSERT(a_Getter && a_Setter);
    m_Items.push_back(std::make_unique<CWSLinkMemberArray>(LINK_MEMBER_ARRAY, a_ClassName, a_Name, a_Getter,
                                                           a_Setter, a_PassName));
}

const CWSLinkItem* CWSLinkTable::FindGlobal(int a_Kind, const std::string& a_Name) const
{
    for (const auto& item : m_Items)
    {
        // Entries that carry a class name are passed over, so a method or member never hides a
        // global of the same name.
        if (!item->GetClassName().empty() || !crt::EqualNoCase(item->GetName(), a_Name))
            continue;
        // The kind is compared only after the name matched, and the search ends there either way.
        // If a variable "Speed" was added before a function "speed", looking up the function stops
        // at the variable and reports a wrong type. A returned entry has the requested kind, which
        // tells the caller its concrete type.
        if (item->GetKind() == a_Kind)
            return item.get();
        CWSAddGlobalLinkError(WSERR_LINK_WRONG_KIND, CWSFormat("Item has wrong type: %s", a_Name.c_str()),
                              a_Name);
        return nullptr;
    }
    CWSAddGlobalLinkError(WSERR_LINK_NOT_FOUND, CWSFormat("Item not found: %s", a_Name.c_str()), a_Name);
    return nullptr;
}

const CWSLinkItem* CWSLinkTable::FindInClass(int a_Kind, const std::string& a_ClassName,
                                             const std::string& a_Name) const
{
    for (const auto& item : m_Items)
    {
        // Class and name must both match. Only the class named by the caller is searched, so a
        // parent class needs a lookup of its own.
        if (!crt::EqualNoCase(item->GetClassName(), a_ClassName) ||
            !crt::EqualNoCase(item->GetName(), a_Name))
            continue;
        if (item->GetKind() == a_Kind)
            return item.get();
        CWSAddLinkError(WSERR_LINK_WRONG_KIND,
                        CWSFormat("Item has wrong type: %s.%s", a_ClassName.c_str(), a_Name.c_str()),
                        a_ClassName, a_Name);
        return nullptr;
    }
    CWSAddLinkError(WSERR_LINK_NOT_FOUND,
                    CWSFormat("Item not found: %s.%s", a_ClassName.c_str(), a_Name.c_str()), a_ClassName,
                    a_Name);
    return nullptr;
}
