/*
 * Moves actions, key names and bindings between the action table and the settings files. Actions
 * and key names are stored as numbered rows with a count, bindings as one text per action under
 * the action's name. Loading bindings replaces those of all actions, with the previous ones as
 * defaults. The order of the actions matters: where two claim the same combination, the later one
 * gets it.
 */
#include "ZephInputActions.h"
#include "ZephPlayerFile.h"

#include "WexFormat.h"
#include "WexSetting.h"
#include "WexTrace.h"

#include <vector>

namespace
{
// More actions than this in the settings file are taken as damage.
constexpr int MAX_ACTIONS = 256;

// Sets the value and writes it to the file at once, unless the file has it already.
void WriteSetting(const std::string& a_Key, const std::string& a_Section, const std::string& a_Value)
{
    CWexSetting setting(a_Key, a_Section, a_Value, ZephGetGameIniFileName());
    setting.SetWriteBack(true);
    setting.SetValue(a_Value);
}
} // namespace

void CZephInputActions::LoadActions()
{
    const std::string iniFileName = ZephGetGameIniFileName();
    const CWexSetting nrActions("NrActions", "InputActions", 0, iniFileName);
    const int count = nrActions.GetInt();
    if (count > MAX_ACTIONS)
        WexTrace("WARNING!! NrActions %d in %s is more than %d; the built-in actions are used.", count,
                 iniFileName.c_str(), MAX_ACTIONS);
    // A missing count reads as 0 and also leads here; 256 is still accepted, 257 is not.
    if (count < 1 || count > MAX_ACTIONS)
    {
        CreateDefaultActions();
        return;
    }
    // Rows count from 1 and action numbers from 0, so "Action1" becomes action 0.
    for (int actionNr = 1; actionNr <= count; ++actionNr)
    {
        const CWexSetting name(WexFormat("Action%i", actionNr), "InputActions", "", iniFileName);
        m_Actions.Add(CZephInputAction(name.GetValue()));
    }
}

void CZephInputActions::SaveActions() const
{
    for (int actionNr = 0; actionNr < m_Actions.Count(); ++actionNr)
        WriteSetting(WexFormat("Action%i", actionNr + 1), "InputActions", m_Actions[actionNr].m_Name);
    // The count follows the rows, so it does not announce rows that are still to be written.
    WriteSetting("NrActions", "InputActions", WexFormat("%d", m_Actions.Count()));
}

void CZephInputActions::SaveKeys()
{
    const CWexList<CZephKeyName>& keyNames = GetKeyNames();
    for (int keyNr = 0; keyNr < keyNames.Count(); ++keyNr)
        WriteSetting(WexFormat("Key%i", keyNr + 1), "InputKeys",
                     WexFormat("%s,%i", keyNames[keyNr].m_Name.c_str(), keyNames[keyNr].m_Code));
    WriteSetting("NrKeys", "InputKeys", WexFormat("%d", keyNames.Count()));
}

void CZephInputActions::LoadBindings(const std::string& a_IniFileName, const std::string& a_Section)
{
    // A key missing from the section is written there with the bindings in force.
    std::vector<std::string> defaults;
    // The texts must be taken before the bindings are cleared. They use the plain key names, not
    // the display names, because they are parsed again below.
    for (const CZephInputAction& action : m_Actions)
        defaults.push_back(GetKeyText(action, false));
    ClearAllBindings();
    for (int actionNr = 0; actionNr < m_Actions.Count(); ++actionNr)
    {
        CZephInputAction& action = m_Actions[actionNr];
        const CWexSetting setting(action.m_Name, a_Section, defaults[static_cast<size_t>(actionNr)],
                                  a_IniFileName);
        const std::string& value = setting.GetValue();
        // Everything was cleared above, so a combination found here belongs to an action earlier
        // in the table, which loses it. A combination repeated within this one text is caught
        // later, by AddBindings.
        if (UnbindText(value))
            WexTraceString(
                WexFormat("WARNING!! One of the keys '%s' for action '%s' was already bound to an action.",
                          value.c_str(), action.m_Name.c_str()));
        AddBindingsFromText(action, value);
    }
    // The old references point into the replaced bindings and would be wrong from here on.
    ComputeSupersedes();
}
