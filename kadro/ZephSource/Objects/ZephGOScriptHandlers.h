#pragma once
// The script event handlers of one game object. Each is looked up by its event name in
// the script unit of the object's sub level at its first firing there and kept while that
// unit stays loaded, so that an event fired again costs no search by name. An event the
// script has no handler for is kept as none; a unit loaded anew starts without any.

#include <cstdint>
#include <string>
#include <vector>

class CWSMethod;
class CWSRuntimeUnit;

class CZephGOScriptHandlers
{
public:
    // The handler of the event in the script class of the unit, null when it has none.
    // a_UnitSerial tells the loaded unit from every other one, also from one that was
    // loaded at the same address before.
    CWSMethod* Find(const CWSRuntimeUnit& a_Unit, int64_t a_UnitSerial, const char* a_ClassName,
                    const std::string& a_EventName);

private:
    struct SHandler
    {
        std::string m_EventName;
        CWSMethod* m_Method;
    };

    int64_t m_UnitSerial = 0;
    std::vector<SHandler> m_Handlers;
};
