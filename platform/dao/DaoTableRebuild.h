#pragma once
// Changes a stored table's CREATE TABLE text, which SQLite cannot alter in place: the rows
// move into a table made from the new text, which takes the old one's name, indexes and
// key counter. Existing rows that break the new text's rules refuse the change.

#include "sqlite/SqlDatabase.h"

#include <string>

namespace dao
{
// The stored CREATE TABLE text; throws EngineError (ERR_ITEM_NOT_FOUND) without the table.
std::string CreateTableText(sqlite::Database& a_File, const std::string& a_Table);
// Throws EngineError (ERR_RELATED_RECORD_REQUIRED) when rows break a relation of the new
// text, sqlite::Error for other refusals; the file is then as it was.
void RebuildTable(sqlite::Database& a_File, const std::string& a_Table, const std::string& a_CreateTable);
} // namespace dao
