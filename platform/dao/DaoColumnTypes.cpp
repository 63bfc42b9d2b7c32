/*
 * Translates field definitions into SQLite column declarations and reads them back. One table
 * pairs each field type with its declared name and serves both directions, so a new type needs a
 * single entry there. Writing refuses a type outside the table, while reading takes an unknown
 * name as dbLongBinary.
 */
#include "dao/DaoColumnTypes.h"

#include "dao/DaoErrors.h"
#include "dao/JetSql.h"
#include "sqlite/SqlDatabase.h"

#include <cstdlib>

namespace dao
{
namespace
{
struct ColumnType
{
    int16_t Type;
    const char* Declared;
};

constexpr ColumnType COLUMN_TYPES[] = {
    {dbBoolean, "BOOLEAN"}, {dbInteger, "SMALLINT"}, {dbLong, "INTEGER"},  {dbCurrency, "CURRENCY"},
    {dbSingle, "FLOAT"},    {dbDouble, "DOUBLE"},    {dbDate, "DATETIME"}, {dbText, "VARCHAR"},
    {dbLongBinary, "BLOB"}, {dbMemo, "TEXT"},
};

const char* DeclaredName(int16_t a_Type)
{
    for (const ColumnType& type : COLUMN_TYPES)
    {
        if (type.Type == a_Type)
        {
            return type.Declared;
        }
    }
    throw EngineError(ERR_INVALID_ARGUMENT, "Unknown field type " + std::to_string(a_Type) + ".");
}
} // namespace

std::string ColumnDeclaration(const Field& a_Field, bool a_SolePrimaryKey)
{
    const std::string name = QuoteIdentifier(a_Field.GetName());
    std::string declaration = name + " " + DeclaredName(a_Field.GetType());
    if (a_Field.GetType() == dbText)
    {
        // The size travels inside the declared type, as in VARCHAR(50), from which FieldOfColumn
        // reads it back.
        declaration += "(" + std::to_string(a_Field.GetSize()) + ")";
    }
    if ((a_Field.GetAttributes() & dbAutoIncrField) != 0)
    {
        // SQLite allows AUTOINCREMENT only on a single INTEGER PRIMARY KEY column, and dbLong is
        // the type declared as INTEGER.
        if (a_Field.GetType() != dbLong || !a_SolePrimaryKey)
        {
            throw EngineError(ERR_INVALID_ARGUMENT,
                              "Only a Long that is the whole primary key counts its own keys.");
        }
        declaration += " PRIMARY KEY AUTOINCREMENT";
    }
    if (a_Field.GetRequired())
    {
        declaration += " NOT NULL";
    }
    if (a_Field.GetType() == dbText || a_Field.GetType() == dbMemo)
    {
        declaration += " COLLATE " + std::string(sqlite::LOCALE_COLLATION);
        if (!a_Field.GetAllowZeroLength())
        {
            // Refuses the empty text but not NULL, because a CHECK whose result is NULL passes.
            declaration += " CHECK (" + name + " <> '')";
        }
    }
    return declaration;
}

Field FieldOfColumn(const std::string& a_Name, const std::string& a_DeclaredType, bool a_NotNull,
                    bool a_AutoIncrement)
{
    const size_t bracket = a_DeclaredType.find('(');
    // "VARCHAR(50)" is cut to "VARCHAR" for the lookup; without a bracket substr takes the whole
    // text.
    const std::string declared = a_DeclaredType.substr(0, bracket);
    int16_t type = dbLongBinary;
    for (const ColumnType& known : COLUMN_TYPES)
    {
        type = declared == known.Declared ? known.Type : type;
    }
    // atoi stops at the closing bracket, so "50)" gives 50.
    const int32_t size = bracket == std::string::npos
                             ? 0
                             : static_cast<int32_t>(std::atoi(a_DeclaredType.c_str() + bracket + 1));
    Field field(a_Name, type, size);
    field.SetRequired(a_NotNull);
    field.SetAttributes(a_AutoIncrement ? dbAutoIncrField : 0);
    return field;
}
} // namespace dao
