#pragma once
// Values between the platform's variants and SQLite column values, for the database
// layers that hand variants to their callers.

#include "sqlite/SqlValue.h"
#include "vcl/Variant.h"

namespace sqlite
{
// Empty and Null become NULL; Booleans -1 and 0; dates, amounts and reals numbers;
// byte arrays bytes. Raises vcl::EVariantError for errors and dispatch references.
Value FromVariant(const vcl::Variant& a_Value);
// NULL becomes Null; whole numbers beyond 32 bits a double.
vcl::Variant ToVariant(const Value& a_Value);
} // namespace sqlite
