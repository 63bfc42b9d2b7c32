/*
 * Runs commands, transactions and recordset opening on one database file through a shared Session.
 * Commands and SELECT texts go through temporary, unnamed query definitions, and table recordsets
 * open directly. Transactions nest as SQLite savepoints named after their depth, which
 * m_TransactionDepth counts. Failures inside Guard come back as its HRESULT.
 */
#include "dao/DaoDatabase.h"

#include "dao/DaoQueryDef.h"
#include "dao/DaoTableRecordset.h"
#include "dao/JetSql.h"

namespace dao
{
namespace
{
std::string SavepointName(int a_Depth)
{
    return "dao_trans_" + std::to_string(a_Depth);
}

// A bare name stands for everything in that table or view.
std::string SelectText(const std::string& a_Source)
{
    // White space marks a SELECT text: "Actors" becomes "SELECT * FROM [Actors]", while "SELECT *
    // FROM Actors" passes unchanged.
    return a_Source.find_first_of(" \t\r\n") == std::string::npos ? "SELECT * FROM [" + a_Source + "]"
                                                                  : a_Source;
}
} // namespace

Database::Database(ErrorsPtr a_Errors, std::unique_ptr<sqlite::Database> a_File)
    : m_Session(std::make_shared<Session>(Session{std::move(a_Errors), std::move(a_File)}))
{
}

HRESULT Database::Execute(const std::string& a_Sql)
{
    return QueryDef(m_Session, "", a_Sql).Execute();
}

HRESULT Database::BeginTrans()
{
    return Guard(*m_Session->Errors,
                 [&]
                 {
                     m_Session->OpenFile().Execute("SAVEPOINT " + SavepointName(m_TransactionDepth + 1));
                     // Counted only after the savepoint exists, so a failed statement leaves the
                     // depth as it was.
                     ++m_TransactionDepth;
                 });
}

// Ends the innermost transaction. At depth 2 it works on dao_trans_2 and leaves dao_trans_1 open;
// releasing the outermost savepoint is what commits to the file.
HRESULT Database::EndTrans(bool a_Undo)
{
    return Guard(*m_Session->Errors,
                 [&]
                 {
                     if (m_TransactionDepth == 0)
                     {
                         throw EngineError(ERR_NO_TRANSACTION, "Commit or rollback without a transaction.");
                     }
                     const std::string name = SavepointName(m_TransactionDepth);
                     if (a_Undo)
                     {
                         m_Session->OpenFile().Execute("ROLLBACK TO " + name);
                     }
                     // Needed after an undo too: ROLLBACK TO reverts the changes but keeps the
                     // savepoint on SQLite's stack.
                     m_Session->OpenFile().Execute("RELEASE " + name);
                     --m_TransactionDepth;
                 });
}

HRESULT Database::CommitTrans(int32_t /*a_Options*/)
{
    return EndTrans(false);
}

HRESULT Database::Rollback()
{
    return EndTrans(true);
}

HRESULT Database::CreateQueryDef(const std::string& a_Name, const std::string& a_Sql,
                                 std::shared_ptr<QueryDef>& a_Result)
{
    return Guard(*m_Session->Errors,
                 [&]
                 {
                     auto query = std::make_shared<QueryDef>(m_Session, a_Name, a_Sql);
                     if (!a_Name.empty())
                     {
                         // Stored before the result is handed out, so a failure leaves a_Result
                         // untouched.
                         query->Store();
                     }
                     a_Result = std::move(query);
                 });
}

HRESULT Database::OpenRecordset(const std::string& a_Source, int32_t a_Type,
                                std::shared_ptr<Recordset>& a_Result)
{
    if (a_Type == dbOpenTable)
    {
        return Guard(*m_Session->Errors,
                     [&] { a_Result = std::make_shared<TableRecordset>(m_Session, a_Source); });
    }
    return QueryDef(m_Session, "", SelectText(a_Source)).OpenRecordset(a_Type, a_Result);
}

HRESULT Database::Close()
{
    // Only the file goes; the Session and its error collection remain for later calls to report
    // through.
    m_Session->File.reset();
    return S_OK;
}
} // namespace dao
