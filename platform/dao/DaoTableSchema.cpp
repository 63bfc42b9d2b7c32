#include "dao/DaoTableSchema.h"

#include "dao/DaoErrors.h"
#include "dao/DaoIndex.h"
#include "sqlite/SqlStatement.h"

namespace dao
{
namespace
{
std::vector<std::string> Texts(sqlite::Database& a_File, const std::string& a_Sql,
                               const std::vector<sqlite::Value>& a_Values)
{
    const auto statement = a_File.Prepare(a_Sql);
    for (size_t i = 0; i < a_Values.size(); ++i)
    {
        // SQLite numbers parameters from 1, so a_Values[0] fills ?1 and a_Values[1] fills ?2.
        statement->Bind(static_cast<int>(i + 1), a_Values[i]);
    }
    std::vector<std::string> texts;
    while (statement->Step())
    {
        // Column 0 must hold text: std::get throws std::bad_variant_access for any other kind of
        // value.
        texts.push_back(std::get<std::string>(statement->Column(0)));
    }
    return texts;
}
} // namespace

std::string IndexStorageName(const std::string& a_Table, const std::string& a_Index)
{
    return a_Table + "." + a_Index;
}

std::vector<std::string> SchemaNames(sqlite::Database& a_File, const std::string& a_Type)
{
    // In LIKE a bare "_" matches any character, so it is escaped to leave out just the names that
    // begin with a literal "sqlite_", such as sqlite_sequence.
    return Texts(a_File,
                 "SELECT name FROM sqlite_master WHERE type = ?1 AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                 "ORDER BY name",
                 {a_Type});
}

std::string ViewSelect(sqlite::Database& a_File, const std::string& a_Name)
{
    const std::vector<std::string> texts =
        Texts(a_File, "SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?1", {a_Name});
    if (texts.empty())
    {
        return {};
    }
    // The stored text is the whole CREATE VIEW statement; the SELECT starts four characters on,
    // past " AS ".
    const size_t as = texts[0].find(" AS ");
    return as == std::string::npos ? std::string() : texts[0].substr(as + 4);
}

std::vector<std::string> TableColumns(sqlite::Database& a_File, const std::string& a_Table)
{
    std::vector<std::string> columns =
        Texts(a_File, "SELECT name FROM pragma_table_info(?1) ORDER BY cid", {a_Table});
    // A table has at least one column, so no rows means that the name is unknown.
    if (columns.empty())
    {
        throw EngineError(ERR_NO_SUCH_TABLE, "There is no table '" + a_Table + "'.");
    }
    return columns;
}

std::vector<std::string> PrimaryKeyColumns(sqlite::Database& a_File, const std::string& a_Table)
{
    // pk is 0 for a column outside the key and otherwise its place in the key: PRIMARY KEY (b, a)
    // gives b, a, whatever the column order.
    return Texts(a_File, "SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk", {a_Table});
}

std::vector<std::string> IndexColumns(sqlite::Database& a_File, const std::string& a_Table,
                                      const std::string& a_Index)
{
    // The EXISTS test ties the index to its table, because joined names can coincide: table "a"
    // with index "b.c" and table "a.b" with index "c" both give "a.b.c". A table without a primary
    // key gives an empty list here too, so asking for its "PrimaryKey" ends in the same error as
    // an unknown index.
    std::vector<std::string> columns =
        a_Index == PRIMARY_KEY_INDEX
            ? PrimaryKeyColumns(a_File, a_Table)
            : Texts(a_File,
                    "SELECT i.name FROM pragma_index_info(?2) AS i WHERE EXISTS "
                    "(SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?2 AND tbl_name = ?1) "
                    "ORDER BY i.seqno",
                    {a_Table, IndexStorageName(a_Table, a_Index)});
    if (columns.empty())
    {
        throw EngineError(ERR_ITEM_NOT_FOUND, "'" + a_Index + "' is not an index in this table.");
    }
    return columns;
}
} // namespace dao
