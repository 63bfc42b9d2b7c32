/*
 * Supplies the built-in actions and their key combinations. The table serves two purposes: it
 * creates the actions when the settings file lists none, and it resets the bindings of whatever
 * actions are loaded. Resetting goes through the same parsing and binding as texts from the files,
 * so the one-owner rule for combinations holds here too.
 */
#include "ZephInputActions.h"

#include "WexAssert.h"
#include "WexFormat.h"

#include "crt/Compare.h"

namespace
{
struct SDefaultAction
{
    const char* m_Name;
    // Each combination in the form "Alt+Left"; null ends the list early.
    const char* m_Combinations[2];
};

// The actions of the game program in their fixed order: the position is the action's
// number.
constexpr SDefaultAction MODULE_DefaultActions[] = {
    {"Fire", {"Control", "LeftMouse"}},
    {"MoveForward", {"Up"}},
    {"MoveBack", {"Down"}},
    {"TurnLeft", {"Alt+Left"}},
    {"TurnRight", {"Alt+Right"}},
    {"MoveLeft", {"Left"}},
    {"MoveRight", {"Right"}},
    {"MoveUp", {"Home"}},
    {"MoveDown", {"End"}},
    {"Jump", {"Space", "RightMouse"}},
    {"Walk", {"Shift"}},
    {"Weapon0", {"0"}},
    {"Weapon1", {"1"}},
    {"Weapon2", {"2"}},
    {"Weapon3", {"3"}},
    {"Weapon4", {"4"}},
    {"Weapon5", {"5"}},
    {"Weapon6", {"6"}},
    {"Weapon7", {"7"}},
    {"WeaponNext", {"]"}},
    {"WeaponPrev", {"["}},
    {"LookUp", {"PageUp"}},
    {"LookDown", {"PageDown"}},
    {"CenterView", {"Delete"}},
    {"Scores", {"Tab"}},
    {"SizeUp", {"Plus"}},
    {"SizeDown", {"Minus"}},
    {"ToggleConsole", {"`"}},
    {"Menu", {"Escape"}},
    {"Pause", {"P"}},
    {"Quit", {"F12"}},
};

const SDefaultAction* FindDefaultAction(const std::string& a_Name)
{
    for (const SDefaultAction& action : MODULE_DefaultActions)
        if (crt::EqualNoCase(action.m_Name, a_Name))
            return &action;
    return nullptr;
}
} // namespace

void CZephInputActions::CreateDefaultActions()
{
    // Appends to the table, so it must still be empty here.
    for (const SDefaultAction& action : MODULE_DefaultActions)
        m_Actions.Add(CZephInputAction(action.m_Name));
    SetDefaultBindings();
}

void CZephInputActions::SetDefaultBindings()
{
    // Clearing first keeps old combinations from being reported as already bound when the defaults
    // are added.
    ClearAllBindings();
    for (CZephInputAction& action : m_Actions)
    {
        // Looked up by name, not by position, since actions read from the settings file can stand
        // in another order.
        const SDefaultAction* defaults = FindDefaultAction(action.m_Name);
        WEXASSERT_MSG(defaults, WexFormat("Unknown action '%s'.", action.m_Name.c_str()));
        // An action unknown to the built-in table stays in the list without bindings.
        if (!defaults)
            continue;
        CWexList<CZephKeyCombination> combinations;
        for (const char* text : defaults->m_Combinations)
            if (text)
                combinations.Add(ParseBinding(text));
        AddBindings(action, combinations);
    }
    // Has to follow the loop, because the references name bindings by their index.
    ComputeSupersedes();
    m_InputActionState = IAS_LOADED_NOTHING;
}
