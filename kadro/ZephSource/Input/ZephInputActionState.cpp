/*
 * Answers whether an action is active by polling keys, mouse buttons and joystick at the moment of
 * the call. An action is down when all keys of one of its combinations are down and no wider
 * combination of another action is held. TestAction puts the extra key and the repeat timing on
 * top of that. The timing lives in the action itself, so all callers that poll one action with
 * repeat share it, whatever their handle.
 */
#include "ZephInputActions.h"

#include "WexMainWindow.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <utility>

namespace
{
constexpr int MAX_KEY_CODE = 255;

// The state of the mouse button whose key name has this code; none when the code is
// no mouse button's.
std::optional<bool> GetMouseButtonState(const CWexMainWindow& a_Window, int a_Code)
{
    // The button codes come from the key-name table, so a button whose name is not in the table is
    // never matched.
    const std::pair<const char*, bool> buttons[] = {
        {"LeftMouse", a_Window.GetLeftButton()},
        {"MiddleMouse", a_Window.GetMiddleButton()},
        {"RightMouse", a_Window.GetRightButton()},
    };
    for (const auto& [name, down] : buttons)
        if (const CZephKeyName* keyName = CZephInputActions::FindKeyName(name);
            keyName && keyName->m_Code == a_Code)
            return down;
    return std::nullopt;
}
} // namespace

bool CZephInputActions::IsKeyDown(int a_Code, const CWexInputHandle* a_Handle)
{
    // An unknown key name leaves -1 in its combination, which is never down.
    if (a_Code < 0 || a_Code > MAX_KEY_CODE)
        return false;
    CWexMainWindow* window = CWexMainWindow::FindInstance();
    if (!window)
        return false;
    // The joystick counts for every handle.
    if (window->GetJoystick().IsPresent() && window->GetJoystick().IsKeyDown(a_Code))
        return true;
    // A mouse button is decided here even when it is up; the window's key query is not asked about
    // it.
    if (const std::optional<bool> buttonDown = GetMouseButtonState(*window, a_Code))
        return *buttonDown && window->HasInput(a_Handle);
    return window->IsKeyDown(a_Code, a_Handle);
}

bool CZephInputActions::AreAllKeysDown(const CZephKeyCombination& a_Combination,
                                       const CWexInputHandle* a_Handle)
{
    // all_of is true for an empty range, so an empty combination would otherwise count as held.
    if (a_Combination.Count() == 0)
        return false;
    return std::all_of(a_Combination.begin(), a_Combination.end(),
                       [a_Handle](int a_Code) { return IsKeyDown(a_Code, a_Handle); });
}

bool CZephInputActions::IsSuperseded(const CZephInputAction& a_Action, int a_BindingNr,
                                     const CWexInputHandle* a_Handle) const
{
    for (const CZephActionBindingRef& ref : a_Action.m_Supersedes)
    {
        // The references cover all of the action's bindings, so the subset test picks those that
        // concern this one. With the default keys, Alt and Left held together give TurnLeft, and
        // MoveLeft's "Left" is superseded.
        const CZephKeyCombination& wider = m_Actions[ref.m_ActionNr].m_Bindings[ref.m_BindingNr];
        if (IsProperSubset(a_Action.m_Bindings[a_BindingNr], wider) && AreAllKeysDown(wider, a_Handle))
            return true;
    }
    return false;
}

bool CZephInputActions::IsActionDown(const CZephInputAction& a_Action, const CWexInputHandle* a_Handle) const
{
    // One combination that is held and not superseded is enough; a superseded one does not block
    // the others.
    for (int bindingNr = 0; bindingNr < a_Action.m_Bindings.Count(); ++bindingNr)
        if (AreAllKeysDown(a_Action.m_Bindings[bindingNr], a_Handle) &&
            !IsSuperseded(a_Action, bindingNr, a_Handle))
            return true;
    return false;
}

bool CZephInputActions::TestAction(CZephInputAction& a_Action, const CWexInputHandle* a_Handle, bool a_Repeat,
                                   int a_ExtraKey)
{
    bool down = IsActionDown(a_Action, a_Handle);
    // The extra key counts by itself, even while the action's own combinations are superseded.
    if (a_ExtraKey != -1 && IsKeyDown(a_ExtraKey, a_Handle))
        down = true;
    if (!a_Repeat)
        return down;
    const DWORD now = m_Time();
    // Tests the time summed up to the previous poll. After firing at 1000, polls every 100 ms
    // reach 300 at 1300, which is not more than the delay, and 400 at 1400; the poll at 1500
    // fires.
    if (down && a_Action.m_HeldTime > REPEAT_DELAY)
    {
        a_Action.m_LastTime = now;
        a_Action.m_HeldTime = 0;
        return true;
    }
    if (down)
    {
        // Unsigned subtraction follows the timer through its wrap; the sum stops at the
        // largest int.
        const int64_t held = int64_t{a_Action.m_HeldTime} + (now - a_Action.m_LastTime);
        a_Action.m_HeldTime = static_cast<int>(std::min<int64_t>(held, INT_MAX));
        a_Action.m_LastTime = now;
        return false;
    }
    a_Action.m_LastTime = now;
    // A poll with the action up arms it: 301 exceeds the delay, so the next press fires at once.
    a_Action.m_HeldTime = REPEAT_DELAY + 1;
    return false;
}
