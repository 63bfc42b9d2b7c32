/*
 * Stores, checks and converts dates held as a number of days. The description supplies the display
 * pattern, the limits and the default, and the property holds the value. Text, variants, defaults
 * and other properties lead to SetValue, whereas the limits are tested in DoValidate. Display text
 * uses the description's pattern, but SQL text and the limit shown in messages use regional
 * formats.
 */
#include "PropDate.h"

#include "LocaleCompare.h"
#include "PropString.h"
#include "WexLocale.h"

#include <cmath>

TDatePropDesc::TDatePropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption,
                             TAppObj* a_AppObj, TPropSlotBase& a_Prop, uint16_t a_Flags,
                             vcl::Variant a_Default, std::string a_DisplayFormat, vcl::TDateTime a_MinDate,
                             vcl::TDateTime a_MaxDate)
    : TAppPropDesc(std::move(a_Name), std::move(a_Caption), std::move(a_SecondCaption), a_AppObj, a_Prop,
                   a_Flags, std::move(a_Default)),
      m_DisplayFormat(std::move(a_DisplayFormat)), m_MaxDate(a_MaxDate), m_MinDate(a_MinDate)
{
}

// Null passes unchecked, which also keeps GetValue from failing its null assertion. Both limits
// are inclusive.
void TDatePropDesc::DoValidate(TAppProp& a_Prop) const
{
    if (a_Prop.IsNull())
    {
        return;
    }
    const vcl::TDateTime value = static_cast<TDateProp&>(a_Prop).GetValue();
    const char* format = nullptr;
    vcl::TDateTime limit = 0.0;
    // The negated form also rejects a NaN, for which each comparison is false; with value <
    // m_MinDate it would slip through both tests.
    if (!(value >= m_MinDate))
    {
        format =
            "\"%s\" is geen geldige datum.\r\nDe waarde van het veld '%s' moet groter of gelijk zijn aan %s.";
        limit = m_MinDate;
    }
    else if (value > m_MaxDate)
    {
        format = "\"%s\" is geen geldige datum.\r\nDe waarde van het veld '%s' moet kleiner of gelijk zijn "
                 "aan %s.";
        limit = m_MaxDate;
    }
    else
    {
        return;
    }
    const std::string message =
        vcl::Format(format, a_Prop.GetAsString().c_str(), LocaleCase(GetDisplayName()).c_str(),
                    vcl::DateTimeToStr(limit).c_str());
    throw EWexValidate(ClassName(), "DoValidate", message, message, a_Prop.GetAppObj(), &a_Prop);
}

bool TDatePropDesc::IsValidDefaultType(vcl::TVarType a_Type) const
{
    // Adds the date type to what the base class accepts, so that a date variant can serve as
    // default.
    return a_Type == vcl::varDate || TAppPropDesc::IsValidDefaultType(a_Type);
}

void TDatePropDesc::DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const
{
    a_Definer.DefineField(DBF_DATE, -1, a_Arg, -1);
}

const TAppPropClass& TDatePropDesc::GetPropClass() const
{
    static const TAppPropClass propClass("TDateProp", CreatePropOf<TDateProp>);
    return propClass;
}

vcl::TVarType TDatePropDesc::GetVarType(int&) const
{
    return vcl::varDate;
}

void TDateProp::Describe(TAppObj* a_AppObj, TPropSlot<TDateProp>& a_Prop, const std::string& a_Name,
                         const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                         const vcl::Variant& a_Default, const std::string& a_DisplayFormat,
                         vcl::TDateTime a_MinDate, vcl::TDateTime a_MaxDate)
{
    GuardMethod("TDateProp", ".Describe: ", a_AppObj->ClassName() + "." + a_Name,
                [&]
                {
                    // The slot must still be empty. The property is placed in it first, since the
                    // description built next is given the slot.
                    VCL_ASSERT(a_Prop.Get() == nullptr, "TDateProp.Describe: " + a_AppObj->ClassName() + "." +
                                                            a_Name + " is already allocated");
                    a_Prop.SetProp(std::make_unique<TDateProp>(a_AppObj, nullptr));
                    NewPropDesc<TDatePropDesc>(a_Name, a_Caption, a_SecondCaption, a_AppObj, a_Prop, a_Flags,
                                               a_Default, a_DisplayFormat, a_MinDate, a_MaxDate)
                        ->AddToObjDesc(a_AppObj->GetObjDesc());
                });
}

vcl::TDateTime TDateProp::GetValue() const
{
    // Reading an uninitialised or null property is a programming error, so callers test IsNull
    // first, as DoValidate does.
    VCL_ASSERT(IsInitialized(), ClassName() + ".GetValue: " + "is not initialized");
    VCL_ASSERT(!IsNull(), ClassName() + ".GetValue: " + "is NULL");
    return m_Value;
}

void TDateProp::DoGetAsString(std::string& a_Text) const
{
    a_Text = vcl::FormatDateTime(GetDateDesc()->GetDisplayFormat(), m_Value);
}

void TDateProp::DoAnsiSQLDataStr(int, std::string& a_Text) const
{
    // In VCL patterns, dddddd is the regional long date, so the time of day is left out and the
    // display format plays no part.
    a_Text = "'" + vcl::FormatDateTime("dddddd", m_Value) + "'";
}

void TDateProp::SetAsString(const std::string& a_Text)
{
    // Goes straight to SetValue without ConvertVariant, so a conversion error keeps its own
    // message instead of the Dutch one used for variants.
    SetValue(vcl::StrToDate(a_Text));
}

// The order of the tests matters: the default's value is looked at only once it is known to exist
// and not to be null.
void TDateProp::SetDefault()
{
    const TAppPropDesc* description = GetPropDesc();
    if (!description->HasDefault())
    {
        Clear();
    }
    else if (description->IsDefaultNull())
    {
        SetNull();
    }
    else if (description->GetDefault() == vcl::Variant::FromDate(1.0))
    {
        // The current date is fetched at each call, so a program that runs past midnight gives the
        // new day. As a result 31 December 1899, which is day 1, can't be used as a literal
        // default.
        SetAsVariant(vcl::Variant::FromDate(vcl::Date()));
    }
    else
    {
        SetAsVariant(description->GetDefault());
    }
}

bool TDateProp::DoAssign(const TAppProp& a_Other)
{
    return SetValue(static_cast<const TDateProp&>(a_Other).GetValue());
}

int TDateProp::DoCompare(const TAppProp& a_Other, uint8_t) const
{
    // Passes the whole numbers, so the time of day counts as well as the date. It reads both
    // fields directly, without GetValue's assertions.
    return CompareFloat(m_Value, static_cast<const TDateProp&>(a_Other).m_Value);
}

bool TDateProp::DoSetAsVariant(const vcl::Variant& a_Value)
{
    // The message is put together before the conversion is tried, so the variant is turned into
    // text on successful calls too.
    const vcl::TDateTime value = ConvertVariant(
        this, ClassName(),
        vcl::Format("\"%s\" is geen geldige datum.\r\nHet veld '%s' kan alleen datums bevatten.",
                    vcl::VarToStr(a_Value).c_str(), LocaleCase(GetName()).c_str()),
        [&] { return a_Value.AsDate(); });
    return SetValue(value);
}

bool TDateProp::IsAssignableFrom(const TAppProp& a_Other) const
{
    return dynamic_cast<const TDateProp*>(&a_Other) != nullptr;
}
