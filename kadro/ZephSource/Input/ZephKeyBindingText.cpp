#include "ZephInputActions.h"

#include "WexFormat.h"
#include "WexTrace.h"

#include <algorithm>
#include <string_view>

namespace
{
// The pieces of a text cut at runs of separators. A leading run gives an empty first
// piece; a trailing run gives none.
template <class Func> void ForEachPiece(std::string_view a_Text, std::string_view a_Separators, Func a_Func)
{
    size_t start = 0;
    do
    {
        const size_t end = std::min(a_Text.find_first_of(a_Separators, start), a_Text.size());
        a_Func(std::string(a_Text.substr(start, end - start)));
        start = std::min(a_Text.find_first_not_of(a_Separators, end), a_Text.size());
    } while (start < a_Text.size());
}

// Binding texts come from the settings files: an unknown name is reported and gives the
// code -1, which stays in its combination and is never down, so that the action's other
// keys still work.
int BindingKeyCode(const std::string& a_Name)
{
    if (const CZephKeyName* keyName = CZephInputActions::FindKeyName(a_Name))
        return keyName->m_Code;
    WexTraceString(WexFormat("WARNING!! No such key '%s'.", a_Name.c_str()));
    return -1;
}
} // namespace

CWexList<CZephKeyCombination> CZephInputActions::SplitBindings(const std::string& a_Text)
{
    CWexList<CZephKeyCombination> combinations;
    ForEachPiece(a_Text, ",", [&](const std::string& a_Piece) { combinations.Add(ParseBinding(a_Piece)); });
    return combinations;
}

CZephKeyCombination CZephInputActions::ParseBinding(const std::string& a_Text)
{
    CZephKeyCombination combination;
    if (!a_Text.empty())
        ForEachPiece(a_Text, "+ ",
                     [&](const std::string& a_Piece) { combination.Add(BindingKeyCode(a_Piece)); });
    return combination;
}

std::string CZephInputActions::GetBindingText(const CZephKeyCombination& a_Combination, bool a_Display)
{
    std::string text;
    for (int keyNr = 0; keyNr < a_Combination.Count(); ++keyNr)
    {
        if (keyNr > 0)
            text += '+';
        const std::string name = KeyCodeToName(a_Combination[keyNr]);
        text += a_Display ? GetKeyDisplayName(name) : name;
    }
    return text;
}

std::string CZephInputActions::GetKeyText(const CZephInputAction& a_Action, bool a_Display)
{
    // A combination with an unknown name has no text: written back, it would lose the
    // unknown key and become a shorter combination that can be down.
    std::string text;
    bool first = true;
    for (const CZephKeyCombination& combination : a_Action.m_Bindings)
    {
        if (std::find(combination.begin(), combination.end(), -1) != combination.end())
            continue;
        if (!first)
            text += ',';
        text += GetBindingText(combination, a_Display);
        first = false;
    }
    return text;
}
