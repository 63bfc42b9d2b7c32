/*
 * Names the types of script values and implements accessors that assert the type before they read
 * the matching field.
 */
#include "Wex-Script"

#include "WexAssert.h"

namespace
{
// Indexed by the type code, so the order must follow the VT_ values from VT_VOID to VT_OBJECT.
const char* const MODULE_TypeNames[] = {"Void", "Double", "Int", "String", "Class"};
} // namespace

const char* CWSTypeName(int a_Type)
{
    if (a_Type < VT_VOID || a_Type > VT_OBJECT)
        return "?";
    return MODULE_TypeNames[a_Type];
}

// Releases the text first, so a value that becomes a number no longer holds one.
void CWSVnt::ReplaceText(int a_Type, int32_t a_Int, double a_Double)
{
    m_Str.reset();
    m_Type = a_Type;
    m_Int = a_Int;
    m_Dbl = a_Double;
}

CWSVnt CWSVnt::Object(int32_t a_Object)
{
    CWSVnt value;
    value.SetObject(a_Object);
    return value;
}

double CWSVnt::GetDbl() const
{
    WEXASSERT(IsDbl());
    return m_Dbl;
}

int32_t CWSVnt::GetInt() const
{
    WEXASSERT(IsInt());
    return m_Int;
}

std::string CWSVnt::GetStr() const
{
    return GetStrRef();
}

const std::string& CWSVnt::GetStrRef() const
{
    WEXASSERT(IsStr());
    return *m_Str;
}
