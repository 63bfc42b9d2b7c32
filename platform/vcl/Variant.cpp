/*
 * Converts a tagged value between numbers, money, dates, flags and text, and compares two such
 * values. Several type codes share one stored form: smallint, integer and byte are held as
 * int64_t, and single, double and date as double, so the conversions mostly go by the stored form
 * and look at the code only where that does not settle it. AsDouble is the common route;
 * AsInteger, AsCurrency and AsBoolean first try the forms they can read directly and then go
 * through it. A failed conversion raises EVariantError, which operator== turns into "unequal".
 */
#include "vcl/Variant.h"

#include "vcl/FormatSettings.h"

#include <cmath>
#include <limits>

namespace vcl
{
namespace
{
// Round half to even, as the platform's integer conversion does.
int64_t RoundEven(double a_Value)
{
    // nearbyint follows the current floating-point rounding mode, so halves go to even only while
    // that is the default: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int64_t>(std::nearbyint(a_Value));
}

bool FitsInt32(double a_Value)
{
    // A NaN fails both comparisons and is refused here, before it can reach the cast to an
    // integer.
    return a_Value >= std::numeric_limits<int32_t>::min() - 0.5 &&
           a_Value <= std::numeric_limits<int32_t>::max() + 0.5;
}

// Changes only the letters A to Z, whatever the locale; other bytes, accented letters among them,
// stay as they are.
std::string Lower(std::string a_Text)
{
    for (char& c : a_Text)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return a_Text;
}
} // namespace

Currency Currency::FromDouble(double a_Value)
{
    const double scaled = a_Value * SCALE;
    // The scaled value is tested, not the amount, because it is what must fit in 64 bits; the
    // limit lies just below the int64_t maximum of about 9.22e18. Infinities and NaN are refused
    // too. 1.23456 scales to 12345.6 and is stored as 12346, which is 1.2346.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
    {
        throw EVariantError("Invalid variant operation");
    }
    return Currency{RoundEven(scaled)};
}

Variant Variant::Null()
{
    Variant value;
    value.m_Type = varNull;
    return value;
}

// The double constructor stores the day count, then the code is changed; AsString needs that code
// to write a date instead of a number.
Variant Variant::FromDate(TDateTime a_Value)
{
    Variant value(a_Value);
    value.m_Type = varDate;
    return value;
}

Variant Variant::FromSmallint(int16_t a_Value)
{
    // Stored as the same int64_t an integer uses, so the conversions need no case of their own for
    // the narrower kind.
    Variant value(int32_t{a_Value});
    value.m_Type = varSmallint;
    return value;
}

Variant Variant::FromByte(uint8_t a_Value)
{
    Variant value(int32_t{a_Value});
    value.m_Type = varByte;
    return value;
}

Variant Variant::FromSingle(float a_Value)
{
    // Widening keeps the float's exact value, so a single made from 0.1f does not equal the double
    // 0.1.
    Variant value(static_cast<double>(a_Value));
    value.m_Type = varSingle;
    return value;
}

Variant Variant::FromError(int32_t a_Code)
{
    Variant value;
    value.m_Type = varError;
    value.m_Value = ErrorCode{a_Code};
    return value;
}

Variant Variant::FromBytes(std::vector<uint8_t> a_Bytes)
{
    Variant value;
    value.m_Type = varByteArray;
    value.m_Value = std::move(a_Bytes);
    return value;
}

// The pointer leads into this variant, so it must not be used after the variant is assigned to or
// destroyed. GetBytes has the same rule.
const int32_t* Variant::GetError() const
{
    const auto* error = std::get_if<ErrorCode>(&m_Value);
    return error == nullptr ? nullptr : &error->Code;
}

const std::vector<uint8_t>* Variant::GetBytes() const
{
    return std::get_if<std::vector<uint8_t>>(&m_Value);
}

// Dates and booleans do not count as numeric, although AsDouble converts both.
bool Variant::IsNumeric() const
{
    switch (m_Type)
    {
    case varSmallint:
    case varInteger:
    case varSingle:
    case varDouble:
    case varCurrency:
    case varByte:
        return true;
    default:
        return false;
    }
}

std::string Variant::TypeName() const
{
    switch (m_Type)
    {
    case varEmpty:
        return "Empty";
    case varNull:
        return "Null";
    case varSmallint:
        return "Smallint";
    case varInteger:
        return "Integer";
    case varSingle:
        return "Single";
    case varDouble:
        return "Double";
    case varCurrency:
        return "Currency";
    case varDate:
        return "Date";
    case varBoolean:
        return "Boolean";
    case varByte:
        return "Byte";
    case varString:
        return "String";
    case varDispatch:
        return "Dispatch";
    case varError:
        return "Error";
    case varByteArray:
        return "Array Byte";
    default:
        break;
    }
    return "Unknown";
}

void Variant::RaiseCannotConvert(const char* a_Target) const
{
    throw EVariantError("Could not convert variant of type (" + TypeName() + ") into type (" + a_Target +
                        ")");
}

// Dates need no branch of their own: they are held as double and come back as their day count.
double Variant::AsDouble() const
{
    if (const auto* integer = std::get_if<int64_t>(&m_Value))
    {
        return static_cast<double>(*integer);
    }
    if (const auto* real = std::get_if<double>(&m_Value))
    {
        return *real;
    }
    if (const auto* amount = std::get_if<Currency>(&m_Value))
    {
        return amount->ToDouble();
    }
    if (const auto* flag = std::get_if<bool>(&m_Value))
    {
        // True is -1 as a number, not 1, so a true variant compared with the integer 1 as numbers
        // is unequal.
        return *flag ? -1.0 : 0.0;
    }
    if (const auto* text = std::get_if<std::string>(&m_Value))
    {
        try
        {
            return StrToFloat(*text);
        }
        catch (const EConvertError&)
        {
            // Callers of the conversions need to catch only EVariantError, so the text parser's
            // own exception is replaced here.
            RaiseCannotConvert("Double");
        }
    }
    // Empty and Null both hold no value, so only the type code tells them apart: Empty reads as 0,
    // while Null goes on to the raise, as do dispatch, error and byte array variants.
    if (m_Type == varEmpty)
    {
        return 0.0;
    }
    RaiseCannotConvert("Double");
}

int32_t Variant::AsInteger() const
{
    if (const auto* integer = std::get_if<int64_t>(&m_Value))
    {
        // The cast loses nothing, since the constructors and factories put only values of 32 bits
        // or fewer into the int64_t.
        return static_cast<int32_t>(*integer);
    }
    if (const auto* text = std::get_if<std::string>(&m_Value))
    {
        try
        {
            // A text is first read as a whole number; when that fails, the empty handler lets it
            // go on to AsDouble, so a fractional text is still accepted and rounded.
            return StrToInt(*text);
        }
        catch (const EConvertError&)
        {
        }
    }
    const double value = AsDouble();
    if (!FitsInt32(value))
    {
        RaiseCannotConvert("Integer");
    }
    return static_cast<int32_t>(RoundEven(value));
}

Currency Variant::AsCurrency() const
{
    if (const auto* amount = std::get_if<Currency>(&m_Value))
    {
        return *amount;
    }
    if (const auto* integer = std::get_if<int64_t>(&m_Value))
    {
        // Scaled as integers, with no rounding: 5 becomes 50000. A 32-bit value times 10000 stays
        // far below the 64-bit limit.
        return Currency{*integer * Currency::SCALE};
    }
    try
    {
        return Currency::FromDouble(AsDouble());
    }
    catch (const EVariantError&)
    {
        // Raised again so that the message names Currency, not the Double of the step that failed.
        RaiseCannotConvert("Currency");
    }
}

bool Variant::AsBoolean() const
{
    if (const auto* flag = std::get_if<bool>(&m_Value))
    {
        return *flag;
    }
    if (const auto* text = std::get_if<std::string>(&m_Value))
    {
        // The words are matched in any letter case; any other text must read as a number, so "1"
        // is true and "0" is false.
        const std::string lower = Lower(*text);
        if (lower == "true")
        {
            return true;
        }
        if (lower == "false")
        {
            return false;
        }
    }
    try
    {
        return AsDouble() != 0.0;
    }
    catch (const EVariantError&)
    {
        RaiseCannotConvert("Boolean");
    }
}

std::string Variant::AsString() const
{
    switch (m_Type)
    {
    case varEmpty:
        return "";
    case varNull:
        RaiseCannotConvert("String");
    case varBoolean:
        return std::get<bool>(m_Value) ? "True" : "False";
    case varCurrency:
        return FloatToStr(std::get<Currency>(m_Value).ToDouble());
    case varDate:
        return DateTimeToStr(std::get<double>(m_Value));
    case varString:
        return std::get<std::string>(m_Value);
    case varDispatch:
    case varError:
    case varByteArray:
        RaiseCannotConvert("String");
    default:
        break;
    }
    // What remains is smallint, integer and byte, held as int64_t, or single and double, held as
    // double, so the std::get below cannot meet another form.
    if (const auto* integer = std::get_if<int64_t>(&m_Value))
    {
        return std::to_string(*integer);
    }
    return FloatToStr(std::get<double>(m_Value));
}

bool Variant::operator==(const Variant& a_Other) const
{
    // Settled before any conversion, because Empty would convert to 0 or "" and so equal a real
    // zero or an empty text.
    if (m_Type == varEmpty || m_Type == varNull || a_Other.m_Type == varEmpty || a_Other.m_Type == varNull)
    {
        return m_Type == a_Other.m_Type;
    }
    if (m_Type == varDispatch || m_Type == varError || m_Type == varByteArray ||
        a_Other.m_Type == varDispatch || a_Other.m_Type == varError || a_Other.m_Type == varByteArray)
    {
        // These kinds have no common form to convert to, so both the code and the stored value
        // must match; two dispatch variants are equal when they hold the same object.
        return m_Type == a_Other.m_Type && m_Value == a_Other.m_Value;
    }
    // The left side picks the comparison, so swapping the sides can change the answer: text "01"
    // against integer 1 compares "01" with "1" and is unequal, while integer 1 against "01"
    // compares 1.0 with 1.0 and is equal.
    try
    {
        if (m_Type == varString)
        {
            return AsString() == a_Other.AsString();
        }
        if (m_Type == varBoolean)
        {
            return AsBoolean() == a_Other.AsBoolean();
        }
        if (m_Type == varCurrency)
        {
            return AsCurrency() == a_Other.AsCurrency();
        }
        return AsDouble() == a_Other.AsDouble();
    }
    catch (const EVariantError&)
    {
        return false;
    }
}

std::string VarToStr(const Variant& a_Value)
{
    // Only Null needs the detour, as AsString already gives "" for Empty; dispatch, error and byte
    // array variants still raise.
    return a_Value.IsNull() ? std::string() : a_Value.AsString();
}
} // namespace vcl
