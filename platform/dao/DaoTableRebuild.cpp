/*
 * Replaces a stored table by one made from a new CREATE TABLE text and keeps its rows, indexes and
 * key counter. RebuildTable switches foreign keys off, opens a savepoint and lets MoveRows copy,
 * drop, rename and check; an exception rolls all of it back. The settings have to change before
 * the savepoint opens and return after it closes, because SQLite ignores a change of foreign_keys
 * inside a transaction.
 */
#include "dao/DaoTableRebuild.h"

#include "dao/DaoErrors.h"
#include "dao/JetSql.h"
#include "sqlite/SqlStatement.h"

#include <vector>

namespace dao
{
namespace
{
// While a table is replaced, rows of other tables keep referring to it and views that
// name it are neither checked nor rewritten.
class ReplacingTable
{
public:
    // With foreign keys on, DROP TABLE would first delete the table's rows and so set off the
    // rules of tables that refer to them.
    explicit ReplacingTable(sqlite::Database& a_File) : m_File(a_File)
    {
        m_File.Execute("PRAGMA foreign_keys = OFF; PRAGMA legacy_alter_table = ON");
    }
    // Switches foreign keys on whatever they were before. An exception must not leave a
    // destructor, least of all while another one is passing through.
    ~ReplacingTable()
    {
        try
        {
            m_File.Execute("PRAGMA legacy_alter_table = OFF; PRAGMA foreign_keys = ON");
        }
        catch (const sqlite::Error&)
        {
            // These settings only refuse a change inside a transaction, where they never changed.
        }
    }
    ReplacingTable(const ReplacingTable&) = delete;
    ReplacingTable& operator=(const ReplacingTable&) = delete;

private:
    sqlite::Database& m_File;
};

std::vector<sqlite::Value> Column(sqlite::Database& a_File, const std::string& a_Sql,
                                  const std::vector<sqlite::Value>& a_Values)
{
    const auto statement = a_File.Prepare(a_Sql);
    for (size_t i = 0; i < a_Values.size(); ++i)
    {
        // SQLite numbers parameters from 1.
        statement->Bind(static_cast<int>(i + 1), a_Values[i]);
    }
    std::vector<sqlite::Value> values;
    while (statement->Step())
    {
        values.push_back(statement->Column(0));
    }
    return values;
}

void MoveRows(sqlite::Database& a_File, const std::string& a_Table, const std::string& a_CreateTable)
{
    const std::string temporary = a_Table + "__rebuild";
    // Read before the drop, which removes the indexes too. Indexes without SQL text are those
    // SQLite makes for keys, and the new CREATE TABLE brings its own.
    const std::vector<sqlite::Value> indexes = Column(
        a_File, "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL",
        {a_Table});
    // SQLite creates sqlite_sequence with the first AUTOINCREMENT table; before that, a query
    // naming it would fail.
    const bool counted =
        !Column(a_File, "SELECT name FROM sqlite_master WHERE name = 'sqlite_sequence'", {}).empty();
    const std::vector<sqlite::Value> sequence =
        counted ? Column(a_File, "SELECT seq FROM sqlite_sequence WHERE name = ?1", {a_Table})
                : std::vector<sqlite::Value>();

    const size_t columns = a_CreateTable.find('(');
    if (columns == std::string::npos)
    {
        throw EngineError(ERR_NOT_SUPPORTED, "Table '" + a_Table + "' has no column list to change.");
    }
    // Keeps the text from the first bracket on and puts the temporary name before it.
    a_File.Execute("CREATE TABLE " + QuoteIdentifier(temporary) + " " + a_CreateTable.substr(columns));
    // Columns are matched by position, so the new text must have as many columns as the old one,
    // in the same order.
    a_File.Execute("INSERT INTO " + QuoteIdentifier(temporary) + " SELECT * FROM " +
                   QuoteIdentifier(a_Table));
    a_File.Execute("DROP TABLE " + QuoteIdentifier(a_Table));
    a_File.Execute("ALTER TABLE " + QuoteIdentifier(temporary) + " RENAME TO " + QuoteIdentifier(a_Table));
    // The saved texts name the table by its final name, so they can run only after the rename.
    for (const sqlite::Value& index : indexes)
    {
        a_File.Execute(std::get<std::string>(index));
    }
    if (!sequence.empty())
    {
        // Copying sets the counter to the highest key present. With rows up to 7 and an old
        // counter of 9, the next key would be 8, used before; restoring 9 makes it 10.
        a_File.Execute("UPDATE sqlite_sequence SET seq = ? WHERE name = ?", {sequence[0], a_Table});
    }
    // The copy ran with foreign keys off, so the rows are checked here, while the savepoint can
    // still undo everything.
    if (!Column(a_File, "SELECT \"table\" FROM pragma_foreign_key_check(?1)", {a_Table}).empty())
    {
        throw EngineError(ERR_RELATED_RECORD_REQUIRED,
                          "Rows of '" + a_Table + "' refer to no related record.");
    }
}
} // namespace

std::string CreateTableText(sqlite::Database& a_File, const std::string& a_Table)
{
    const std::vector<sqlite::Value> texts =
        Column(a_File, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1", {a_Table});
    if (texts.empty())
    {
        throw EngineError(ERR_ITEM_NOT_FOUND, NoSuchItem(a_Table));
    }
    return std::get<std::string>(texts[0]);
}

void RebuildTable(sqlite::Database& a_File, const std::string& a_Table, const std::string& a_CreateTable)
{
    const ReplacingTable replacing(a_File);
    a_File.Execute("SAVEPOINT dao_rebuild");
    try
    {
        MoveRows(a_File, a_Table, a_CreateTable);
        a_File.Execute("RELEASE dao_rebuild");
    }
    catch (...)
    {
        // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE closes it.
        a_File.Execute("ROLLBACK TO dao_rebuild; RELEASE dao_rebuild");
        throw;
    }
}
} // namespace dao
