#include "TestBackEnd.h"

#include "AppObj.h"
#include "DbExceptions.h"
#include "LocaleCompare.h"

#include "sqlite/SqlStatement.h"

#include <algorithm>
#include <sqlite3.h>

namespace
{
class TTestBookMark : public TAppQueryBookMark
{
public:
    TTestBookMark(TAppQuery* a_Query, int32_t a_Row) : TAppQueryBookMark(a_Query), Row(a_Row) {}
    int32_t Row;
};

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
    Init();
}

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
    if (a_UserName == RefusedUser)
    {
        throw EDBInvalidLogin(ClassName(), ".DoOpen: ", "login refused", "");
    }
    m_Engine = std::make_unique<sqlite::Database>(static_cast<TTestDatabase*>(GetDatabase())->GetFile(),
                                                  sqlite::OpenMode::Create, CompareLocaleOrder);
}

std::unique_ptr<sqlite::Statement> TTestQuery::Prepared()
{
    auto statement = static_cast<TTestConnection*>(GetConnection())->GetEngine().Prepare(m_SQL);
    for (int i = 0; i < GetParamCount(); ++i)
    {
        const int index = statement->ParameterIndex(":" + GetParam(i)->GetName());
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
    if (GetReverse())
    {
        std::reverse(m_Rows.begin(), m_Rows.end());
    }
    m_Open = true;
    m_Row = 0;
}

void TTestQuery::DoExecute()
{
    try
    {
        const auto statement = Prepared();
        while (statement->Step())
        {
        }
    }
    catch (const sqlite::Error& error)
    {
        throw vcl::Exception(error.what());
    }
    m_RowsAffected = static_cast<TTestConnection*>(GetConnection())->GetEngine().Changes();
}

void TTestQuery::DoClose()
{
    m_Open = false;
    m_Rows.clear();
    m_Row = -1;
}

void TTestQuery::DoCreateFields()
{
    for (const std::string& column : m_Columns)
    {
        AppendField(column);
    }
}

void TTestQuery::DoGetFieldValue(int a_Index, vcl::Variant& a_Value)
{
    a_Value = FromEngine(m_Rows.at(static_cast<size_t>(m_Row)).at(static_cast<size_t>(a_Index)));
}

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

bool TTestQuery::MoveBy(int32_t& a_Distance)
{
    const int32_t from = m_Row;
    const bool at = StandOn(m_Row + a_Distance);
    a_Distance = m_Row - from;
    return at;
}

bool TTestQuery::FetchFirst()
{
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
