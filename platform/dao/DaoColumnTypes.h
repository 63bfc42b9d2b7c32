#pragma once
// Field types as SQLite column declarations and back. Texts and memos order by the
// LOCALE collation; the declared type names give SQLite the matching affinity.

#include "dao/DaoFieldDef.h"

#include <string>

namespace dao
{
// The column's definition in CREATE TABLE; throws EngineError (ERR_INVALID_ARGUMENT) for
// an unknown type or an auto-increment field that is not a Long.
std::string ColumnDeclaration(const Field& a_Field, bool a_SolePrimaryKey);
// The field of a column read from the file; a_AutoIncrement when it counts its own keys.
Field FieldOfColumn(const std::string& a_Name, const std::string& a_DeclaredType, bool a_NotNull,
                    bool a_AutoIncrement);
} // namespace dao
