/*
 * Implements a property that holds a double, and the descriptor that knows its limits and
 * decimals. Describe puts the property in its slot and registers the descriptor with the object's
 * description. Incoming variants are converted to double and go on to SetValue, while limits are
 * checked separately in DoValidate, so storing and validating are two steps.
 */
#include "PropFloat.h"

#include "LocaleCompare.h"
#include "PropInteger.h"
#include "PropString.h"
#include "WexLocale.h"

#include "vcl/FormatSettings.h"

TFloatPropDesc::TFloatPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption,
                               TAppObj* a_AppObj, TPropSlotBase& a_Prop, uint16_t a_Flags,
                               vcl::Variant a_Default, double a_Min, double a_Max, int32_t a_Decimals)
    : TNumericPropDesc(std::move(a_Name), std::move(a_Caption), std::move(a_SecondCaption), a_AppObj, a_Prop,
                       a_Flags, std::move(a_Default), a_Min, a_Max),
      m_Decimals(a_Decimals)
{
}

void TFloatPropDesc::DoValidate(TAppProp& a_Prop) const
{
    // A null value passes without a limit check. The test must come first, because GetValue
    // asserts that the value is not null.
    if (a_Prop.IsNull())
    {
        return;
    }
    const double value = static_cast<TFloatProp&>(a_Prop).GetValue();
    const char* format = nullptr;
    double limit = 0.0;
    // Both limits belong to the allowed range. With limits 0 and 10, the value 10 passes, and 10.5
    // takes the second branch with limit 10 in its message.
    if (value < GetMin())
    {
        format =
            "\"%s\" is geen geldig getal.\r\nDe waarde van het veld '%s' moet groter of gelijk zijn aan %s.";
        limit = GetMin();
    }
    else if (value > GetMax())
    {
        format =
            "\"%s\" is geen geldig getal.\r\nDe waarde van het veld '%s' moet kleiner of gelijk zijn aan %s.";
        limit = GetMax();
    }
    else
    {
        return;
    }
    const std::string message =
        vcl::Format(format, a_Prop.GetAsString().c_str(), LocaleCase(GetDisplayName()).c_str(),
                    vcl::FloatToStr(limit).c_str());
    throw EWexValidate(ClassName(), "DoValidate", message, message, a_Prop.GetAppObj(), &a_Prop);
}

void TFloatPropDesc::DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const
{
    a_Definer.DefineField(DBF_FLOAT, -1, a_Arg, -1);
}

const TAppPropClass& TFloatPropDesc::GetPropClass() const
{
    // Built on the first call and shared afterwards, so the returned reference stays valid for
    // later callers.
    static const TAppPropClass propClass("TFloatProp", CreatePropOf<TFloatProp>);
    return propClass;
}

vcl::TVarType TFloatPropDesc::GetVarType(int&) const
{
    return vcl::varDouble;
}

void TFloatProp::Describe(TAppObj* a_AppObj, TPropSlot<TFloatProp>& a_Prop, const std::string& a_Name,
                          const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                          const vcl::Variant& a_Default, double a_Min, double a_Max, int32_t a_Decimals)
{
    GuardMethod("TFloatProp", ".Describe: ", a_AppObj->ClassName() + "." + a_Name,
                [&]
                {
                    // Tested before SetProp, so describing the same slot twice stops here and does
                    // not replace the property already in it.
                    VCL_ASSERT(a_Prop.Get() == nullptr, "TFloatProp.Describe: " + a_AppObj->ClassName() +
                                                            "." + a_Name + " is already allocated");
                    a_Prop.SetProp(std::make_unique<TFloatProp>(a_AppObj, nullptr));
                    NewPropDesc<TFloatPropDesc>(a_Name, a_Caption, a_SecondCaption, a_AppObj, a_Prop, a_Flags,
                                                a_Default, a_Min, a_Max, a_Decimals)
                        ->AddToObjDesc(a_AppObj->GetObjDesc());
                });
}

double TFloatProp::GetValue() const
{
    CheckTypedValue(*this);
    return m_Value;
}

void TFloatProp::DoGetAsString(std::string& a_Text) const
{
    // The descriptor decides the number of decimals, so the text can show fewer digits than
    // m_Value holds.
    a_Text = vcl::FloatToStrFixed(m_Value, 15, GetFloatDesc()->GetDecimals());
}

bool TFloatProp::DoSetAsVariant(const vcl::Variant& a_Value)
{
    // The message is formatted before the conversion is tried, so its cost is paid on successful
    // calls too.
    const double value = ConvertVariant(
        this, ClassName(),
        vcl::Format("\"%s\" is geen geldig getal.\r\nHet veld '%s' kan alleen een getal bevatten",
                    vcl::VarToStr(a_Value).c_str(), GetName().c_str()),
        [&] { return a_Value.AsDouble(); });
    return SetValue(value);
}
