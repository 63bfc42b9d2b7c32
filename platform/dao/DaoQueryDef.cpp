/*
 * Translates Jet text to SQL on first use, binds parameter values and runs the result as a
 * command, a dynaset or a stored view. Translated caches the translation and sizes the value list
 * with it, so code that indexes m_Values calls it first. Bound prepares a fresh statement for each
 * run, so values stay set from one run to the next until SetSQL drops them. Store lets exceptions
 * escape, while the other operations that can fail report through Guard.
 */
#include "dao/DaoQueryDef.h"

#include "dao/DaoDynaset.h"
#include "sqlite/SqlStatement.h"

#include <algorithm>
#include <cctype>

namespace dao
{
namespace
{
// Decides how a foreign key failure is reported: "delete from T" gives "DELETE", hence Removing
// and ERR_RELATED_RECORDS_EXIST; other verbs give ERR_RELATED_RECORD_REQUIRED.
Writing WritingOf(const std::string& a_Sql)
{
    std::string word;
    for (const char c : a_Sql.substr(0, 6))
    {
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return word == "DELETE" ? Writing::Removing : Writing::Adding;
}
} // namespace

QueryDef::QueryDef(SessionPtr a_Session, std::string a_Name, std::string a_Sql)
    : m_Session(std::move(a_Session)), m_Name(std::move(a_Name)), m_Sql(std::move(a_Sql))
{
}

const JetQuery& QueryDef::Translated()
{
    if (!m_Query)
    {
        m_Query = TranslateJetSql(m_Sql);
        // An empty optional marks a parameter that has not been set, which Bound refuses.
        m_Values.assign(m_Query->Parameters.size(), std::nullopt);
    }
    return *m_Query;
}

HRESULT QueryDef::SetSQL(const std::string& a_Sql)
{
    // Bad text is not noticed here; it fails in the next call that needs the translation.
    m_Sql = a_Sql;
    m_Query.reset();
    m_Values.clear();
    return S_OK;
}

HRESULT QueryDef::GetParameterCount(int16_t& a_Count)
{
    return Guard(*m_Session->Errors, [&] { a_Count = static_cast<int16_t>(Translated().Parameters.size()); });
}

HRESULT QueryDef::GetParameterIndex(const std::string& a_Name, int16_t& a_Index)
{
    return Guard(*m_Session->Errors,
                 [&]
                 {
                     const auto& parameters = Translated().Parameters;
                     const auto found = std::find_if(parameters.begin(), parameters.end(),
                                                     [&](const JetParameter& a_Parameter)
                                                     { return a_Parameter.Name == a_Name; });
                     if (found == parameters.end())
                     {
                         throw EngineError(ERR_ITEM_NOT_FOUND, NoSuchItem(a_Name));
                     }
                     a_Index = static_cast<int16_t>(found - parameters.begin());
                 });
}

HRESULT QueryDef::SetParameterValue(int16_t a_Index, const sqlite::Value& a_Value)
{
    return Guard(*m_Session->Errors,
                 [&]
                 {
                     // Calling Translated here also sizes m_Values, which the assignment below
                     // relies on.
                     if (a_Index < 0 || static_cast<size_t>(a_Index) >= Translated().Parameters.size())
                     {
                         throw EngineError(ERR_ITEM_NOT_FOUND, NoSuchItem(std::to_string(a_Index)));
                     }
                     m_Values[static_cast<size_t>(a_Index)] = a_Value;
                 });
}

std::unique_ptr<sqlite::Statement> QueryDef::Bound()
{
    const JetQuery& query = Translated();
    auto statement = m_Session->OpenFile().Prepare(query.Sql);
    for (size_t i = 0; i < m_Values.size(); ++i)
    {
        if (!m_Values[i])
        {
            throw EngineError(ERR_INVALID_ARGUMENT, "Every one of the " + std::to_string(m_Values.size()) +
                                                        " parameters needs a value.");
        }
        // SQLite counts parameters from 1, so m_Values[0] is bound as number 1.
        statement->Bind(static_cast<int>(i + 1), *m_Values[i]);
    }
    return statement;
}

HRESULT QueryDef::Execute()
{
    std::string sql;
    // Translated under a Guard of its own, because WritingOf needs the SQL before the second Guard
    // starts.
    const HRESULT translated = Guard(*m_Session->Errors, [&] { sql = Translated().Sql; });
    if (Failed(translated))
    {
        return translated;
    }
    return Guard(
        *m_Session->Errors,
        [&]
        {
            const auto statement = Bound();
            // SQLite does the work while stepping; any rows that come back are discarded.
            while (statement->Step())
            {
            }
            // A failing step throws before this line, so the earlier count then stays.
            m_Session->RecordsAffected = m_Session->OpenFile().Changes();
        },
        WritingOf(sql));
}

HRESULT QueryDef::OpenRecordset(int32_t a_Type, std::shared_ptr<Recordset>& a_Result)
{
    return Guard(*m_Session->Errors,
                 [&]
                 {
                     if (a_Type != dbOpenDynaset)
                     {
                         throw EngineError(ERR_INVALID_ARGUMENT, "Query text opens as a dynaset only.");
                     }
                     // The temporary statement lives until the end of this expression, which is
                     // enough because the Dynaset constructor reads all its rows.
                     a_Result = std::make_shared<Dynaset>(m_Session, *Bound());
                 });
}

void QueryDef::Store()
{
    // SQLite does not accept bound parameters in a view.
    if (!Translated().Parameters.empty())
    {
        throw EngineError(ERR_INVALID_ARGUMENT, "A stored query cannot declare parameters.");
    }
    m_Session->OpenFile().Execute("CREATE VIEW " + QuoteIdentifier(m_Name) + " AS " + Translated().Sql);
}
} // namespace dao
