/*
 * Converts values in both directions between variants and SQL column values. The way back is
 * narrower: dates and amounts were stored as doubles and return as doubles, and Booleans return as
 * integers.
 */
#include "DAOValues.h"

#include <limits>

sqlite::Value ToDAOValue(const vcl::Variant& a_Value)
{
    switch (a_Value.VarType())
    {
    case vcl::varEmpty:
    case vcl::varNull:
        return sqlite::Null{};
    case vcl::varString:
        return a_Value.AsString();
    case vcl::varSingle:
    case vcl::varDouble:
    case vcl::varCurrency:
    case vcl::varDate:
        return a_Value.AsDouble();
    case vcl::varByteArray:
        return *a_Value.GetBytes();
    default:
        return int64_t{a_Value.AsInteger()};
    }
}

vcl::Variant FromDAOValue(const sqlite::Value& a_Value)
{
    if (const auto* number = std::get_if<int64_t>(&a_Value))
    {
        // A variant integer has 32 bits here, so 3000000000 comes back as the double 3000000000.0,
        // while 2147483647 stays an integer.
        if (*number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max())
        {
            return vcl::Variant(static_cast<double>(*number));
        }
        return vcl::Variant(static_cast<int32_t>(*number));
    }
    if (const auto* real = std::get_if<double>(&a_Value))
    {
        return vcl::Variant(*real);
    }
    if (const auto* text = std::get_if<std::string>(&a_Value))
    {
        return vcl::Variant(*text);
    }
    if (const auto* bytes = std::get_if<sqlite::Blob>(&a_Value))
    {
        return vcl::Variant::FromBytes(*bytes);
    }
    return vcl::Variant::Null();
}
