#pragma once
// One prepared SQLite command: values bound by position or name, then stepped row by row.

#include "sqlite/SqlValue.h"

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace sqlite
{
class Statement
{
public:
    Statement(sqlite3* a_Database, const std::string& a_Sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int ParameterCount() const;
    // 1-based, as SQLite counts; 0 when the statement has no parameter of that name
    // (given with its ":" or "@").
    int ParameterIndex(const std::string& a_Name) const;
    void Bind(int a_Index, const Value& a_Value);
    // Binds NULL to every parameter and starts again at the first row.
    void Reset();

    // True when a row is there to read; false when the command has run to its end.
    bool Step();
    int ColumnCount() const;
    std::string ColumnName(int a_Index) const;
    Value Column(int a_Index) const;

private:
    sqlite3* m_Database;
    sqlite3_stmt* m_Handle = nullptr;
};
} // namespace sqlite
