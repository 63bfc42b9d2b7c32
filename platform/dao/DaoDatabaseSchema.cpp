// The database's collections of table and query definitions.
#include "dao/DaoDatabase.h"
#include "dao/DaoItemAt.h"
#include "dao/DaoQueryDef.h"
#include "dao/DaoTableDef.h"
#include "dao/DaoTableSchema.h"
#include "dao/JetSql.h"

#include <algorithm>

namespace dao
{
namespace
{
// Lets the delete and lookup functions report a missing name as ERR_ITEM_NOT_FOUND before any SQL
// runs.
void CheckNamed(const std::vector<std::string>& a_Names, const std::string& a_Name)
{
    if (std::find(a_Names.begin(), a_Names.end(), a_Name) == a_Names.end())
    {
        throw EngineError(ERR_ITEM_NOT_FOUND, NoSuchItem(a_Name));
    }
}
} // namespace

// The new definition gets the error collection but no session; AppendTableDef supplies that when
// it stores the table.
std::shared_ptr<TableDef> Database::CreateTableDef(const std::string& a_Name) const
{
    return std::make_shared<TableDef>(m_Session->Errors, a_Name);
}

HRESULT Database::GetTableDefCount(int16_t& a_Count)
{
    // OpenFile is called inside Guard, so a closed database is reported like other failures.
    return Guard(*m_Session->Errors,
                 [&] { a_Count = static_cast<int16_t>(SchemaNames(m_Session->OpenFile(), "table").size()); });
}

HRESULT Database::GetTableDef(int16_t a_Index, std::shared_ptr<TableDef>& a_Result)
{
    // The position refers to the list of names as it is at this call, so it can point to another
    // table after one is added or removed.
    return Guard(*m_Session->Errors,
                 [&] {
                     a_Result = TableDef::Read(m_Session,
                                               ItemAt(SchemaNames(m_Session->OpenFile(), "table"), a_Index));
                 });
}

HRESULT Database::GetTableDef(const std::string& a_Name, std::shared_ptr<TableDef>& a_Result)
{
    // No CheckNamed here; the lookup is left to TableDef::Read.
    return Guard(*m_Session->Errors, [&] { a_Result = TableDef::Read(m_Session, a_Name); });
}

HRESULT Database::AppendTableDef(const std::shared_ptr<TableDef>& a_TableDef)
{
    return Guard(*m_Session->Errors, [&] { a_TableDef->Store(m_Session); });
}

// With foreign keys enforced, SQLite deletes the table's rows as part of DROP TABLE, so rows that
// other tables refer to can make it fail. Guard is told that this write removes data.
HRESULT Database::DeleteTableDef(const std::string& a_Name)
{
    return Guard(
        *m_Session->Errors,
        [&]
        {
            // The list holds tables alone, so the name of a view is refused here.
            CheckNamed(SchemaNames(m_Session->OpenFile(), "table"), a_Name);
            m_Session->OpenFile().Execute("DROP TABLE " + QuoteIdentifier(a_Name));
        },
        Writing::Removing);
}

HRESULT Database::GetQueryDefCount(int16_t& a_Count)
{
    return Guard(*m_Session->Errors,
                 [&] { a_Count = static_cast<int16_t>(SchemaNames(m_Session->OpenFile(), "view").size()); });
}

// Finds the name under its own Guard and then hands over to the lookup by name, which has another.
// The two run one after the other, so a failed position returns at once and a_Result stays
// unchanged.
HRESULT Database::GetQueryDef(int16_t a_Index, std::shared_ptr<QueryDef>& a_Result)
{
    std::string name;
    const HRESULT found = Guard(*m_Session->Errors,
                                [&] { name = ItemAt(SchemaNames(m_Session->OpenFile(), "view"), a_Index); });
    return Failed(found) ? found : GetQueryDef(name, a_Result);
}

HRESULT Database::GetQueryDef(const std::string& a_Name, std::shared_ptr<QueryDef>& a_Result)
{
    return Guard(*m_Session->Errors,
                 [&]
                 {
                     CheckNamed(SchemaNames(m_Session->OpenFile(), "view"), a_Name);
                     // Rebuilt from the SELECT text of the view; it is not stored again, since the
                     // view already exists.
                     a_Result = std::make_shared<QueryDef>(m_Session, a_Name,
                                                           ViewSelect(m_Session->OpenFile(), a_Name));
                 });
}

HRESULT Database::DeleteQueryDef(const std::string& a_Name)
{
    return Guard(*m_Session->Errors,
                 [&]
                 {
                     CheckNamed(SchemaNames(m_Session->OpenFile(), "view"), a_Name);
                     // The name is quoted because it may contain spaces or be an SQL keyword.
                     m_Session->OpenFile().Execute("DROP VIEW " + QuoteIdentifier(a_Name));
                 });
}
} // namespace dao
