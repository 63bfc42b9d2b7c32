/*
 * Connects named databases to SQLite files through two process-wide tables: the aliases with their
 * files, and the connected databases by database name. TDatabase::Open turns its alias into a
 * path, opens the file with the installed text order and enters itself in the second table, where
 * FindDatabase finds it. Aliases and text order therefore have to be set before Open. Transactions
 * run as plain SQL through Handle, and SQLite failures there and in Open leave as EDBEngineError
 * by way of RaiseEngineError.
 */
#include "bde/BdeDatabase.h"

#include "bde/BdeErrors.h"
#include "win32/FileNames.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>

namespace bde
{
namespace
{
// The alias names in their registration order, with their files.
std::vector<std::pair<std::string, std::string>>& Aliases()
{
    static std::vector<std::pair<std::string, std::string>> aliases;
    return aliases;
}

// The pointers are not owned: Open enters a database and Close, which the destructor calls too,
// takes it out.
std::map<std::string, TDatabase*>& Connected()
{
    static std::map<std::string, TDatabase*> databases;
    return databases;
}

int BinaryOrder(std::string_view a_Left, std::string_view a_Right)
{
    return a_Left.compare(a_Right);
}

sqlite::TextOrder MODULE_TextOrder = &BinaryOrder;
} // namespace

void SetTextOrder(sqlite::TextOrder a_TextOrder)
{
    MODULE_TextOrder = a_TextOrder != nullptr ? a_TextOrder : &BinaryOrder;
}

void RegisterAlias(const std::string& a_Alias, const std::string& a_FileName)
{
    auto& aliases = Aliases();
    // Alias names are compared exactly, case included. A known alias keeps its place in the list
    // and only changes its file.
    const auto found = std::find_if(aliases.begin(), aliases.end(), [&](const auto& a_Entry)
                                    { return a_Entry.first == a_Alias; });
    if (found != aliases.end())
    {
        found->second = a_FileName;
        return;
    }
    aliases.emplace_back(a_Alias, a_FileName);
}

void ClearAliases()
{
    Aliases().clear();
}

AliasList::AliasList()
{
    // Copies the names, so registering or clearing aliases doesn't disturb a list being read.
    for (const auto& alias : Aliases())
    {
        m_Names.push_back(alias.first);
    }
}

uint16_t AliasList::Next(std::string& a_Name)
{
    if (m_Position >= m_Names.size())
    {
        return DBIERR_EOF;
    }
    a_Name = m_Names[m_Position++];
    return 0;
}

TDatabase::~TDatabase()
{
    Close();
}

void TDatabase::Open()
{
    if (GetConnected())
    {
        return;
    }
    const auto& aliases = Aliases();
    const auto alias = std::find_if(aliases.begin(), aliases.end(), [&](const auto& a_Entry)
                                    { return a_Entry.first == AliasName; });
    if (alias == aliases.end())
    {
        throw EDBEngineError(DBIERR_UNKNOWNDB, "Unknown database alias '" + AliasName + "'.");
    }
    // The database name is the key of the connected table, so it must be filled and unique.
    if (DatabaseName.empty() || Connected().count(DatabaseName) != 0)
    {
        throw EDBEngineError(DBIERR_UNKNOWNDB, "Database name '" + DatabaseName + "' is empty or in use.");
    }
    const auto path = win32::ResolveFileName(alias->second.c_str());
    if (!path)
    {
        throw EDBEngineError(DBIERR_UNKNOWNDB, "Not a valid file name: '" + alias->second + "'.");
    }
    try
    {
        // m_Handle is assigned only when opening succeeds, and the table entry follows after that,
        // so a failure leaves neither behind.
        m_Handle = std::make_unique<sqlite::Database>(path->string(), sqlite::OpenMode::ReadWrite, MODULE_TextOrder);
    }
    catch (const sqlite::Error& error)
    {
        RaiseEngineError(error);
    }
    Connected()[DatabaseName] = this;
}

void TDatabase::Close()
{
    if (!GetConnected())
    {
        return;
    }
    // The entry is found by the current DatabaseName, which must stay unchanged while connected.
    Connected().erase(DatabaseName);
    m_Handle.reset();
}

sqlite::Database& TDatabase::Handle()
{
    if (!GetConnected())
    {
        throw EDBEngineError(DBIERR_NOTOPEN, "Database '" + DatabaseName + "' is not connected.");
    }
    return *m_Handle;
}

void TDatabase::StartTransaction()
{
    try
    {
        // When not connected, Handle raises its own EDBEngineError, which this catch doesn't take.
        Handle().Execute("BEGIN");
    }
    catch (const sqlite::Error& error)
    {
        RaiseEngineError(error);
    }
}

void TDatabase::Commit()
{
    try
    {
        Handle().Execute("COMMIT");
    }
    catch (const sqlite::Error& error)
    {
        RaiseEngineError(error);
    }
}

void TDatabase::Rollback()
{
    try
    {
        Handle().Execute("ROLLBACK");
    }
    catch (const sqlite::Error& error)
    {
        RaiseEngineError(error);
    }
}

bool TDatabase::InTransaction() const
{
    return GetConnected() && m_Handle->InTransaction();
}

TDatabase& FindDatabase(const std::string& a_DatabaseName)
{
    const auto found = Connected().find(a_DatabaseName);
    if (found == Connected().end())
    {
        throw EDBEngineError(DBIERR_UNKNOWNDB, "Database '" + a_DatabaseName + "' is not connected.");
    }
    return *found->second;
}

void RaiseEngineError(const sqlite::Error& a_Error)
{
    // The primary code groups all constraint failures, the extended one tells them apart: foreign
    // key is 787, whose low byte 19 is SQLITE_CONSTRAINT. The other constraint failures are
    // reported as key violations.
    if (a_Error.PrimaryCode() == SQLITE_CONSTRAINT)
    {
        const bool reference = a_Error.Code() == SQLITE_CONSTRAINT_FOREIGNKEY;
        throw EDBEngineError(reference ? DBIERR_FORIEGNKEYERR : DBIERR_KEYVIOL, a_Error.what());
    }
    throw EDBEngineError(DBIERR_SQLFAILED, a_Error.what());
}
} // namespace bde
