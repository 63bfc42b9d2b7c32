/*
 * Handles the part of a query that is the same for each database engine: it checks the kind and
 * state, keeps the counters and then calls a virtual Do method for the engine's work. A SELECT
 * goes through Open, reading and Close; an action query goes through Execute, which afterwards
 * marks the written tables as changed. Fields hold no data but ask their query for the value in
 * the current row. Queries share counters on their connection, so each rise there needs its
 * matching fall. Bookmarks must be freed before Close.
 */
#include "DbQuery.h"

#include "App.h"
#include "AppModel.h"
#include "AppObj.h"
#include "AppObjCache.h"
#include "DbClasses.h"
#include "SQLBuilder.h"
#include "WexLocale.h"

#include "crt/CodePage.h"

#include <algorithm>

TAppField::TAppField(int32_t a_Index, TAppQuery* a_Query, std::string a_Name)
    : m_Index(a_Index), m_Name(std::move(a_Name)), m_Query(a_Query)
{
    VCL_ASSERT(a_Query != nullptr, ClassName() + ".Create:  Parameter cannot be nil");
}

// The value is fetched anew at each call, so it follows the cursor; keep the Variant if the value
// is needed after a move.
void TAppField::GetValueFromQuery(vcl::Variant& a_Value) const
{
    VCL_ASSERT(m_Query != nullptr, ClassName() + ".GetValueFromQuery: Field not connected to Query.");
    m_Query->GetFieldValue(m_Index, a_Value);
}

int32_t TAppField::GetAsInteger() const
{
    vcl::Variant value;
    GetValue(value);
    return value.AsInteger();
}

// Notes the record number and the open count of this moment. It also raises the query's bookmark
// count, which Close and the destructor require to be back at zero.
TAppQueryBookMark::TAppQueryBookMark(TAppQuery* a_Query) : m_Query(a_Query)
{
    VCL_ASSERT(a_Query != nullptr, ClassName() + ".Create: no query");
    ++a_Query->m_BookmarkCount;
    m_RecordNr = a_Query->GetRecordNr();
    m_OpenCount = a_Query->m_OpenCount;
}

TAppQueryBookMark::~TAppQueryBookMark()
{
    --m_Query->m_BookmarkCount;
}

// On a single-cursor database FetchAllOnOpen starts as true, so that Open reads all rows and gives
// the connection free at once. SetFetchAllOnOpen can change this before Open. The connection may
// not be null, as it is used right here.
TAppQuery::TAppQuery(TAppDatabaseConnection* a_Connection, uint8_t a_Kind)
    : m_Connection(a_Connection), m_Kind(a_Kind), m_FetchAllOnOpen(a_Connection->GetDatabase()->SingleCursor)
{
    ++m_Connection->m_QueryCount;
}

// The engine's query cannot be closed from here: once this destructor runs the derived part is
// gone, and a virtual call no longer reaches its DoClose.
TAppQuery::~TAppQuery()
{
    GuardedDestroy(
        [&]
        {
            VCL_ASSERT(m_BookmarkCount == 0, ClassName() + ".Destroy: bookmark(s) not freed");
            // Must come before the delete below, since the counter lives in the connection.
            --m_Connection->m_QueryCount;
            if (m_OwnsConnection)
            {
                delete m_Connection;
            }
        });
}

void TAppQuery::Open()
{
    VCL_ASSERT(m_Kind == QK_SELECT, ClassName() + ".Open: not a SELECT query");
    VCL_ASSERT(!GetIsOpen(), ClassName() + ".Open: Query already open");
    // Gives each opening its own number, by which bookmarks of an earlier opening are recognised.
    ++m_OpenCount;
    // The parameter values must be with the engine before it opens the statement, and the fields
    // can be made only from an open result.
    CopyParams();
    DoOpen();
    CreateFields();
    if (m_Connection->GetDatabase()->SingleCursor)
    {
        SetInUse(true);
    }
    if (m_FetchAllOnOpen)
    {
        FetchAll();
        // Fetching everything may leave the cursor elsewhere, so the caller is put back at the
        // first row.
        MoveFirst();
    }
    ++m_Connection->m_OpenQueryCount;
}

void TAppQuery::CreateFields()
{
    VCL_ASSERT(GetIsOpen(), ClassName() + ".CreateFields: Query isn't open.");
    m_Fields.clear();
    DoCreateFields();
}

void TAppQuery::AppendField(const std::string& a_Name)
{
    // The index is the field count before the new one is added, so the first field gets 0 and the
    // index equals the place in m_Fields.
    m_Fields.push_back(std::make_unique<TAppField>(GetFieldCount(), this, a_Name));
}

void TAppQuery::FetchAll()
{
    VCL_ASSERT(m_Kind == QK_SELECT, ClassName() + ".FetchAll: not a SELECT query");
    DoFetchAll();
    SetInUse(false);
}

// Only a real change touches the connection's counter. FetchAll may thus release the query and
// Close may do so again without lowering the count twice.
void TAppQuery::SetInUse(bool a_InUse)
{
    if (a_InUse != m_InUse)
    {
        m_Connection->m_InUseCount += a_InUse ? 1 : -1;
        m_InUse = a_InUse;
    }
}

void TAppQuery::Close()
{
    VCL_ASSERT(m_Kind == QK_SELECT, ClassName() + ".Close: not a SELECT query");
    VCL_ASSERT(m_BookmarkCount == 0, ClassName() + ".Close: bookmark(s) not freed");
    VCL_ASSERT(GetIsOpen(), ClassName() + "Query isn't open.");
    DoClose();
    SetInUse(false);
    --m_Connection->m_OpenQueryCount;
}

// Does nothing for an action query or a closed SELECT, where Close itself would fail its
// assertions.
void TAppQuery::CloseIfOpen()
{
    if (m_Kind == QK_SELECT && GetIsOpen())
    {
        Close();
    }
}

// The tables are marked on all three ways out: success, a vcl::Exception and any other exception.
// The first handler changes the caught object itself, so the bare throw passes on the extended
// message.
void TAppQuery::Execute()
{
    VCL_ASSERT(m_Kind == QK_ACTION, ClassName() + ".Execute: not an action query");
    ++m_OpenCount;
    CopyParams();
    try
    {
        DoExecute();
    }
    catch (vcl::Exception& error)
    {
        // The statement text stays out of the message: users see messages.
        error.SetMessage("Error during executing query: " + error.Message());
        AddExceptionContext(ClassName(), ".Execute: ", "");
        MarkWrittenTablesChanged();
        throw;
    }
    catch (...)
    {
        MarkWrittenTablesChanged();
        throw;
    }
    MarkWrittenTablesChanged();
}

// Finds the tables from the statement text itself. The text is put in upper case first, because
// CreateTableNameList looks for upper-case keywords: "update Klant set" yields KLANT. Each name
// must belong to a type of the model, or the assertion fails; a text without a write keyword marks
// nothing.
void TAppQuery::MarkWrittenTablesChanged()
{
    std::string sql;
    GetSQL(sql);
    for (const std::string& table : CreateTableNameList(crt::AnsiUpperCase(sql)))
    {
        const TAppObjDesc* description = GetApp()->GetObjDescByTableName(table);
        VCL_ASSERT(description != nullptr, " Table " + table + " not found");
        m_Connection->GetDatabase()->MarkTableChanged(description->GetObjClass());
        if (m_Connection->UseAppObjCache)
        {
            // Drops the cached objects of the written class, which may no longer match their rows.
            m_Connection->GetAppObjCache()->RemoveClass(description->GetObjClass());
        }
    }
}

// The query keeps ownership, and the pointer ends with the next CreateFields, which clears the
// list.
TAppField* TAppQuery::GetField(int a_Index) const
{
    VCL_ASSERT(a_Index >= 0 && a_Index < GetFieldCount(), ClassName() + ".GetField:  Array out of bounds");
    return m_Fields[static_cast<size_t>(a_Index)].get();
}

TAppParam* TAppQuery::GetParam(int a_Index) const
{
    VCL_ASSERT(a_Index >= 0 && a_Index < GetParamCount(), ClassName() + ".GetParam:  Array out of bounds");
    return m_Params[static_cast<size_t>(a_Index)].get();
}

std::string TAppQuery::GetParamSQL(const std::string& a_Name) const
{
    return " :" + a_Name + " ";
}

void TAppQuery::AddParam(std::unique_ptr<TAppParam> a_Param)
{
    // The name is read before the parameter is moved away; after BindParam a_Param is empty.
    AddSQL(GetParamSQL(a_Param->GetName()));
    BindParam(std::move(a_Param));
}

// Names are compared exactly, including case. For a known name the existing parameter object stays
// and takes over the value, so its index and pointers to it remain good, and the one passed in is
// destroyed.
void TAppQuery::BindParam(std::unique_ptr<TAppParam> a_Param)
{
    const auto same = std::find_if(m_Params.begin(), m_Params.end(),
                                   [&](const auto& a_Own) { return a_Own->GetName() == a_Param->GetName(); });
    if (same != m_Params.end())
    {
        (*same)->SetValue(a_Param->GetValue());
    }
    else
    {
        m_Params.push_back(std::move(a_Param));
    }
}

// Replaces the present statement instead of extending it. The text is copied line by line and the
// parameters are copied by name, so the builder is not needed afterwards.
void TAppQuery::SQLAddFromQueryBuilder(const TSQLBuilder* a_Builder)
{
    VCL_ASSERT(a_Builder != nullptr, ClassName() + ".SQLAddFromQueryBuilder: QueryNuilder is nil");
    ClearSQL();
    for (int i = 0; i < a_Builder->SQL.Count(); ++i)
    {
        AddSQL(a_Builder->SQL.Strings(i));
    }
    for (const TSQLParam& param : a_Builder->Params)
    {
        const auto same = std::find_if(m_Params.begin(), m_Params.end(),
                                       [&](const auto& a_Own) { return a_Own->GetName() == param.Name; });
        if (same != m_Params.end())
        {
            (*same)->SetValue(param.Value);
        }
        else
        {
            m_Params.push_back(std::make_unique<TAppParam>(param.Name, param.Value));
        }
    }
}

void TAppQuery::SetReverse(bool a_Reverse)
{
    VCL_ASSERT(m_Kind == QK_SELECT, ClassName() + ".SetReverse: invalid for non-SELECT queries");
    m_Reverse = a_Reverse;
}

// The caller receives the bookmark and has to hand it back through FreeBookmark.
TAppQueryBookMark* TAppQuery::CreateBookmark()
{
    VCL_ASSERT(m_Kind == QK_SELECT, ClassName() + ".CreateBookmark: not a SELECT query");
    VCL_ASSERT(GetIsOpen(), ClassName() + ".CreateBookmark: Query isn't open.");
    return AtRecord() ? DoCreateBookmark() : nullptr;
}

// Three things must hold: there is a bookmark, it belongs to this query, and it was made in the
// current opening. One made under open count 1 is refused once the count is 2.
bool TAppQuery::IsValidBookmark(const TAppQueryBookMark* a_Bookmark) const
{
    return a_Bookmark != nullptr && a_Bookmark->GetQuery() == this &&
           a_Bookmark->GetOpenCount() == m_OpenCount;
}

void TAppQuery::GotoBookmark(TAppQueryBookMark* a_Bookmark)
{
    VCL_ASSERT(IsValidBookmark(a_Bookmark), ClassName() + ".GotoBookmark: invalid bookmark");
    VCL_ASSERT(GetIsOpen(), ClassName() + ".GotoBookmark: Query isn't open.");
    DoGotoBookmark(a_Bookmark);
}

void TAppQuery::FreeBookmark(TAppQueryBookMark*& a_Bookmark)
{
    if (a_Bookmark == nullptr)
    {
        return;
    }
    VCL_ASSERT(IsValidBookmark(a_Bookmark), ClassName() + ".FreeBookmark: invalid bookmark");
    // The bookmark's destructor lowers the query's count, so nothing is counted here.
    delete a_Bookmark;
    a_Bookmark = nullptr;
}

// A std::exception during loading becomes an EHarlowe with two texts: the technical one from the
// error and a Dutch sentence for the user. The assertions stand outside the try block, so their
// failures are not reworded.
void TAppQuery::LoadAppObj(TAppObj* a_AppObj)
{
    VCL_ASSERT(m_Kind == QK_SELECT, ClassName() + ".LoadAppObj: not a SELECT query");
    VCL_ASSERT(GetIsOpen(), ClassName() + ".LoadAppObj: Query isn't open.");
    VCL_ASSERT(AtRecord(), ClassName() + ".LoadAppObj: Record does not exist");
    try
    {
        DoLoadAppObj(a_AppObj);
    }
    catch (const std::exception& error)
    {
        const std::string user =
            vcl::Format("Kan %s %s \"%s\" niet inladen.", GetDefiniteArticle(a_AppObj->GetGender()).c_str(),
                        LocaleCase(a_AppObj->GetCaption()).c_str(), a_AppObj->GetDisplayString().c_str());
        throw EHarlowe(ClassName(), ".LoadAppObj: ", error.what(), user);
    }
}

// Takes off the leading P and has the rest converted: "P1_2" passes "1_2" on. A bare "P" is
// refused because at least one character must follow. A rest that cannot be converted ends in the
// same assertion text as a wrong first letter.
void FieldAliasToPropRef(const std::string& a_Alias, TPropRef& a_PropRef)
{
    const std::string message =
        vcl::Format("Field alias \"%s\" is not conform Corvanta standard.\r\nField aliases should be of the "
                    "form \"Px_x...\",\r\nwhere \"x_x...\" is the string representation of the TAppPropRef.",
                    a_Alias.c_str());
    VCL_ASSERT(a_Alias.size() > 1 && a_Alias[0] == 'P', message);
    try
    {
        AnyStringToPropRef(a_Alias.substr(1), a_PropRef);
    }
    catch (const vcl::EConvertError&)
    {
        vcl::AssertionFailed(message, __FILE__, __LINE__);
    }
}
