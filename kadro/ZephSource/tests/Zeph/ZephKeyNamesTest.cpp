/*
 * Checks the table that links key names to key codes, and the names shown to the player. The table
 * is built when first asked for, from the game's settings file or else from the built-in rows, and
 * is then kept, so a test that changes the file has to do so before its first lookup or reset the
 * table afterwards. Lookups by name ignore letter case, and lookups by code take the first
 * matching row. Display names go through a replaceable word function, which is shared state as
 * well and has to be put back.
 */
#include "ZephInputTest.h"
#include "ZephKeyWords.h"

#include <gmock/gmock.h>

#include "WexIniFileSystem.h"

#include <set>

using ::testing::ElementsAre;
using ZephKeyNamesTest = CZephInputTest;

TEST_F(ZephKeyNamesTest, TheBuiltInTableNamesKeysBothWays)
{
    // Each pair is checked in both directions, which works because no code occurs twice in the
    // built-in table.
    struct Case
    {
        const char* name;
        int code;
    };
    const Case cases[] = {
        {"LeftMouse", 1}, {"RightMouse", 2}, {"MiddleMouse", 4}, {"Backspace", 8},  {"Enter", 13},
        {"Shift", 16},    {"Control", 17},   {"Alt", 18},        {"Escape", 27},    {"Space", 32},
        {"PageUp", 33},   {"Left", 37},      {"Down", 40},       {"Delete", 46},    {"0", 48},
        {"9", 57},        {"A", 65},         {"T", 84},          {"V", 86},         {"Z", 90},
        {"F1", 112},      {"F12", 123},      {"NumLock", 144},   {"RightAlt", 165}, {";", 186},
        {"/", 191},       {"`", 192},        {"[", 219},         {"\\", 220},       {"]", 221},
        {"Quote", 222},   {"Plus", 187},     {"Comma", 188},     {"Minus", 189},    {"Period", 190},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(CZephInputActions::KeyNameToCode(test.name), test.code) << test.name;
        EXPECT_EQ(CZephInputActions::KeyCodeToName(test.code), test.name) << test.code;
    }
    EXPECT_EQ(CZephInputActions::KeyNameToCode("escape"), 27) << "names are found in any letter case";
    EXPECT_EQ(CZephInputActions::KeyNameToCode("lEFTmOUSE"), 1);

    const CWexList<CZephKeyName>& table = CZephInputActions::GetKeyNames();
    // An ASSERT, as the rows 0 and 89 are read right after it.
    ASSERT_EQ(table.Count(), 90);
    EXPECT_EQ(table[0].m_Name, "LeftMouse");
    EXPECT_EQ(table[89].m_Name, "Period");
    std::set<int> codes;
    for (const CZephKeyName& row : table)
        EXPECT_TRUE(codes.insert(row.m_Code).second) << "code " << row.m_Code << " twice";
}

TEST_F(ZephKeyNamesTest, UnknownNamesAndCodesAssertAndGiveNothing)
{
    EXPECT_WEXASSERT(CZephInputActions::KeyNameToCode("U"), "keyName");
    // From here assertions are collected and the calls return, so the results for a failed lookup
    // can be seen: -1 for a name, an empty string for a code.
    RecordAssertions();
    EXPECT_EQ(CZephInputActions::KeyNameToCode("U"), -1) << "the table has no row for U";
    EXPECT_EQ(CZephInputActions::KeyNameToCode(""), -1);
    EXPECT_EQ(CZephInputActions::KeyCodeToName(85), "");
    EXPECT_EQ(CZephInputActions::KeyCodeToName(-1), "");
    std::vector<std::string> messages;
    for (const SRecordedAssertion& assertion : RecordedAssertions())
        messages.push_back(assertion.m_Message);
    // The messages give the code in decimal and in hexadecimal: 85 is 55, and -1 shows as the
    // 32-bit FFFFFFFF. The U asked for before recording began is not among them.
    EXPECT_THAT(messages, ElementsAre("No such key 'U'.", "No such key ''.", "No name for key 85 (55).",
                                      "No name for key -1 (FFFFFFFF)."));
}

TEST_F(ZephKeyNamesTest, TheSettingsFileReplacesTheTable)
{
    // Written before the first lookup of this test, so the table is built from these rows and
    // needs no reset.
    m_Game.WriteFile(GAME_INI, "[InputKeys]\r\nNrKeys=4\r\nKey1=Fire Button,65\r\nKey2=Tab\r\nKey3=42\r\n"
                               "Key4=Other,65\r\n");
    const CWexList<CZephKeyName>& table = CZephInputActions::GetKeyNames();
    ASSERT_EQ(table.Count(), 4);
    // A value without a comma is a name whose code is the number it begins with.
    EXPECT_EQ(table[1].m_Name, "Tab");
    EXPECT_EQ(table[1].m_Code, 0);
    EXPECT_EQ(table[2].m_Name, "42");
    EXPECT_EQ(table[2].m_Code, 42);
    // Key1 and Key4 share code 65. By code the earlier row wins, while by name both can be found.
    EXPECT_EQ(CZephInputActions::KeyCodeToName(65), "Fire Button") << "the first row of a code";
    EXPECT_EQ(CZephInputActions::KeyNameToCode("other"), 65);
    // The file replaces the built-in rows and does not add to them, so Escape is gone.
    EXPECT_WEXASSERT(CZephInputActions::KeyNameToCode("Escape"), "keyName");
}

TEST_F(ZephKeyNamesTest, ACountThatIsNoneOrDamagedGivesTheBuiltInTable)
{
    // Zero, a negative number, text and a count far too large are treated alike: Key1 is ignored
    // although it is well formed, and 65 is "A" again.
    for (const char* count : {"0", "-5", "abc", "99999999"})
    {
        SCOPED_TRACE(count);
        m_Game.WriteFile(GAME_INI, std::string("[InputKeys]\r\nNrKeys=") + count + "\r\nKey1=Fire,65\r\n");
        // Two things are kept from the round before, the ini text and the finished table. Both
        // must go, or the loop would test the first count four times.
        CWexIniFileSystem::DeleteInstance();
        CZephInputActions::ResetKeyNamesForTests();
        EXPECT_EQ(CZephInputActions::GetKeyNames().Count(), 90);
        EXPECT_EQ(CZephInputActions::KeyCodeToName(65), "A");
    }
}

TEST_F(ZephKeyNamesTest, DisplayNamesAreTheGameTextsOfTheListedNames)
{
    // One name with its text before and after the word function is set; names without a listed
    // word, such as F5, come out unchanged in both.
    struct Case
    {
        const char* name;
        const char* english;
        const char* dutch;
    };
    const Case cases[] = {
        {"Space", "Space", "Spatie"},
        {"Left", "Left", "Links"},
        {"Right", "Right", "Rechts"},
        {"Up", "Up", "Omhoog"},
        {"Down", "Down", "Omlaag"},
        {"Quote", "Quote", "Quote"},
        {"Plus", "Plus", "Plus"},
        {"Comma", "Comma", "Komma"},
        {"Minus", "Minus", "Min"},
        {"Period", "Period", "Punt"},
        {"LeftMouse", "LeftMousebutton", "MuisknopLinks"},
        {"MiddleMouse", "MiddleMousebutton", "MuisknopMidden"},
        {"RightMouse", "RightMousebutton", "MuisknopRechts"},
        {"LeftShift", "LeftShift", "ShiftLinks"},
        {"RightControl", "RightControl", "ControlRechts"},
        {"LeftAlt", "LeftAlt", "AltLinks"},
        {"F5", "F5", "F5"},
        {"leftmouse", "leftmouse", "leftmouse"}, // the replacement minds the letter case
        {"space", "space", "space"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CZephInputActions::GetKeyDisplayName(test.name), test.english) << test.name;

    // The function gets a word number and a parameter, and decides itself where the parameter
    // goes. That lets the order turn round: LeftShift becomes "%sLinks" filled with "Shift",
    // ShiftLinks.
    ZephSetKeyWordFunction(
        [](int a_Number, const std::string& a_Parameter) -> std::string
        {
            // The order is a contract with the word numbers: entry 0 belongs to
            // ZEPH_FIRST_KEY_WORD, and a moved entry would give another key's text. The last one,
            // "Muisknop", is what fills the mouse button names.
            static const char* const dutch[] = {"Spatie", "%sLinks", "%sMidden", "%sRechts",
                                                "Omhoog", "Omlaag",  "Quote",    "Plus",
                                                "Komma",  "Min",     "Punt",     "Muisknop"};
            std::string word = dutch[a_Number - ZEPH_FIRST_KEY_WORD];
            // Words without a placeholder, such as "Spatie", ignore the parameter.
            if (const size_t at = word.find("%s"); at != std::string::npos)
                word.replace(at, 2, a_Parameter);
            return word;
        });
    for (const Case& test : cases)
        EXPECT_EQ(CZephInputActions::GetKeyDisplayName(test.name), test.dutch) << test.name;
    // Null brings the English words back. The function outlives the test that sets it, so leaving
    // it would change the names seen by later tests.
    ZephSetKeyWordFunction(nullptr);
    EXPECT_EQ(CZephInputActions::GetKeyDisplayName("LeftMouse"), "LeftMousebutton");
}
