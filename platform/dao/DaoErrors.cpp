/*
 * Keeps the last recorded error and maps SQLite result codes to engine numbers. Guard calls
 * EngineNumber and then Record, whose return value is the failure result the caller sees.
 */
#include "dao/DaoErrors.h"

#include <sqlite3.h>

namespace dao
{
const Error* Errors::Item(int a_Index) const
{
    return a_Index >= 0 && a_Index < static_cast<int>(m_Items.size()) ? &m_Items[static_cast<size_t>(a_Index)]
                                                                      : nullptr;
}

HRESULT Errors::Record(int32_t a_Number, const std::string& a_Description)
{
    // Replaces the list instead of adding to it, so after a failure it holds exactly one error.
    m_Items = {Error{a_Number, a_Description}};
    return FailureResult(a_Number);
}

std::string NoSuchItem(const std::string& a_Name)
{
    return "There is no item '" + a_Name + "' here.";
}

int32_t EngineNumber(int a_SqliteCode, Writing a_Writing)
{
    switch (a_SqliteCode)
    {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return ERR_DUPLICATE_KEY;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return a_Writing == Writing::Removing ? ERR_RELATED_RECORDS_EXIST : ERR_RELATED_RECORD_REQUIRED;
    case SQLITE_CONSTRAINT_NOTNULL:
        return ERR_VALUE_REQUIRED;
    case SQLITE_CONSTRAINT_CHECK:
        return ERR_RULE_VIOLATED;
    case SQLITE_NOTADB:
        return ERR_NOT_A_DATABASE;
    case SQLITE_READONLY:
        return ERR_READ_ONLY;
    case SQLITE_CANTOPEN:
        return ERR_FILE_NOT_FOUND;
    default:
        break;
    }
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_TRIGGER is 1811, and
    // 1811 & 0xFF is 19, SQLITE_CONSTRAINT. Constraints without a case above end here.
    if ((a_SqliteCode & 0xFF) == SQLITE_CONSTRAINT)
    {
        return ERR_CONSTRAINT;
    }
    return (a_SqliteCode & 0xFF) == SQLITE_ERROR ? ERR_SQL : ERR_ENGINE;
}
} // namespace dao
