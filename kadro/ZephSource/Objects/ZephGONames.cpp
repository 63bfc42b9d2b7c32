// Object names, unique in the run, and WexNames, under which the level script knows an
// object.

#include "ZephGO.h"

#include "WexCompare.h"
#include "WexFormat.h"
#include "WexSillyParser.h"
#include "ZephApplication.h"

namespace
{
int MODULE_NameCounter = 0;
} // namespace

std::string CZephGO::MakeNumberedName(const std::string& a_Name)
{
    return WexFormat("%s#%d", a_Name.c_str(), MODULE_NameCounter++);
}

std::string CZephGO::MakeObjectName(const char* a_Name, const char* a_DefaultPrefix)
{
    WEXASSERT(a_DefaultPrefix != 0);
    if (a_Name != nullptr && a_Name[0] != '\0')
        return MakeNumberedName(a_Name);
    return MakeNumberedName(a_DefaultPrefix);
}

void CZephGO::ResetNameCounterForTests()
{
    MODULE_NameCounter = 0;
}

namespace
{
// The words of the name joined by one space; false at the first word that is no
// identifier, with the words before it and the reason.
bool MODULE_ConvertWexName(const std::string& a_Name, std::string& a_Result, std::string& a_Error)
{
    std::string token;
    size_t position = 0;
    while (WexParseNextToken(a_Name, token, a_Error, position))
    {
        if (token.empty())
            return true;
        if (!WexIsIdentifier(token))
        {
            a_Error = WexFormat("Expected alphanumeric character(s); found '%s'", token.c_str());
            return false;
        }
        if (!a_Result.empty())
            a_Result += ' ';
        a_Result += token;
    }
    return false;
}
} // namespace

std::string CZephGO::MakeValidWexName(const std::string& a_Name)
{
    std::string result;
    std::string error;
    if (!MODULE_ConvertWexName(a_Name, result, error))
        CZephApplication::ReportDataError(__FILE__, __LINE__,
                                          WexFormat("CZephGO::MakeValidWexName(): Invalid WexName '%s' (%s)",
                                                    a_Name.c_str(), error.c_str()));
    else if (WexCompareNoCase(result, a_Name) != CR_EQUAL)
        CZephApplication::ReportWarning(WexFormat(
            "CZephGO::MakeValidWexName(): Converted WexName '%s' to '%s'", a_Name.c_str(), result.c_str()));
    return result;
}

std::string CZephGO::ConvertToWexName(const std::string& a_Name)
{
    std::string result;
    std::string error;
    MODULE_ConvertWexName(a_Name, result, error);
    return result;
}

void CZephGO::SetWexName(const std::string& a_Name)
{
    WEXASSERT(!TestSubLevel());
    m_WexName = MakeValidWexName(a_Name);
}
