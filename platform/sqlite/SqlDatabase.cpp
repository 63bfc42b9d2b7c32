/*
 * Opens one SQLite connection, keeps it for the object's life and turns failed calls into Error
 * exceptions. The constructor opens the file, registers the collation and then runs a first query,
 * so a constructed Database has passed all three. Statements work on the same handle and report
 * through the same Check. Execute without values hands its SQL to the engine as it stands, while
 * the other paths go through Statement, which converts the SQL from code page 1252.
 */
#include "sqlite/SqlDatabase.h"

#include "crt/CodePage.h"
#include "sqlite/SqlStatement.h"

#include <sqlite3.h>

namespace sqlite
{
namespace
{
// SQLite passes UTF-8 bytes with their lengths and no promise of a closing zero, so the sizes
// bound the views. a_Order is the TextOrder given as user data at registration.
int CompareLocale(void* a_Order, int a_LeftSize, const void* a_Left, int a_RightSize, const void* a_Right)
{
    const std::string left = crt::Utf8ToCp1252(
        std::string_view(static_cast<const char*>(a_Left), static_cast<size_t>(a_LeftSize)));
    const std::string right = crt::Utf8ToCp1252(
        std::string_view(static_cast<const char*>(a_Right), static_cast<size_t>(a_RightSize)));
    return reinterpret_cast<TextOrder>(a_Order)(left, right);
}

int OpenFlags(OpenMode a_Mode)
{
    switch (a_Mode)
    {
    case OpenMode::ReadOnly:
        return SQLITE_OPEN_READONLY;
    case OpenMode::ReadWrite:
        return SQLITE_OPEN_READWRITE;
    case OpenMode::Create:
        break;
    }
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}
} // namespace

void Check(sqlite3* a_Handle, int a_Result)
{
    if (a_Result != SQLITE_OK && a_Result != SQLITE_ROW && a_Result != SQLITE_DONE)
    {
        // With a handle, code and message come from the connection's last error, not from
        // a_Result, so Check must follow the failing call before another call on that handle.
        throw Error(a_Handle != nullptr ? sqlite3_extended_errcode(a_Handle) : a_Result,
                    a_Handle != nullptr ? sqlite3_errmsg(a_Handle) : sqlite3_errstr(a_Result));
    }
}

Database::Database(const std::string& a_Path, OpenMode a_Mode, TextOrder a_TextOrder)
    : m_Path(a_Path), m_TextOrder(a_TextOrder)
{
    // A failed open can still yield a handle that holds the message and must be closed, hence the
    // check inside the try. NOMUTEX means that two threads must not use the connection at the same
    // time.
    const int result =
        sqlite3_open_v2(a_Path.c_str(), &m_Handle, OpenFlags(a_Mode) | SQLITE_OPEN_NOMUTEX, nullptr);
    try
    {
        Check(m_Handle, result);
        sqlite3_extended_result_codes(m_Handle, 1);
        Check(m_Handle,
              sqlite3_create_collation_v2(m_Handle, LOCALE_COLLATION, SQLITE_UTF8,
                                          reinterpret_cast<void*>(m_TextOrder), CompareLocale, nullptr));
        // Reading the schema proves the file is a database.
        Execute("PRAGMA foreign_keys = ON; SELECT count(*) FROM sqlite_master");
    }
    catch (...)
    {
        // The destructor does not run when the constructor throws, so the handle is closed here; a
        // null one is ignored.
        sqlite3_close_v2(m_Handle);
        throw;
    }
}

Database::~Database()
{
    // If statements are still open, SQLite keeps the connection until the last of them is
    // finalized.
    sqlite3_close_v2(m_Handle);
}

std::unique_ptr<Statement> Database::Prepare(const std::string& a_Sql)
{
    return std::make_unique<Statement>(m_Handle, a_Sql);
}

void Database::Execute(const std::string& a_Sql)
{
    Check(m_Handle, sqlite3_exec(m_Handle, a_Sql.c_str(), nullptr, nullptr, nullptr));
}

void Database::Execute(const std::string& a_Sql, const std::vector<Value>& a_Values)
{
    Statement statement(m_Handle, a_Sql);
    for (size_t i = 0; i < a_Values.size(); ++i)
    {
        // Parameters count from 1, so a_Values[0] goes to parameter 1. Parameters without a value
        // stay NULL; a value too many makes Bind throw.
        statement.Bind(static_cast<int>(i + 1), a_Values[i]);
    }
    while (statement.Step())
    {
    }
}

int64_t Database::LastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_Handle);
}

int Database::Changes() const
{
    return sqlite3_changes(m_Handle);
}

bool Database::InTransaction() const
{
    // Autocommit is off from BEGIN until COMMIT or ROLLBACK, so 0 means an open transaction.
    return sqlite3_get_autocommit(m_Handle) == 0;
}
} // namespace sqlite
