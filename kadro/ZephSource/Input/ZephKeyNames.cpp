/*
 * Translates between key names and key codes through one list that is loaded on first use and
 * kept. The rows come from section "InputKeys" of the game settings file, or from the built-in
 * table when the row count there is not usable. Both directions search the list from the front
 * through GetKeyNames, so with duplicate names or codes the first row wins. Names are matched
 * without regard to case, and a failed search ends in an assert and a fallback result.
 */
#include "ZephInputActions.h"
#include "ZephPlayerFile.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexSetting.h"
#include "WexTrace.h"

#include "crt/Compare.h"

#include <cstdlib>
#include <optional>

namespace
{
// More rows than this in the settings file are taken as damage.
constexpr int MAX_KEY_NAMES = 1024;

// Has no value until the first GetKeyNames call. References and pointers handed out by GetKeyNames
// and FindKeyName lead into this list and end with ResetKeyNamesForTests.
std::optional<CWexList<CZephKeyName>> MODULE_KeyNames;

// Adds one row per character from a_First to a_Last, both included, with codes rising in step:
// from 'A' at 65, 'C' gets 65 + 2 = 67. The characters must therefore be consecutive, as digits
// and ASCII letters are.
void AddKeyNames(CWexList<CZephKeyName>& a_KeyNames, char a_First, char a_Last, int a_FirstCode)
{
    for (char name = a_First; name <= a_Last; ++name)
        a_KeyNames.Add({std::string(1, name), a_FirstCode + (name - a_First)});
}

// "name,code"; without a comma the whole value is the name and its number the code.
CZephKeyName ParseKeyName(const std::string& a_Value)
{
    // The first comma splits, so a name from the file can't contain one: "Enter,13" gives "Enter"
    // and 13, and "65" gives the name "65" with code 65. atoi yields 0 where no number stands.
    const size_t comma = a_Value.find(',');
    if (comma == std::string::npos)
        return {a_Value, std::atoi(a_Value.c_str())};
    return {a_Value.substr(0, comma), std::atoi(a_Value.c_str() + comma + 1)};
}
} // namespace

const CWexList<CZephKeyName>& CZephInputActions::GetKeyNames()
{
    if (!MODULE_KeyNames)
    {
        // Filled apart from the cache, which is set only once the list is complete. Until then a
        // lookup from inside LoadKeyNames would find the cache empty and start loading again.
        CWexList<CZephKeyName> keyNames;
        LoadKeyNames(keyNames);
        MODULE_KeyNames = std::move(keyNames);
    }
    return *MODULE_KeyNames;
}

void CZephInputActions::ResetKeyNamesForTests()
{
    MODULE_KeyNames.reset();
}

void CZephInputActions::LoadKeyNames(CWexList<CZephKeyName>& a_KeyNames)
{
    const std::string iniFileName = ZephGetGameIniFileName();
    // A missing NrKeys counts as 0 and so leads to the built-in names.
    const CWexSetting nrKeys("NrKeys", "InputKeys", 0, iniFileName);
    const int count = nrKeys.GetInt();
    if (count > MAX_KEY_NAMES)
        WexTrace("WARNING!! NrKeys %d in %s is more than %d; the built-in key names are used.", count,
                 iniFileName.c_str(), MAX_KEY_NAMES);
    // Zero and negative counts take the defaults without a warning. 1024 is still read from the
    // file; 1025 is not.
    if (count <= 0 || count > MAX_KEY_NAMES)
    {
        CreateDefaultKeyNames(a_KeyNames);
        return;
    }
    // The file numbers its rows from 1: NrKeys=3 reads Key1, Key2 and Key3.
    for (int keyNr = 1; keyNr <= count; ++keyNr)
    {
        const CWexSetting key(WexFormat("Key%i", keyNr), "InputKeys", "", iniFileName);
        a_KeyNames.Add(ParseKeyName(key.GetValue()));
    }
}

void CZephInputActions::CreateDefaultKeyNames(CWexList<CZephKeyName>& a_KeyNames)
{
    // Replaces whatever the list held, unlike the file branch, which only adds. The rows below
    // come to 90: 24 + 10 + 20 + 5 + 12 + 19.
    a_KeyNames = CWexList<CZephKeyName>(90);
    for (const CZephKeyName& keyName : std::initializer_list<CZephKeyName>{
             {"LeftMouse", 1}, {"RightMouse", 2},   {"MiddleMouse", 4}, {"Backspace", 8}, {"Tab", 9},
             {"Enter", 13},    {"Shift", 16},       {"Control", 17},    {"Alt", 18},      {"Pause", 19},
             {"CapsLock", 20}, {"Escape", 27},      {"Space", 32},      {"PageUp", 33},   {"PageDown", 34},
             {"End", 35},      {"Home", 36},        {"Left", 37},       {"Up", 38},       {"Right", 39},
             {"Down", 40},     {"PrintScreen", 44}, {"Insert", 45},     {"Delete", 46}})
        a_KeyNames.Add(keyName);
    AddKeyNames(a_KeyNames, '0', '9', 48);
    // No row for U.
    AddKeyNames(a_KeyNames, 'A', 'T', 65);
    // Code 85 is skipped together with its letter, so V still starts at 86.
    AddKeyNames(a_KeyNames, 'V', 'Z', 86);
    // F1 gets 112 and F12 gets 123.
    for (int functionKey = 1; functionKey <= 12; ++functionKey)
        a_KeyNames.Add({WexFormat("F%d", functionKey), 111 + functionKey});
    for (const CZephKeyName& keyName : std::initializer_list<CZephKeyName>{{"NumLock", 144},
                                                                           {"ScrollLock", 145},
                                                                           {"LeftShift", 160},
                                                                           {"RightShift", 161},
                                                                           {"LeftControl", 162},
                                                                           {"RightControl", 163},
                                                                           {"LeftAlt", 164},
                                                                           {"RightAlt", 165},
                                                                           {";", 186},
                                                                           {"/", 191},
                                                                           {"`", 192},
                                                                           {"[", 219},
                                                                           {"\\", 220},
                                                                           {"]", 221},
                                                                           {"Quote", 222},
                                                                           {"Plus", 187},
                                                                           {"Comma", 188},
                                                                           {"Minus", 189},
                                                                           {"Period", 190}})
        a_KeyNames.Add(keyName);
}

// Null when no row matches. "escape" finds "Escape", and the row's own spelling is what the
// case-sensitive GetKeyDisplayName needs.
const CZephKeyName* CZephInputActions::FindKeyName(const std::string& a_Name)
{
    for (const CZephKeyName& keyName : GetKeyNames())
        if (crt::EqualNoCase(keyName.m_Name, a_Name))
            return &keyName;
    return nullptr;
}

int CZephInputActions::KeyNameToCode(const std::string& a_Name)
{
    // Where the assert lets the program go on, an unknown name gives -1.
    const CZephKeyName* keyName = FindKeyName(a_Name);
    WEXASSERT_MSG(keyName, WexFormat("No such key '%s'.", a_Name.c_str()));
    return keyName ? keyName->m_Code : -1;
}

// The way back from a code to the list's spelling: 37 gives "Left" with the built-in rows. An
// unknown code asserts and then gives an empty string.
std::string CZephInputActions::KeyCodeToName(int a_Code)
{
    for (const CZephKeyName& keyName : GetKeyNames())
        if (keyName.m_Code == a_Code)
            return keyName.m_Name;
    WEXASSERT_MSG(false, WexFormat("No name for key %i (%X).", a_Code, static_cast<unsigned>(a_Code)));
    return std::string();
}
