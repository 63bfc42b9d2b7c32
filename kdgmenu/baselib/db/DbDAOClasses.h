#pragma once
// The DAO back end of the object framework: a model's objects in one database file.
// Objects are read and written through a table recordset per table, sought on the
// table's primary index; each connection keeps one such recordset per table and lends
// it out. SELECTs are dynasets; SQL with parameters runs through a temporary query
// definition whose text declares them. An update writes nothing when another writer
// changed the compared columns.

#include "DbClasses.h"
#include "DbDAOWrappers.h"
#include "PropRefList.h"
#include "UList.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

class TAppObjDesc;

// The engine of the process: made on first request, freed at program end. A failure
// carries the context "GetDAOEngine" and is raised again; the next call tries again.
DAODBEngine* GetDAOEngine();
// For an EDAOError: the engine's last error number, ": " and its description.
std::string DAOExceptionTranslator(const std::exception_ptr& a_Exception);

class TAppDAODbTableInfo : public TAppDbTableInfo
{
};

// The file being built from the model.
class TAppDAOCreateContext : public TAppCreateContext
{
public:
    // Null when StartCreate failed before it existed.
    std::unique_ptr<DAODatabase> Database;
    // Whether StartCreate made the file, which AbortCreate then removes.
    bool CreatedFile = false;
};

// The options of a new index.
enum TDAOIndexOption : uint8_t
{
    dioPrimary = 1,
    dioUnique = 2,
    dioRequired = 4,
    dioIgnoreNulls = 8
};
using TDAOIndexOptions = uint8_t;

class TAppDAODatabase : public TAppDatabase
{
public:
    explicit TAppDAODatabase(TAppModel* a_Model);

    std::string FileName;
    // Opens the file read-only; every write of connections and queries then fails an assertion.
    bool ReadOnly = false;

    // Copies FileName too (not ReadOnly).
    void Assign(const TAppDatabase& a_Other) override;
    // An EDAOError whose last engine error is a violated key, value or relation.
    bool IsIntegrityViolation(const std::exception& a_Exception) const override;
    // Jet's brackets.
    TSQLNameQuotes GetSQLNameQuotes() const override;

    // The engine's last error, -1 and empty when it holds none.
    static int32_t GetLastDAOErrorNumber();
    static std::string GetLastDAOErrorText();

    // Schema: an existing file is opened instead of created (3204).
    std::unique_ptr<TAppCreateContext> StartCreate() override;
    void CreateTableFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc) override;
    // A missing table is no error (3265).
    void DropTableFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc) override;
    void CreateIndexFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc) override;
    void DropIndexFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc) override;
    void CreateReferenceFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc) override;
    // Removes the relations in which the table is either side.
    void DropReferenceFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc) override;
    void EndCreate(std::unique_ptr<TAppCreateContext> a_Context) override;
    // Also removes the file when StartCreate made it.
    void AbortCreate(std::unique_ptr<TAppCreateContext> a_Context) override;

    // An index on a_Fields; a field that cannot be added raises at once.
    bool AddIndexSingle(DAOTableDef& a_TableDef, const std::string& a_Name,
                        const std::vector<std::string>& a_Fields, TDAOIndexOptions a_Options);
    bool AddIndexMulti(DAODatabase& a_Database, const std::string& a_Table,
                       const std::vector<std::string>& a_Fields, TDAOIndexOptions a_Options,
                       const std::string& a_Name);
    bool AddRelation(DAODatabase& a_Database, const std::string& a_Name, const std::string& a_PrimaryTable,
                     const std::string& a_PrimaryField, const std::string& a_ForeignTable,
                     const std::string& a_ForeignField);

protected:
    std::unique_ptr<TAppDbTableInfo> CreateDbTableInfo() override;
    std::unique_ptr<TAppDatabaseConnection> DoCreateConnection() override;
    void DoCreateViewFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc) override;
    void DoDropViewFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc) override;

private:
    // Asserts that a_Context holds a database.
    DAODatabase& Prepared(TAppCreateContext* a_Context, const std::string& a_Failure) const;
};

// Per connection and object class: the table recordset lent to object operations.
class TAppDAOConTableInfo : public TAppConTableInfo
{
public:
    std::unique_ptr<DAORecordset> Recordset;
    // True while an object operation holds Recordset.
    bool InUse = false;
};

class TAppDAODatabaseConnection : public TAppDatabaseConnection
{
public:
    explicit TAppDAODatabaseConnection(TAppDAODatabase* a_Database);
    ~TAppDAODatabaseConnection() override;

    bool GetIsOpen() const override { return m_Database != nullptr; }
    // Opens the info's table recordset on first use while the connection is open.
    TAppConTableInfo* GetConTableInfoByType(const TAppObjClass* a_Class) override;
    // Asks the engine once per table; asserts that the table has a primary index.
    std::string GetPrimaryIndexName(const std::string& a_Table);
    bool LoadAppObjViaTable(TAppObj* a_AppObj, const TAppPropRefList* a_PropRefs);
    bool LoadAppObjViaQuery(TAppObj* a_AppObj, const TAppPropRefList* a_PropRefs);
    // Null while closed.
    DAODatabase* GetDAODatabase() const { return m_Database.get(); }

protected:
    void InitSQLBuilder(TSQLBuilder& a_Builder) override;
    std::unique_ptr<TAppQuery> DoCreateSelectQuery() override;
    std::unique_ptr<TAppQuery> DoCreateActionQuery() override;
    // The user name is not used; the password is not sent to the engine.
    void DoOpen(const std::string& a_UserName, const std::string& a_Password) override;
    void DoClose() override;
    void DoBeginTrans() override;
    void DoCommitTrans() override;
    void DoRollBackTrans() override;
    std::unique_ptr<TAppConTableInfo> CreateConTableInfo() override;
    int32_t DoDeleteAppObj(TAppObj* a_AppObj) override;
    bool DoInsertAppObj(TAppObj* a_AppObj) override;
    bool DoLoadAppObj(TAppObj* a_AppObj, const TAppPropRefList& a_PropRefs) override;
    int32_t DoUpdateAppObj(TAppObj* a_AppObj, uint8_t a_UpdateMode, uint8_t a_UpdateCheck) override;

    // EDBDatabaseNotExists for a missing file, EDBInvalidLogin for a refused password,
    // else null.
    std::exception_ptr CreateOpenException(const std::string& a_ClassName, const std::string& a_Method,
                                           int32_t a_ErrorNumber, const std::string& a_Technical) const;

private:
    class TBorrowed;

    TAppDAODatabase* DAOOwner() const { return static_cast<TAppDAODatabase*>(GetDatabase()); }
    // The borrowed recordset stands on a_AppObj's row; false when there is none.
    bool SeekByPrimaryKey(DAORecordset& a_Recordset, const TAppObj* a_AppObj);
    void CloseTableRecordsets();

    std::unique_ptr<DAODatabase> m_Database;
    // Table name and primary index name; table names compare without regard to case.
    std::vector<std::pair<std::string, std::string>> m_PrimaryIndexNames;
};

class TAppDAOQueryBookMark : public TAppQueryBookMark
{
public:
    TAppDAOQueryBookMark(TAppQuery* a_Query, vcl::Variant a_Bookmark)
        : TAppQueryBookMark(a_Query), Bookmark(std::move(a_Bookmark))
    {
    }
    // The recordset's bookmark, a byte array.
    vcl::Variant Bookmark;
};

class TAppDAOQuery : public TAppQuery
{
public:
    TAppDAOQuery(TAppDAODatabaseConnection* a_Connection, uint8_t a_Kind);
    ~TAppDAOQuery() override;

    // " [" + name + "] ".
    std::string GetParamSQL(const std::string& a_Name) const override;
    int32_t GetRowsAffected() override;
    bool GetIsOpen() const override { return m_Recordset != nullptr; }
    bool AtRecord() const override;
    // The full count; the position is kept.
    int32_t GetRecordCount() override;
    bool MoveFirst() override;
    bool MovePrev() override;
    bool MoveLast() override;
    bool MoveNext() override;
    bool MoveBy(int32_t& a_Distance) override;
    bool FetchFirst() override;
    void GetSQL(std::string& a_Text) const override { a_Text = m_SQL; }
    void AddSQL(const std::string& a_Text) override { m_SQL += a_Text; }
    void ClearSQL() override;
    void GetSQLWithParams(std::string& a_Text) const override;

    // The text of the temporary query definition: the parameter declaration, then the SQL;
    // empty without parameters.
    const std::string& GetQueryDefSQL() const { return m_QueryDefSQL; }

    void CreatePropMapping();
    void GetPropMapping(int a_Column, TPropRef& a_PropRef);

protected:
    void DoCopyParams() override;
    void DoCreateFields() override;
    void DoGetFieldValue(int a_Index, vcl::Variant& a_Value) override;
    void DoClose() override;
    TAppQueryBookMark* DoCreateBookmark() override;
    void DoExecute() override;
    void DoFetchAll() override;
    void DoGotoBookmark(TAppQueryBookMark* a_Bookmark) override;
    void DoOpen() override;
    void DoLoadAppObj(TAppObj* a_AppObj) override;

private:
    // The connection's open database; asserts that there is one.
    DAODatabase& Database() const;
    // The field wrappers of the open recordset, built on first use.
    DAOField* FieldWrapper(int a_Index);
    void DropColumns();
    // One step in a direction; at an end steps back and answers false.
    bool Step(bool a_Forward, const char* a_Method);
    void CheckRecordset(const char* a_Method) const;

    std::vector<std::unique_ptr<DAOField>> m_FieldWrappers;
    std::unique_ptr<TAppPropRefList> m_PropMapping;
    std::string m_SQL;
    std::unique_ptr<DAORecordset> m_Recordset;
    std::unique_ptr<DAOQueryDef> m_QueryDef;
    std::string m_QueryDefSQL;
};
