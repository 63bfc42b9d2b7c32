/*
 * Sets up the action table and finds actions by name for the public queries. Bindings are loaded
 * in layers, built-in, then game defaults, then player, and m_InputActionState records the layer
 * reached. Each layer falls back on the one below it, so a reload has to start again from the
 * bottom.
 */
#include "ZephInputActions.h"
#include "ZephPlayerFile.h"

#include "WexAssert.h"
#include "WexFormat.h"

#include "crt/Compare.h"

CZephInputActions::CZephInputActions(TimeFunc a_Time) : m_Time(a_Time)
{
    // The actions must be loaded first: saving writes out this table, and the bindings are read by
    // its action names.
    LoadActions();
    SaveActions();
    SaveKeys();
    LoadDefaults();
}

CZephInputActions::~CZephInputActions() = default;

int CZephInputActions::FindAction(const std::string& a_Name) const
{
    for (int actionNr = 0; actionNr < m_Actions.Count(); ++actionNr)
        if (crt::EqualNoCase(m_Actions[actionNr].m_Name, a_Name))
            return actionNr;
    return -1;
}

bool CZephInputActions::IsActionActive(const std::string& a_Name, const CWexInputHandle* a_Handle,
                                       bool a_Repeat, int a_ExtraKey)
{
    const int actionNr = FindAction(a_Name);
    WEXASSERT_MSG((actionNr!=-1), WexFormat("Unknown action '%s'.", a_Name.c_str()));
    if (actionNr == -1)
        return false;
    return TestAction(m_Actions[actionNr], a_Handle, a_Repeat, a_ExtraKey);
}

std::string CZephInputActions::GetActionKeyText(const std::string& a_Name) const
{
    const int actionNr = FindAction(a_Name);
    WEXASSERT_MSG((actionNr!=-1), WexFormat("Unknown action '%s'.", a_Name.c_str()));
    if (actionNr == -1)
        return std::string();
    return GetKeyText(m_Actions[actionNr], true);
}

void CZephInputActions::LoadDefaults()
{
    // Bindings in force act as defaults for missing keys, so a player's own must not remain here.
    // The reset also sets the state back to IAS_LOADED_NOTHING.
    if (m_InputActionState != IAS_LOADED_NOTHING)
        SetDefaultBindings();
    WEXASSERT(m_InputActionState == IAS_LOADED_NOTHING);
    LoadBindings(ZephGetGameIniFileName(), "InputActionDefaults");
    m_InputActionState = IAS_LOADED_DEFAULTS;
}

void CZephInputActions::LoadKeyBinds()
{
    // True from the second call on; without the reload, one player's bindings would become the
    // next one's defaults.
    if (m_InputActionState != IAS_LOADED_DEFAULTS)
        LoadDefaults();
    WEXASSERT(m_InputActionState == IAS_LOADED_DEFAULTS);
    LoadBindings(ZephGetPlayerIniFileName(), "KeyBinds");
    m_InputActionState = IAS_LOADED_PLAYER;
}
