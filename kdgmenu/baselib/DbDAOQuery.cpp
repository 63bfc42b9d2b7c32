/*
 * Runs SQL through DAO, either directly on the database or, when there are parameters, through a
 * query definition that declares and holds them. DoCopyParams has to build that definition before
 * DoOpen or DoExecute picks between the two. An open recordset is the shared state: movement,
 * field reading and object loading work on its current row. Field wrappers and the
 * column-to-property mapping are built on first use and dropped whenever the recordset changes.
 */
#include "DbDAOClasses.h"

#include "AppObj.h"
#include "FatalError.h"

#include "win32/DebugOutput.h"

namespace
{
// The Jet type a parameter of a_Type is declared with; null for NULL and unassigned.
const char* JetParameterType(vcl::TVarType a_Type)
{
    switch (a_Type)
    {
    case vcl::varSmallint:
        return "INTEGER";
    case vcl::varInteger:
        return "LONG";
    case vcl::varSingle:
        return "SINGLE";
    case vcl::varDouble:
        return "DOUBLE";
    case vcl::varCurrency:
        return "CURRENCY";
    case vcl::varDate:
        return "DATE";
    case vcl::varBoolean:
        return "BIT";
    case vcl::varString:
        return "TEXT";
    default:
        // DoCopyParams turns this null into a fatal error, so a type without a case above, such as
        // a byte array, cannot be passed as a parameter.
        return nullptr;
    }
}
} // namespace

TAppDAOQuery::TAppDAOQuery(TAppDAODatabaseConnection* a_Connection, uint8_t a_Kind)
    : TAppQuery(a_Connection, a_Kind)
{
}

DAODatabase& TAppDAOQuery::Database() const
{
    DAODatabase* database = static_cast<TAppDAODatabaseConnection*>(GetConnection())->GetDAODatabase();
    VCL_ASSERT(database != nullptr, "Assertion failure");
    return *database;
}

TAppDAOQuery::~TAppDAOQuery()
{
    // Done here and not left to the base destructor, because virtual calls made from there would
    // no longer reach this class's overrides.
    CloseIfOpen();
    DropColumns();
    m_QueryDef.reset();
}

std::string TAppDAOQuery::GetParamSQL(const std::string& a_Name) const
{
    return " [" + a_Name + "] ";
}

void TAppDAOQuery::CheckRecordset(const char* a_Method) const
{
    VCL_ASSERT(m_Recordset != nullptr, std::string("TAppDAOQuery.") + a_Method + ": No recordset.");
}

// Wrappers and mapping describe one particular recordset, so both go together; FieldWrapper and
// GetPropMapping build them again when next asked.
void TAppDAOQuery::DropColumns()
{
    m_FieldWrappers.clear();
    m_PropMapping.reset();
}

// Fetches the wrappers of all columns on the first call and keeps them, so reading row after row
// does not look the fields up again. The cache owns the result, which is valid until DropColumns.
DAOField* TAppDAOQuery::FieldWrapper(int a_Index)
{
    if (m_FieldWrappers.empty())
    {
        DAOFields* fields = m_Recordset->GetFields();
        const int16_t count = fields->GetCount();
        for (int16_t i = 0; i < count; ++i)
        {
            m_FieldWrappers.push_back(fields->GetItem(vcl::Variant(int32_t{i})));
        }
    }
    VCL_ASSERT(a_Index >= 0 && a_Index < static_cast<int>(m_FieldWrappers.size()),
               ClassName() + ".DoGetFieldValue: " + " Array out of bounds");
    return m_FieldWrappers[static_cast<size_t>(a_Index)].get();
}

// Declares each parameter in a PARAMETERS clause before the statement, then sets the values by
// name. One varInteger parameter P gives "PARAMETERS  P LONG; " followed by m_SQL; a second one, a
// string Q, adds ",  Q TEXT" before the semicolon. Without parameters no query definition is made
// and m_SQL is run as it stands.
void TAppDAOQuery::DoCopyParams()
{
    if (GetParamCount() == 0)
    {
        return;
    }
    std::string declaration = "PARAMETERS ";
    for (int i = 0; i < GetParamCount(); ++i)
    {
        const vcl::Variant& value = GetParam(i)->GetValue();
        // The declared type is derived from the value, and a NULL has no type to declare.
        VCL_ASSERT(!value.IsEmpty() && !value.IsNull(),
                   ClassName() + ".DoCopyParams: " + "NULL Parameters are not supported in DAO.");
        const char* type = JetParameterType(value.VarType());
        if (type == nullptr)
        {
            RaiseFatalError("Variant type not supported by TAppDAOQuery.DoCopyParams.");
        }
        declaration += (i == 0 ? " " : ",  ") + GetParam(i)->GetName() + " " + type;
    }
    declaration += "; ";
    m_QueryDefSQL = declaration + m_SQL;
    GuardMethod(
        ClassName(), "DoCopyParams", "Fout tijdens aanmaken querydef",
        [&]
        {
            m_QueryDef = Database().CreateQueryDef(vcl::Variant(""), DAOEmptyParam);
            // The SQL must be set before the parameters are fetched, since its PARAMETERS clause
            // is what creates them.
            m_QueryDef->SetSQL(m_QueryDefSQL);
            DAOParameters* parameters = m_QueryDef->GetParameters();
            for (int i = 0; i < GetParamCount(); ++i)
            {
                parameters->GetItem(vcl::Variant(GetParam(i)->GetName()))->SetValue(GetParam(i)->GetValue());
            }
        });
}

void TAppDAOQuery::DoCreateFields()
{
    VCL_ASSERT(m_Recordset != nullptr, ClassName() + ".DoCreateFields: " + "No recordset.");
    // Fields are appended in column order; running this twice would list each column again.
    VCL_ASSERT(GetFieldCount() == 0,
               ClassName() + ".DoCreateFields: " + "There are allready fields present.");
    DAOFields* fields = m_Recordset->GetFields();
    const int16_t count = fields->GetCount();
    for (int16_t i = 0; i < count; ++i)
    {
        AppendField(FieldWrapper(i)->GetName());
    }
}

void TAppDAOQuery::DoGetFieldValue(int a_Index, vcl::Variant& a_Value)
{
    VCL_ASSERT(m_Recordset != nullptr, ClassName() + ".DoGetFieldValue: " + "No recordset.");
    a_Value = FieldWrapper(a_Index)->GetValue();
}

int32_t TAppDAOQuery::GetRowsAffected()
{
    VCL_ASSERT(GetKind() != QK_SELECT, "GetRowsAffected is illegal on a select query.");
    return Database().GetRecordsAffected();
}

// Releases the columns first, then the recordset, then the query definition it may have been
// opened from.
void TAppDAOQuery::DoClose()
{
    if (m_Recordset)
    {
        // Moving the pointer out first leaves the query without a recordset even if Close throws.
        const std::unique_ptr<DAORecordset> recordset = std::move(m_Recordset);
        DropColumns();
        recordset->Close();
    }
    if (m_QueryDef)
    {
        const std::unique_ptr<DAOQueryDef> queryDef = std::move(m_QueryDef);
        m_QueryDefSQL.clear();
        queryDef->Close();
    }
    // Needed for a query that had no recordset; otherwise the columns are already gone.
    DropColumns();
}

TAppQueryBookMark* TAppDAOQuery::DoCreateBookmark()
{
    return new TAppDAOQueryBookMark(this, m_Recordset->GetBookmark());
}

void TAppDAOQuery::DoExecute()
{
    VCL_ASSERT(GetConnection() != nullptr, "Assertion failure");
    // Checked up front, so that a statement on a read-only database fails with a clear message
    // before it reaches DAO.
    VCL_ASSERT(!static_cast<TAppDAODatabase*>(GetConnection()->GetDatabase())->ReadOnly,
               "Cannot execute because the database is opened readonly.");
    GuardMethod(ClassName(), "DoExecute", "Fout tijdens uitvoeren query.",
                [&]
                {
                    if (m_QueryDef)
                    {
                        // The query definition carries the parameter values; m_SQL alone would run
                        // without them.
                        m_QueryDef->Execute(DAOEmptyParam);
                    }
                    else
                    {
                        Database().Execute(m_SQL, DAOEmptyParam);
                    }
                });
}

void TAppDAOQuery::DoFetchAll()
{
    vcl::AssertionFailed("DAO doesn't support FetchAll", __FILE__, __LINE__);
}

void TAppDAOQuery::DoGotoBookmark(TAppQueryBookMark* a_Bookmark)
{
    GuardMethod(ClassName(), "DoGotoBookmark", "",
                [&] { m_Recordset->SetBookmark(static_cast<TAppDAOQueryBookMark*>(a_Bookmark)->Bookmark); });
}

// Opens a dynaset, from the query definition when DoCopyParams made one and otherwise from m_SQL,
// and leaves it on its first row.
void TAppDAOQuery::DoOpen()
{
    try
    {
        m_Recordset = m_QueryDef ? m_QueryDef->OpenRecordset(vcl::Variant(dao::dbOpenDynaset), DAOEmptyParam,
                                                             DAOEmptyParam)
                                 : Database().OpenRecordset(m_SQL, vcl::Variant(dao::dbOpenDynaset),
                                                            DAOEmptyParam, DAOEmptyParam);
    }
    catch (...)
    {
        // The statement and its values go to the trace only: the message may reach a user.
        std::string text;
        GetSQLWithParams(text);
        OutputDebugStringA((ClassName() + ".DoOpen: " + text + "\n").c_str());
        AddExceptionContext(ClassName(), ".DoOpen: ", "Fout tijdens openen recordset.");
        throw;
    }
    // MoveFirst raises an error on a recordset without rows, so an empty result is left as it is.
    if (AtRecord())
    {
        m_Recordset->MoveFirst();
    }
    // Columns cached for an earlier recordset must not serve this one.
    DropColumns();
}

// Fills the object from the current row, matching columns to properties by way of the mapping.
// Change handling is switched off while loading and switched on again on both the normal and the
// failing path; a new early exit must keep that pairing.
void TAppDAOQuery::DoLoadAppObj(TAppObj* a_AppObj)
{
    CheckRecordset("DoLoadAppObj");
    a_AppObj->DisableChanged();
    try
    {
        // Properties for which the row has no column would otherwise keep the values of the object
        // loaded before.
        a_AppObj->Clear();
        for (int i = 0; i < static_cast<int>(m_Recordset->GetFields()->GetCount()); ++i)
        {
            TPropRef propRef;
            GetPropMapping(i, propRef);
            TAppProp* prop = nullptr;
            const TAppPropDesc* propDesc = nullptr;
            a_AppObj->GetPropByRefEx(propRef, true, prop, propDesc);
            const vcl::Variant value = FieldWrapper(i)->GetValue();
            // A required property is cleared instead of being assigned a NULL; other properties do
            // receive the NULL.
            if (propDesc->HasFlag(PF_REQUIRED) && value.IsNull())
            {
                prop->Clear();
            }
            else
            {
                prop->SetAsVariant(value);
            }
        }
    }
    catch (...)
    {
        a_AppObj->EnableChanged();
        AddExceptionContext(ClassName(), ".DoLoadAppObj: ", TAppDAODatabase::GetLastDAOErrorText());
        throw;
    }
    a_AppObj->EnableChanged();
}

// An empty recordset reports both BOF and EOF, so this is also the test for having no rows.
bool TAppDAOQuery::AtRecord() const
{
    CheckRecordset("AtRecord");
    return !m_Recordset->GetBOF() && !m_Recordset->GetEOF();
}

int32_t TAppDAOQuery::GetRecordCount()
{
    VCL_ASSERT(m_Recordset != nullptr, "TAppDAOQuery.RecordCount: No recordset.");
    // There is no current row to bookmark here, so the count below could not restore the position.
    if (!AtRecord())
    {
        return 0;
    }
    return GuardMethod(ClassName(), "RecordCount", "",
                       [&]
                       {
                           const vcl::Variant bookmark = m_Recordset->GetBookmark();
                           // A dynaset counts only the rows visited so far, so the last row has to
                           // be reached before the count is right. The bookmark then brings back
                           // the row that was current.
                           m_Recordset->MoveLast(0);
                           const int32_t count = m_Recordset->GetRecordCount();
                           m_Recordset->SetBookmark(bookmark);
                           return count;
                       });
}

// First in the order the caller sees: with GetReverse set, that is the last row of the recordset.
// Returns false without moving when there is no current row.
bool TAppDAOQuery::MoveFirst()
{
    CheckRecordset("MoveFirst");
    if (!AtRecord())
    {
        return false;
    }
    GetReverse() ? m_Recordset->MoveLast(0) : m_Recordset->MoveFirst();
    return true;
}

bool TAppDAOQuery::MoveLast()
{
    CheckRecordset("MoveLast");
    if (!AtRecord())
    {
        return false;
    }
    GetReverse() ? m_Recordset->MoveFirst() : m_Recordset->MoveLast(0);
    return true;
}

// Unlike MoveFirst this ignores GetReverse and goes to the first row of the recordset itself.
bool TAppDAOQuery::FetchFirst()
{
    CheckRecordset("FetchFirst");
    if (!AtRecord())
    {
        return false;
    }
    m_Recordset->MoveFirst();
    return true;
}

// Shared by MoveNext and MovePrev. A step past either end goes back to the row it came from and
// returns false, so the query stays at a record.
bool TAppDAOQuery::Step(bool a_Forward, const char* a_Method)
{
    CheckRecordset(a_Method);
    const std::string method = std::string(".") + a_Method + (a_Forward ? ": " : " : ");
    VCL_ASSERT(AtRecord(), ClassName() + method + "Not at record");
    return GuardMethod(ClassName(), method, "",
                       [&]
                       {
                           // Forward in normal order and backward in reverse order both mean the
                           // next row of the recordset; the other two combinations mean the
                           // previous one.
                           if (a_Forward != GetReverse())
                           {
                               m_Recordset->MoveNext();
                               if (m_Recordset->GetEOF())
                               {
                                   m_Recordset->MoveLast(0);
                                   return false;
                               }
                               return true;
                           }
                           m_Recordset->MovePrevious();
                           if (m_Recordset->GetBOF())
                           {
                               m_Recordset->MoveFirst();
                               return false;
                           }
                           return true;
                       });
}

bool TAppDAOQuery::MoveNext()
{
    return Step(true, "MoveNext");
}

bool TAppDAOQuery::MovePrev()
{
    return Step(false, "MovePrev");
}

// Moves a_Distance rows in the order the caller sees. When that runs past an end it returns false
// and a_Distance becomes the rows really moved. With 10 rows, from position 7, a distance of 5
// becomes 9 + 1 - 7 = 3; from position 2, a distance of -5 becomes -1 - 2 = -3.
bool TAppDAOQuery::MoveBy(int32_t& a_Distance)
{
    CheckRecordset("MoveBy");
    VCL_ASSERT(AtRecord(), ClassName() + ".MoveBy: " + "Not at record");
    return GuardMethod(ClassName(), ".MoveBy: ", "",
                       [&]
                       {
                           // Read before the move, as the position is no longer usable once the
                           // recordset has left its rows.
                           const int32_t from = m_Recordset->GetAbsolutePosition();
                           m_Recordset->Move(GetReverse() ? -a_Distance : a_Distance, DAOEmptyParam);
                           if (AtRecord())
                           {
                               return true;
                           }
                           // Past an end: the rows moved reach one beyond the first or last row.
                           int32_t moved = -1 - from;
                           if (m_Recordset->GetEOF())
                           {
                               // Going to the last row yields its zero-based position; MoveNext
                               // then returns to EOF. Unlike Step, this leaves the query past the
                               // end, not at a record.
                               m_Recordset->MoveLast(0);
                               moved = m_Recordset->GetAbsolutePosition() + 1 - from;
                               m_Recordset->MoveNext();
                           }
                           // The count was made in recordset order, so a reversed query needs the
                           // sign turned back to the caller's direction.
                           a_Distance = GetReverse() ? -moved : moved;
                           return false;
                       });
}

void TAppDAOQuery::ClearSQL()
{
    m_SQL.clear();
    ClearParams();
}

// A text for people to read: the values are listed below the statement and not filled in, so it
// cannot be run as it is.
void TAppDAOQuery::GetSQLWithParams(std::string& a_Text) const
{
    a_Text = "SQL:\r\n" + m_SQL + " \r\n";
    if (GetParamCount() > 0)
    {
        a_Text += "Parameters:\r\n";
        for (int i = 0; i < GetParamCount(); ++i)
        {
            a_Text += "  " + GetParam(i)->GetName() + " = " + GetParam(i)->GetAsString() + " \r\n";
        }
    }
}

void TAppDAOQuery::CreatePropMapping()
{
    VCL_ASSERT(!m_PropMapping, ClassName() + ".CreatePropMapping: " + "PropMapping already created");
    m_PropMapping = std::make_unique<TAppPropRefList>(false);
    // One entry per column, in column order, because GetPropMapping uses the column number as
    // index into this list.
    for (int i = 0; i < static_cast<int>(m_Recordset->GetFields()->GetCount()); ++i)
    {
        TPropRef propRef;
        FieldAliasToPropRef(FieldWrapper(i)->GetName(), propRef);
        m_PropMapping->Add(propRef);
    }
}

void TAppDAOQuery::GetPropMapping(int a_Column, TPropRef& a_PropRef)
{
    VCL_ASSERT(m_Recordset != nullptr, ClassName() + ".GetPropMapping: " + "No recordset.");
    // Made on first use, since queries that never load objects need no translation of field names
    // into properties.
    if (!m_PropMapping)
    {
        CreatePropMapping();
    }
    VCL_ASSERT(a_Column >= 0 && a_Column < m_PropMapping->GetCount(),
               ClassName() + ".GetPropMapping: " + " Array out of bounds");
    m_PropMapping->GetPropRef(a_Column, a_PropRef);
}
