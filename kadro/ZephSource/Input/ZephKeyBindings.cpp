/*
 * Compares key combinations and keeps each one bound to at most one action. A new binding first
 * removes the same combination from the whole table, so the last action to claim it wins.
 * Combinations are compared as sets: the order of the keys affects only their text. After the
 * bindings have changed, ComputeSupersedes works out which combinations contain others, and the
 * polling relies on its result.
 */
#include "ZephInputActions.h"

#include "WexFormat.h"
#include "WexTrace.h"

namespace
{
// The number of index pairs whose codes are equal.
int CountMatches(const CZephKeyCombination& a_First, const CZephKeyCombination& a_Second)
{
    // Counts pairs, so a code that stands twice in one combination is counted twice. The callers'
    // comparisons with Count() assume that codes do not repeat.
    int matches = 0;
    for (const int first : a_First)
        for (const int second : a_Second)
            if (first == second)
                ++matches;
    return matches;
}
} // namespace

bool CZephInputActions::HasSameKeys(const CZephKeyCombination& a_First, const CZephKeyCombination& a_Second)
{
    // Alt+Left and Left+Alt both have two keys and give two matches, so they are the same
    // combination.
    return a_First.Count() == a_Second.Count() && CountMatches(a_First, a_Second) == a_First.Count();
}

bool CZephInputActions::IsProperSubset(const CZephKeyCombination& a_First,
                                       const CZephKeyCombination& a_Second)
{
    // Left against Alt+Left: 1 key is fewer than 2, and its one match equals its own count. Equal
    // combinations fail the first test.
    return a_First.Count() < a_Second.Count() && CountMatches(a_First, a_Second) == a_First.Count();
}

bool CZephInputActions::RemoveBinding(CZephInputAction& a_Action, const CZephKeyCombination& a_Combination)
{
    bool removed = false;
    int bindingNr = 0;
    while (bindingNr < a_Action.m_Bindings.Count())
    {
        if (HasSameKeys(a_Action.m_Bindings[bindingNr], a_Combination))
        {
            // The last combination moves into the gap and is tested next.
            a_Action.m_Bindings.RemoveAt(bindingNr);
            removed = true;
        }
        else
        {
            ++bindingNr;
        }
    }
    return removed;
}

bool CZephInputActions::UnbindEverywhere(const CZephKeyCombination& a_Combination)
{
    bool removed = false;
    // The |= operator runs the call even when removed is already true, so the search goes through
    // the whole table.
    for (CZephInputAction& action : m_Actions)
        removed |= RemoveBinding(action, a_Combination);
    return removed;
}

bool CZephInputActions::UnbindText(const std::string& a_Text)
{
    bool removed = false;
    // An empty piece gives an empty combination, which matches nothing because none is ever bound.
    for (const CZephKeyCombination& combination : SplitBindings(a_Text))
        removed |= UnbindEverywhere(combination);
    return removed;
}

void CZephInputActions::AddBindings(CZephInputAction& a_Action,
                                    const CWexList<CZephKeyCombination>& a_Combinations)
{
    for (const CZephKeyCombination& combination : a_Combinations)
    {
        // A text with a leading comma, such as ",Space", starts with an empty combination and so
        // binds nothing at all.
        if (combination.Count() == 0)
            return;
        // The search includes a_Action itself: "Space,Space" gives a warning and leaves a single
        // binding.
        if (UnbindEverywhere(combination))
            WexTraceString(WexFormat("WARNING!! Key '%s' for action '%s' was already bound to an action.",
                                     GetBindingText(combination, false).c_str(), a_Action.m_Name.c_str()));
        a_Action.m_Bindings.Add(combination);
    }
}

void CZephInputActions::AddBindingsFromText(CZephInputAction& a_Action, const std::string& a_Text)
{
    AddBindings(a_Action, SplitBindings(a_Text));
}

void CZephInputActions::ClearBindings(CZephInputAction& a_Action)
{
    a_Action.m_Bindings = CWexList<CZephKeyCombination>();
}

// Leaves m_Supersedes as it is, with indices into lists that are now empty. ComputeSupersedes must
// run before the actions are polled again, as both callers see to.
void CZephInputActions::ClearAllBindings()
{
    for (CZephInputAction& action : m_Actions)
        ClearBindings(action);
}

void CZephInputActions::ComputeSupersedes()
{
    for (int actionNr = 0; actionNr < m_Actions.Count(); ++actionNr)
    {
        CZephInputAction& action = m_Actions[actionNr];
        // Starting from an empty list lets this run again after each load without keeping old
        // references.
        action.m_Supersedes = CWexList<CZephActionBindingRef>();
        for (int otherNr = 0; otherNr < m_Actions.Count(); ++otherNr)
        {
            // A wider combination of the same action need not win over the narrower one, since
            // either makes the action active.
            if (otherNr == actionNr)
                continue;
            const CZephInputAction& other = m_Actions[otherNr];
            // With the built-in actions, MoveLeft's "Left" lies within "Alt+Left", binding 0 of
            // TurnLeft, which is action 3, so MoveLeft gets the reference {3, 0}. TurnLeft gets
            // none in return.
            for (const CZephKeyCombination& own : action.m_Bindings)
                for (int otherBindingNr = 0; otherBindingNr < other.m_Bindings.Count(); ++otherBindingNr)
                    if (IsProperSubset(own, other.m_Bindings[otherBindingNr]))
                        action.m_Supersedes.Add({otherNr, otherBindingNr});
        }
    }
}
