/*
 * Implements the storage layer's database, connection and query on top of SQLite. The connection
 * writes INSERT, UPDATE, DELETE and single-row SELECT statements from an object's description and
 * binds the values; the query runs SQL given to it, with parameters bound by name. Opening a query
 * copies the complete result into m_Rows, after which moving only changes m_Row. ToEngine and
 * FromEngine convert values on the way in and out. The engine exists only between the connection's
 * DoOpen and DoClose, so a connection must be open before any statement runs.
 */
#include "TestBackEnd.h"

#include "AppModel.h"
#include "AppObj.h"
#include "DbExceptions.h"
#include "LocaleCompare.h"
#include "PropRefList.h"
#include "SQLBuilder.h"

#include "sqlite/SqlStatement.h"

#include <algorithm>
#include <sqlite3.h>

namespace
{
// Remembers a row index, so it leads back to the same record only while the query holds the same
// rows in the same order.
class TTestBookMark : public TAppQueryBookMark
{
public:
    TTestBookMark(TAppQuery* a_Query, int32_t a_Row) : TAppQueryBookMark(a_Query), Row(a_Row) {}
    int32_t Row;
};

// Empty and null variants both become SQL NULL, so an empty one comes back from FromEngine as
// null. Kinds without a case of their own are passed as integers.
sqlite::Value ToEngine(const vcl::Variant& a_Value)
{
    switch (a_Value.VarType())
    {
    case vcl::varEmpty:
    case vcl::varNull:
        return sqlite::Null{};
    case vcl::varString:
        return a_Value.AsString();
    case vcl::varDouble:
    case vcl::varCurrency:
        return a_Value.AsDouble();
    default:
        return int64_t{a_Value.AsInteger()};
    }
}

// Integers return as 32-bit variants, and whatever is not an integer, real or text returns as
// null.
vcl::Variant FromEngine(const sqlite::Value& a_Value)
{
    if (const auto* number = std::get_if<int64_t>(&a_Value))
    {
        return vcl::Variant(static_cast<int32_t>(*number));
    }
    if (const auto* real = std::get_if<double>(&a_Value))
    {
        return vcl::Variant(*real);
    }
    if (const auto* text = std::get_if<std::string>(&a_Value))
    {
        return vcl::Variant(*text);
    }
    return vcl::Variant::Null();
}
} // namespace

TTestDatabase::TTestDatabase(TAppModel* a_Model, std::string a_File)
    : TAppDatabase(a_Model), m_File(std::move(a_File))
{
    // Called from this constructor so that virtual calls reach the overrides of this class; during
    // the base constructor they would not.
    Init();
}

// SQLITE_CONSTRAINT is the primary code shared by unique, foreign key, not-null and check
// violations. The pointer cast yields null for an exception of another type, which then counts as
// no violation.
bool TTestDatabase::IsIntegrityViolation(const std::exception& a_Exception) const
{
    const auto* error = dynamic_cast<const sqlite::Error*>(&a_Exception);
    return error != nullptr && error->PrimaryCode() == SQLITE_CONSTRAINT;
}

std::unique_ptr<TAppDbTableInfo> TTestDatabase::CreateDbTableInfo()
{
    return std::make_unique<TAppDbTableInfo>();
}

std::unique_ptr<TAppDatabaseConnection> TTestDatabase::DoCreateConnection()
{
    return std::make_unique<TTestConnection>(this);
}

std::unique_ptr<TAppQuery> TTestConnection::DoCreateSelectQuery()
{
    return std::make_unique<TTestQuery>(this, QK_SELECT);
}

std::unique_ptr<TAppQuery> TTestConnection::DoCreateActionQuery()
{
    return std::make_unique<TTestQuery>(this, QK_ACTION);
}

void TTestConnection::DoOpen(const std::string& a_UserName, const std::string&)
{
    // Refusing before the engine is created leaves m_Engine null, so GetIsOpen still answers false
    // after the exception.
    if (a_UserName == RefusedUser)
    {
        throw EDBInvalidLogin(ClassName(), ".DoOpen: ", "login refused", "");
    }
    m_Engine = std::make_unique<sqlite::Database>(static_cast<TTestDatabase*>(GetDatabase())->GetFile(),
                                                  sqlite::OpenMode::Create, CompareLocaleOrder);
}

namespace
{
std::string FieldName(const TAppObj* a_AppObj, const TPropRef& a_PropRef)
{
    std::string name;
    a_AppObj->GetObjDesc()->GetPropRefSQLFieldName(a_PropRef, name);
    return SQLName(name, SQL_NAME_QUOTES_STANDARD);
}

std::string TableName(const TAppObj* a_AppObj)
{
    return SQLName(a_AppObj->GetObjDesc()->GetTableName(), SQL_NAME_QUOTES_STANDARD);
}

// Leaves one open "?" for the key. As the condition ends the statement, callers must supply the
// key's value after all others.
std::string KeyCondition(const TAppObj* a_AppObj)
{
    TPropRef key;
    a_AppObj->GetPKPropRef(key);
    return " WHERE " + FieldName(a_AppObj, key) + " = ?";
}

// The stored properties of a_AppObj that a_Take accepts.
template <class Take> std::vector<TPropRef> StoredPropRefs(const TAppObj* a_AppObj, Take&& a_Take)
{
    const TAppObjDesc* description = a_AppObj->GetObjDesc();
    const TAppPropRefList& all = description->GetAllPropRefs();
    std::vector<TPropRef> refs;
    for (int i = 0; i < all.GetCount(); ++i)
    {
        const TPropRef propRef = all.GetPropRef(i);
        const TAppProp* prop = a_AppObj->GetPropByRef(propRef);
        // The null test has to precede a_Take, which receives a reference to the property.
        if (description->IsPropRefStored(propRef) && prop != nullptr && a_Take(*prop))
        {
            refs.push_back(propRef);
        }
    }
    return refs;
}
} // namespace

int32_t TTestConnection::DoDeleteAppObj(TAppObj* a_AppObj)
{
    m_Engine->Execute("DELETE FROM " + TableName(a_AppObj) + KeyCondition(a_AppObj),
                      {ToEngine(a_AppObj->GetPKProp()->GetAsVariant())});
    // Zero means that no row had this key.
    return m_Engine->Changes();
}

// Uninitialised properties are left out of the statement, so the table's own defaults apply to
// them. Names, marks and values grow in the same loop, which keeps the nth mark matched to the nth
// value. Failure is reported by an exception, not by the result.
bool TTestConnection::DoInsertAppObj(TAppObj* a_AppObj)
{
    const auto refs = StoredPropRefs(a_AppObj, [](const TAppProp& a_Prop) { return a_Prop.IsInitialized(); });
    std::string columns;
    std::string marks;
    std::vector<sqlite::Value> values;
    for (const TPropRef& propRef : refs)
    {
        columns += (columns.empty() ? "" : ", ") + FieldName(a_AppObj, propRef);
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(ToEngine(a_AppObj->GetPropByRef(propRef)->GetAsVariant()));
    }
    m_Engine->Execute("INSERT INTO " + TableName(a_AppObj) + " (" + columns + ") VALUES (" + marks + ")",
                      values);
    TAppProp* key = a_AppObj->GetPKProp();
    // A key that was left open is numbered by SQLite. Reading it back lets later updates and
    // deletes find the row through this object.
    if (!key->IsInitialized() && key->GetPropDesc()->HasFlag(PF_AUTOINC))
    {
        key->SetAsVariant(vcl::Variant(static_cast<int32_t>(m_Engine->LastInsertRowId())));
    }
    return true;
}

// Columns are selected in the order of a_PropRefs, so column i belongs to reference i when the
// values are assigned. If no row has the key, the object is left untouched.
bool TTestConnection::DoLoadAppObj(TAppObj* a_AppObj, const TAppPropRefList& a_PropRefs)
{
    std::string columns;
    for (int i = 0; i < a_PropRefs.GetCount(); ++i)
    {
        columns += (i == 0 ? "" : ", ") + FieldName(a_AppObj, a_PropRefs.GetPropRef(i));
    }
    const auto select =
        m_Engine->Prepare("SELECT " + columns + " FROM " + TableName(a_AppObj) + KeyCondition(a_AppObj));
    // Parameters are numbered from 1, the columns read below from 0.
    select->Bind(1, ToEngine(a_AppObj->GetPKProp()->GetAsVariant()));
    if (!select->Step())
    {
        return false;
    }
    for (int i = 0; i < a_PropRefs.GetCount(); ++i)
    {
        GetProp(a_AppObj, a_PropRefs.GetPropRef(i), true)->SetAsVariant(FromEngine(select->Column(i)));
    }
    return true;
}

// Mode 1 writes all initialised stored properties and mode 0 only the modified ones; another mode
// selects nothing. With only Title changed, mode 0 sets that single column and binds two values,
// the title and then the key.
int32_t TTestConnection::DoUpdateAppObj(TAppObj* a_AppObj, uint8_t a_UpdateMode, uint8_t)
{
    const auto refs =
        StoredPropRefs(a_AppObj,
                       [&](const TAppProp& a_Prop) {
                           return a_Prop.IsInitialized() &&
                                  (a_UpdateMode == 1 || (a_UpdateMode == 0 && a_Prop.IsModified()));
                       });
    // SET needs at least one assignment, and asking Changes without running an update would return
    // an earlier statement's count.
    if (refs.empty())
    {
        return 0;
    }
    std::string assignments;
    std::vector<sqlite::Value> values;
    for (const TPropRef& propRef : refs)
    {
        assignments += (assignments.empty() ? "" : ", ") + FieldName(a_AppObj, propRef) + " = ?";
        values.push_back(ToEngine(a_AppObj->GetPropByRef(propRef)->GetAsVariant()));
    }
    values.push_back(ToEngine(a_AppObj->GetPKProp()->GetAsVariant()));
    m_Engine->Execute("UPDATE " + TableName(a_AppObj) + " SET " + assignments + KeyCondition(a_AppObj),
                      values);
    return m_Engine->Changes();
}

std::unique_ptr<sqlite::Statement> TTestQuery::Prepared()
{
    auto statement = static_cast<TTestConnection*>(GetConnection())->GetEngine().Prepare(m_SQL);
    for (int i = 0; i < GetParamCount(); ++i)
    {
        const int index = statement->ParameterIndex(":" + GetParam(i)->GetName());
        // SQLite answers 0 for a name the statement does not contain, so parameters the SQL does
        // not mention are skipped.
        if (index > 0)
        {
            statement->Bind(index, ToEngine(GetParam(i)->GetValue()));
        }
    }
    return statement;
}

void TTestQuery::DoOpen()
{
    const auto statement = Prepared();
    // Counted after Prepared, so a statement that fails to prepare is not counted as a run.
    ++m_EngineRuns;
    m_Rows.clear();
    while (statement->Step())
    {
        std::vector<sqlite::Value> row;
        for (int column = 0; column < statement->ColumnCount(); ++column)
        {
            row.push_back(statement->Column(column));
        }
        m_Rows.push_back(std::move(row));
    }
    m_Columns.clear();
    for (int column = 0; column < statement->ColumnCount(); ++column)
    {
        m_Columns.push_back(statement->ColumnName(column));
    }
    // From here on index 0 holds the statement's last row; FetchFirst takes this into account.
    if (GetReverse())
    {
        std::reverse(m_Rows.begin(), m_Rows.end());
    }
    m_Open = true;
    // With an empty result this is still no record, since AtRecord also compares with the row
    // count.
    m_Row = 0;
}

void TTestQuery::DoExecute()
{
    try
    {
        const auto statement = Prepared();
        // Stepping is what executes the statement; rows it may return are ignored.
        while (statement->Step())
        {
        }
    }
    catch (const sqlite::Error& error)
    {
        // Callers get the message text only, without the engine's error code.
        throw vcl::Exception(error.what());
    }
    m_RowsAffected = static_cast<TTestConnection*>(GetConnection())->GetEngine().Changes();
}

// The SQL and its parameters are kept, so the query can be opened again.
void TTestQuery::DoClose()
{
    m_Open = false;
    m_Rows.clear();
    m_Row = -1;
}

// Needs the column names read by DoOpen. Keeping their order makes a field's index equal to its
// column index in m_Rows.
void TTestQuery::DoCreateFields()
{
    for (const std::string& column : m_Columns)
    {
        AppendField(column);
    }
}

void TTestQuery::DoGetFieldValue(int a_Index, vcl::Variant& a_Value)
{
    // Off a record, at() throws: a row of -1 turns into a huge index, and the row after the last
    // is out of range too.
    a_Value = FromEngine(m_Rows.at(static_cast<size_t>(m_Row)).at(static_cast<size_t>(a_Index)));
}

// A column's alias, not its position, decides which property receives the value, so the SQL must
// name its columns the way FieldAliasToPropRef expects.
void TTestQuery::DoLoadAppObj(TAppObj* a_AppObj)
{
    for (int i = 0; i < GetFieldCount(); ++i)
    {
        TPropRef propRef;
        FieldAliasToPropRef(GetField(i)->GetName(), propRef);
        vcl::Variant value;
        GetFieldValue(i, value);
        GetProp(a_AppObj, propRef, true)->SetAsVariant(value);
    }
}

TAppQueryBookMark* TTestQuery::DoCreateBookmark()
{
    return new TTestBookMark(this, m_Row);
}

void TTestQuery::DoGotoBookmark(TAppQueryBookMark* a_Bookmark)
{
    m_Row = static_cast<TTestBookMark*>(a_Bookmark)->Row;
}

// The clamp allows one place before the first row and one after the last. With 3 rows, a request
// for 7 lands on 3 and answers false, and MovePrev then returns to row 2.
bool TTestQuery::StandOn(int32_t a_Row)
{
    m_Row = std::clamp(a_Row, -1, GetRecordCount());
    return AtRecord();
}

bool TTestQuery::MoveFirst()
{
    return StandOn(0);
}

bool TTestQuery::MoveLast()
{
    return StandOn(GetRecordCount() - 1);
}

bool TTestQuery::MoveNext()
{
    return StandOn(m_Row + 1);
}

bool TTestQuery::MovePrev()
{
    return StandOn(m_Row - 1);
}

// a_Distance returns the distance really covered. From row 1 of 3, a request for 5 stops at 3, so
// it becomes 2 and the answer is false.
bool TTestQuery::MoveBy(int32_t& a_Distance)
{
    const int32_t from = m_Row;
    const bool at = StandOn(m_Row + a_Distance);
    a_Distance = m_Row - from;
    return at;
}

bool TTestQuery::FetchFirst()
{
    // After the reversal in DoOpen, the statement's first row is at the end: with 5 rows, index 4.
    return StandOn(GetReverse() ? GetRecordCount() - 1 : 0);
}

void TTestQuery::ClearSQL()
{
    m_SQL.clear();
    ClearParams();
}

void TTestQuery::GetSQLWithParams(std::string& a_Text) const
{
    a_Text = "SQL:\r\n" + m_SQL + "\r\nParameters:\r\n";
    for (int i = 0; i < GetParamCount(); ++i)
    {
        a_Text += GetParam(i)->GetName() + " = " + GetParam(i)->GetAsString() + "\r\n";
    }
}
