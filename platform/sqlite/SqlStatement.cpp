/*
 * Wraps one prepared SQLite statement from compiling to finalizing and converts text at the
 * border: code page 1252 outside, UTF-8 inside. The constructor compiles, Bind fills parameters,
 * Step moves to a row, Column reads from it, and Reset prepares another round. Failures in
 * compiling, binding and stepping go through Check, which throws with the connection's message.
 */
#include "sqlite/SqlStatement.h"

#include "crt/CodePage.h"
#include "sqlite/SqlDatabase.h"

#include <sqlite3.h>

#include <type_traits>

namespace sqlite
{
Statement::Statement(sqlite3* a_Database, const std::string& a_Sql) : m_Database(a_Database)
{
    const std::string sql = crt::Cp1252ToUtf8(a_Sql);
    // Compiles the first command only; the null last argument means that text after it is not
    // reported.
    Check(m_Database,
          sqlite3_prepare_v2(m_Database, sql.c_str(), static_cast<int>(sql.size()), &m_Handle, nullptr));
    // SQLite reports success with a null handle for SQL that is empty or only a comment, so this
    // needs its own test.
    if (m_Handle == nullptr)
    {
        throw Error(SQLITE_MISUSE, "empty statement");
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_Handle);
}

int Statement::ParameterCount() const
{
    return sqlite3_bind_parameter_count(m_Handle);
}

int Statement::ParameterIndex(const std::string& a_Name) const
{
    return sqlite3_bind_parameter_index(m_Handle, crt::Cp1252ToUtf8(a_Name).c_str());
}

// After Step has returned a row, Reset must come before the next Bind, or SQLite refuses it. An
// index out of range throws too, such as the 0 that ParameterIndex gives for an unknown name.
void Statement::Bind(int a_Index, const Value& a_Value)
{
    const int result = std::visit(
        [&](const auto& a_Item)
        {
            using T = std::decay_t<decltype(a_Item)>;
            if constexpr (std::is_same_v<T, Null>)
            {
                return sqlite3_bind_null(m_Handle, a_Index);
            }
            else if constexpr (std::is_same_v<T, int64_t>)
            {
                return sqlite3_bind_int64(m_Handle, a_Index, a_Item);
            }
            else if constexpr (std::is_same_v<T, double>)
            {
                return sqlite3_bind_double(m_Handle, a_Index, a_Item);
            }
            else if constexpr (std::is_same_v<T, std::string>)
            {
                const std::string text = crt::Cp1252ToUtf8(a_Item);
                // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the converted
                // string dies at the end of this branch.
                return sqlite3_bind_text64(m_Handle, a_Index, text.data(), text.size(), SQLITE_TRANSIENT,
                                           SQLITE_UTF8);
            }
            else
            {
                return sqlite3_bind_blob64(m_Handle, a_Index, a_Item.data(), a_Item.size(), SQLITE_TRANSIENT);
            }
        },
        a_Value);
    Check(m_Database, result);
}

void Statement::Reset()
{
    // A reset alone keeps the bound values, so they are cleared separately. Its result only
    // repeats the error of the last step, which Step has already thrown.
    sqlite3_reset(m_Handle);
    sqlite3_clear_bindings(m_Handle);
}

bool Statement::Step()
{
    const int result = sqlite3_step(m_Handle);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
    {
        // Makes the statement ready to run again after a failure. The reset leaves the step's
        // error on the connection, where Check reads it.
        sqlite3_reset(m_Handle);
        Check(m_Database, result);
    }
    return result == SQLITE_ROW;
}

int Statement::ColumnCount() const
{
    return sqlite3_column_count(m_Handle);
}

std::string Statement::ColumnName(int a_Index) const
{
    const char* name = sqlite3_column_name(m_Handle, a_Index);
    return name != nullptr ? crt::Utf8ToCp1252(name) : std::string();
}

Value Statement::Column(int a_Index) const
{
    // The type is that of the value in this row, not the column's declared one, and is asked first
    // because reading a column may convert it.
    switch (sqlite3_column_type(m_Handle, a_Index))
    {
    case SQLITE_INTEGER:
        return static_cast<int64_t>(sqlite3_column_int64(m_Handle, a_Index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_Handle, a_Index);
    case SQLITE_TEXT:
    {
        // The text is fetched before its byte count, so that the count belongs to the UTF-8 form.
        // The pointer lasts only until the next step or reset; the conversion copies from it at
        // once.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Handle, a_Index));
        return crt::Utf8ToCp1252(
            std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(m_Handle, a_Index))));
    }
    case SQLITE_BLOB:
    {
        const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(m_Handle, a_Index));
        // A blob of no bytes comes as a null pointer with size 0 and gives an empty Blob, not
        // Null.
        return Blob(data, data + sqlite3_column_bytes(m_Handle, a_Index));
    }
    default:
        return Null{};
    }
}
} // namespace sqlite
