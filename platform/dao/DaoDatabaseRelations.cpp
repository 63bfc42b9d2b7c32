// The database's collection of relations, kept as foreign-key constraints of the foreign tables.
#include "dao/DaoDatabase.h"
#include "dao/DaoItemAt.h"
#include "dao/DaoRelationText.h"
#include "dao/DaoTableRebuild.h"
#include "dao/DaoTableSchema.h"

#include <algorithm>

namespace dao
{
namespace
{
// Returns a reference into a_Relations, so the vector must outlive its use. Names must match
// exactly, case included, and the first match wins.
const Relation& Named(const std::vector<Relation>& a_Relations, const std::string& a_Name)
{
    const auto found =
        std::find_if(a_Relations.begin(), a_Relations.end(),
                     [&](const Relation& a_Relation) { return a_Relation.GetName() == a_Name; });
    if (found == a_Relations.end())
    {
        throw EngineError(ERR_ITEM_NOT_FOUND, NoSuchItem(a_Name));
    }
    return *found;
}
} // namespace

// Reads the relations anew from the CREATE TABLE text of each table on every call. Nothing is
// cached, so the result follows any schema change, and positions can shift after an append or
// delete.
std::vector<Relation> Database::Relations() const
{
    sqlite::Database& file = m_Session->OpenFile();
    std::vector<Relation> relations;
    for (const std::string& table : SchemaNames(file, "table"))
    {
        for (Relation& relation : RelationsIn(CreateTableText(file, table), table))
        {
            relations.push_back(std::move(relation));
        }
    }
    return relations;
}

// Builds the object in memory only; the file changes when AppendRelation receives it.
std::shared_ptr<Relation> Database::CreateRelation(const std::string& a_Name, const std::string& a_Table,
                                                   const std::string& a_ForeignTable) const
{
    return std::make_shared<Relation>(a_Name, a_Table, a_ForeignTable);
}

// Does its checks first and changes the foreign table last, so a refused relation leaves the
// schema as it was.
HRESULT Database::AppendRelation(const std::shared_ptr<Relation>& a_Relation)
{
    return Guard(*m_Session->Errors,
                 [&]
                 {
                     const std::vector<Relation> relations = Relations();
                     // Names have to be unique because lookup and deletion go by name across all
                     // tables, not per foreign table.
                     if (std::any_of(relations.begin(), relations.end(),
                                     [&](const Relation& a_Other)
                                     { return a_Other.GetName() == a_Relation->GetName(); }))
                     {
                         throw EngineError(ERR_INVALID_ARGUMENT,
                                           "Relation '" + a_Relation->GetName() + "' already exists.");
                     }
                     if (a_Relation->GetFields().empty())
                     {
                         throw EngineError(ERR_INVALID_ARGUMENT,
                                           "Relation '" + a_Relation->GetName() + "' has no fields.");
                     }
                     sqlite::Database& file = m_Session->OpenFile();
                     // The result is not used; the call stands before the rebuild so that a
                     // failure to read the referenced table's columns stops the work in time.
                     TableColumns(file, a_Relation->GetTable());
                     const std::string& foreign = a_Relation->GetForeignTable();
                     // SQLite's ALTER TABLE cannot add a foreign key over existing columns, so the
                     // table is rebuilt from its own CREATE TABLE text with the constraint added.
                     RebuildTable(file, foreign, WithConstraint(CreateTableText(file, foreign), *a_Relation));
                 });
}

HRESULT Database::GetRelationCount(int16_t& a_Count)
{
    return Guard(*m_Session->Errors, [&] { a_Count = static_cast<int16_t>(Relations().size()); });
}

HRESULT Database::GetRelation(int16_t a_Index, std::shared_ptr<Relation>& a_Result)
{
    // The temporary vector lives until the end of the full expression, long enough for make_shared
    // to copy the item out of it.
    return Guard(*m_Session->Errors,
                 [&] { a_Result = std::make_shared<Relation>(ItemAt(Relations(), a_Index)); });
}

HRESULT Database::GetRelation(const std::string& a_Name, std::shared_ptr<Relation>& a_Result)
{
    return Guard(*m_Session->Errors,
                 [&] { a_Result = std::make_shared<Relation>(Named(Relations(), a_Name)); });
}

HRESULT Database::DeleteRelation(const std::string& a_Name)
{
    return Guard(*m_Session->Errors,
                 [&]
                 {
                     // Kept in a local variable because relation and foreign refer into it until
                     // the rebuild is done.
                     const std::vector<Relation> relations = Relations();
                     const Relation& relation = Named(relations, a_Name);
                     const std::string& foreign = relation.GetForeignTable();
                     sqlite::Database& file = m_Session->OpenFile();
                     // The reverse of appending: the same CREATE TABLE text without this
                     // constraint, again by a rebuild.
                     RebuildTable(file, foreign, WithoutConstraint(CreateTableText(file, foreign), relation));
                 });
}
} // namespace dao
