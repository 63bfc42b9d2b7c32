/*
 * Wraps the DAO engine's objects in classes that raise exceptions instead of returning result
 * codes. Engine calls run as lambdas through Invoke under the name of the operation, and a
 * resulting engine object is put in a new wrapper that the caller owns. A wrapper is given its
 * maker as owner, and EDAOError climbs that chain to the engine to collect the error texts.
 * Optional arguments arrive as variants, with DAOEmptyParam for one left out. EnterDAOCall and
 * LeaveDAOCall swap the floating-point environment, whose two saved states are shared by the whole
 * module.
 */
#include "DbDAOWrappers.h"

#include "LocaleCompare.h"

#include "dao/DaoDatabase.h"
#include "dao/DaoEngine.h"
#include "dao/DaoQueryDef.h"
#include "dao/DaoRelation.h"
#include "dao/DaoTableDef.h"

#include <cfenv>
#include <limits>

// COM's convention for an optional argument that was not given: a variant of error type with this
// code.
const vcl::Variant DAOEmptyParam = vcl::Variant::FromError(vcl::DISP_E_PARAMNOTFOUND);

namespace
{
// The caller's environment during a DAO call, and DAO's own between calls. Both start as
// the environment in force at module start; the running one then masks every exception.
struct TFloatEnvironments
{
    std::fenv_t Caller;
    std::fenv_t DAO;

    TFloatEnvironments()
    {
        // Both copies must be taken before feholdexcept, or they would hold the masked environment
        // rather than that of the start.
        std::fegetenv(&Caller);
        DAO = Caller;
        std::fenv_t masked;
        // Clears the exception flags and installs non-stop mode. The environment it stores in the
        // local is the one saved above, so that is dropped.
        std::feholdexcept(&masked);
    }
};

// Made at module start, before any DAO call.
TFloatEnvironments MODULE_Environments;

// An argument left out becomes an empty string, and in Flag below it becomes false.
std::string Text(const vcl::Variant& a_Value)
{
    return IsDAOEmptyParam(a_Value) ? std::string() : a_Value.AsString();
}

bool Flag(const vcl::Variant& a_Value)
{
    return !IsDAOEmptyParam(a_Value) && a_Value.AsBoolean();
}
} // namespace

bool IsDAOEmptyParam(const vcl::Variant& a_Value)
{
    // Tests the type alone, so a variant with any other error code counts as left out too.
    return a_Value.VarType() == vcl::varError;
}

// Must be paired with LeaveDAOCall and not nested: a second entry would save DAO's environment as
// the caller's, and the real one would be lost.
void EnterDAOCall()
{
    TFloatEnvironments& environments = MODULE_Environments;
    std::fegetenv(&environments.Caller);
    std::fesetenv(&environments.DAO);
}

void LeaveDAOCall()
{
    TFloatEnvironments& environments = MODULE_Environments;
    // Saved before the caller's is put back, so that what DAO changed is in force again at its
    // next call. Exception flags raised during the call stay out of the caller's environment.
    std::fegetenv(&environments.DAO);
    std::fesetenv(&environments.Caller);
}

// Builds a message such as "DAODatabase.Execute failed:" followed by one line for each error in
// the engine's collection. Without an engine among the owners the message ends at the colon.
EDAOError::EDAOError(const DAOBase* a_Object, int32_t a_ErrorCode, const std::string& a_Operation)
    : vcl::Exception(a_Operation + " failed"), ErrorCode(a_ErrorCode)
{
    std::string detail = ":";
    try
    {
        const DAOBase* object = a_Object;
        // Starts at the object itself, so an error raised on the engine wrapper finds its engine
        // at once.
        while (object != nullptr && dynamic_cast<const DAODBEngine*>(object) == nullptr)
        {
            object = object->Owner;
        }
        if (object != nullptr)
        {
            // The engine's collection is cached and owned by the engine wrapper.
            DAOErrors* errors =
                const_cast<DAODBEngine*>(static_cast<const DAODBEngine*>(object))->GetErrors();
            const int16_t count = errors->GetCount();
            for (int16_t i = 0; i < count; ++i)
            {
                detail += "\r\n" + errors->GetItem(vcl::Variant(int32_t{i}))->GetDescription();
            }
        }
    }
    catch (const std::exception&)
    {
        // A failure while collecting must not replace the error being reported. Descriptions
        // gathered so far are dropped in favour of this text.
        detail = "(excepted while getting DAO error message)";
    }
    SetMessage(Message() + detail);
}

// The derived collection supplies the count through DoGetCount; the guarding is done here once for
// all of them. Errors therefore carry this class's name, not that of the derived one.
int16_t DAOCollection::GetCount() const
{
    int16_t count = 0;
    Invoke("DAOCollection.GetCount", [&] { return DoGetCount(count); });
    return count;
}

// Converts a numeric index to a position, with -1 for anything that can't be one. 2.7 gives 2,
// while -0.5, 40000 and text that is not numeric give -1.
int16_t DAOCollection::Position(const vcl::Variant& a_Index)
{
    if (!a_Index.IsNumeric())
    {
        return -1;
    }
    const double position = a_Index.AsDouble();
    // The range is tested on the double, before the cast, because converting a value outside
    // int16_t is undefined. A NaN fails both comparisons and gives -1 as well.
    return position >= 0 && position <= std::numeric_limits<int16_t>::max() ? static_cast<int16_t>(position)
                                                                            : -1;
}

void DAODynaCollection::Append(DAOBase& a_Object)
{
    // DoAppend can fail in two ways: with a result code from the engine, or by throwing itself
    // when the object is of the wrong kind.
    Invoke("DAODynaCollection.Append", [&] { return DoAppend(a_Object); });
}

void DAODynaCollection::Delete(const std::string& a_Name)
{
    Invoke("DAODynaCollection.Delete", [&] { return DoDelete(a_Name); });
}

// Keeps its own copy of the error, so the wrapper stays valid when the engine's list changes with
// a later call.
DAOError::DAOError(const dao::Error& a_Error, DAOBase* a_Owner)
    : DAOBase(a_Owner), m_Error(std::make_unique<dao::Error>(a_Error))
{
}

// Defined here because the unique_ptr needs the complete dao::Error to delete it.
DAOError::~DAOError() = default;

int32_t DAOError::GetNumber() const
{
    return m_Error->Number;
}

std::string DAOError::GetDescription() const
{
    return m_Error->Description;
}

DAOErrors::DAOErrors(std::shared_ptr<dao::DBEngine> a_Engine, DAOBase* a_Owner)
    : DAOCollection(a_Owner), m_Engine(std::move(a_Engine))
{
}

dao::HRESULT DAOErrors::DoGetCount(int16_t& a_Count) const
{
    // Reading the count gives no result code, so success is reported for it.
    a_Count = m_Engine->GetErrors().Count();
    return dao::S_OK;
}

// Finds errors by position only; a name gives position -1.
std::unique_ptr<DAOError> DAOErrors::GetItem(const vcl::Variant& a_Index) const
{
    const dao::Error* error = nullptr;
    Invoke("DAOErrors.GetItem",
           [&]
           {
               error = m_Engine->GetErrors().Item(Position(a_Index));
               // The engine answers with a null pointer, which is turned into a failure code here.
               // The dereference below relies on Invoke throwing for that code.
               return error != nullptr ? dao::S_OK : dao::FailureResult(dao::ERR_ITEM_NOT_FOUND);
           });
    return std::make_unique<DAOError>(*error, const_cast<DAOErrors*>(this));
}

DAODBEngine::DAODBEngine(std::shared_ptr<dao::DBEngine> a_Engine, DAOBase* a_Owner)
    : DAODAO(a_Owner), m_Engine(std::move(a_Engine))
{
}

DAODBEngine::~DAODBEngine() = default;

// Makes the collection at first use and keeps it. The pointer stays the property of this wrapper
// and is valid as long as the wrapper lives, so callers must not delete it.
DAOErrors* DAODBEngine::GetErrors()
{
    if (!m_Errors)
    {
        m_Errors = std::make_unique<DAOErrors>(m_Engine, this);
    }
    return m_Errors.get();
}

// Arguments left out count as false for the two flags and as an empty connect string. The returned
// wrapper refers back to this engine, which therefore has to outlive it.
std::unique_ptr<DAODatabase> DAODBEngine::OpenDatabase(const std::string& a_Name,
                                                       const vcl::Variant& a_Options,
                                                       const vcl::Variant& a_ReadOnly,
                                                       const vcl::Variant& a_Connect)
{
    std::shared_ptr<dao::Database> database;
    Invoke("DAODBEngine.OpenDatabase",
           [&] {
               return m_Engine->OpenDatabase(a_Name, Flag(a_Options), Flag(a_ReadOnly), Text(a_Connect),
                                             database);
           });
    return std::make_unique<DAODatabase>(database, this);
}

// The last argument is accepted for the sake of the signature and ignored.
std::unique_ptr<DAODatabase> DAODBEngine::CreateDatabase(const std::string& a_Name,
                                                         const std::string& a_Locale, const vcl::Variant&)
{
    std::shared_ptr<dao::Database> database;
    Invoke("DAODBEngine.CreateDatabase",
           [&] { return m_Engine->CreateDatabase(a_Name, a_Locale, database); });
    return std::make_unique<DAODatabase>(database, this);
}

// Creates an engine of its own, with CompareLocaleOrder as its comparison. It has no owner, being
// the top of the chain.
DAOLocalEngine::DAOLocalEngine() : DAODBEngine(std::make_shared<dao::DBEngine>(CompareLocaleOrder), nullptr)
{
}

DAODatabase::DAODatabase(std::shared_ptr<dao::Database> a_Database, DAOBase* a_Owner)
    : DAODAO(a_Owner), m_Database(std::move(a_Database))
{
}

DAODatabase::~DAODatabase() = default;

int32_t DAODatabase::GetRecordsAffected() const
{
    int32_t rows = 0;
    Invoke("DAODatabase.GetRecordsAffected",
           [&]
           {
               rows = m_Database->GetRecordsAffected();
               return dao::S_OK;
           });
    return rows;
}

// Like GetQueryDefs and GetRelations, this makes the collection on demand, hands out the same one
// each time and keeps ownership of it. The collection shares the engine's database object.
DAOTableDefs* DAODatabase::GetTableDefs()
{
    if (!m_TableDefs)
    {
        m_TableDefs = std::make_unique<DAOTableDefs>(m_Database, this);
    }
    return m_TableDefs.get();
}

DAOQueryDefs* DAODatabase::GetQueryDefs()
{
    if (!m_QueryDefs)
    {
        m_QueryDefs = std::make_unique<DAOQueryDefs>(m_Database, this);
    }
    return m_QueryDefs.get();
}

DAORelations* DAODatabase::GetRelations()
{
    if (!m_Relations)
    {
        m_Relations = std::make_unique<DAORelations>(m_Database, this);
    }
    return m_Relations.get();
}

void DAODatabase::Close()
{
    Invoke("DAODatabase.Close", [&] { return m_Database->Close(); });
}

// The options argument is ignored; the number of rows touched can be asked from GetRecordsAffected
// afterwards.
void DAODatabase::Execute(const std::string& a_Query, const vcl::Variant&)
{
    Invoke("DAODatabase.Execute", [&] { return m_Database->Execute(a_Query); });
}

// Gives a relation that is not in the database yet; it is added by passing the wrapper to Append
// of GetRelations. The attributes argument is ignored.
std::unique_ptr<DAORelation> DAODatabase::CreateRelation(const vcl::Variant& a_Name,
                                                         const vcl::Variant& a_Table,
                                                         const vcl::Variant& a_ForeignTable,
                                                         const vcl::Variant&)
{
    std::shared_ptr<dao::Relation> relation;
    Invoke("DAODatabase.CreateRelation",
           [&]
           {
               relation = m_Database->CreateRelation(Text(a_Name), Text(a_Table), Text(a_ForeignTable));
               return dao::S_OK;
           });
    return std::make_unique<DAORelation>(relation, this);
}

// Only the name is used of the four arguments. The definition is added to the database by Append
// of GetTableDefs.
std::unique_ptr<DAOTableDef> DAODatabase::CreateTableDef(const vcl::Variant& a_Name, const vcl::Variant&,
                                                         const vcl::Variant&, const vcl::Variant&)
{
    std::shared_ptr<dao::TableDef> tableDef;
    Invoke("DAODatabase.CreateTableDef",
           [&]
           {
               tableDef = m_Database->CreateTableDef(Text(a_Name));
               return dao::S_OK;
           });
    return std::make_unique<DAOTableDef>(tableDef, this);
}

void DAODatabase::BeginTrans()
{
    Invoke("DAODatabase.BeginTrans", [&] { return m_Database->BeginTrans(); });
}

void DAODatabase::CommitTrans(int32_t a_Options)
{
    Invoke("DAODatabase.CommitTrans", [&] { return m_Database->CommitTrans(a_Options); });
}

void DAODatabase::Rollback()
{
    Invoke("DAODatabase.Rollback", [&] { return m_Database->Rollback(); });
}

// Unlike the relation and table definitions, creating a query can fail with a result code, so that
// code is passed on.
std::unique_ptr<DAOQueryDef> DAODatabase::CreateQueryDef(const vcl::Variant& a_Name,
                                                         const vcl::Variant& a_Sql)
{
    std::shared_ptr<dao::QueryDef> queryDef;
    Invoke("DAODatabase.CreateQueryDef",
           [&] { return m_Database->CreateQueryDef(Text(a_Name), Text(a_Sql), queryDef); });
    return std::make_unique<DAOQueryDef>(queryDef, this);
}

std::unique_ptr<DAORecordset> DAODatabase::OpenRecordset(const std::string& a_Name,
                                                         const vcl::Variant& a_Type, const vcl::Variant&,
                                                         const vcl::Variant&)
{
    std::shared_ptr<dao::Recordset> recordset;
    Invoke("DAODatabase.OpenRecordset",
           [&]
           {
               // Without a type the recordset is a dynaset. Callers that need Index and Seek must
               // ask for dbOpenTable explicitly. The last two arguments are ignored.
               const int32_t type = IsDAOEmptyParam(a_Type) ? dao::dbOpenDynaset : a_Type.AsInteger();
               return m_Database->OpenRecordset(a_Name, type, recordset);
           });
    return std::make_unique<DAORecordset>(recordset, this);
}

DAOTableDefs::DAOTableDefs(std::shared_ptr<dao::Database> a_Database, DAOBase* a_Owner)
    : DAODynaCollection(a_Owner), m_Database(std::move(a_Database))
{
}

dao::HRESULT DAOTableDefs::DoGetCount(int16_t& a_Count) const
{
    return m_Database->GetTableDefCount(a_Count);
}

std::unique_ptr<DAOTableDef> DAOTableDefs::GetItem(const vcl::Variant& a_Index) const
{
    std::shared_ptr<dao::TableDef> tableDef;
    Invoke("DAOTableDefs.GetItem",
           [&]
           {
               // A name and a position go to different overloads of the engine. A numeric index
               // that is out of range arrives there as -1.
               return IsName(a_Index) ? m_Database->GetTableDef(a_Index.AsString(), tableDef)
                                      : m_Database->GetTableDef(Position(a_Index), tableDef);
           });
    // The method is const but an owner is not, hence the cast. Each call makes a new wrapper, so
    // two calls for one table give different wrapper objects.
    return std::make_unique<DAOTableDef>(tableDef, const_cast<DAOTableDefs*>(this));
}

dao::HRESULT DAOTableDefs::DoAppend(DAOBase& a_Object)
{
    // The base class accepts any wrapper, so the kind is checked here before the engine gets it. A
    // relation passed by mistake raises the conversion error.
    const auto* tableDef = dynamic_cast<DAOTableDef*>(&a_Object);
    if (tableDef == nullptr)
    {
        throw EDAOConvError("Variant is not of type VT_Dispatch");
    }
    return m_Database->AppendTableDef(tableDef->GetTableDef());
}

dao::HRESULT DAOTableDefs::DoDelete(const std::string& a_Name)
{
    return m_Database->DeleteTableDef(a_Name);
}

DAOQueryDefs::DAOQueryDefs(std::shared_ptr<dao::Database> a_Database, DAOBase* a_Owner)
    : DAODynaCollection(a_Owner), m_Database(std::move(a_Database))
{
}

dao::HRESULT DAOQueryDefs::DoGetCount(int16_t& a_Count) const
{
    return m_Database->GetQueryDefCount(a_Count);
}

std::unique_ptr<DAOQueryDef> DAOQueryDefs::GetItem(const vcl::Variant& a_Index) const
{
    std::shared_ptr<dao::QueryDef> queryDef;
    Invoke("DAOQueryDefs.GetItem",
           [&]
           {
               return IsName(a_Index) ? m_Database->GetQueryDef(a_Index.AsString(), queryDef)
                                      : m_Database->GetQueryDef(Position(a_Index), queryDef);
           });
    return std::make_unique<DAOQueryDef>(queryDef, const_cast<DAOQueryDefs*>(this));
}

dao::HRESULT DAOQueryDefs::DoAppend(DAOBase&)
{
    // Appending a query definition is refused whatever the object is; CreateQueryDef takes the
    // name and SQL directly.
    return dao::FailureResult(dao::ERR_NOT_SUPPORTED);
}

dao::HRESULT DAOQueryDefs::DoDelete(const std::string& a_Name)
{
    return m_Database->DeleteQueryDef(a_Name);
}

DAORelations::DAORelations(std::shared_ptr<dao::Database> a_Database, DAOBase* a_Owner)
    : DAODynaCollection(a_Owner), m_Database(std::move(a_Database))
{
}

dao::HRESULT DAORelations::DoGetCount(int16_t& a_Count) const
{
    return m_Database->GetRelationCount(a_Count);
}

std::unique_ptr<DAORelation> DAORelations::GetItem(const vcl::Variant& a_Index) const
{
    std::shared_ptr<dao::Relation> relation;
    Invoke("DAORelations.GetItem",
           [&]
           {
               return IsName(a_Index) ? m_Database->GetRelation(a_Index.AsString(), relation)
                                      : m_Database->GetRelation(Position(a_Index), relation);
           });
    return std::make_unique<DAORelation>(relation, const_cast<DAORelations*>(this));
}

dao::HRESULT DAORelations::DoAppend(DAOBase& a_Object)
{
    // The same check of the kind as for table definitions, here for a relation.
    const auto* relation = dynamic_cast<DAORelation*>(&a_Object);
    if (relation == nullptr)
    {
        throw EDAOConvError("Variant is not of type VT_Dispatch");
    }
    return m_Database->AppendRelation(relation->GetRelation());
}

dao::HRESULT DAORelations::DoDelete(const std::string& a_Name)
{
    return m_Database->DeleteRelation(a_Name);
}
