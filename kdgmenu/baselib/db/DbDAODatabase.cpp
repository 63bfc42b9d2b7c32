/*
 * Runs the DAO engine shared by the process and opens, closes and serves connections to a database
 * file through it. Failures arrive as EDAOError, while their number and text are read from the
 * engine's own error list, so they must be fetched before a later failure replaces them. A
 * connection counts as open while it holds its database object; table recordsets are opened on
 * demand, kept per object class, and dropped on close and on rollback. Primary index names are
 * looked up in the table definition and then remembered by the connection.
 */
#include "DbDAOClasses.h"

#include "App.h"
#include "AppModel.h"
#include "DbExceptions.h"
#include "ExceptionTranslators.h"
#include "Finalize.h"
#include "SQLBuilder.h"
#include "Utils.h"

#include "crt/Compare.h"
#include "vcl/FileInfo.h"

#include <algorithm>

namespace
{
// The settle point of error numbers that report a violated key, value or relation.
constexpr int32_t INTEGRITY_NUMBERS[] = {dao::ERR_RELATED_RECORDS_EXIST, dao::ERR_RELATED_RECORD_REQUIRED,
                                         dao::ERR_VALUE_REQUIRED,        dao::ERR_CONSTRAINT,
                                         dao::ERR_RULE_VIOLATED,         dao::ERR_DUPLICATE_KEY};

// Null until the first successful GetDAOEngine and again after FreeDAOEngine; code here reaches it
// through GetDAOEngine, which fills it when needed.
std::unique_ptr<DAOLocalEngine> MODULE_Engine;

void FreeDAOEngine()
{
    MODULE_Engine.reset();
}

const char* const OPEN_FOR_CHANGES =
    "Het gegevensbestand kan niet geopend worden voor het aanbrengen van wijzigingen.";

// The engine's last error, null when there is none.
std::unique_ptr<DAOError> LastDAOError()
{
    // The list counts from 0, so with three errors the last is item 2. Asking for it also creates
    // the engine when there is none yet.
    DAOErrors* errors = GetDAOEngine()->GetErrors();
    const int16_t count = errors->GetCount();
    return count > 0 ? errors->GetItem(vcl::Variant(int32_t{count - 1})) : nullptr;
}
} // namespace

DAODBEngine* GetDAOEngine()
{
    if (!MODULE_Engine)
    {
        GuardMethod("", "GetDAOEngine", "De DAO-database-engine kon niet geinitialiseerd worden.",
                    [] { MODULE_Engine = std::make_unique<DAOLocalEngine>(); });
        // Reached after the engine was made, so a failed attempt registers nothing to free.
        ActivateFinalizeProcedure(FreeDAOEngine);
    }
    return MODULE_Engine.get();
}

std::string DAOExceptionTranslator(const std::exception_ptr& a_Exception)
{
    // Rethrowing is the way to find the type behind an exception_ptr. Exceptions other than
    // EDAOError give an empty text; an EDAOError with an empty engine list gives "-1: ".
    try
    {
        std::rethrow_exception(a_Exception);
    }
    catch (const EDAOError&)
    {
        return std::to_string(TAppDAODatabase::GetLastDAOErrorNumber()) + ": " +
               TAppDAODatabase::GetLastDAOErrorText();
    }
    catch (...)
    {
        return "";
    }
}

TAppDAODatabase::TAppDAODatabase(TAppModel* a_Model) : TAppDatabase(a_Model)
{
    Init();
    // Makes the engine now, so that a failing engine shows when the database object is constructed
    // and not at the first open.
    GetDAOEngine();
    InstallExceptionTranslator(DAOExceptionTranslator);
}

void TAppDAODatabase::Assign(const TAppDatabase& a_Other)
{
    TAppDatabase::Assign(a_Other);
    // Another kind of database has no file name to give, so then just the base part is copied.
    if (const auto* other = dynamic_cast<const TAppDAODatabase*>(&a_Other))
    {
        FileName = other->FileName;
    }
}

bool TAppDAODatabase::IsIntegrityViolation(const std::exception& a_Exception) const
{
    // The type is tested first because the engine's list may still hold an error from an earlier
    // failure, which has nothing to do with this exception.
    if (dynamic_cast<const EDAOError*>(&a_Exception) == nullptr)
    {
        return false;
    }
    const int32_t number = GetLastDAOErrorNumber();
    return std::find(std::begin(INTEGRITY_NUMBERS), std::end(INTEGRITY_NUMBERS), number) !=
           std::end(INTEGRITY_NUMBERS);
}

TSQLNameQuotes TAppDAODatabase::GetSQLNameQuotes() const
{
    return SQL_NAME_QUOTES_BRACKETS;
}

int32_t TAppDAODatabase::GetLastDAOErrorNumber()
{
    const auto error = LastDAOError();
    return error ? error->GetNumber() : -1;
}

std::string TAppDAODatabase::GetLastDAOErrorText()
{
    const auto error = LastDAOError();
    return error ? error->GetDescription() : std::string();
}

std::unique_ptr<TAppDbTableInfo> TAppDAODatabase::CreateDbTableInfo()
{
    return std::make_unique<TAppDAODbTableInfo>();
}

std::unique_ptr<TAppDatabaseConnection> TAppDAODatabase::DoCreateConnection()
{
    return GuardMethod(ClassName(), "DoCreateConnection", "",
                       [this] { return std::make_unique<TAppDAODatabaseConnection>(this); });
}

TAppDAODatabaseConnection::TAppDAODatabaseConnection(TAppDAODatabase* a_Database)
    : TAppDatabaseConnection(a_Database)
{
}

TAppDAODatabaseConnection::~TAppDAODatabaseConnection()
{
    // Has to happen in this destructor: once the base destructor runs, virtual calls no longer
    // reach this class's DoClose, and m_Database is already gone.
    CloseIfOpen();
}

// Sets the Jet dialect for generated SQL. The parameter brackets agree with the " [name] " form of
// TAppDAOQuery::GetParamSQL, and Jet uses * where standard SQL uses % as wildcard.
void TAppDAODatabaseConnection::InitSQLBuilder(TSQLBuilder& a_Builder)
{
    a_Builder.TableAliasSeparator = " as ";
    a_Builder.UseJoinSyntax = true;
    a_Builder.TableSeparator = " ";
    a_Builder.UseOuterJoinOperator = true;
    a_Builder.ParamPrefix = '[';
    a_Builder.ParamSuffix = ']';
    a_Builder.ColumnAliasKeyword = " as ";
    a_Builder.WildcardChar = '*';
}

std::unique_ptr<TAppQuery> TAppDAODatabaseConnection::DoCreateSelectQuery()
{
    return std::make_unique<TAppDAOQuery>(this, QK_SELECT);
}

std::unique_ptr<TAppQuery> TAppDAODatabaseConnection::DoCreateActionQuery()
{
    return std::make_unique<TAppDAOQuery>(this, QK_ACTION);
}

void TAppDAODatabaseConnection::DoOpen(const std::string&, const std::string& a_Password)
{
    const std::string& file = DAOOwner()->FileName;
    const bool readOnly = DAOOwner()->ReadOnly;
    // A read-only open leaves the file's attribute alone. When clearing it fails, the open is
    // refused here just if the file exists; for a missing file the engine is still asked, so that
    // its error can become EDBDatabaseNotExists.
    if (!readOnly && !ClearReadOnly(file) && vcl::FileExists(file))
    {
        throw EHarlowe(ClassName(), ".DoOpen: ",
                       std::string(OPEN_FOR_CHANGES) + "\r\nFile: " + file +
                           "\r\nTry Open with ReadOnly property is TRUE.",
                       OPEN_FOR_CHANGES);
    }
    const vcl::Variant connect(std::string("; PWD=") + a_Password);
    try
    {
        // When this raises, m_Database stays null and the connection still counts as closed.
        m_Database = GetDAOEngine()->OpenDatabase(
            file, vcl::Variant(readOnly), readOnly ? vcl::Variant(int32_t{4}) : vcl::Variant(false), connect);
    }
    catch (const EDAOError&)
    {
        const std::string technical = vcl::Format("Can't open database \"%s\".", file.c_str()) + "\r\n" +
                                      TAppDAODatabase::GetLastDAOErrorText();
        // A missing file or a refused password gets its own exception type, which callers can
        // catch separately; other errors give null and fall through to the general EDBConnection.
        if (const std::exception_ptr refusal = CreateOpenException(
                ClassName(), ".DoOpen: ", TAppDAODatabase::GetLastDAOErrorNumber(), technical))
        {
            std::rethrow_exception(refusal);
        }
        throw EDBConnection(ClassName(), ".DoOpen: ", technical,
                            vcl::Format("Het gegevensbestand \"%s\" kan niet geopend worden.", file.c_str()));
    }
}

// Returns the exception instead of throwing it, so that null can say the error number has no
// special case.
std::exception_ptr TAppDAODatabaseConnection::CreateOpenException(const std::string& a_ClassName,
                                                                  const std::string& a_Method,
                                                                  int32_t a_ErrorNumber,
                                                                  const std::string& a_Technical) const
{
    const std::string& file = DAOOwner()->FileName;
    switch (a_ErrorNumber)
    {
    case dao::ERR_FILE_NOT_FOUND:
        return std::make_exception_ptr(
            EDBDatabaseNotExists(a_ClassName, a_Method, a_Technical,
                                 vcl::Format("Het gegevensbestand \"%s\" bestaat niet.", file.c_str())));
    case dao::ERR_INVALID_PASSWORD:
        return std::make_exception_ptr(EDBInvalidLogin(a_ClassName, a_Method, a_Technical,
                                                       "Het wachtwoord is niet correct of niet ingevuld."));
    default:
        return nullptr;
    }
}

// Drops the recordsets but keeps the infos; GetConTableInfoByType opens a new recordset when one
// is asked for again.
void TAppDAODatabaseConnection::CloseTableRecordsets()
{
    for (int i = 0; i < GetConTableInfoCount(); ++i)
    {
        auto* info = static_cast<TAppDAOConTableInfo*>(GetConTableInfoByNum(i));
        // An operation that still borrows the recordset would be left with a freed object, so
        // closing and rolling back must wait until it has been given back.
        VCL_ASSERT(!info->InUse, "Assertion failure");
        info->Recordset.reset();
    }
}

void TAppDAODatabaseConnection::DoClose()
{
    if (m_Database)
    {
        // Taking the database out of the member first makes GetIsOpen false and keeps
        // GetConTableInfoByType from opening new recordsets during the close. The local still
        // frees the object if a step raises, and the recordsets go before the database they came
        // from.
        const std::unique_ptr<::DAODatabase> database = std::move(m_Database);
        CloseTableRecordsets();
        database->Close();
    }
}

void TAppDAODatabaseConnection::DoBeginTrans()
{
    m_Database->BeginTrans();
}

void TAppDAODatabaseConnection::DoCommitTrans()
{
    m_Database->CommitTrans(0);
}

void TAppDAODatabaseConnection::DoRollBackTrans()
{
    m_Database->Rollback();
    // The recordsets were opened before the rollback; dropping them makes the next object
    // operation start with a fresh one.
    CloseTableRecordsets();
}

std::unique_ptr<TAppConTableInfo> TAppDAODatabaseConnection::CreateConTableInfo()
{
    // Infos of this connection must be of this class, since CloseTableRecordsets and
    // GetConTableInfoByType cast to it without a check.
    return std::make_unique<TAppDAOConTableInfo>();
}

TAppConTableInfo* TAppDAODatabaseConnection::GetConTableInfoByType(const TAppObjClass* a_Class)
{
    auto* info = static_cast<TAppDAOConTableInfo*>(TAppDatabaseConnection::GetConTableInfoByType(a_Class));
    // On a closed connection the info comes back without a recordset, so callers must not count on
    // one. The table type is required because DAO can seek on an index just in a table recordset.
    if (!info->Recordset && m_Database)
    {
        info->Recordset =
            m_Database->OpenRecordset(GetApp()->GetObjDescByType(a_Class)->GetTableName(),
                                      vcl::Variant(dao::dbOpenTable), DAOEmptyParam, DAOEmptyParam);
    }
    return info;
}

std::string TAppDAODatabaseConnection::GetPrimaryIndexName(const std::string& a_Table)
{
    for (const auto& [table, index] : m_PrimaryIndexNames)
    {
        if (crt::EqualNoCase(table, a_Table))
        {
            return index;
        }
    }
    // Not remembered yet, so the connection must be open here. The table definition stays in a
    // local while its indexes are read, because GetIndexes gives a plain pointer.
    const std::unique_ptr<DAOTableDef> tableDef = m_Database->GetTableDefs()->GetItem(vcl::Variant(a_Table));
    DAOIndexes* indexes = tableDef->GetIndexes();
    const int16_t count = indexes->GetCount();
    for (int16_t i = 0; i < count; ++i)
    {
        const std::unique_ptr<DAOIndex> index = indexes->GetItem(vcl::Variant(int32_t{i}));
        if (index->GetPrimary())
        {
            m_PrimaryIndexNames.emplace_back(a_Table, index->GetName());
            return index->GetName();
        }
    }
    // Nothing is remembered for a table without a primary index, so a later call searches again.
    // There is no return after this, so the call must not come back.
    vcl::AssertionFailed(ClassName() + ".GetPrimaryIndexName: " +
                             vcl::Format("Primary index not found for table '%s'", a_Table.c_str()),
                         __FILE__, __LINE__);
}
