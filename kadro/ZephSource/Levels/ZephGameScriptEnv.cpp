// The game's script environment: the link table with the methods that level scripts
// call on the script objects of game objects and groups, and the natives.

#include "ZephGame.h"
#include "ZephScriptNatives.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "ZephDebugSwitches.h"
#include "ZephGO.h"

namespace
{
// Declared under this name; lookups ignore case, so scripts may write
// "CZephScriptGameObject", the class that game objects fire their events in.
const char* const MODULE_SCRIPT_CLASS = "CzephScriptGameObject";

struct SZephScriptMethod
{
    const char* m_Name;
    CWSMethodPtr m_Function;
};

// In declaration order.
#define ZEPH_GO_SCRIPT_METHOD_ENTRY(a_Name) SZephScriptMethod{#a_Name, &CZephGO::ScriptMethod_##a_Name},
constexpr SZephScriptMethod MODULE_Methods[] = {ZEPH_GO_SCRIPT_METHODS(ZEPH_GO_SCRIPT_METHOD_ENTRY)};
#undef ZEPH_GO_SCRIPT_METHOD_ENTRY
} // namespace

void CZephGame::CreateScriptEnv()
{
    m_ScriptEnv.reset();
    m_ScriptEnv = std::make_unique<CWSLinkTable>();
    const bool traced = GET_GLOBAL_SETTING_DebugScript().GetInt() != 0;
    for (const SZephScriptMethod& method : MODULE_Methods)
    {
        if (traced)
            WexTrace("Declare method '%s', class %s", method.m_Name, MODULE_SCRIPT_CLASS);
        m_ScriptEnv->AddMethod(MODULE_SCRIPT_CLASS, method.m_Name, method.m_Function);
    }
    for (const char* name : ZEPH_SCRIPT_NATIVES)
        if (const CWSFunctionPtr native = DoFindScriptNative(name))
            m_ScriptEnv->AddFunction(name, native);
}

CWSFunctionPtr CZephGame::DoFindScriptNative(const std::string& a_Name) const
{
    return ZephFindFrameworkNative(a_Name);
}

CWSLinkTable& CZephGame::GetScriptEnv()
{
    WEXASSERT(m_ScriptEnv!=0);
    return *m_ScriptEnv;
}
