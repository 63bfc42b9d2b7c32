/*
 * Turns a key's internal name into the word the player reads. GetKeyDisplayName looks the name up
 * in a table that gives a text number and a kind of parameter, fetches the parameter's text and
 * lets ZephGetKeyWord join the two. With the English words "LeftMouse" passes 63 and "Mousebutton"
 * and becomes "LeftMousebutton". A name without a row, such as "Enter", comes back unchanged.
 */
#include "ZephInputActions.h"
#include "ZephKeyWords.h"

namespace
{
// The word a display side takes as its parameter.
enum class EKeyWordParameter
{
    NONE,
    MOUSE_BUTTON,
    SHIFT,
    CONTROL,
    ALT,
};

struct SKeyDisplayWord
{
    const char* m_KeyName;
    int m_TextNr;
    EKeyWordParameter m_Parameter;
};

// Arrow keys, mouse buttons and modifier keys share these side texts; the row's parameter tells
// them apart. "Left" and "LeftShift" both use 63, the first with an empty parameter.
constexpr int TEXT_LEFT = 63;
constexpr int TEXT_MIDDLE = 64;
constexpr int TEXT_RIGHT = 65;
constexpr int TEXT_MOUSE_BUTTON = 73;

constexpr SKeyDisplayWord MODULE_DisplayWords[] = {
    {"Space", 62, EKeyWordParameter::NONE},
    {"Left", TEXT_LEFT, EKeyWordParameter::NONE},
    {"Right", TEXT_RIGHT, EKeyWordParameter::NONE},
    {"Up", 66, EKeyWordParameter::NONE},
    {"Down", 67, EKeyWordParameter::NONE},
    {"Quote", 68, EKeyWordParameter::NONE},
    {"Plus", 69, EKeyWordParameter::NONE},
    {"Comma", 70, EKeyWordParameter::NONE},
    {"Minus", 71, EKeyWordParameter::NONE},
    {"Period", 72, EKeyWordParameter::NONE},
    {"LeftMouse", TEXT_LEFT, EKeyWordParameter::MOUSE_BUTTON},
    {"MiddleMouse", TEXT_MIDDLE, EKeyWordParameter::MOUSE_BUTTON},
    {"RightMouse", TEXT_RIGHT, EKeyWordParameter::MOUSE_BUTTON},
    {"LeftShift", TEXT_LEFT, EKeyWordParameter::SHIFT},
    {"RightShift", TEXT_RIGHT, EKeyWordParameter::SHIFT},
    {"LeftControl", TEXT_LEFT, EKeyWordParameter::CONTROL},
    {"RightControl", TEXT_RIGHT, EKeyWordParameter::CONTROL},
    {"LeftAlt", TEXT_LEFT, EKeyWordParameter::ALT},
    {"RightAlt", TEXT_RIGHT, EKeyWordParameter::ALT},
};

std::string ParameterText(EKeyWordParameter a_Parameter)
{
    switch (a_Parameter)
    {
    case EKeyWordParameter::MOUSE_BUTTON:
        // This parameter is itself a numbered text, so it follows the installed lookup; the three
        // modifier names below are the same under every lookup.
        return ZephGetKeyWord(TEXT_MOUSE_BUTTON, std::string());
    case EKeyWordParameter::SHIFT:
        return "Shift";
    case EKeyWordParameter::CONTROL:
        return "Control";
    case EKeyWordParameter::ALT:
        return "Alt";
    case EKeyWordParameter::NONE:
        break;
    }
    return std::string();
}
} // namespace

std::string CZephInputActions::GetKeyDisplayName(const std::string& a_Name)
{
    // Case-sensitive: only the table's own spelling is replaced.
    for (const SKeyDisplayWord& word : MODULE_DisplayWords)
        if (a_Name == word.m_KeyName)
            return ZephGetKeyWord(word.m_TextNr, ParameterText(word.m_Parameter));
    return a_Name;
}
