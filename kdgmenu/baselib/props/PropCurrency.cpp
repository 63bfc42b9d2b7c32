/*
 * Turns amounts into text and back, and checks them against the limits of their property. A
 * description settles the notation first, from the regional settings or its own copy, and lets an
 * event adjust it; display text and validation messages both follow that path. Formatting works by
 * putting the notation into the shared vcl::FormatSettings for a moment and then restoring it.
 * Values from a variant or another property go through SetValue, while the limits are tested
 * separately in DoValidate. SQL text takes its own route, with two decimals and the regional
 * patterns.
 */
#include "PropCurrency.h"

#include "LocaleCompare.h"
#include "PropInteger.h"
#include "PropString.h"
#include "Utils.h"
#include "WexLocale.h"
#include "WexString.h"

#include "vcl/FormatSettings.h"

#include <cstdlib>

namespace
{
// Puts a notation into the regional settings for the lifetime of the scope.
class NotationInForce
{
public:
    // The initialiser list copies the complete settings before the body overwrites four of them,
    // so the destructor can put everything back, also when formatting throws.
    explicit NotationInForce(const TCurrencyNotation& a_Notation) : m_Kept(vcl::FormatSettings())
    {
        vcl::TFormatSettings& settings = vcl::FormatSettings();
        // The settings hold the decimals in one byte, so the notation's count has to lie between 0
        // and 255 to survive the cast.
        settings.CurrencyDecimals = static_cast<uint8_t>(a_Notation.Decimals);
        settings.CurrencyFormat = a_Notation.CurrencyFormat;
        settings.NegCurrFormat = a_Notation.NegCurrFormat;
        settings.CurrencyString = a_Notation.CurrencySymbol;
    }
    // A copy would write its kept settings back a second time, at the end of some other scope.
    NotationInForce(const NotationInForce&) = delete;
    NotationInForce& operator=(const NotationInForce&) = delete;
    ~NotationInForce() { vcl::FormatSettings() = m_Kept; }

private:
    vcl::TFormatSettings m_Kept;
};

// Strips spaces only; tabs and line ends stay. A text of nothing but spaces gives npos for both
// searches and comes back empty.
std::string Trimmed(const std::string& a_Text)
{
    const size_t first = a_Text.find_first_not_of(' ');
    const size_t last = a_Text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : a_Text.substr(first, last - first + 1);
}
} // namespace

// Works on the scaled integer, which counts ten-thousandths, so no floating-point error enters.
// With 2 decimals the step is 100: 1.2350 is stored as 12350, becomes (12350 + 50) / 100 * 100 =
// 12400, and so 1.24. Four decimals or more leave the amount as it is, and a negative count is
// treated as 0, with step 10000.
vcl::Currency RoundCurrency(int32_t a_Decimals, vcl::Currency a_Amount)
{
    if (a_Decimals >= 4)
    {
        return a_Amount;
    }
    int64_t step = 1;
    for (int32_t i = std::max(a_Decimals, 0); i < 4; ++i)
    {
        step *= 10;
    }
    // Integer division cuts towards zero, so adding half a step rounds correctly only for a
    // positive number; the sign is taken off here and put back at the end. Thus -12350 becomes
    // -12400, the mirror of the positive case.
    const int64_t magnitude = std::llabs(a_Amount.Value);
    const int64_t rounded = (magnitude + step / 2) / step * step;
    return vcl::Currency{a_Amount.Value < 0 ? -rounded : rounded};
}

void CurrencyToText(const TCurrencyNotation& a_Notation, std::string& a_Text, vcl::Currency a_Amount)
{
    // Has to stay alive until the text is made, because CurrToStrCurrency gets only the amount and
    // the decimals as arguments and takes the symbol and patterns from the settings.
    const NotationInForce notation(a_Notation);
    a_Text = vcl::CurrToStrCurrency(RoundCurrency(a_Notation.Decimals, a_Amount), a_Notation.Decimals);
}

// Reduces the text to a plain signed number before StrToFloat sees it. With symbol EUR,
// NegCurrFormat 0 and a point as decimal separator, "(EUR 12.50)" becomes "( 12.50)", then
// "-12.50".
vcl::Currency TextToCurrency(const std::string& a_Text, const TCurrencyNotation& a_Notation)
{
    std::string text =
        a_Notation.CurrencySymbol.empty() ? a_Text : RemoveAll(a_Text, a_Notation.CurrencySymbol);
    // The separator comes from the regional settings, since a notation carries none of its own.
    text = StripEscapeChar(vcl::FormatSettings().ThousandSeparator, Trimmed(text));
    // These four negative patterns mark a negative amount with parentheses instead of a minus
    // sign.
    const bool parenthesised = a_Notation.NegCurrFormat == 0 || a_Notation.NegCurrFormat == 4 ||
                               a_Notation.NegCurrFormat == 14 || a_Notation.NegCurrFormat == 15;
    if (parenthesised && text.find('(') != std::string::npos)
    {
        text = "-" + Trimmed(RemoveAll(RemoveAll(text, "("), ")"));
    }
    else if (!parenthesised && text.find('-') != std::string::npos)
    {
        // The minus may stand before or after the digits, depending on the pattern; it is moved to
        // the front, so "12.50-" reads as "-12.50".
        text = "-" + Trimmed(RemoveAll(text, "-"));
    }
    const double value = RoundToDecimals(a_Notation.Decimals, vcl::StrToFloat(Trimmed(text)));
    return vcl::Currency::FromDouble(value);
}

TCurrencyPropDesc::TCurrencyPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption,
                                     TAppObj* a_AppObj, TPropSlotBase& a_Prop, uint16_t a_Flags,
                                     vcl::Variant a_Default, double a_Min, double a_Max,
                                     const TCurrencyNotation& a_Notation, bool a_UseSystemNotation)
    : TNumericPropDesc(std::move(a_Name), std::move(a_Caption), std::move(a_SecondCaption), a_AppObj, a_Prop,
                       a_Flags, std::move(a_Default), a_Min, a_Max),
      m_Notation(a_Notation), m_UseSystemNotation(a_UseSystemNotation)
{
}

// Read at each call, so with system notation a change in the regional settings shows in the next
// formatting. The three getters below work the same way.
int32_t TCurrencyPropDesc::GetDecimals() const
{
    return m_UseSystemNotation ? vcl::FormatSettings().CurrencyDecimals : m_Notation.Decimals;
}

uint8_t TCurrencyPropDesc::GetCurrencyFormat() const
{
    return m_UseSystemNotation ? vcl::FormatSettings().CurrencyFormat : m_Notation.CurrencyFormat;
}

uint8_t TCurrencyPropDesc::GetNegCurrFormat() const
{
    return m_UseSystemNotation ? vcl::FormatSettings().NegCurrFormat : m_Notation.NegCurrFormat;
}

std::string TCurrencyPropDesc::GetCurrencySymbol() const
{
    return m_UseSystemNotation ? vcl::FormatSettings().CurrencyString : m_Notation.CurrencySymbol;
}

void TCurrencyPropDesc::GetNotation(const TCurrencyProp* a_Prop, TCurrencyNotation& a_Notation) const
{
    a_Notation = {GetDecimals(), GetCurrencyFormat(), GetNegCurrFormat(), GetCurrencySymbol()};
    // Runs last, so the event sees the settled values and its changes win over both sources.
    if (m_OnGetNotation)
    {
        m_OnGetNotation(*this, a_Prop, a_Notation);
    }
}

void TCurrencyPropDesc::FormatValue(const TCurrencyProp* a_Prop, std::string& a_Text,
                                    vcl::Currency a_Amount) const
{
    TCurrencyNotation notation;
    GetNotation(a_Prop, notation);
    CurrencyToText(notation, a_Text, a_Amount);
}

void TCurrencyPropDesc::DoValidate(TAppProp& a_Prop) const
{
    // Null has no amount to compare, so it passes here; the limits apply to real values only.
    if (a_Prop.IsNull())
    {
        return;
    }
    auto& prop = static_cast<TCurrencyProp&>(a_Prop);
    const double value = prop.GetAsFloat();
    const char* format = nullptr;
    double limit = 0.0;
    // Both limits are inclusive: an amount equal to the minimum or maximum is accepted.
    if (value < static_cast<double>(GetMinValue()))
    {
        format =
            "\"%s\"is geen geldig bedrag.\r\nDe waarde van het veld '%s' moet groter of gelijk zijn aan %s.";
        limit = static_cast<double>(GetMinValue());
    }
    else if (value > static_cast<double>(GetMaxValue()))
    {
        format = "\"%s\" is geen geldig bedrag.\r\nDe waarde van het veld '%s' moet kleiner of gelijk zijn "
                 "aan %s.";
        limit = static_cast<double>(GetMaxValue());
    }
    else
    {
        return;
    }
    std::string limitText;
    // The limit is written in the property's own notation, event included, so it looks like the
    // rejected amount quoted beside it.
    FormatValue(&prop, limitText, vcl::Currency::FromDouble(limit));
    const std::string message = vcl::Format(format, a_Prop.GetAsString().c_str(),
                                            LocaleCase(GetDisplayName()).c_str(), limitText.c_str());
    throw EWexValidate(ClassName(), "DoValidate", message, message, a_Prop.GetAppObj(), &a_Prop);
}

void TCurrencyPropDesc::DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const
{
    a_Definer.DefineField(DBF_CURRENCY, -1, a_Arg, -1);
}

const TAppPropClass& TCurrencyPropDesc::GetPropClass() const
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const TAppPropClass propClass("TCurrencyProp", CreatePropOf<TCurrencyProp>);
    return propClass;
}

vcl::TVarType TCurrencyPropDesc::GetVarType(int&) const
{
    return vcl::varCurrency;
}

void TCurrencyProp::Describe(TAppObj* a_AppObj, TPropSlot<TCurrencyProp>& a_Prop, const std::string& a_Name,
                             const std::string& a_Caption, const std::string& a_SecondCaption,
                             uint16_t a_Flags, const vcl::Variant& a_Default, double a_Min, double a_Max,
                             const TCurrencyNotation& a_Notation, bool a_UseSystemNotation)
{
    GuardMethod("TCurrencyProp", ".Describe: ", a_AppObj->ClassName() + "." + a_Name,
                [&]
                {
                    // A slot can be described once; a second call would replace a property that is
                    // already in use.
                    VCL_ASSERT(a_Prop.Get() == nullptr, "TCurrencyProp.Describe: " + a_AppObj->ClassName() +
                                                            "." + a_Name + " is already allocated");
                    // The property goes into the slot before the description is built, because the
                    // description is given that slot. It starts with a null description.
                    a_Prop.SetProp(std::make_unique<TCurrencyProp>(a_AppObj, nullptr));
                    NewPropDesc<TCurrencyPropDesc>(a_Name, a_Caption, a_SecondCaption, a_AppObj, a_Prop,
                                                   a_Flags, a_Default, a_Min, a_Max, a_Notation,
                                                   a_UseSystemNotation)
                        ->AddToObjDesc(a_AppObj->GetObjDesc());
                });
}

vcl::Currency TCurrencyProp::GetValue() const
{
    CheckTypedValue(*this);
    return m_Value;
}

void TCurrencyProp::DoGetAsString(std::string& a_Text) const
{
    GetCurrencyDesc()->FormatValue(this, a_Text, m_Value);
}

void TCurrencyProp::DoAnsiSQLDataStr(int, std::string& a_Text) const
{
    const vcl::TFormatSettings& settings = vcl::FormatSettings();
    // Two decimals are fixed here, and neither the description's notation nor its event is
    // consulted. An amount of 1.2350 is therefore written as 1.24, in the regional pattern and
    // between single quotes.
    const TCurrencyNotation system{2, settings.CurrencyFormat, settings.NegCurrFormat,
                                   settings.CurrencyString};
    std::string amount;
    CurrencyToText(system, amount, m_Value);
    a_Text = "'" + amount + "'";
}

bool TCurrencyProp::DoAssign(const TAppProp& a_Other)
{
    // Reading through GetValue applies the source's own value check before anything is stored
    // here.
    return SetValue(static_cast<const TCurrencyProp&>(a_Other).GetValue());
}

int TCurrencyProp::DoCompare(const TAppProp& a_Other, uint8_t) const
{
    // Compares the scaled integers, so equality is exact to the ten-thousandth. The options are
    // ignored.
    return CompareInt(m_Value.Value, static_cast<const TCurrencyProp&>(a_Other).m_Value.Value);
}

// The conversion finishes before SetValue is called, so a variant that can't be converted leaves
// the present value alone. SetValue stands outside the try block, and its errors keep their own
// text.
bool TCurrencyProp::DoSetAsVariant(const vcl::Variant& a_Value)
{
    vcl::Currency value;
    try
    {
        value = a_Value.AsCurrency();
    }
    catch (const EHarlowe&)
    {
        // Passes on unchanged; other standard exceptions are replaced by a validation error that
        // names the field.
        throw;
    }
    catch (const std::exception&)
    {
        const std::string message =
            vcl::Format("\"%s\" is geen geldig bedrag.\r\nHet veld '%s' kan alleen bedragen bevatten.",
                        vcl::VarToStr(a_Value).c_str(), GetName().c_str());
        throw EWexValidate(ClassName(), "DoSetAsVariant", message, message, GetAppObj(), this);
    }
    return SetValue(value);
}

bool TCurrencyProp::IsAssignableFrom(const TAppProp& a_Other) const
{
    // Accepts descendants too. DoAssign and DoCompare cast without a test and depend on this
    // condition.
    return dynamic_cast<const TCurrencyProp*>(&a_Other) != nullptr;
}
