/*
 * Implements the 32-bit integer property and three helpers that other property kinds share: the
 * check made before a typed read, the range check and the conversion of a variant to a whole
 * number. The numeric base stores limits as long double, so they are brought back to int32_t here
 * before they are compared. Setting a variant converts it and calls SetValue; the limits are
 * applied only by DoValidate.
 */
#include "PropInteger.h"

#include "LocaleCompare.h"
#include "PropString.h"
#include "WexLocale.h"

#include <cmath>
#include <limits>

namespace
{
int32_t LimitAsInteger(long double a_Limit)
{
    // Checked before the cast, because converting a floating-point value that does not fit an
    // int32_t is undefined. 2147483647 passes and 2147483648 raises the error. A fraction would be
    // cut off toward zero.
    if (a_Limit < std::numeric_limits<int32_t>::min() || a_Limit > std::numeric_limits<int32_t>::max())
    {
        throw vcl::ERangeError("Range check error");
    }
    return static_cast<int32_t>(a_Limit);
}
} // namespace

TIntegerPropDesc::TIntegerPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption,
                                   TAppObj* a_AppObj, TPropSlotBase& a_Prop, uint16_t a_Flags,
                                   vcl::Variant a_Default, int32_t a_Min, int32_t a_Max)
    : TNumericPropDesc(std::move(a_Name), std::move(a_Caption), std::move(a_SecondCaption), a_AppObj, a_Prop,
                       a_Flags, std::move(a_Default), a_Min, a_Max)
{
}

int32_t TIntegerPropDesc::GetMin() const
{
    return LimitAsInteger(GetMinValue());
}

int32_t TIntegerPropDesc::GetMax() const
{
    return LimitAsInteger(GetMaxValue());
}

void TIntegerPropDesc::DoValidate(TAppProp& a_Prop) const
{
    // Null counts as valid here, and the test also keeps GetValue from asserting.
    if (!a_Prop.IsNull())
    {
        ValidateIntegerRange(*this, a_Prop, static_cast<TIntegerProp&>(a_Prop).GetValue(), GetMin(), GetMax(),
                             "kleiner/gelijk");
    }
}

void TIntegerPropDesc::DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const
{
    a_Definer.DefineField(DBF_INTEGER, -1, a_Arg, -1);
}

const TAppPropClass& TIntegerPropDesc::GetPropClass() const
{
    static const TAppPropClass propClass("TIntegerProp", CreatePropOf<TIntegerProp>);
    return propClass;
}

vcl::TVarType TIntegerPropDesc::GetVarType(int&) const
{
    return vcl::varInteger;
}

void TIntegerProp::Describe(TAppObj* a_AppObj, TPropSlot<TIntegerProp>& a_Prop, const std::string& a_Name,
                            const std::string& a_Caption, const std::string& a_SecondCaption,
                            uint16_t a_Flags, const vcl::Variant& a_Default, int32_t a_Min, int32_t a_Max)
{
    GuardMethod("TIntegerProp", ".Describe: ", a_AppObj->ClassName() + "." + a_Name,
                [&]
                {
                    // Guards the slot before anything is created, so a second call for the same
                    // slot fails with the first property still in place.
                    VCL_ASSERT(a_Prop.Get() == nullptr, "TIntegerProp.Describe: : " + a_AppObj->ClassName() +
                                                            "." + a_Name + " is already allocated");
                    // The slot is filled before the descriptor is made, since the descriptor is
                    // constructed with that slot.
                    a_Prop.SetProp(std::make_unique<TIntegerProp>(a_AppObj, nullptr));
                    NewPropDesc<TIntegerPropDesc>(a_Name, a_Caption, a_SecondCaption, a_AppObj, a_Prop,
                                                  a_Flags, a_Default, a_Min, a_Max)
                        ->AddToObjDesc(a_AppObj->GetObjDesc());
                });
}

int32_t TIntegerProp::GetValue() const
{
    CheckTypedValue(*this);
    return m_Value;
}

int32_t WholeNumberFromVariant(TAppProp* a_Prop, const vcl::Variant& a_Value)
{
    // The lambda does the actual conversion, and ConvertVariant gets the ready-made message and
    // the property for the case that it fails. The error names the class of the property passed
    // in, so callers of other kinds report under their own class name.
    return ConvertVariant(
        a_Prop, a_Prop->ClassName(),
        vcl::Format("\"%s\" is geen geldig getal.\r\nHet veld '%s' kan alleen een geheel getal bevatten.",
                    vcl::VarToStr(a_Value).c_str(), a_Prop->GetName().c_str()),
        [&] { return a_Value.AsInteger(); });
}

bool TIntegerProp::DoSetAsVariant(const vcl::Variant& a_Value)
{
    return SetValue(WholeNumberFromVariant(this, a_Value));
}

void CheckTypedValue(const TAppProp& a_Prop)
{
    // Initialization is tested before null, so a property that was never set up is reported as
    // such and not as a null value.
    VCL_ASSERT(a_Prop.IsInitialized(),
               a_Prop.ClassName() + ".GetValue: " + "AppProp <" + a_Prop.GetName() + "> is not initialized");
    VCL_ASSERT(!a_Prop.IsNull(),
               a_Prop.ClassName() + ".GetValue: " + "AppProp <" + a_Prop.GetName() + "> is NULL");
}

void ValidateIntegerRange(const TAppPropDesc& a_Desc, TAppProp& a_Prop, int32_t a_Value, int32_t a_Min,
                          int32_t a_Max, const char* a_MaxWord)
{
    std::string message;
    // Both ends are allowed. With a range of 1 to 10, the value 0 gets the lower message with 1,
    // 12 gets the upper message with 10, and 10 returns without an error.
    if (a_Value < a_Min)
    {
        message = vcl::Format(
            "\"%d\" is geen geldig getal.\r\nDe waarde van het veld '%s' moet groter of gelijk zijn "
            "aan %d.",
            a_Value, LocaleCase(a_Desc.GetDisplayName()).c_str(), a_Min);
    }
    else if (a_Value > a_Max)
    {
        // a_MaxWord lands in the middle of a Dutch sentence, before "zijn aan", so it must be a
        // comparison that reads well there, such as "kleiner/gelijk".
        message =
            vcl::Format("\"%d\" is geen geldig getal.\r\nDe waarde van het veld '%s' moet %s zijn aan %d.",
                        a_Value, LocaleCase(a_Desc.GetDisplayName()).c_str(), a_MaxWord, a_Max);
    }
    else
    {
        return;
    }
    throw EWexValidate(a_Desc.ClassName(), "DoValidate", message, message, a_Prop.GetAppObj(), &a_Prop);
}
