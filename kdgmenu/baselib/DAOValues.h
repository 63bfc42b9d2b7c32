#pragma once
// Values between the framework's variants and the DAO objects' column values.

#include "vcl/Variant.h"

#include "sqlite/SqlValue.h"

// Empty and Null become NULL; Booleans -1 and 0; dates, amounts and reals numbers;
// byte arrays bytes. Raises vcl::EVariantError for errors and dispatch references.
sqlite::Value ToDAOValue(const vcl::Variant& a_Value);
// NULL becomes Null; whole numbers beyond 32 bits a double.
vcl::Variant FromDAOValue(const sqlite::Value& a_Value);
