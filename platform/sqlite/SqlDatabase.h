#pragma once
// One open SQLite database file. Every connection registers the collation "LOCALE",
// which orders texts by the comparison its opener gives, on their code page 1252 form;
// foreign keys are enforced.

#include "sqlite/SqlError.h"
#include "sqlite/SqlValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace sqlite
{
class Statement;

// <0, 0 or >0 for two code page 1252 texts.
using TextOrder = int (*)(std::string_view a_Left, std::string_view a_Right);

// The name of the collation that text columns and ORDER BY use.
inline constexpr const char* LOCALE_COLLATION = "LOCALE";

enum class OpenMode
{
    ReadOnly,
    ReadWrite, // the file must exist
    Create,    // created when missing
};

class Database
{
public:
    // Raises Error on failure; a file that is no database raises SQLITE_NOTADB here
    // already, not at its first statement.
    Database(const std::string& a_Path, OpenMode a_Mode, TextOrder a_TextOrder);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A statement of one SQL command; ":name", "?NNN" and "?" parameters are bound by it.
    std::unique_ptr<Statement> Prepare(const std::string& a_Sql);
    // Runs commands without parameters (schema changes, transactions).
    void Execute(const std::string& a_Sql);
    // Runs one command with positional values bound in order.
    void Execute(const std::string& a_Sql, const std::vector<Value>& a_Values);

    int64_t LastInsertRowId() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes() const;
    bool InTransaction() const;
    const std::string& Path() const { return m_Path; }

private:
    sqlite3* m_Handle = nullptr;
    std::string m_Path;
    TextOrder m_TextOrder;
};

// Throws Error for a result code other than OK, ROW and DONE.
void Check(sqlite3* a_Handle, int a_Result);
} // namespace sqlite
