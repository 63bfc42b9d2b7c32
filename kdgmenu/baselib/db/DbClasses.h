#pragma once
// The storage layer of the object framework: one database per model with a change stamp
// per table, and its connections, which open and close, count transactions, and create
// the queries of their back end. Back ends derive one class from each.

#include "AppDb.h"
#include "AppObjClass.h"
#include "DbQuery.h"
#include "UniqueStringList.h"

#include "vcl/NotifyEvent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TAppModel;
class TAppObj;
class TAppObjCache;
class TAppProp;
class TAppPropRefList;
class TConditionArray;
class TAppObjDesc;
class TAppDatabaseConnection;
class TSQLBuilder;
struct TSQLNameQuotes;
class TCustomCascadingDeleteDialog;
class TRecursiveDeleteInfoArray;

// The change stamp of one table, per database.
class TAppDbTableInfo : public TWexObject
{
public:
    int32_t GetChangeStamp() const { return m_ChangeStamp; }
    // A fresh stamp from the process-wide counter.
    int32_t MarkChanged();

private:
    int32_t m_ChangeStamp = 0;
};

// Per object class and connection: a back end's cache slot.
class TAppConTableInfo : public TWexObject
{
};

// A database being built from its model, from StartCreate to EndCreate or AbortCreate.
class TAppCreateContext : public TWexObject
{
};

// The writes CheckDBConstraints explains.
constexpr uint8_t CDC_UPDATE = 0;
constexpr uint8_t CDC_INSERT = 1;
constexpr uint8_t CDC_DELETE = 2;

// Replaces the login prompt: false refuses the login.
using TLoginFunction = bool (*)(std::string& a_UserName, std::string& a_Password);

class TAppDatabase : public TGenericAppDatabase
{
public:
    // One table info per description of a_Model, made by CreateDbTableInfo; back ends
    // call Init from their constructor, after which the table infos exist.
    explicit TAppDatabase(TAppModel* a_Model);
    // Every connection must be closed and freed.
    ~TAppDatabase() override;

    TAppModel* GetModel() const { return m_Model; }
    bool LoginPrompt = false;
    std::string UserName;
    std::string Password;
    bool SingleCursor = false;
    TLoginFunction OnLogin = nullptr;

    // The caller owns the connection.
    std::unique_ptr<TAppDatabaseConnection> CreateConnection() { return DoCreateConnection(); }
    TAppDbTableInfo* GetDbTableInfoByNum(int a_Index) const;
    TAppDbTableInfo* GetDbTableInfoByType(const TAppObjClass* a_Class) const;
    int32_t GetTableChangeStamp(const TAppObjClass* a_Class) const;
    void MarkTableChanged(const TAppObjClass* a_Class);
    int32_t GetConnectionCount() const { return m_ConnectionCount; }
    int32_t GetOpenConnectionCount() const { return m_OpenConnectionCount; }

    // Copies SingleCursor, LoginPrompt, UserName and OnLogin; a password is never copied.
    virtual void Assign(const TAppDatabase& a_Other);
    // Both texts empty take UserName and Password. OnLogin, else the login prompt, decides; an accepted login
    // is written back into the arguments and into UserName and Password.
    virtual bool Login(std::string& a_UserName, std::string& a_Password);
    // Whether a back-end exception reports a violated key or reference.
    virtual bool IsIntegrityViolation(const std::exception& a_Exception) const = 0;
    // The quotes this back end's SQL puts around names that need them (SQLName): the
    // standard's unless the back end says otherwise.
    virtual TSQLNameQuotes GetSQLNameQuotes() const;

    // Building the database of the model: StartCreate, the operations per description
    // (all tables before their indexes and references), then EndCreate or AbortCreate,
    // which free the context. A back end that cannot build raises EHarlowe.
    virtual std::unique_ptr<TAppCreateContext> StartCreate();
    virtual void CreateTableFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc);
    void CreateViewFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc)
    {
        DoCreateViewFor(a_Context, a_ObjDesc);
    }
    virtual void DropTableFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc);
    void DropViewFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc)
    {
        DoDropViewFor(a_Context, a_ObjDesc);
    }
    virtual void CreateIndexFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc);
    virtual void DropIndexFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc);
    virtual void CreateReferenceFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc);
    virtual void DropReferenceFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc);
    virtual void EndCreate(std::unique_ptr<TAppCreateContext> a_Context);
    virtual void AbortCreate(std::unique_ptr<TAppCreateContext> a_Context);
    // The SELECT of a view: one UNION part per sub-class description, each with its
    // class name as "Discriminator".
    void GetSelectOfCreateViewSQL(const TAppObjDesc* a_ObjDesc, std::string& a_Text) const;

protected:
    // Fills the table infos; the back end's CreateDbTableInfo must be callable.
    void Init();
    virtual std::unique_ptr<TAppDbTableInfo> CreateDbTableInfo() = 0;
    virtual std::unique_ptr<TAppDatabaseConnection> DoCreateConnection() = 0;
    virtual void DoCreateViewFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc);
    virtual void DoDropViewFor(TAppCreateContext* a_Context, const TAppObjDesc* a_ObjDesc);

private:
    friend class TAppDatabaseConnection;

    [[noreturn]] void RaiseCannotBuild(const char* a_Method) const;

    TUniqueStringList m_TableInfos;
    TAppModel* m_Model;
    int32_t m_ConnectionCount = 0;
    int32_t m_OpenConnectionCount = 0;
};

class TAppDatabaseConnection : public TWexObject
{
public:
    explicit TAppDatabaseConnection(TAppDatabase* a_Database);
    // Every query must be freed. Back-end destructors call CloseIfOpen first.
    ~TAppDatabaseConnection() override;

    TAppDatabase* GetDatabase() const { return m_Database; }
    bool UseAppObjCache = false;
    vcl::TNotifyEvent OnBeforeOpen;
    vcl::TNotifyEvent OnAfterOpen;
    vcl::TNotifyEvent OnBeforeClose;
    vcl::TNotifyEvent OnAfterClose;

    // Asks for a login when the database wants one; a refused login raises vcl::EAbort
    // and leaves the connection closed. OpenWith fires OnBeforeOpen and OnAfterOpen
    // once each; Open fires them around it as well, so twice each.
    void Open();
    void OpenWith(const std::string& a_UserName, const std::string& a_Password);
    void Close();
    void CloseIfOpen();
    virtual bool GetIsOpen() const = 0;

    // On a single-cursor database a_SeparateConnection gives the query a connection of
    // its own, which it frees.
    std::unique_ptr<TAppQuery> CreateSelectQuery(bool a_SeparateConnection);
    std::unique_ptr<TAppQuery> CreateActionQuery();
    std::unique_ptr<TSQLBuilder> CreateSQLBuilder();
    bool GetIsInUse() const;
    bool GetIsAvailable() const;

    void BeginTrans();
    void CommitTrans();
    void RollBackTrans();
    int32_t GetTransactionCount() const { return m_TransactionCount; }

    int GetConTableInfoCount();
    TAppConTableInfo* GetConTableInfoByNum(int a_Index);
    virtual TAppConTableInfo* GetConTableInfoByType(const TAppObjClass* a_Class);

    // Validates and inserts a_AppObj; generated keys come back into it.
    bool InsertAppObj(TAppObj* a_AppObj);
    // a_UpdateMode 0 writes the changed properties, 1 every initialised stored one;
    // a_UpdateCheck 0 and 1 also require the old values, 2 the primary key alone.
    int32_t UpdateAppObj(TAppObj* a_AppObj, uint8_t a_UpdateMode, uint8_t a_UpdateCheck);
    // Reads the row of a_AppObj's primary key into a_PropRefs, or every stored property.
    bool LoadAppObj(TAppObj* a_AppObj, const TAppPropRefList* a_PropRefs);
    // a_Confirm asks first; any answer but Yes deletes nothing.
    int32_t DeleteAppObj(TAppObj* a_AppObj, bool a_Confirm);

    // Deletes the rows whose columns hold the values of a_Props, all of a_AppObj; no
    // properties is refused. Answers the rows deleted.
    int32_t DeleteAppObjsByProps(const std::vector<TAppProp*>& a_Props, TAppObj* a_AppObj);
    // Fills a_AppObj from the first row whose columns hold its values of a_Props (NULL
    // matches NULL).
    bool LoadAppObjByProps(const std::vector<TAppProp*>& a_Props, TAppObj* a_AppObj);
    // Whether a row of a_AppObj's type matches.
    virtual bool FindAppObjByPK(const vcl::Variant& a_Value, TAppObj* a_AppObj);
    virtual bool FindAppObjByProps(const std::vector<TAppProp*>& a_Props, TAppObj* a_AppObj);
    virtual bool FindAppObjByConditionArray(const TConditionArray& a_Conditions, TAppObj* a_AppObj);

    // After the engine refused a write of a_AppObj (a_Action: CDC_UPDATE, CDC_INSERT or
    // CDC_DELETE), looks for the reason and raises EWexDbNotUnique, EWexDbNoForeign or
    // EWexDbIsForeign; returns when it finds none.
    void CheckDBConstraints(uint8_t a_Action, const std::exception* a_Exception, TAppObj* a_AppObj);

    // Deletes a_AppObj in one transaction after applying the delete rule of every foreign
    // key that refers to its class; a_Confirm asks first. True when its row was deleted;
    // a refusal, a No or any failure rolls everything back and answers false.
    bool DeleteRecursively(TAppObj* a_AppObj, bool a_Confirm, TCustomCascadingDeleteDialog* a_Dialog);
    bool DoRecursiveDeleteAppObj(TAppObj* a_AppObj, bool& a_Ask, TCustomCascadingDeleteDialog* a_Dialog,
                                 TRecursiveDeleteInfoArray& a_Info, bool& a_Cancelled);
    // Applies the delete rule of the foreign key a_ForeignKey of a_Referrer's class to the
    // objects that refer to a_AppObj through it.
    void CascadeDeleteAppObj(TAppObj* a_AppObj, TAppObj* a_Referrer, TCustomCascadingDeleteDialog* a_Dialog,
                             TRecursiveDeleteInfoArray& a_Info, bool& a_Ask, bool& a_Cancelled,
                             const TPropRef& a_ForeignKey);
    // Whether any foreign key of the model refers to a_AppObj's class.
    bool IsReferencedByFK(const TAppObj* a_AppObj) const;
    // The referring objects' foreign key and primary key, not opened.
    std::unique_ptr<TAppQuery> CreateReferrerQuery(TAppObj* a_AppObj, TAppObj* a_Referrer,
                                                   const TPropRef& a_ForeignKey);

    TAppObjCache* GetAppObjCache();
    void ClearAppObjCache();

    // Single-user applications only; they do nothing.
    void Lock(int32_t a_First, int32_t a_Second);
    void UnLock(int32_t a_First, int32_t a_Second);
    virtual bool IsLockedByOtherUser(int32_t a_First, int32_t a_Second);

    int32_t GetQueryCount() const { return m_QueryCount; }
    int32_t GetOpenQueryCount() const { return m_OpenQueryCount; }

protected:
    virtual void InitSQLBuilder(TSQLBuilder& a_Builder) = 0;
    virtual std::unique_ptr<TAppQuery> DoCreateSelectQuery() = 0;
    virtual std::unique_ptr<TAppQuery> DoCreateActionQuery() = 0;
    // Opens the engine connection; leaves it closed or raises on failure.
    virtual void DoOpen(const std::string& a_UserName, const std::string& a_Password) = 0;
    virtual void DoClose() = 0;
    virtual void DoBeginTrans() = 0;
    virtual void DoCommitTrans() = 0;
    virtual void DoRollBackTrans() = 0;
    virtual std::unique_ptr<TAppConTableInfo> CreateConTableInfo();
    virtual int32_t DoDeleteAppObj(TAppObj* a_AppObj) = 0;
    virtual bool DoInsertAppObj(TAppObj* a_AppObj) = 0;
    virtual bool DoLoadAppObj(TAppObj* a_AppObj, const TAppPropRefList& a_PropRefs) = 0;
    virtual int32_t DoUpdateAppObj(TAppObj* a_AppObj, uint8_t a_UpdateMode, uint8_t a_UpdateCheck) = 0;

private:
    friend class TAppQuery;

    void Fire(const vcl::TNotifyEvent& a_Event);
    void InitConTableInfos();
    void CheckSingleUser(const char* a_Method) const;
    void CheckNoReferrers(TAppObj* a_AppObj);
    // The checks every object operation starts with.
    void CheckObjectOperation(const TAppObj* a_AppObj, const std::string& a_Method, bool a_NeedsKey,
                              bool a_ViewCounts) const;
    // Runs the object's validation; a refusal carries a_Reason.
    void ValidateForWrite(TAppObj* a_AppObj, const std::string& a_Method, const char* a_Reason);
    // Runs a_Write; an engine failure is explained by CheckDBConstraints, else it goes on
    // with a_Context.
    void GuardWrite(uint8_t a_Action, TAppObj* a_AppObj, const std::string& a_Method, const char* a_Context,
                    const std::function<void()>& a_Write);
    void CheckValuesOfWrite(bool a_Update, TAppObj* a_AppObj);

    TAppDatabase* m_Database;
    std::unique_ptr<TAppObjCache> m_AppObjCache;
    std::unique_ptr<TUniqueStringList> m_ConTableInfos;
    int32_t m_InUseCount = 0;
    std::string m_UserName;
    std::string m_Password;
    int32_t m_TransactionCount = 0;
    int32_t m_QueryCount = 0;
    int32_t m_OpenQueryCount = 0;
};
