/*
 * Keeps a table's fields and indexes in memory and, once the table is stored, carries changes
 * through to the SQLite file. A definition starts either empty, to be filled and then written by
 * Store, or filled from the file by Read. m_Session tells the two states apart: while it is null
 * the append and delete methods change only the lists, afterwards they run the SQL first and
 * change the lists only if it succeeded. Errors thrown inside the public HRESULT methods go
 * through Guard, while Read and Store let them reach the caller.
 */
#include "dao/DaoTableDef.h"

#include "dao/DaoColumnTypes.h"
#include "dao/DaoItemAt.h"
#include "dao/DaoTableSchema.h"
#include "dao/JetSql.h"
#include "sqlite/SqlStatement.h"

#include <algorithm>

namespace dao
{
namespace
{
std::string QuotedFieldList(const Index& a_Index)
{
    std::string list;
    for (const auto& field : a_Index.GetFields())
    {
        list += (list.empty() ? "" : ", ") + QuoteIdentifier(field->GetName());
    }
    return list;
}

// Index fields carry only a column name here; type and size stay 0.
std::vector<std::shared_ptr<Field>> FieldsNamed(const std::vector<std::string>& a_Names)
{
    std::vector<std::shared_ptr<Field>> fields;
    for (const std::string& column : a_Names)
    {
        fields.push_back(std::make_shared<Field>(column, 0, 0));
    }
    return fields;
}
} // namespace

TableDef::TableDef(ErrorsPtr a_Errors, std::string a_Name)
    : m_Errors(std::move(a_Errors)), m_Name(std::move(a_Name))
{
}

// Fills the lists directly instead of through AppendField and AppendIndex, since the columns and
// indexes exist in the file already.
std::shared_ptr<TableDef> TableDef::Read(SessionPtr a_Session, const std::string& a_Name)
{
    sqlite::Database& file = a_Session->OpenFile();
    auto table = std::make_shared<TableDef>(a_Session->Errors, a_Name);
    const auto columns = file.Prepare(
        "SELECT c.name, c.type, c.\"notnull\", c.pk = 1 AND c.type = 'INTEGER' AND m.sql LIKE "
        "'%AUTOINCREMENT%' "
        "FROM sqlite_master AS m, pragma_table_info(m.name) AS c WHERE m.type = 'table' AND m.name = ?1 "
        "ORDER BY c.cid");
    columns->Bind(1, a_Name);
    while (columns->Step())
    {
        table->m_Fields.push_back(std::make_shared<Field>(FieldOfColumn(
            std::get<std::string>(columns->Column(0)), std::get<std::string>(columns->Column(1)),
            std::get<int64_t>(columns->Column(2)) != 0, std::get<int64_t>(columns->Column(3)) != 0)));
    }
    // A SQLite table has at least one column, so no rows means that there is no table of this
    // name.
    if (table->m_Fields.empty())
    {
        throw EngineError(ERR_ITEM_NOT_FOUND, NoSuchItem(a_Name));
    }
    // The primary key is part of the CREATE TABLE text and has no index named after the table, so
    // the query further down does not return it. It is rebuilt here from the key columns and comes
    // first in the list.
    const std::vector<std::string> keyColumns = PrimaryKeyColumns(file, a_Name);
    if (!keyColumns.empty())
    {
        auto primary = std::make_shared<Index>(PRIMARY_KEY_INDEX, FieldsNamed(keyColumns));
        primary->SetUnique(true);
        primary->SetPrimary(true);
        table->m_Indexes.push_back(std::move(primary));
    }
    // Stored index names start with the table's name and a dot, which leaves out the indexes
    // SQLite makes by itself. Comparing with substr instead of LIKE keeps an underscore or percent
    // sign in a table name from acting as a wildcard.
    const auto indexes = file.Prepare("SELECT name, \"unique\" FROM pragma_index_list(?1) "
                                      "WHERE substr(name, 1, length(?2)) = ?2 ORDER BY name");
    indexes->Bind(1, a_Name);
    indexes->Bind(2, a_Name + ".");
    while (indexes->Step())
    {
        // Cuts off the table's name and the dot: for table Orders, "Orders.ByDate" loses 7
        // characters and becomes ByDate.
        const std::string name = std::get<std::string>(indexes->Column(0)).substr(a_Name.size() + 1);
        auto index = std::make_shared<Index>(name, FieldsNamed(IndexColumns(file, a_Name, name)));
        index->SetUnique(std::get<int64_t>(indexes->Column(1)) != 0);
        table->m_Indexes.push_back(std::move(index));
    }
    table->m_Session = std::move(a_Session);
    return table;
}

std::shared_ptr<Field> TableDef::CreateField(const std::string& a_Name, int16_t a_Type, int32_t a_Size) const
{
    return std::make_shared<Field>(a_Name, a_Type, a_Size);
}

// On a stored table the column is added to the file first, so a refused ALTER TABLE leaves
// m_Fields as it was. The false says that the new column is not the sole primary key.
HRESULT TableDef::AppendField(std::shared_ptr<Field> a_Field)
{
    return Guard(*m_Errors,
                 [&]
                 {
                     if (m_Session)
                     {
                         m_Session->OpenFile().Execute("ALTER TABLE " + QuoteIdentifier(m_Name) +
                                                       " ADD COLUMN " + ColumnDeclaration(*a_Field, false));
                     }
                     m_Fields.push_back(std::move(a_Field));
                 });
}

// Compares names exactly, including case. On a miss the error is recorded and a_Result keeps its
// earlier value.
template <class Item>
HRESULT TableDef::Find(const std::vector<std::shared_ptr<Item>>& a_Items, const std::string& a_Name,
                       std::shared_ptr<Item>& a_Result) const
{
    const auto found =
        std::find_if(a_Items.begin(), a_Items.end(),
                     [&](const std::shared_ptr<Item>& a_Item) { return a_Item->GetName() == a_Name; });
    if (found == a_Items.end())
    {
        return m_Errors->Record(ERR_ITEM_NOT_FOUND, NoSuchItem(a_Name));
    }
    a_Result = *found;
    return S_OK;
}

HRESULT TableDef::GetField(int16_t a_Index, std::shared_ptr<Field>& a_Field) const
{
    return Guard(*m_Errors, [&] { a_Field = ItemAt(m_Fields, a_Index); });
}

HRESULT TableDef::GetField(const std::string& a_Name, std::shared_ptr<Field>& a_Field) const
{
    return Find(m_Fields, a_Name, a_Field);
}

HRESULT TableDef::GetIndex(int16_t a_Index, std::shared_ptr<Index>& a_Result) const
{
    return Guard(*m_Errors, [&] { a_Result = ItemAt(m_Indexes, a_Index); });
}

HRESULT TableDef::GetIndex(const std::string& a_Name, std::shared_ptr<Index>& a_Result) const
{
    return Find(m_Indexes, a_Name, a_Result);
}

// Checks against the fields in memory, so a field has to be appended before an index that uses it.
void TableDef::CheckIndexFields(const Index& a_Index) const
{
    if (a_Index.GetFields().empty())
    {
        throw EngineError(ERR_INVALID_ARGUMENT, "Index '" + a_Index.GetName() + "' has no fields.");
    }
    for (const auto& field : a_Index.GetFields())
    {
        if (std::none_of(m_Fields.begin(), m_Fields.end(),
                         [&](const std::shared_ptr<Field>& a_Field)
                         { return a_Field->GetName() == field->GetName(); }))
        {
            throw EngineError(ERR_ITEM_NOT_FOUND, NoSuchItem(field->GetName()));
        }
    }
}

// Needs m_Session to be set. Index names are shared by all tables of a SQLite file, so the stored
// name is built from the table's name as well and two tables can each have an index ByDate.
void TableDef::StoreIndex(const Index& a_Index) const
{
    m_Session->OpenFile().Execute(
        std::string(a_Index.GetUnique() ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
        QuoteIdentifier(IndexStorageName(m_Name, a_Index.GetName())) + " ON " + QuoteIdentifier(m_Name) +
        " (" + QuotedFieldList(a_Index) + ")");
}

// All checks run before anything is written, and the list grows last, so a failure at any step
// leaves m_Indexes unchanged.
HRESULT TableDef::AppendIndex(std::shared_ptr<Index> a_Index)
{
    return Guard(
        *m_Errors,
        [&]
        {
            CheckIndexFields(*a_Index);
            if (std::any_of(m_Indexes.begin(), m_Indexes.end(),
                            [&](const std::shared_ptr<Index>& a_Other)
                            { return a_Other->GetName() == a_Index->GetName(); }))
            {
                throw EngineError(ERR_INVALID_ARGUMENT, "Index '" + a_Index->GetName() + "' already exists.");
            }
            if (m_Session)
            {
                // SQLite cannot add a primary key to an existing table; the key has to be in its
                // CREATE TABLE text.
                if (a_Index->GetPrimary())
                {
                    throw EngineError(ERR_NOT_SUPPORTED, "A stored table gets no new primary index.");
                }
                StoreIndex(*a_Index);
            }
            m_Indexes.push_back(std::move(a_Index));
        });
}

HRESULT TableDef::DeleteIndex(const std::string& a_Name)
{
    return Guard(*m_Errors,
                 [&]
                 {
                     const auto found = std::find_if(m_Indexes.begin(), m_Indexes.end(),
                                                     [&](const std::shared_ptr<Index>& a_Index)
                                                     { return a_Index->GetName() == a_Name; });
                     if (found == m_Indexes.end())
                     {
                         throw EngineError(ERR_ITEM_NOT_FOUND, NoSuchItem(a_Name));
                     }
                     if (m_Session)
                     {
                         // The primary key is a part of the table itself, so there is no separate
                         // index that DROP INDEX could remove.
                         if ((*found)->GetPrimary())
                         {
                             throw EngineError(ERR_NOT_SUPPORTED,
                                               "The primary index of a stored table stays.");
                         }
                         m_Session->OpenFile().Execute("DROP INDEX " +
                                                       QuoteIdentifier(IndexStorageName(m_Name, a_Name)));
                     }
                     // Comes after the DROP INDEX, so an index the file refused to drop stays in
                     // the list.
                     m_Indexes.erase(found);
                 });
}

// Null when the table has no primary index. The pointer is borrowed from m_Indexes and is good
// only while that index stays in the list.
const Index* TableDef::PrimaryIndex() const
{
    const auto found =
        std::find_if(m_Indexes.begin(), m_Indexes.end(),
                     [](const std::shared_ptr<Index>& a_Index) { return a_Index->GetPrimary(); });
    return found == m_Indexes.end() ? nullptr : found->get();
}

// Creates the table from the collected fields and then its other indexes. A definition can be
// stored once; one that came from Read counts as stored already.
void TableDef::Store(SessionPtr a_Session)
{
    if (m_Session)
    {
        throw EngineError(ERR_INVALID_ARGUMENT, "Table '" + m_Name + "' is stored already.");
    }
    if (m_Fields.empty())
    {
        throw EngineError(ERR_INVALID_ARGUMENT, "Table '" + m_Name + "' has no fields.");
    }
    const Index* primary = PrimaryIndex();
    std::string columns;
    bool keyInColumn = false;
    for (const auto& field : m_Fields)
    {
        // True only for the field of a one-column key. With a key over two columns it is false for
        // both, and the key is written as a clause of its own below.
        const bool solePrimaryKey = primary != nullptr && primary->GetFields().size() == 1 &&
                                    primary->GetFields()[0]->GetName() == field->GetName();
        // An auto-increment field is the key column itself; ColumnDeclaration refuses any other.
        keyInColumn = keyInColumn || (field->GetAttributes() & dbAutoIncrField) != 0;
        columns += (columns.empty() ? "" : ",\n  ") + ColumnDeclaration(*field, solePrimaryKey);
    }
    // The key may be declared only once: an auto-increment column already carries it, every other
    // key gets this clause, for example PRIMARY KEY ("OrderId", "Line").
    if (primary != nullptr && !keyInColumn)
    {
        columns += ",\n  PRIMARY KEY (" + QuotedFieldList(*primary) + ")";
    }
    a_Session->OpenFile().Execute("CREATE TABLE " + QuoteIdentifier(m_Name) + " (\n  " + columns + "\n)");
    // Set only after CREATE TABLE succeeded, so a refused table still counts as not stored. It has
    // to come before the loop, because StoreIndex reaches the file through it.
    m_Session = std::move(a_Session);
    for (const auto& index : m_Indexes)
    {
        // The primary index went into the CREATE TABLE text above.
        if (!index->GetPrimary())
        {
            StoreIndex(*index);
        }
    }
}
} // namespace dao
