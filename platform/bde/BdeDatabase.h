#pragma once
// The BDE session on SQLite files: aliases name registered database files, and a
// TDatabase connects one of them under its database name, through which TQuery objects
// reach it. Every SQLite connection orders text columns by the text order the
// application installed.

#include "sqlite/SqlDatabase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bde
{
// The order of texts of every database connected afterwards (the LOCALE collation).
void SetTextOrder(sqlite::TextOrder a_TextOrder);
// a_FileName is a game-folder name of an existing database file; a later registration
// of the alias replaces it.
void RegisterAlias(const std::string& a_Alias, const std::string& a_FileName);
void ClearAliases();

// The engine's database list, read name by name.
class AliasList
{
public:
    AliasList();
    // 0 with the next alias in a_Name, or DBIERR_EOF past the last one.
    uint16_t Next(std::string& a_Name);

private:
    std::vector<std::string> m_Names;
    size_t m_Position = 0;
};

class TDatabase
{
public:
    TDatabase() = default;
    // Disconnects.
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    // The name queries use to find this database while it is connected.
    std::string DatabaseName;
    std::string Name;
    std::string AliasName;
    // "NAME=value" entries; "USER NAME" and "PASSWORD" are accepted and not used by files.
    std::vector<std::string> Params;
    bool LoginPrompt = true;

    // Raises EDBEngineError for an unknown alias, a name already in use or a file that
    // cannot be opened; leaves the database disconnected then.
    void Open();
    void Close();
    bool GetConnected() const { return m_Handle != nullptr; }

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Connected only.
    sqlite::Database& Handle();

private:
    std::unique_ptr<sqlite::Database> m_Handle;
};

// The connected database of a_DatabaseName; raises EDBEngineError when there is none.
TDatabase& FindDatabase(const std::string& a_DatabaseName);
// The engine error for a failed SQLite call: constraint failures carry ERRCAT_INTEGRITY.
[[noreturn]] void RaiseEngineError(const sqlite::Error& a_Error);
} // namespace bde
