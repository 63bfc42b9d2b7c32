/*
 * Answers from a short list kept per object and asks the unit only for events not yet in it; a
 * changed serial empties the list first.
 */
#include "ZephGOScriptHandlers.h"

#include "Wex-Script"

CWSMethod* CZephGOScriptHandlers::Find(const CWSRuntimeUnit& a_Unit, int64_t a_UnitSerial,
                                       const char* a_ClassName, const std::string& a_EventName)
{
    if (a_UnitSerial != m_UnitSerial)
    {
        m_Handlers.clear();
        m_UnitSerial = a_UnitSerial;
    }
    for (const SHandler& handler : m_Handlers)
        if (handler.m_EventName == a_EventName)
            return handler.m_Method;
    CWSMethod* method = a_Unit.FindEvent(a_ClassName, a_EventName);
    // The class name is not part of the entry, so one instance must serve one script class only.
    m_Handlers.push_back(SHandler{a_EventName, method});
    return method;
}
