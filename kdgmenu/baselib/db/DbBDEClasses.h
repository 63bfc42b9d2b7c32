#pragma once
// The BDE back end: databases reached through an alias of the BDE layer, objects written
// with INSERT, UPDATE and DELETE statements built here and read through the SQL
// builder's SELECTs. Every value goes to the engine as a ":name" parameter; NULL is
// written as the literal. A connection owns its TDatabase, a query its TQuery.

#include "DbClasses.h"

#include "bde/BdeDatabase.h"
#include "bde/BdeQuery.h"
#include "vcl/StringList.h"

#include <cstdint>
#include <memory>
#include <string>

class TAppBDEDbTableInfo : public TAppDbTableInfo
{
};

class TAppBDEDatabase : public TAppDatabase
{
public:
    explicit TAppBDEDatabase(TAppModel* a_Model);

    std::string AliasName = "NO_ALIAS_SPECIFIED";

    // An engine error with an integrity-violation entry (category 0x26, or code 0x3303).
    bool IsIntegrityViolation(const std::exception& a_Exception) const override;
    void DropReferenceFor(TAppCreateContext*, const TAppObjDesc*) override {}
    // Clears a_Names and adds every alias of the engine in its order.
    void GetAliasNames(vcl::TStringList& a_Names) const;

protected:
    std::unique_ptr<TAppDbTableInfo> CreateDbTableInfo() override;
    std::unique_ptr<TAppDatabaseConnection> DoCreateConnection() override;
};

class TAppBDEDatabaseConnection : public TAppDatabaseConnection
{
public:
    // The TDatabase is named "BDE_" + n and "Db_" + n, n counting every connection made.
    explicit TAppBDEDatabaseConnection(TAppBDEDatabase* a_Database);
    // Every query must be freed.
    ~TAppBDEDatabaseConnection() override;

    bool GetIsOpen() const override { return m_Database->GetConnected(); }
    void GetDatabaseName(std::string& a_Name) const;
    // The UPDATE of a_AppObj, not run; null when it would set nothing.
    std::unique_ptr<TAppQuery> CreateUpdateQuery(TAppObj* a_AppObj, uint8_t a_UpdateMode, uint8_t a_UpdateCheck);
    // Reads "SELECT @@Identity" into a_Prop, which must be PF_AUTOINC.
    bool GetAutoIncs(TAppObj* a_AppObj, TAppProp* a_Prop);

protected:
    void InitSQLBuilder(TSQLBuilder& a_Builder) override;
    std::unique_ptr<TAppQuery> DoCreateSelectQuery() override;
    std::unique_ptr<TAppQuery> DoCreateActionQuery() override;
    // Neither the user name nor the password is written to any trace.
    void DoOpen(const std::string& a_UserName, const std::string& a_Password) override;
    void DoClose() override { m_Database->Close(); }
    void DoBeginTrans() override { m_Database->StartTransaction(); }
    void DoCommitTrans() override { m_Database->Commit(); }
    void DoRollBackTrans() override { m_Database->Rollback(); }
    int32_t DoDeleteAppObj(TAppObj* a_AppObj) override;
    bool DoInsertAppObj(TAppObj* a_AppObj) override;
    bool DoLoadAppObj(TAppObj* a_AppObj, const TAppPropRefList& a_PropRefs) override;
    int32_t DoUpdateAppObj(TAppObj* a_AppObj, uint8_t a_UpdateMode, uint8_t a_UpdateCheck) override;

private:
    std::unique_ptr<bde::TDatabase> m_Database;
};

class TAppBDEQueryBookMark : public TAppQueryBookMark
{
public:
    TAppBDEQueryBookMark(TAppQuery* a_Query, bde::TQuery& a_Engine);
    ~TAppBDEQueryBookMark() override;

    bde::TBookmark GetBookmark() const { return m_Bookmark; }

private:
    bde::TQuery& m_Engine;
    bde::TBookmark m_Bookmark;
};

class TAppBDEQuery : public TAppQuery
{
public:
    TAppBDEQuery(TAppBDEDatabaseConnection* a_Connection, uint8_t a_Kind);
    // Every bookmark must be freed.
    ~TAppBDEQuery() override;

    int32_t GetRowsAffected() override;
    bool GetIsOpen() const override { return m_Query->GetActive(); }
    bool AtRecord() const override;
    // Counted once per open with the statement's own FROM and WHERE; -1 when it fails.
    int32_t GetRecordCount() override;
    bool MoveFirst() override;
    bool MovePrev() override { return Step(-1); }
    bool MoveLast() override;
    bool MoveNext() override { return Step(1); }
    bool MoveBy(int32_t& a_Distance) override;
    bool FetchFirst() override;
    void GetSQL(std::string& a_Text) const override;
    void AddSQL(const std::string& a_Text) override { m_Query->SQL.push_back(a_Text); }
    // Also empties the parameters and the record-count cache.
    void ClearSQL() override;
    void GetSQLWithParams(std::string& a_Text) const override;
    void GetPropRefByFieldIndex(int a_Index, TPropRef& a_PropRef);

protected:
    void DoCopyParams() override;
    void DoCreateFields() override;
    void DoGetFieldValue(int a_Index, vcl::Variant& a_Value) override;
    void DoClose() override;
    TAppQueryBookMark* DoCreateBookmark() override;
    void DoExecute() override;
    void DoFetchAll() override { m_Query->FetchAll(); }
    void DoGotoBookmark(TAppQueryBookMark* a_Bookmark) override;
    void DoOpen() override;
    void DoLoadAppObj(TAppObj* a_AppObj) override;

private:
    bool RecordPresent() const;
    bool Step(int32_t a_Direction);

    int32_t m_RecordCount = -1;
    std::unique_ptr<TAppPropRefList> m_PropRefs;
    std::unique_ptr<bde::TQuery> m_Query;
};

// The count statement of a SELECT: " Count(*) " between "SELECT " and its FROM part, the
// ORDER BY left out; the text's letter case is kept.
std::string CountStatement(const std::string& a_SQL);
// Removes the first "NAME=" entry of a_Name in upper case; SetDatabaseParam then appends it.
void RemoveDatabaseParam(bde::TDatabase& a_Database, const std::string& a_Name);
void SetDatabaseParam(bde::TDatabase& a_Database, const std::string& a_Name, const std::string& a_Value);
