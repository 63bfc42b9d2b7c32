#pragma once
// The base of the database classes: the SQL type names of the framework's column types.

#include "WexObj.h"

#include <cstdint>
#include <string>

// Column type codes of the property descriptions.
enum TAppColumnType : uint8_t
{
    ctInteger,
    ctBoolean,
    ctFixedText,
    ctLongText,
    ctDate,
    ctCurrency,
    ctFloat
};

class TGenericAppDatabase : public TWexObject
{
public:
    // "CHAR(<size>)" for fixed-length text; a code above ctFloat raises EFatalError.
    virtual std::string SQLDataTypeSting(int a_Type, int a_Size) const;
};
