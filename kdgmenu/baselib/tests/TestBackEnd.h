#pragma once
// A small back end for the storage layer's tests: connections to one SQLite file,
// SELECT results read whole into memory and walked there, ":name" parameters bound.

#include "DbClasses.h"

#include "sqlite/SqlDatabase.h"

#include <memory>
#include <string>
#include <vector>

class TTestDatabase : public TAppDatabase
{
public:
    TTestDatabase(TAppModel* a_Model, std::string a_File);

    const std::string& GetFile() const { return m_File; }
    bool IsIntegrityViolation(const std::exception& a_Exception) const override;

protected:
    std::unique_ptr<TAppDbTableInfo> CreateDbTableInfo() override;
    std::unique_ptr<TAppDatabaseConnection> DoCreateConnection() override;

private:
    std::string m_File;
};

class TTestConnection : public TAppDatabaseConnection
{
public:
    using TAppDatabaseConnection::TAppDatabaseConnection;
    ~TTestConnection() override { CloseIfOpen(); }

    bool GetIsOpen() const override { return m_Engine != nullptr; }
    sqlite::Database& GetEngine() const { return *m_Engine; }
    // User names DoOpen refuses, as an engine refuses a login.
    std::string RefusedUser = "nobody";

protected:
    void InitSQLBuilder(TSQLBuilder&) override {}
    std::unique_ptr<TAppQuery> DoCreateSelectQuery() override;
    std::unique_ptr<TAppQuery> DoCreateActionQuery() override;
    void DoOpen(const std::string& a_UserName, const std::string& a_Password) override;
    void DoClose() override { m_Engine.reset(); }
    void DoBeginTrans() override { m_Engine->Execute("BEGIN"); }
    void DoCommitTrans() override { m_Engine->Execute("COMMIT"); }
    void DoRollBackTrans() override { m_Engine->Execute("ROLLBACK"); }
    // Rows are identified by their primary key alone, whatever the update check.
    int32_t DoDeleteAppObj(TAppObj* a_AppObj) override;
    bool DoInsertAppObj(TAppObj* a_AppObj) override;
    bool DoLoadAppObj(TAppObj* a_AppObj, const TAppPropRefList& a_PropRefs) override;
    int32_t DoUpdateAppObj(TAppObj* a_AppObj, uint8_t a_UpdateMode, uint8_t a_UpdateCheck) override;

private:
    std::unique_ptr<sqlite::Database> m_Engine;
};

class TTestQuery : public TAppQuery
{
public:
    using TAppQuery::TAppQuery;
    ~TTestQuery() override { CloseIfOpen(); }

    int32_t GetRowsAffected() override { return m_RowsAffected; }
    bool GetIsOpen() const override { return m_Open; }
    bool AtRecord() const override { return m_Row >= 0 && m_Row < static_cast<int32_t>(m_Rows.size()); }
    int32_t GetRecordCount() override { return static_cast<int32_t>(m_Rows.size()); }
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
    // SELECTs the engine ran since creation.
    int GetEngineRuns() const { return m_EngineRuns; }

protected:
    void DoCopyParams() override {}
    void DoCreateFields() override;
    void DoGetFieldValue(int a_Index, vcl::Variant& a_Value) override;
    void DoClose() override;
    TAppQueryBookMark* DoCreateBookmark() override;
    void DoExecute() override;
    void DoFetchAll() override {}
    void DoGotoBookmark(TAppQueryBookMark* a_Bookmark) override;
    void DoOpen() override;
    void DoLoadAppObj(TAppObj* a_AppObj) override;

private:
    // The statement with every parameter bound by name.
    std::unique_ptr<sqlite::Statement> Prepared();
    // Steps to a_Row of the query's direction; answers AtRecord.
    bool StandOn(int32_t a_Row);

    std::string m_SQL;
    bool m_Open = false;
    std::vector<std::string> m_Columns;
    std::vector<std::vector<sqlite::Value>> m_Rows;
    int32_t m_Row = -1;
    int32_t m_RowsAffected = 0;
    int m_EngineRuns = 0;
};
