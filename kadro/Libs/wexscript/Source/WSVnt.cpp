#include "Wex-Script"

#include "WexAssert.h"

namespace
{
// A failed getter reports the public header's declaration of the getter.
constexpr const char* MODULE_HeaderName = "./Libs/wexscript\\Include\\Wex-Script";
constexpr int MODULE_GetDblLine = 65;
constexpr int MODULE_GetIntLine = 66;
constexpr int MODULE_GetStrLine = 68;

void CheckType(bool a_Ok, const char* a_Expression, int a_Line)
{
    if (!a_Ok)
        WexGetAssertFunction()(a_Expression, MODULE_HeaderName, a_Line, std::string());
}

const char* const MODULE_TypeNames[] = {"Void", "Double", "Int", "String", "Class"};
} // namespace

const char* CWSTypeName(int a_Type)
{
    if (a_Type < VT_VOID || a_Type > VT_OBJECT)
        return "?";
    return MODULE_TypeNames[a_Type];
}

CWSVnt CWSVnt::Object(int32_t a_Object)
{
    CWSVnt value(a_Object);
    value.m_Type = VT_OBJECT;
    return value;
}

double CWSVnt::GetDbl() const
{
    CheckType(IsDbl(), "IsDbl()", MODULE_GetDblLine);
    return m_Dbl;
}

int32_t CWSVnt::GetInt() const
{
    CheckType(IsInt(), "IsInt()", MODULE_GetIntLine);
    return m_Int;
}

std::string CWSVnt::GetStr() const
{
    return GetStrRef();
}

const std::string& CWSVnt::GetStrRef() const
{
    CheckType(IsStr(), "IsStr()", MODULE_GetStrLine);
    return m_Str;
}
