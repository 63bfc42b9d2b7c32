#pragma once
// A query definition: Jet text with its declared parameters, run as a command or opened
// as a dynaset. Parameter values are bound, never written into the text.

#include "dao/DaoSession.h"
#include "dao/JetSql.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dao
{
class Recordset;

class QueryDef
{
public:
    QueryDef(SessionPtr a_Session, std::string a_Name, std::string a_Sql);

    const std::string& GetName() const { return m_Name; }
    HRESULT SetSQL(const std::string& a_Sql);

    HRESULT GetParameterCount(int16_t& a_Count);
    // ERR_ITEM_NOT_FOUND for a name that is not declared.
    HRESULT GetParameterIndex(const std::string& a_Name, int16_t& a_Index);
    HRESULT SetParameterValue(int16_t a_Index, const sqlite::Value& a_Value);

    // Runs it as a command; every declared parameter needs a value.
    HRESULT Execute();
    // Only dynasets (dbOpenDynaset) are made from query text.
    HRESULT OpenRecordset(int32_t a_Type, std::shared_ptr<Recordset>& a_Result);
    HRESULT Close() { return S_OK; }

    // Stores it as a view under its name; throws EngineError or sqlite::Error.
    void Store();

private:
    const JetQuery& Translated();
    std::unique_ptr<sqlite::Statement> Bound();

    SessionPtr m_Session;
    std::string m_Name;
    std::string m_Sql;
    std::optional<JetQuery> m_Query;
    std::vector<std::optional<sqlite::Value>> m_Values;
};
} // namespace dao
