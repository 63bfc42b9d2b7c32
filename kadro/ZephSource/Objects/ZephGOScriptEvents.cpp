// Firing script events. The sub level holds no script unit yet, so every firing of an
// object with a WexName ends in the error line of a missing script unit.

#include "ZephGO.h"

#include "WexFormat.h"
#include "WexLog.h"
#include "WexTrace.h"
#include "ZephDebugSwitches.h"

namespace
{
bool MODULE_IsTraced()
{
    return GET_GLOBAL_SETTING_DebugScript().GetInt() != 0;
}

// "Name( 1, 2.000000e+00 )", or "Name( )" without arguments.
std::string MODULE_CallText(const std::string& a_EventName, const CWSArgs& a_Arguments)
{
    std::string text = a_EventName + "(";
    for (size_t i = 0; i < a_Arguments.size(); ++i)
        text += (i == 0 ? " " : ", ") + ZephWSValueToString(a_Arguments[i]);
    return text + " )";
}
} // namespace

bool CZephGO::FireScriptEvent(const std::string& a_EventName)
{
    return CallScriptEvent(a_EventName, CWSArgs());
}

bool CZephGO::CallScriptEvent(const std::string& a_EventName, const CWSArgs& a_Arguments)
{
    if (m_WexName.empty())
    {
        if (MODULE_IsTraced())
            WexTrace("Event %s not fired for object %s '%s' since object has no valid WexName.",
                     a_EventName.c_str(), GetClassName().c_str(), m_Name.c_str());
        return true;
    }
    if (MODULE_IsTraced())
        WexTrace("Trying to call script event '%s' for %s '%s' (%s)",
                 MODULE_CallText(a_EventName, a_Arguments).c_str(), GetClassName().c_str(), m_Name.c_str(),
                 m_WexName.c_str());
    if (m_SubLevel.IsNull())
        return ReportScriptEventError(a_EventName, "Not in sublevel");
    return ReportScriptEventError(a_EventName, "No script unit in sublevel");
}

bool CZephGO::ReportScriptEventError(const std::string& a_EventName, const char* a_Reason) const
{
    WexLogError(__FILE__, __LINE__,
                WexFormat("Can't call script event '%s' for %s '%s' (%s) (error: %s)", a_EventName.c_str(),
                          GetClassName().c_str(), m_Name.c_str(), m_WexName.c_str(), a_Reason));
    return false;
}
