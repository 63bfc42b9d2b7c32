#pragma once
// The records of the input actions: a key combination, one named action with the
// combinations bound to it, a reference to another action's combination, and one row
// of the key-name table.

#include "WexList.h"

#include "win32/Types.h"

#include <string>

// Key codes (Windows virtual keys) that must all be held together, in the order of
// their text. An empty combination is never bound.
using CZephKeyCombination = CWexList<int>;

// One combination of another action.
struct CZephActionBindingRef
{
    int m_ActionNr = 0;
    int m_BindingNr = 0;
};

struct CZephInputAction
{
    explicit CZephInputAction(const std::string& a_Name) : m_Name(a_Name) {}

    std::string m_Name;
    CWexList<CZephKeyCombination> m_Bindings;
    // The combinations of other actions that strictly contain one of this action's
    // own: while one of those is held, it wins.
    CWexList<CZephActionBindingRef> m_Supersedes;
    // Repeat timing: the time held since the action last fired, and the timer value
    // of the last test.
    int m_HeldTime = 0;
    DWORD m_LastTime = 0;
};

struct CZephKeyName
{
    std::string m_Name;
    int m_Code = 0;
};
