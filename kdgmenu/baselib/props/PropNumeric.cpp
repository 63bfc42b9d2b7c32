/*
 * Implements the limits shared by the numeric properties, and checks a declared default against
 * them.
 */
#include "PropNumeric.h"

TNumericPropDesc::TNumericPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption,
                                   TAppObj* a_AppObj, TPropSlotBase& a_Prop, uint16_t a_Flags,
                                   vcl::Variant a_Default, long double a_Min, long double a_Max)
    : TAppPropDesc(std::move(a_Name), std::move(a_Caption), std::move(a_SecondCaption), a_AppObj, a_Prop,
                   a_Flags, std::move(a_Default)),
      m_Max(a_Max), m_Min(a_Min)
{
}

bool TNumericPropDesc::IsValidDefaultType(vcl::TVarType a_Type) const
{
    // Widens the base rule and keeps what it already accepts.
    return TAppPropDesc::IsValidDefaultType(a_Type) || IsNumericVarType(a_Type);
}

void TNumericPropDesc::CheckDeclaration()
{
    const vcl::Variant& defaultValue = GetDefault();
    // No default means there is nothing to compare, and AsDouble is not called on an empty or null
    // variant.
    if (defaultValue.IsEmpty() || defaultValue.IsNull())
    {
        return;
    }
    const long double value = defaultValue.AsDouble();
    // The limits themselves are allowed: for 1 to 10 a default of 10 passes and 0 fails.
    VCL_ASSERT(value >= m_Min && value <= m_Max,
               ClassName() + ".Create: Default value must be between min and max value");
}
