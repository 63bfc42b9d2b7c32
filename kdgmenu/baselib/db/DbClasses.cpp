/*
 * Keeps the bookkeeping that back-end databases and connections share, while the engine work sits
 * behind virtual Do... methods. A database holds one table info per object class of its model and
 * counts its connections, which change those counts directly. A connection is opened, hands out
 * queries and transactions, and is closed; its own counters make Close and the destructor fail
 * while something still depends on it. Table infos are found by object class name, so both lists
 * are filled from the model's descriptions under the same names. Connections must be closed and
 * freed before their database goes.
 */
#include "DbClasses.h"

#include "App.h"
#include "AppModel.h"
#include "AppObjCache.h"
#include "ChangeStamp.h"
#include "frmPassW.h"
#include "SQLBuilder.h"

namespace
{
// The size argument of every connection's object cache.
constexpr int32_t APP_OBJ_CACHE_SIZE = 30;

// Shared by the database's list and each connection's list. Find needs the sorted order, a class
// name added twice raises an error, and the list frees the infos, which is why callers pass
// released pointers. Positions therefore follow the sorted names, not the order of the model's
// descriptions.
void ConfigureTableInfoList(TUniqueStringList& a_List)
{
    a_List.SetSorted(true);
    a_List.SetDuplicates(vcl::TDuplicates::dupError);
    a_List.SetOwnsObjects(true);
}
} // namespace

int32_t TAppDbTableInfo::MarkChanged()
{
    m_ChangeStamp = GetNextChangeStamp();
    return m_ChangeStamp;
}

TAppDatabase::TAppDatabase(TAppModel* a_Model) : m_Model(a_Model)
{
    VCL_ASSERT(a_Model != nullptr, ClassName() + ".Create: Model not assigned.");
    ConfigureTableInfoList(m_TableInfos);
}

// Cannot run in this class's own constructor, because CreateDbTableInfo is still pure virtual
// there. A second call would add the same names again and fail on the first duplicate.
void TAppDatabase::Init()
{
    for (int i = 0; i < m_Model->GetObjDescCount(); ++i)
    {
        m_TableInfos.AddObject(m_Model->GetObjDescByIndex(i)->GetObjClassName(),
                               CreateDbTableInfo().release());
    }
}

TAppDatabase::~TAppDatabase()
{
    GuardedDestroy(
        [&]
        {
            // An open connection is also an existing one, so this check comes first and gives the
            // more precise message.
            VCL_ASSERT(m_OpenConnectionCount == 0, ClassName() + ".Destroy: some connection(s) not closed");
            VCL_ASSERT(m_ConnectionCount == 0, ClassName() + ".Destroy: some connection(s) not freed");
        });
}

TAppDbTableInfo* TAppDatabase::GetDbTableInfoByNum(int a_Index) const
{
    VCL_ASSERT(a_Index >= 0 && a_Index < m_TableInfos.Count(),
               ClassName() + ".GetDbTableInfoByNum: out of range");
    return static_cast<TAppDbTableInfo*>(m_TableInfos.Objects(a_Index));
}

// Uses the class name from the application's description, the same kind of key Init stored, and
// falls back on the class's own name when there is no description. A class outside this database's
// model fails the assertion.
TAppDbTableInfo* TAppDatabase::GetDbTableInfoByType(const TAppObjClass* a_Class) const
{
    const TAppObjDesc* description = GetApp()->GetObjDescByType(a_Class);
    const std::string name = description != nullptr ? description->GetObjClassName() : a_Class->ClassName();
    int index = -1;
    // The asserted condition also does the lookup: Find sets index, which the cast below relies
    // on.
    VCL_ASSERT(m_TableInfos.Find(name, index),
               ClassName() + ".GetDbTableInfoByType (\"" + name + "\") : not found");
    return static_cast<TAppDbTableInfo*>(m_TableInfos.Objects(index));
}

// Stays 0 until the table is first marked. A caller that kept an earlier stamp sees a change when
// the two differ.
int32_t TAppDatabase::GetTableChangeStamp(const TAppObjClass* a_Class) const
{
    return GetDbTableInfoByType(a_Class)->GetChangeStamp();
}

void TAppDatabase::MarkTableChanged(const TAppObjClass* a_Class)
{
    GetDbTableInfoByType(a_Class)->MarkChanged();
}

// The model, table infos and connection counts stay those of the target.
void TAppDatabase::Assign(const TAppDatabase& a_Other)
{
    SingleCursor = a_Other.SingleCursor;
    LoginPrompt = a_Other.LoginPrompt;
    UserName = a_Other.UserName;
    OnLogin = a_Other.OnLogin;
}

TSQLNameQuotes TAppDatabase::GetSQLNameQuotes() const
{
    return SQL_NAME_QUOTES_STANDARD;
}

bool TAppDatabase::Login(std::string& a_UserName, std::string& a_Password)
{
    // Works on copies, so a refused login leaves the arguments and the stored name and password as
    // they were, even if the handler or prompt edited the texts.
    std::string userName = a_UserName;
    std::string password = a_Password;
    // The stored pair is used only when both texts are empty: a name with an empty password goes
    // on as given, without the stored password.
    if (userName.empty() && password.empty())
    {
        userName = UserName;
        password = Password;
    }
    const bool accepted =
        OnLogin != nullptr ? OnLogin(userName, password) : ShowLoginPrompt(userName, password);
    if (accepted)
    {
        a_UserName = UserName = userName;
        a_Password = Password = password;
    }
    return accepted;
}

// The database is used at once and again in the destructor, so it must not be null and must
// outlive the connection.
TAppDatabaseConnection::TAppDatabaseConnection(TAppDatabase* a_Database) : m_Database(a_Database)
{
    ++m_Database->m_ConnectionCount;
}

TAppDatabaseConnection::~TAppDatabaseConnection()
{
    GuardedDestroy(
        [&]
        {
            VCL_ASSERT(m_QueryCount == 0, ClassName() +
                                              ".Destroy: " + "Queries still exist for database/model \"" +
                                              m_Database->GetModel()->GetName() + "\"." + "\r\n" +
                                              "Check if all queries and appObjLists are destroyed.");
            // The cache is freed here, before the database stops counting this connection, rather
            // than later with the other members.
            m_AppObjCache.reset();
            --m_Database->m_ConnectionCount;
        });
}

// An event without a method has no handler and is skipped; otherwise the connection passes itself
// as the sender.
void TAppDatabaseConnection::Fire(const vcl::TNotifyEvent& a_Event)
{
    if (a_Event.Method != nullptr)
    {
        a_Event(this);
    }
}

// Without LoginPrompt the stored name and password are used unasked. After a refused login
// OnBeforeOpen has fired but OnAfterOpen has not.
void TAppDatabaseConnection::Open()
{
    VCL_ASSERT(!GetIsOpen(), ClassName() + ".Open: already open");
    Fire(OnBeforeOpen);
    std::string userName = m_Database->UserName;
    std::string password = m_Database->Password;
    // A refused login ends the caller's operation with the silent exception, the
    // connection closed.
    if (m_Database->LoginPrompt && !m_Database->Login(userName, password))
    {
        throw vcl::EAbort("Operation aborted");
    }
    // OpenWith fires both events again.
    OpenWith(userName, password);
    Fire(OnAfterOpen);
}

void TAppDatabaseConnection::OpenWith(const std::string& a_UserName, const std::string& a_Password)
{
    VCL_ASSERT(!GetIsOpen(), ClassName() + ".OpenWith: already open");
    Fire(OnBeforeOpen);
    DoOpen(a_UserName, a_Password);
    // DoOpen may return with the connection still closed, so it is counted only when really open;
    // otherwise the count would never return to zero. The name and password are kept for the extra
    // connections CreateSelectQuery opens. OnAfterOpen fires in both cases, so a handler should
    // ask GetIsOpen.
    if (GetIsOpen())
    {
        m_UserName = a_UserName;
        m_Password = a_Password;
        ++m_Database->m_OpenConnectionCount;
    }
    Fire(OnAfterOpen);
}

void TAppDatabaseConnection::Close()
{
    VCL_ASSERT(GetIsOpen(), ClassName() + ".Close:  Connection must be open");
    // Fires before the two checks below, so a handler can still close queries or end transactions.
    Fire(OnBeforeClose);
    VCL_ASSERT(m_OpenQueryCount == 0, ClassName() + ".Close: Queries still open");
    VCL_ASSERT(m_TransactionCount == 0, ClassName() + ".Close: Transactions still open");
    DoClose();
    // Objects cached during this session are dropped, so a later Open does not serve them.
    ClearAppObjCache();
    Fire(OnAfterClose);
    // Lowered last: during OnAfterClose the database still counts this connection as open.
    --m_Database->m_OpenConnectionCount;
}

void TAppDatabaseConnection::CloseIfOpen()
{
    if (GetIsOpen())
    {
        Close();
    }
}

std::unique_ptr<TAppQuery> TAppDatabaseConnection::CreateActionQuery()
{
    VCL_ASSERT(GetIsOpen(), ClassName() + ".CreateActionQuery: not opened");
    std::unique_ptr<TAppQuery> query = DoCreateActionQuery();
    // Catches a back end that returns the wrong kind of query.
    VCL_ASSERT(query->GetKind() == QK_ACTION, ClassName() + ".CreateActionQuery: not an action query");
    return query;
}

// A separate connection is made only when it is asked for and the database is single-cursor. In
// the other cases the query shares this connection, which must not be in use by another SELECT.
std::unique_ptr<TAppQuery> TAppDatabaseConnection::CreateSelectQuery(bool a_SeparateConnection)
{
    VCL_ASSERT(GetIsOpen(), ClassName() + ".CreateSelectQuery: not opened");
    std::unique_ptr<TAppQuery> query;
    if (a_SeparateConnection && m_Database->SingleCursor)
    {
        std::unique_ptr<TAppDatabaseConnection> own = m_Database->CreateConnection();
        // Logs in with the name and password this connection was opened with, so no login prompt
        // appears.
        own->OpenWith(m_UserName, m_Password);
        query = own->DoCreateSelectQuery();
        query->SetOwnsConnection(true);
        query->SetFetchAllOnOpen(false);
        // The query frees the connection from here on; keeping it in the unique_ptr as well would
        // free it twice. Until this point the unique_ptr frees it if a step fails.
        own.release();
    }
    else
    {
        VCL_ASSERT(!GetIsInUse(),
                   ClassName() + ".CreateSelectQuery: connection is still in use by another SELECT query");
        query = DoCreateSelectQuery();
    }
    VCL_ASSERT(query->GetKind() == QK_SELECT, ClassName() + ".CreateSelectQuery: not a SELECT query");
    return query;
}

std::unique_ptr<TSQLBuilder> TAppDatabaseConnection::CreateSQLBuilder()
{
    auto builder = std::make_unique<TSQLBuilder>();
    builder->NameQuotes = m_Database->GetSQLNameQuotes();
    // Runs after the quotes are set, so the back end can still replace them.
    InitSQLBuilder(*builder);
    return builder;
}

bool TAppDatabaseConnection::GetIsInUse() const
{
    VCL_ASSERT(m_InUseCount >= 0, ClassName() + ".GetIsInUse: illegal FInUseCount");
    return m_InUseCount > 0;
}

// Without SingleCursor the answer is true even while a query is using the connection.
bool TAppDatabaseConnection::GetIsAvailable() const
{
    return !m_Database->SingleCursor || !GetIsInUse();
}

void TAppDatabaseConnection::BeginTrans()
{
    VCL_ASSERT(GetIsOpen(), ClassName() + ".BeginTrans:  Connection must be open");
    DoBeginTrans();
    // Counted only after the engine has begun, so a failed begin leaves nothing to end. Two begins
    // and one commit leave the count at 1, and Close then refuses.
    ++m_TransactionCount;
}

void TAppDatabaseConnection::CommitTrans()
{
    VCL_ASSERT(m_TransactionCount > 0, ClassName() + ".CommitTrans: no transaction active");
    DoCommitTrans();
    // Lowered only after success: when the commit raises, the transaction still counts and can be
    // rolled back.
    --m_TransactionCount;
}

void TAppDatabaseConnection::RollBackTrans()
{
    VCL_ASSERT(m_TransactionCount > 0, ClassName() + ".RollBackTrans: no transaction active");
    DoRollBackTrans();
    --m_TransactionCount;
}

std::unique_ptr<TAppConTableInfo> TAppDatabaseConnection::CreateConTableInfo()
{
    return std::make_unique<TAppConTableInfo>();
}

// Fills the list on first use, not in the constructor, where a back end's CreateConTableInfo could
// not yet be reached. Each accessor calls this first; later calls return at once.
void TAppDatabaseConnection::InitConTableInfos()
{
    if (m_ConTableInfos)
    {
        return;
    }
    m_ConTableInfos = std::make_unique<TUniqueStringList>();
    ConfigureTableInfoList(*m_ConTableInfos);
    const TAppModel* model = m_Database->GetModel();
    for (int i = 0; i < model->GetObjDescCount(); ++i)
    {
        m_ConTableInfos->AddObject(model->GetObjDescByIndex(i)->GetObjClassName(),
                                   CreateConTableInfo().release());
    }
}

int TAppDatabaseConnection::GetConTableInfoCount()
{
    InitConTableInfos();
    return m_ConTableInfos->Count();
}

// The index is a position in the sorted list of class names, so it need not match the model's
// description index.
TAppConTableInfo* TAppDatabaseConnection::GetConTableInfoByNum(int a_Index)
{
    InitConTableInfos();
    VCL_ASSERT(a_Index >= 0 && a_Index < m_ConTableInfos->Count(),
               ClassName() + ".GetConTableInfoByNum: out of range");
    return static_cast<TAppConTableInfo*>(m_ConTableInfos->Objects(a_Index));
}

TAppConTableInfo* TAppDatabaseConnection::GetConTableInfoByType(const TAppObjClass* a_Class)
{
    InitConTableInfos();
    const TAppObjDesc* description = GetApp()->GetObjDescByType(a_Class);
    const std::string name = description != nullptr ? description->GetObjClassName() : a_Class->ClassName();
    int index = -1;
    VCL_ASSERT(m_ConTableInfos->Find(name, index), ClassName() + ".GetConTableInfoByType of \"" + name +
                                                       "\"  not found." + "\r\n" +
                                                       "Verify if you use the right databaseconnection.");
    return static_cast<TAppConTableInfo*>(m_ConTableInfos->Objects(index));
}

// Created on first request; the connection keeps ownership, and the pointer is valid until the
// connection is destroyed.
TAppObjCache* TAppDatabaseConnection::GetAppObjCache()
{
    if (!m_AppObjCache)
    {
        m_AppObjCache = std::make_unique<TAppObjCache>(APP_OBJ_CACHE_SIZE);
    }
    return m_AppObjCache.get();
}

void TAppDatabaseConnection::ClearAppObjCache()
{
    // The test also avoids creating a cache merely to empty it.
    if (UseAppObjCache)
    {
        GetAppObjCache()->Clear();
    }
}

// a_Method arrives with its leading dot and closing colon, ready to follow the class name in the
// message.
void TAppDatabaseConnection::CheckSingleUser(const char* a_Method) const
{
    VCL_ASSERT(GetApp()->SingleUser(),
               ClassName() + a_Method +
                   "This function should not be called if the application is multi-user.");
}

void TAppDatabaseConnection::Lock(int32_t, int32_t)
{
    CheckSingleUser(".Lock: ");
}

void TAppDatabaseConnection::UnLock(int32_t, int32_t)
{
    CheckSingleUser(".UnLock: ");
}

// With a single user nobody else can hold a lock, so the answer is false. A multi-user back end
// has to override this, or the assertion fails.
bool TAppDatabaseConnection::IsLockedByOtherUser(int32_t, int32_t)
{
    CheckSingleUser(".IsLockedByOtherUser: ");
    return false;
}
