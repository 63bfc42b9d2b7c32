#pragma once
// The variant: one value of a small set of kinds that crosses the object framework's
// boundary. Empty means unassigned, Null means NULL. Conversions that cannot be made
// raise EVariantError.

#include "vcl/SysUtils.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

namespace vcl
{
// Type codes of the variant kinds.
enum TVarType : uint16_t
{
    varEmpty = 0,
    varNull = 1,
    varSmallint = 2,
    varInteger = 3,
    varSingle = 4,
    varDouble = 5,
    varCurrency = 6,
    varDate = 7,
    varDispatch = 9,
    varError = 10,
    varBoolean = 11,
    varByte = 17,
    varString = 256,
    varArray = 0x2000,
    varByteArray = varArray | varByte
};

// The status an error variant holds for an omitted optional argument.
constexpr int32_t DISP_E_PARAMNOTFOUND = static_cast<int32_t>(0x80020004u);

// An amount of money: a 64-bit fixed-point number with four decimals.
struct Currency
{
    static constexpr int64_t SCALE = 10000;

    int64_t Value = 0; // the amount times SCALE

    static Currency FromDouble(double a_Value);
    double ToDouble() const { return static_cast<double>(Value) / SCALE; }
    auto operator<=>(const Currency&) const = default;
};

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

// A counted reference to an automation object, kept with its type so that it is only
// handed back as what it is.
struct DispatchRef
{
    std::shared_ptr<void> Object;
    const std::type_info* Type = nullptr;

    bool operator==(const DispatchRef& a_Other) const { return Object == a_Other.Object; }
};

// The status code held by an error variant.
struct ErrorCode
{
    int32_t Code = 0;
    bool operator==(const ErrorCode&) const = default;
};

// A variant that cannot be converted to the kind asked for.
class EVariantError : public Exception
{
public:
    using Exception::Exception;
};

class Variant
{
public:
    Variant() = default;
    Variant(int32_t a_Value) : m_Type(varInteger), m_Value(int64_t{a_Value}) {}
    Variant(double a_Value) : m_Type(varDouble), m_Value(a_Value) {}
    Variant(bool a_Value) : m_Type(varBoolean), m_Value(a_Value) {}
    Variant(Currency a_Value) : m_Type(varCurrency), m_Value(a_Value) {}
    Variant(std::string a_Value) : m_Type(varString), m_Value(std::move(a_Value)) {}
    Variant(const char* a_Value) : Variant(std::string(a_Value)) {}

    static Variant Null();
    static Variant FromDate(TDateTime a_Value);
    static Variant FromSmallint(int16_t a_Value);
    static Variant FromByte(uint8_t a_Value);
    static Variant FromSingle(float a_Value);
    static Variant FromError(int32_t a_Code);
    static Variant FromBytes(std::vector<uint8_t> a_Bytes);
    template <class T> static Variant FromDispatch(std::shared_ptr<T> a_Object);

    TVarType VarType() const { return m_Type; }
    bool IsEmpty() const { return m_Type == varEmpty; }
    bool IsNull() const { return m_Type == varNull; }
    bool IsNumeric() const;

    // Conversions; texts are read with the format settings. Empty converts to 0 or the
    // empty text, Null raises.
    int32_t AsInteger() const;
    double AsDouble() const;
    Currency AsCurrency() const;
    bool AsBoolean() const;
    std::string AsString() const;
    TDateTime AsDate() const { return AsDouble(); }
    // Null unless the variant is of that kind (for a dispatch, of that object type).
    const int32_t* GetError() const;
    const std::vector<uint8_t>* GetBytes() const;
    template <class T> std::shared_ptr<T> GetDispatch() const;

    // The variant comparison: both empty, both Null, or equal values after converting
    // the second to the first one's kind (numbers compare as numbers, texts exactly).
    // Values that cannot be converted are unequal.
    bool operator==(const Variant& a_Other) const;

private:
    [[noreturn]] void RaiseCannotConvert(const char* a_Target) const;
    std::string TypeName() const;

    TVarType m_Type = varEmpty;
    std::variant<std::monostate, int64_t, double, bool, Currency, std::string, ErrorCode,
                 std::vector<uint8_t>, DispatchRef>
        m_Value;
};

template <class T> Variant Variant::FromDispatch(std::shared_ptr<T> a_Object)
{
    Variant value;
    value.m_Type = varDispatch;
    value.m_Value = DispatchRef{std::move(a_Object), &typeid(T)};
    return value;
}

template <class T> std::shared_ptr<T> Variant::GetDispatch() const
{
    const auto* reference = std::get_if<DispatchRef>(&m_Value);
    if (reference == nullptr || reference->Type == nullptr || *reference->Type != typeid(T))
    {
        return nullptr;
    }
    return std::static_pointer_cast<T>(reference->Object);
}

// The text of a variant: empty for Empty and Null.
std::string VarToStr(const Variant& a_Value);
} // namespace vcl
