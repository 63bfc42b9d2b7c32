#pragma once
// What a table recordset reads of its table: the columns and the columns of its indexes.
// An index is named as at its creation: "PrimaryKey" is the table's primary key, any
// other name the SQLite index "<table>.<name>".

#include "sqlite/SqlDatabase.h"

#include <string>
#include <vector>

namespace dao
{
// The SQLite name of a table's index.
std::string IndexStorageName(const std::string& a_Table, const std::string& a_Index);

// The names of the file's tables or views (a_Type "table" or "view") in name order.
std::vector<std::string> SchemaNames(sqlite::Database& a_File, const std::string& a_Type);
// The SELECT text of a view; empty when there is no such view.
std::string ViewSelect(sqlite::Database& a_File, const std::string& a_Name);

// Throws EngineError (ERR_NO_SUCH_TABLE) when there is no such table.
std::vector<std::string> TableColumns(sqlite::Database& a_File, const std::string& a_Table);
// The columns of the table's primary key in their order; none when it has none.
std::vector<std::string> PrimaryKeyColumns(sqlite::Database& a_File, const std::string& a_Table);
// Throws EngineError (ERR_ITEM_NOT_FOUND) when the table has no such index.
std::vector<std::string> IndexColumns(sqlite::Database& a_File, const std::string& a_Table,
                                      const std::string& a_Index);
} // namespace dao
