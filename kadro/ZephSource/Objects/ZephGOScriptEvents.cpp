// Firing script events: the handler of the object's script class runs in the sub
// level's script unit, with the object's script object as its object.

#include "ZephGO.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexTrace.h"
#include "ZephDebugSwitches.h"
#include "ZephQuitException.h"
#include "ZephWSGameObject.h"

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
    // A blank precedes the first value and ", " each later one, so an empty list leaves just
    // "Name(" for the closing part.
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
    // Read once, so that the trace lines before the handler runs agree with each other.
    const bool traced = MODULE_IsTraced();
    // This test has to come before the others: an object without a WexName then yields true
    // without an error line, even when it has no sub level or script object.
    if (m_WexName.empty())
    {
        if (traced)
            WexTrace("Event %s not fired for object %s '%s' since object has no valid WexName.",
                     a_EventName.c_str(), GetClassName().c_str(), m_Name.c_str());
        return true;
    }
    if (traced)
        WexTrace("Trying to call script event '%s' for %s '%s' (%s)",
                 MODULE_CallText(a_EventName, a_Arguments).c_str(), GetClassName().c_str(), m_Name.c_str(),
                 m_WexName.c_str());
    if (m_SubLevel.IsNull())
        return ReportScriptEventError(a_EventName, "Not in sublevel");
    // The local pointer keeps the sub level counted while the handler runs, even if the script
    // makes the object leave and m_SubLevel is emptied. The unit below is a raw pointer obtained
    // from that sub level.
    const OwnerPointer subLevel = m_SubLevel;
    CWSRuntimeUnit* unit = subLevel->GetWSUnit();
    if (unit == nullptr)
        return ReportScriptEventError(a_EventName, "No script unit in sublevel");
    if (m_WSGameObject.IsNull())
        return ReportScriptEventError(a_EventName, "No script object attached");
    if (traced)
        WexTrace("Calling script event '%s' for %s '%s' (%s)", a_EventName.c_str(), GetClassName().c_str(),
                 m_Name.c_str(), m_WexName.c_str());
    // The serial goes along with the unit because the cache must drop its handlers when another
    // unit has been loaded. The class name comes from a virtual method, so a derived class can
    // direct the search to its own script class.
    CWSMethod* handler =
        m_ScriptHandlers.Find(*unit, subLevel->GetWSUnitSerial(), GetScriptClassName(), a_EventName);
    // A missing handler is cached as null, so firing the event again logs this error again but
    // costs no new search in the unit.
    if (handler == nullptr)
        return ReportScriptEventError(a_EventName, "invalid eventname");
    FireScriptHandler(*unit, handler, a_EventName, a_Arguments);
    // The handler may have switched the tracing.
    if (MODULE_IsTraced())
        WexTraceString("Event successfully fired.");
    return true;
}

void CZephGO::FireScriptHandler(CWSRuntimeUnit& a_Unit, CWSMethod* a_Handler, const std::string& a_EventName,
                                const CWSArgs& a_Arguments)
{
    // Whatever leaves the handler is fatal, but for a quit request met by a loading step
    // the handler ran (a portrait, a sound): that ends the run as everywhere else.
    try
    {
        // CallScriptEvent has already checked that the script object is attached; a new caller
        // must do the same, since the pointer is used here without a test.
        a_Unit.FireEvent(m_WSGameObject->GetHandle(), a_Handler, a_Arguments);
    }
    catch (const std::string& text)
    {
        // For a thrown text the message holds the class and that text, not the event name; only
        // the last clause prints the event.
        WEXASSERT_MSG(false, WexFormat("Couldn't Fire event! [%s.%s]", GetClassName().c_str(), text.c_str()));
    }
    catch (const char* text)
    {
        WEXASSERT_MSG(false, WexFormat("Couldn't Fire event! [%s.%s]", GetClassName().c_str(), text));
    }
    catch (const CWSRuntimeError& error)
    {
        // The second argument is printed before the first: m_Arg2 "A", m_Arg1 "B", text "C" and
        // code 7 end the message with "A.B:C 7".
        WEXASSERT_MSG(false, WexFormat("Couldn't Fire event! Runtime Error %s.%s:%s %d", error.m_Arg2.c_str(),
                                       error.m_Arg1.c_str(), error.m_Text.c_str(), error.m_Code));
    }
    catch (const CZephQuitException&)
    {
        // This clause must stay ahead of the catch-all, which would otherwise turn a quit request
        // into a failed assertion.
        throw;
    }
    catch (...)
    {
        WEXASSERT_MSG(false, WexFormat("Couldn't Fire event [%s.%s]! Unhandled exception", GetClassName().c_str(),
                                       a_EventName.c_str()));
    }
}

void CZephGO::SetWSGameObject(const CWexRCPointer<CZephWSGameObject>& a_WSGameObject)
{
    // Assigning gives up the count on the script object held before. After a null pointer is set,
    // events of an object with a WexName fail with "No script object attached".
    m_WSGameObject = a_WSGameObject;
}

CWexRCPointer<CZephWSGameObject> CZephGO::GetWSGameObjectPtr() const
{
    return m_WSGameObject;
}

bool CZephGO::ReportScriptEventError(const std::string& a_EventName, const char* a_Reason) const
{
    // Logged whether or not script tracing is on. The result is always false, so a failed check
    // can report and return in one statement.
    WexLogError(__FILE__, __LINE__,
                WexFormat("Can't call script event '%s' for %s '%s' (%s) (error: %s)", a_EventName.c_str(),
                          GetClassName().c_str(), m_Name.c_str(), m_WexName.c_str(), a_Reason));
    return false;
}
