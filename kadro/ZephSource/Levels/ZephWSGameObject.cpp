/*
 * Turns a script's method calls on a named object into commands to the game object behind it.
 * Create ties the two together in both directions, and DoCall follows the plain pointer to the
 * game object for as long as it is set. Once that pointer is cleared, a call does nothing beyond a
 * trace line, which needs the script debug setting.
 */
#include "ZephWSGameObject.h"

#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephDebugSwitches.h"
#include "ZephGO.h"

CZephWSGameObject::CZephWSGameObject(CZephSubLevel* a_SubLevel, CZephGO* a_GO)
    : CZephWSObject(a_SubLevel), m_WexName(a_GO->GetWexName()), m_GameObject(a_GO)
{
}

CZephWSGameObject* CZephWSGameObject::Create(CZephSubLevel* a_SubLevel, CZephGO* a_GO)
{
    WEXASSERT(a_GO != 0);
    // Counted from the start, so that a failed assertion deletes it again.
    const CWexRCPointer<CZephWSGameObject> result(new CZephWSGameObject(a_SubLevel, a_GO));
    WEXASSERT(result->m_WexName.length() != 0);
    // The game object's counted reference keeps the new script object alive once the local pointer
    // goes out of scope, so the plain pointer returned below stays valid.
    a_GO->SetWSGameObject(result);
    return result.Get();
}

CWSVnt CZephWSGameObject::DoCall(const CWSArgs& a_Arguments, const std::string& a_ClassName,
                                 const std::string& a_MethodName)
{
    const bool traced = GET_GLOBAL_SETTING_DebugScript().GetInt() != 0;
    if (m_GameObject)
    {
        if (traced)
            WexTrace("Script call %s::%s( %s ) on single object %s (class %s)", a_ClassName.c_str(),
                     a_MethodName.c_str(), ZephWSArgumentsToString(a_Arguments).c_str(),
                     m_GameObject->GetWexName().c_str(), WexGetClassName(*m_GameObject).c_str());
        m_GameObject->OnCommand(a_MethodName, nullptr, a_Arguments);
    }
    else if (traced)
    {
        WexTrace("Script call %s::%s( %s ) FAILS on single object NULL (WexName is/was %s)",
                 a_ClassName.c_str(), a_MethodName.c_str(), ZephWSArgumentsToString(a_Arguments).c_str(),
                 m_WexName.c_str());
    }
    // The value is the same whether the command was handled, ignored or had no object to go to, so
    // a script cannot tell these cases apart.
    return CWSVnt();
}

std::string CZephWSGameObject::GetDescription() const
{
    return WexFormat("%s '%s'", WexGetClassName(*this).c_str(), m_WexName.c_str());
}
