#pragma once
// One open database file: commands, nested transactions, query definitions and recordsets.
// Recordsets and query definitions share the file with it, as counted references do.

#include "dao/DaoSession.h"

#include <memory>
#include <string>
#include <vector>

namespace dao
{
class QueryDef;
class Recordset;
class Relation;
class TableDef;

class Database
{
public:
    Database(ErrorsPtr a_Errors, std::unique_ptr<sqlite::Database> a_File);

    // Runs one Jet command without parameters.
    HRESULT Execute(const std::string& a_Sql);
    // Rows changed by the last Execute here or of one of its query definitions.
    int32_t GetRecordsAffected() const { return m_Session->RecordsAffected; }

    // Transactions nest; ERR_NO_TRANSACTION for a commit or rollback without one.
    HRESULT BeginTrans();
    HRESULT CommitTrans(int32_t a_Options);
    HRESULT Rollback();

    // An empty name makes a temporary query definition; a named one is stored as a view,
    // which its parameters cannot be.
    HRESULT CreateQueryDef(const std::string& a_Name, const std::string& a_Sql,
                           std::shared_ptr<QueryDef>& a_Result);
    // dbOpenTable: the table of that name; dbOpenDynaset: the rows of a Jet SELECT text or
    // of a table or view name.
    HRESULT OpenRecordset(const std::string& a_Source, int32_t a_Type, std::shared_ptr<Recordset>& a_Result);
    // Table definitions: a new one is stored by AppendTableDef. Items by position from 0
    // (in name order) or by name; ERR_ITEM_NOT_FOUND when there is none.
    std::shared_ptr<TableDef> CreateTableDef(const std::string& a_Name) const;
    HRESULT GetTableDefCount(int16_t& a_Count);
    HRESULT GetTableDef(int16_t a_Index, std::shared_ptr<TableDef>& a_Result);
    HRESULT GetTableDef(const std::string& a_Name, std::shared_ptr<TableDef>& a_Result);
    HRESULT AppendTableDef(const std::shared_ptr<TableDef>& a_TableDef);
    HRESULT DeleteTableDef(const std::string& a_Name);

    // Stored query definitions, the views of the file.
    HRESULT GetQueryDefCount(int16_t& a_Count);
    HRESULT GetQueryDef(int16_t a_Index, std::shared_ptr<QueryDef>& a_Result);
    HRESULT GetQueryDef(const std::string& a_Name, std::shared_ptr<QueryDef>& a_Result);
    HRESULT DeleteQueryDef(const std::string& a_Name);

    // Relations are enforced: appending one refuses rows that break it (ERR_RELATED_RECORD_REQUIRED);
    // later writes answer the integrity numbers.
    std::shared_ptr<Relation> CreateRelation(const std::string& a_Name, const std::string& a_Table,
                                             const std::string& a_ForeignTable) const;
    HRESULT AppendRelation(const std::shared_ptr<Relation>& a_Relation);
    HRESULT GetRelationCount(int16_t& a_Count);
    HRESULT GetRelation(int16_t a_Index, std::shared_ptr<Relation>& a_Result);
    HRESULT GetRelation(const std::string& a_Name, std::shared_ptr<Relation>& a_Result);
    HRESULT DeleteRelation(const std::string& a_Name);

    // Any later call fails with ERR_INVALID_ARGUMENT.
    HRESULT Close();

private:
    HRESULT EndTrans(bool a_Undo);
    // Every relation of the file, by foreign table name and then in order of creation.
    std::vector<Relation> Relations() const;

    SessionPtr m_Session;
    int m_TransactionDepth = 0;
};
} // namespace dao
