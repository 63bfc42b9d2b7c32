/*
 * Carries out the generic database layer on the BDE: a database hands out connections, a
 * connection turns objects into SQL, and a query passes text and parameters to the engine.
 * Parameter values wait in the base class list until DoCopyParams hands them over by name. A query
 * finds its connection through the unique name the connection gave its TDatabase, so connections
 * must outlive their queries, and queries their bookmarks. Row counts and the field-to-property
 * mapping are cached per open and dropped when a query opens or closes.
 */
#include "DbBDEClasses.h"

#include "AppModel.h"
#include "AppObj.h"
#include "CursorStack.h"
#include "LocaleCompare.h"
#include "Owned.h"
#include "SQLBuilder.h"
#include "WexString.h"

#include "bde/BdeErrors.h"

#include <algorithm>

namespace
{
constexpr vcl::TCursor crSQLWait = -17;
constexpr uint16_t GENERAL_SQL_ERROR = 0x3303;

// Counts up and is not lowered when a connection goes, so a name such as BDE_3 is not handed out
// again.
int32_t MODULE_ConnectionCount = 0;

// Shows the SQL-wait cursor for one engine call.
class TSQLWaitCursor
{
public:
    // Cursors are stacked, so scopes may nest: DoInsertAppObj holds one while GetAutoIncs pushes
    // its own, and leaving by an exception pops too.
    TSQLWaitCursor() { PushCursor(crSQLWait); }
    ~TSQLWaitCursor() { PopCursor(); }
    TSQLWaitCursor(const TSQLWaitCursor&) = delete;
    TSQLWaitCursor& operator=(const TSQLWaitCursor&) = delete;
};

std::string Upper(const std::string& a_Text)
{
    std::string upper = a_Text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}
} // namespace

TAppBDEDatabase::TAppBDEDatabase(TAppModel* a_Model) : TAppDatabase(a_Model)
{
    Init();
    bde::SetTextOrder(&CompareLocaleOrder);
}

std::unique_ptr<TAppDbTableInfo> TAppBDEDatabase::CreateDbTableInfo()
{
    return std::make_unique<TAppBDEDbTableInfo>();
}

std::unique_ptr<TAppDatabaseConnection> TAppBDEDatabase::DoCreateConnection()
{
    return GuardMethod(ClassName(), "DoCreateConnection", "",
                       [this] { return std::make_unique<TAppBDEDatabaseConnection>(this); });
}

bool TAppBDEDatabase::IsIntegrityViolation(const std::exception& a_Exception) const
{
    const auto* error = dynamic_cast<const bde::EDBEngineError*>(&a_Exception);
    if (error == nullptr)
    {
        return false;
    }
    // One matching entry in the engine's error list is enough. The general SQL error code counts
    // beside the integrity category, so an entry of another category with that code also answers
    // true.
    for (int i = error->ErrorCount() - 1; i >= 0; --i)
    {
        if (error->Errors(i).Category == bde::ERRCAT_INTEGRITY ||
            error->Errors(i).ErrorCode == GENERAL_SQL_ERROR)
        {
            return true;
        }
    }
    return false;
}

void TAppBDEDatabase::GetAliasNames(vcl::TStringList& a_Names) const
{
    a_Names.Clear();
    bde::AliasList list;
    std::string name;
    while (list.Next(name) != bde::DBIERR_EOF)
    {
        a_Names.Add(name);
    }
}

// Matches the start of an entry against the upper-case name: "password" finds "PASSWORD=x", but an
// entry stored in lower case is not found. At most one entry goes, and a missing one is no error.
void RemoveDatabaseParam(bde::TDatabase& a_Database, const std::string& a_Name)
{
    const std::string prefix = Upper(a_Name);
    auto& params = a_Database.Params;
    const auto found =
        std::find_if(params.begin(), params.end(),
                     [&](const std::string& a_Entry) { return a_Entry.rfind(prefix, 0) == 0; });
    if (found != params.end())
    {
        params.erase(found);
    }
}

void SetDatabaseParam(bde::TDatabase& a_Database, const std::string& a_Name, const std::string& a_Value)
{
    // Removing first keeps one value per name when a connection is opened again: setting "user
    // name" to A and then B leaves just "USER NAME=B".
    RemoveDatabaseParam(a_Database, a_Name);
    a_Database.Params.push_back(Upper(a_Name) + "=" + a_Value);
}

// Both names share one number, so the first connection is BDE_1 and Db_1. The alias is read here,
// so the database's AliasName has to be set before a connection is created.
TAppBDEDatabaseConnection::TAppBDEDatabaseConnection(TAppBDEDatabase* a_Database)
    : TAppDatabaseConnection(a_Database), m_Database(std::make_unique<bde::TDatabase>())
{
    const std::string number = std::to_string(++MODULE_ConnectionCount);
    m_Database->DatabaseName = "BDE_" + number;
    m_Database->Name = "Db_" + number;
    m_Database->AliasName = a_Database->AliasName;
}

TAppBDEDatabaseConnection::~TAppBDEDatabaseConnection()
{
    GuardedDestroy(
        [this]
        {
            VCL_ASSERT(GetQueryCount() == 0, ClassName() + ".Destroy: queries still exist");
            CloseIfOpen();
        });
}

void TAppBDEDatabaseConnection::GetDatabaseName(std::string& a_Name) const
{
    VCL_ASSERT(m_Database != nullptr, ClassName() + ".GetDatabaseName: no database");
    a_Name = m_Database->DatabaseName;
}

void TAppBDEDatabaseConnection::DoOpen(const std::string& a_UserName, const std::string& a_Password)
{
    // The credentials travel in the parameter list, so the login prompt is turned off. The user
    // name stays there after the attempt; the password is taken out on success and on failure.
    SetDatabaseParam(*m_Database, "USER NAME", a_UserName);
    SetDatabaseParam(*m_Database, "PASSWORD", a_Password);
    m_Database->LoginPrompt = false;
    try
    {
        m_Database->Open();
    }
    catch (...)
    {
        // The password stays in no object that outlives the attempt.
        RemoveDatabaseParam(*m_Database, "PASSWORD");
        throw;
    }
    RemoveDatabaseParam(*m_Database, "PASSWORD");
}

// Sets the dialect of statements made by the builder. The ':' prefix has to agree with the ":name"
// placeholders that CreateUpdateQuery writes itself, and the blank suffix separates a parameter
// from the text behind it.
void TAppBDEDatabaseConnection::InitSQLBuilder(TSQLBuilder& a_Builder)
{
    a_Builder.TableAliasSeparator = " ";
    a_Builder.UseJoinSyntax = true;
    a_Builder.TableSeparator = " ";
    a_Builder.UseOuterJoinOperator = true;
    a_Builder.ParamPrefix = ':';
    a_Builder.ParamSuffix = ' ';
    a_Builder.ColumnAliasKeyword = " AS ";
    a_Builder.WildcardChar = '*';
}

std::unique_ptr<TAppQuery> TAppBDEDatabaseConnection::DoCreateSelectQuery()
{
    return std::make_unique<TAppBDEQuery>(this, QK_SELECT);
}

std::unique_ptr<TAppQuery> TAppBDEDatabaseConnection::DoCreateActionQuery()
{
    return std::make_unique<TAppBDEQuery>(this, QK_ACTION);
}

// Finds the row by its primary key alone, without comparing old values, and returns the number of
// rows deleted; 0 means that no row had this key.
int32_t TAppBDEDatabaseConnection::DoDeleteAppObj(TAppObj* a_AppObj)
{
    const TSQLWaitCursor cursor;
    const TOwned<TAppQuery> query = CreateActionQuery();
    query->ClearSQL();
    const TSQLNameQuotes quotes = GetDatabase()->GetSQLNameQuotes();
    TPropRef keyRef;
    a_AppObj->GetPKPropRef(keyRef);
    std::string keyField;
    a_AppObj->GetObjDesc()->GetPropRefSQLFieldName(keyRef, keyField);
    query->AddSQL("DELETE FROM " + SQLName(a_AppObj->GetObjDesc()->GetTableName(), quotes));
    query->AddSQL("WHERE " + SQLName(keyField, quotes));
    const TAppProp* key = a_AppObj->GetPKProp();
    if (key->IsNull())
    {
        // A NULL key matches with IS NULL; "= NULL" would find no row.
        query->AddSQL(" IS NULL");
    }
    else
    {
        query->AddSQL(" = ");
        query->AddParam(std::make_unique<TAppParam>("P0_Param", key->GetAsVariant()));
    }
    query->Execute();
    return query->GetRowsAffected();
}

// Grows two parallel lists, columns and values, in one pass. Volatile and auto-increment
// properties are left out; the others must be allocated and initialized. A NULL property is still
// listed, with the literal NULL, so the column does not fall back on a default of the table.
bool TAppBDEDatabaseConnection::DoInsertAppObj(TAppObj* a_AppObj)
{
    const TSQLWaitCursor cursor;
    TOwned<TAppQuery> query;
    try
    {
        query = CreateActionQuery();
        const TAppObjDesc* description = a_AppObj->GetObjDesc();
        const TSQLNameQuotes quotes = GetDatabase()->GetSQLNameQuotes();
        query->AddSQL("INSERT INTO " + SQLName(description->GetTableName(), quotes));
        std::string columns;
        std::string values;
        int taken = 0;
        TPropRef propRef;
        for (bool more = a_AppObj->GetFirstPropRef(propRef); more; more = a_AppObj->GetNextPropRef(propRef))
        {
            TAppProp* prop = a_AppObj->GetPropByRef(propRef);
            VCL_ASSERT(prop != nullptr,
                       ClassName() + ".DoInsertAppObj: Cannot insert object with unallocated native props");
            const TAppPropDesc* propDesc = prop->GetPropDesc();
            if (propDesc->HasFlag(PF_VOLATILE) || propDesc->HasFlag(PF_AUTOINC))
            {
                continue;
            }
            VCL_ASSERT(prop->IsInitialized(),
                       ClassName() + ".DoInsertAppObj: Cannot insert object with uninitialized native props");
            std::string value = "NULL";
            if (!prop->IsNull())
            {
                // The number is the column's position, not a count of parameters: values 5, NULL
                // and 8 use P0_Param and P2_Param. The gap does no harm, because values are bound
                // by name.
                const std::string name = "P" + std::to_string(taken) + "_Param";
                value = query->GetParamSQL(name);
                query->BindParam(std::make_unique<TAppParam>(name, prop->GetAsVariant()));
            }
            std::string field;
            description->GetPropRefSQLFieldName(propRef, field);
            columns += (taken > 0 ? ", " : "") + SQLName(field, quotes);
            values += (taken > 0 ? ", " : "") + value;
            ++taken;
        }
        if (taken > 0)
        {
            query->AddSQL("  (" + columns + ")");
            query->AddSQL(" VALUES (" + values + ") ");
            query->Execute();
        }
        TAppProp* key = a_AppObj->GetPKProp();
        if (key->GetPropDesc()->HasFlag(PF_AUTOINC))
        {
            GetAutoIncs(a_AppObj, key);
        }
    }
    catch (...)
    {
        query.reset();
        AddExceptionContext(ClassName(), "DoInsertAppObj", "Fout bij toevoegen");
        throw;
    }
    return true;
}

// @@Identity is the last identity value generated on this connection, so the read has to follow
// the INSERT before another one generates a value. Without a row the answer is false and a_Prop
// keeps its value.
bool TAppBDEDatabaseConnection::GetAutoIncs(TAppObj*, TAppProp* a_Prop)
{
    VCL_ASSERT(a_Prop->GetPropDesc()->HasFlag(PF_AUTOINC),
               ClassName() + ".GetAutoIncs: AppProp not an AutoInc-Field");
    const TSQLWaitCursor cursor;
    const TOwned<TAppQuery> query = CreateSelectQuery(false);
    query->AddSQL("SELECT @@Identity");
    query->Open();
    bool found = false;
    if (query->AtRecord())
    {
        vcl::Variant value;
        query->GetFieldValue(0, value);
        a_Prop->SetAsVariant(value);
        found = true;
    }
    query->Close();
    return found;
}

// a_UpdateMode picks the columns to set: 0 the modified ones, 1 all stored ones except key and
// auto-increment, higher none. a_UpdateCheck picks the old values to compare: 0 those of modified
// properties, 1 those of all stored ones, higher none beside the key. With both 0, key ID 7 and
// Name changed from A to B, the text is SET Name = :P0_Param WHERE (ID = :P1_Param) AND (Name =
// :P2_Param), holding B, 7 and A. If Name was changed elsewhere meanwhile, no row matches.
std::unique_ptr<TAppQuery>
TAppBDEDatabaseConnection::CreateUpdateQuery(TAppObj* a_AppObj, uint8_t a_UpdateMode, uint8_t a_UpdateCheck)
{
    std::unique_ptr<TAppQuery> query = CreateActionQuery();
    query->ClearSQL();
    int parameters = 0;
    // "NULL", or the placeholder of a new parameter holding the value.
    auto addValue = [&](const vcl::Variant& a_Value)
    {
        if (a_Value.IsNull())
        {
            return std::string("NULL");
        }
        const std::string name = "P" + std::to_string(parameters++) + "_Param";
        query->BindParam(std::make_unique<TAppParam>(name, a_Value));
        return ":" + name;
    };
    const TAppObjDesc* description = a_AppObj->GetObjDesc();
    const TSQLNameQuotes quotes = GetDatabase()->GetSQLNameQuotes();
    auto field = [&](const TPropRef& a_PropRef)
    {
        std::string name;
        description->GetPropRefSQLFieldName(a_PropRef, name);
        return SQLName(name, quotes);
    };
    auto isStored = [](const TAppProp* a_Prop)
    { return a_Prop != nullptr && a_Prop->IsInitialized() && !a_Prop->GetPropDesc()->HasFlag(PF_VOLATILE); };
    std::string set;
    std::string setLast;
    TPropRef propRef;
    for (bool more = a_AppObj->GetFirstPropRef(propRef); more; more = a_AppObj->GetNextPropRef(propRef))
    {
        const TAppProp* prop = a_AppObj->GetPropByRef(propRef);
        if (!isStored(prop) || prop->GetPropDesc()->HasFlag(PF_AUTOINC) ||
            prop->GetPropDesc()->HasFlag(PF_PRIMARYKEY) || a_UpdateMode > 1 ||
            (a_UpdateMode == 0 && !prop->IsModified()))
        {
            continue;
        }
        // Each piece starts with ", ", and substr(2) below cuts off the first. PF_UPDATE_LAST
        // columns go to the end, so P0_Param may stand behind P1_Param in the text; binding by
        // name makes that harmless.
        const std::string piece = ", " + field(propRef) + " = " + addValue(prop->GetAsVariant());
        (prop->GetPropDesc()->HasFlag(PF_UPDATE_LAST) ? setLast : set) += piece;
    }
    set += setLast;
    TPropRef keyRef;
    a_AppObj->GetPKPropRef(keyRef);
    const TAppProp* key = a_AppObj->GetPKProp();
    // A NULL key or old value is compared with IS NULL, which finds the row.
    auto condition = [&](const TPropRef& a_PropRef, const vcl::Variant& a_Value)
    { return "(" + field(a_PropRef) + (a_Value.IsNull() ? " IS NULL" : " = " + addValue(a_Value)) + ")"; };
    // Without a column to set there is no valid UPDATE, so the caller gets null and has to take it
    // as nothing to do.
    if (set.empty())
    {
        return nullptr;
    }
    std::string where = condition(keyRef, key->GetAsVariant());
    if (a_UpdateCheck <= 1)
    {
        for (bool more = a_AppObj->GetFirstPropRef(propRef); more; more = a_AppObj->GetNextPropRef(propRef))
        {
            const TAppProp* prop = a_AppObj->GetPropByRef(propRef);
            if (PropRefIsEqual(propRef, keyRef) || !isStored(prop) || !prop->HasOldValue() ||
                (a_UpdateCheck == 0 && !prop->IsModified()))
            {
                continue;
            }
            vcl::Variant old;
            prop->GetOldValueAsVariant(old);
            where += " AND " + condition(propRef, old);
        }
    }
    query->AddSQL("UPDATE " + SQLName(description->GetTableName(), quotes));
    query->AddSQL("SET " + set.substr(2));
    query->AddSQL("WHERE " + where);
    return query;
}

// Returns the rows changed. 0 stands both for an object with nothing to set and for a row that no
// longer matches its key or old values; the count does not tell them apart.
int32_t TAppBDEDatabaseConnection::DoUpdateAppObj(TAppObj* a_AppObj, uint8_t a_UpdateMode,
                                                  uint8_t a_UpdateCheck)
{
    const TSQLWaitCursor cursor;
    return GuardMethod(ClassName(), "DoUpdateAppObj", "Fout bij wijzigen",
                       [&]
                       {
                           const TOwned<TAppQuery> query =
                               CreateUpdateQuery(a_AppObj, a_UpdateMode, a_UpdateCheck);
                           if (!query)
                           {
                               return 0;
                           }
                           query->Execute();
                           return query->GetRowsAffected();
                       });
}

// Reads the columns in a_PropRefs for the row with the object's own key, which must be set
// beforehand. Without a row the object is not loaded, so it keeps its contents.
bool TAppBDEDatabaseConnection::DoLoadAppObj(TAppObj* a_AppObj, const TAppPropRefList& a_PropRefs)
{
    const TSQLWaitCursor cursor;
    const TOwned<TAppQuery> query = CreateSelectQuery(false);
    const std::unique_ptr<TSQLBuilder> builder = CreateSQLBuilder();
    builder->SetAppObjDesc(a_AppObj->GetObjDesc());
    builder->SetSelectPropRefs(&a_PropRefs);
    const TAppProp* key = a_AppObj->GetPKProp();
    builder->AddConditions({WhereOpen(), key, WhereEqual(), key->GetAsVariant(), WhereClose()});
    builder->BuildSQL(false);
    query->SQLAddFromQueryBuilder(builder.get());
    query->Open();
    const bool found = query->AtRecord();
    if (found)
    {
        query->LoadAppObj(a_AppObj);
    }
    query->Close();
    return found;
}

// Drops the column list between the first "SELECT " and the first " FROM", blanks included, and
// stops before ORDER BY. In "select a from t order by a" these lie at 0, 8 and 16, so eight
// characters follow the count: "SELECT  Count(*)  FROM T ".
std::string CountStatement(const std::string& a_SQL)
{
    const std::string upper = Upper(a_SQL);
    const size_t select = upper.find("SELECT ");
    const size_t from = upper.find(" FROM");
    const size_t orderBy = upper.find("ORDER BY");
    VCL_ASSERT(select != std::string::npos && from != std::string::npos, "Assertion failure");
    // Built from the upper-case text: values are parameters, and names match without
    // regard to case.
    const size_t end = orderBy == std::string::npos ? upper.size() : orderBy;
    // An ORDER BY ahead of the FROM would make the unsigned difference wrap to a huge length; the
    // test gives an empty tail instead.
    return upper.substr(0, select + 7) + " Count(*) " + upper.substr(from, end > from ? end - from : 0);
}

TAppBDEQueryBookMark::TAppBDEQueryBookMark(TAppQuery* a_Query, bde::TQuery& a_Engine)
    : TAppQueryBookMark(a_Query), m_Engine(a_Engine), m_Bookmark(a_Engine.GetBookmark())
{
}

// Frees through a reference to the engine query, which must therefore still exist; the query's
// destructor asserts that no bookmark is left.
TAppBDEQueryBookMark::~TAppBDEQueryBookMark()
{
    m_Engine.FreeBookmark(m_Bookmark);
}

TAppBDEQuery::TAppBDEQuery(TAppBDEDatabaseConnection* a_Connection, uint8_t a_Kind)
    : TAppQuery(a_Connection, a_Kind), m_Query(std::make_unique<bde::TQuery>())
{
    a_Connection->GetDatabaseName(m_Query->DatabaseName);
}

TAppBDEQuery::~TAppBDEQuery()
{
    // Closing cannot wait for the base destructor: by then m_Query is gone and virtual calls no
    // longer reach this class's DoClose.
    GuardedDestroy(
        [this]
        {
            VCL_ASSERT(GetBookmarkCount() == 0, ClassName() + ".Destroy: bookmark(s) not freed");
            CloseIfOpen();
        });
}

void TAppBDEQuery::GetSQL(std::string& a_Text) const
{
    a_Text.clear();
    for (size_t i = 0; i < m_Query->SQL.size(); ++i)
    {
        a_Text += (i > 0 ? "\r\n" : "") + m_Query->SQL[i];
    }
}

// The base class keeps its own parameter list, and a leftover there would be handed by
// DoCopyParams to the next statement. The cached count belonged to the old text as well.
void TAppBDEQuery::ClearSQL()
{
    m_Query->Clear();
    ClearParams();
    m_RecordCount = -1;
}

void TAppBDEQuery::GetSQLWithParams(std::string& a_Text) const
{
    a_Text = "SQL:\r\n";
    for (const std::string& line : m_Query->SQL)
    {
        a_Text += "  " + line + " \r\n";
    }
    if (m_Query->ParamCount() > 0)
    {
        a_Text += "Parameters:\r\n";
        for (const std::string& name : m_Query->ParamNames())
        {
            a_Text += "  " + name + " = " + vcl::VarToStr(m_Query->GetParam(name)) + " \r\n";
        }
    }
}

void TAppBDEQuery::DoCopyParams()
{
    for (int i = 0; i < GetParamCount(); ++i)
    {
        m_Query->SetParam(GetParam(i)->GetName(), GetParam(i)->GetValue());
    }
}

void TAppBDEQuery::DoOpen()
{
    const TSQLWaitCursor cursor;
    m_RecordCount = -1;
    m_Query->Open();
    m_PropRefs.reset();
}

void TAppBDEQuery::DoClose()
{
    m_Query->Close();
    m_PropRefs.reset();
    m_RecordCount = -1;
}

void TAppBDEQuery::DoExecute()
{
    const TSQLWaitCursor cursor;
    m_Query->ExecSQL();
}

int32_t TAppBDEQuery::GetRowsAffected()
{
    VCL_ASSERT(GetKind() == QK_ACTION, ClassName() + ".GetRowsAffected: not an action query.");
    return m_Query->GetRowsAffected();
}

// Fields are appended in the engine's order, so an index means the same column here, in
// DoGetFieldValue and in GetPropRefByFieldIndex. Fields already present would shift it.
void TAppBDEQuery::DoCreateFields()
{
    VCL_ASSERT(GetFieldCount() == 0, ClassName() + ".DoCreateFields: There are allready fields present.");
    for (int i = 0; i < m_Query->FieldCount(); ++i)
    {
        AppendField(m_Query->FieldName(i));
    }
}

void TAppBDEQuery::DoGetFieldValue(int a_Index, vcl::Variant& a_Value)
{
    a_Value = m_Query->FieldValue(a_Index);
}

// An empty result is at its beginning and end at once; at one end alone there is still a record.
// AtRecord therefore does not show that a loop has run out of rows, but the result of MoveNext
// does.
bool TAppBDEQuery::RecordPresent() const
{
    return !(m_Query->GetBof() && m_Query->GetEof());
}

bool TAppBDEQuery::AtRecord() const
{
    return m_Query->GetActive() && RecordPresent();
}

bool TAppBDEQuery::MoveFirst()
{
    if (!m_Query->GetActive())
    {
        return false;
    }
    // In a reversed query the ends swap here and Step turns its sign, so a loop of MoveFirst and
    // MoveNext runs backwards unchanged. FetchFirst ignores the reversal.
    GetReverse() ? m_Query->Last() : m_Query->First();
    return RecordPresent();
}

bool TAppBDEQuery::MoveLast()
{
    if (!m_Query->GetActive())
    {
        return false;
    }
    GetReverse() ? m_Query->First() : m_Query->Last();
    return RecordPresent();
}

bool TAppBDEQuery::FetchFirst()
{
    if (!m_Query->GetActive())
    {
        return false;
    }
    m_Query->First();
    return RecordPresent();
}

bool TAppBDEQuery::Step(int32_t a_Direction)
{
    return m_Query->GetActive() && m_Query->MoveBy(GetReverse() ? -a_Direction : a_Direction) != 0;
}

// a_Distance goes in as the wish and comes back as the rows really moved, both in the caller's
// direction. Reversed, with 5 asked and three rows left, the engine gets -5, answers -3, and the
// caller reads 3.
bool TAppBDEQuery::MoveBy(int32_t& a_Distance)
{
    const int32_t asked = GetReverse() ? -a_Distance : a_Distance;
    const int32_t moved = m_Query->GetActive() ? m_Query->MoveBy(asked) : 0;
    a_Distance = GetReverse() ? -moved : moved;
    return moved != 0;
}

// Counts with a second query on the same connection, so the position in this one stays put. A
// failure leaves -1, which also means not yet counted, so the next call tries again.
int32_t TAppBDEQuery::GetRecordCount()
{
    if (m_RecordCount != -1)
    {
        return m_RecordCount;
    }
    try
    {
        TAppDatabaseConnection* connection = GetConnection();
        const TOwned<TAppQuery> count = connection->CreateSelectQuery(!connection->GetIsAvailable());
        count->ClearSQL();
        std::string sql;
        GetSQL(sql);
        count->AddSQL(CountStatement(sql));
        for (int i = 0; i < GetParamCount(); ++i)
        {
            // The count text keeps the WHERE part with its placeholders, so each value has to be
            // bound again under its name.
            count->BindParam(std::make_unique<TAppParam>(GetParam(i)->GetName(), GetParam(i)->GetValue()));
        }
        count->Open();
        vcl::Variant value;
        count->GetFieldValue(0, value);
        m_RecordCount = value.AsInteger();
    }
    catch (...)
    {
        m_RecordCount = -1;
    }
    return m_RecordCount;
}

TAppQueryBookMark* TAppBDEQuery::DoCreateBookmark()
{
    return new TAppBDEQueryBookMark(this, *m_Query);
}

void TAppBDEQuery::DoGotoBookmark(TAppQueryBookMark* a_Bookmark)
{
    auto& bookmark = dynamic_cast<TAppBDEQueryBookMark&>(*a_Bookmark);
    m_Query->GotoBookmark(bookmark.GetBookmark());
}

void TAppBDEQuery::GetPropRefByFieldIndex(int a_Index, TPropRef& a_PropRef)
{
    VCL_ASSERT(a_Index >= 0 && a_Index < m_Query->FieldCount(),
               ClassName() + ".GetPropRefByFieldIndex: " + " Array out of bounds");
    // Built on first use with one entry per field, so a field's index also finds its property
    // reference. Loading many rows resolves the aliases just once per open.
    if (!m_PropRefs)
    {
        m_PropRefs = std::make_unique<TAppPropRefList>(false);
        for (int i = 0; i < m_Query->FieldCount(); ++i)
        {
            TPropRef propRef;
            FieldAliasToPropRef(m_Query->FieldName(i), propRef);
            m_PropRefs->Add(propRef);
        }
    }
    m_PropRefs->GetPropRef(a_Index, a_PropRef);
}

// Clears the object first, so properties the statement does not select lose the values of a
// previous row. Change handling is off meanwhile and must be switched on again on both ways out,
// hence the handler.
void TAppBDEQuery::DoLoadAppObj(TAppObj* a_AppObj)
{
    const TSQLWaitCursor cursor;
    a_AppObj->DisableChanged();
    try
    {
        a_AppObj->Clear();
        for (int i = 0; i < m_Query->FieldCount(); ++i)
        {
            TPropRef propRef;
            GetPropRefByFieldIndex(i, propRef);
            TAppProp* prop = nullptr;
            const TAppPropDesc* propDesc = nullptr;
            a_AppObj->GetPropByRefEx(propRef, true, prop, propDesc);
            const vcl::Variant value = m_Query->FieldValue(i);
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
        throw;
    }
    a_AppObj->EnableChanged();
}
