#include "win32/ProfileText.h"

#include <gtest/gtest.h>

namespace
{
using Text = std::optional<std::string_view>;

TEST(ProfileTextTest, EditsSectionsAndKeys)
{
    const std::string file = "; settings\n[Debug]\nDebugMouse = 1\n\n[Engine]\nUseDirectInput=1\n";
    const struct
    {
        const char* Section;
        Text Key;
        Text Value;
        std::string Expected;
    } cases[] = {
        // An existing key's value is replaced; the key keeps its spelling.
        {"debug", "DEBUGMOUSE", "0", "; settings\n[Debug]\nDebugMouse=0\n\n[Engine]\nUseDirectInput=1\n"},
        // A missing key goes after the section's last key.
        {"Debug", "DebugDInput", "1",
         "; settings\n[Debug]\nDebugMouse = 1\nDebugDInput=1\n\n[Engine]\nUseDirectInput=1\n"},
        // A missing section is appended.
        {"Video", "Width", "640", file + "\n[Video]\nWidth=640\n"},
        // No value deletes the key; no key deletes the section.
        {"Debug", "debugmouse", std::nullopt, "; settings\n[Debug]\n\n[Engine]\nUseDirectInput=1\n"},
        {"DEBUG", std::nullopt, std::nullopt, "; settings\n[Engine]\nUseDirectInput=1\n"},
        // Deleting what is not there changes nothing.
        {"Debug", "Missing", std::nullopt, file},
        {"Missing", std::nullopt, std::nullopt, file},
        {"Missing", "Key", std::nullopt, file},
        // An empty value is a value.
        {"Engine", "UseDirectInput", "",
         "; settings\n[Debug]\nDebugMouse = 1\n\n[Engine]\nUseDirectInput=\n"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(win32::EditProfileText(file, c.Section, c.Key, c.Value), c.Expected)
            << c.Section << " / " << c.Key.value_or("(null)") << " / " << c.Value.value_or("(null)");
    }
}

TEST(ProfileTextTest, FindsNamesAsTheGameReaderDoes)
{
    // "[ Debug ]" is not the section Debug; a key is not found in a comment; the first
    // of two sections of one name is the one edited.
    const std::string file = "[ Debug ]\nA=1\n[Debug]\n;B=1\nB = 2\n[debug]\nB=3\n";
    EXPECT_EQ(win32::EditProfileText(file, "Debug", "b", "9"),
              "[ Debug ]\nA=1\n[Debug]\n;B=1\nB=9\n[debug]\nB=3\n");
    EXPECT_EQ(win32::EditProfileText("  [Sound]  \n  Volume=3\n", "sound", "VOLUME", "4"),
              "  [Sound]  \nVolume=4\n");
}

TEST(ProfileTextTest, NamesAreWrittenAsTheReaderFindsThemSoASecondWriteReplaces)
{
    // White space the reader drops is dropped on writing, or every later write would
    // append another copy of the section or key.
    const std::string once = win32::EditProfileText("", "Debug \t", " Level ", "1");
    EXPECT_EQ(once, "[Debug]\r\nLevel=1\r\n");
    EXPECT_EQ(win32::EditProfileText(once, "Debug ", "Level ", "2"), "[Debug]\r\nLevel=2\r\n");

    // Entries the reader could never find again are refused.
    const struct
    {
        const char* Section;
        const char* Key;
        bool Writable;
    } cases[] = {
        {"Debug", "Level", true}, {"Debug", ";Level", false}, {"Debug", " [Level", false},
        {"Debug", "A=B", false},  {"De]bug", "Level", false}, {"", "Level", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(win32::IsWritableProfileEntry(c.Section, c.Key, "1"), c.Writable)
            << c.Section << " / " << c.Key;
    }
}

TEST(ProfileTextTest, KeepsTheLineEndOfTheFile)
{
    EXPECT_EQ(win32::EditProfileText("[A]\r\nX=1\r\n", "A", "Y", "2"), "[A]\r\nX=1\r\nY=2\r\n");
    EXPECT_EQ(win32::EditProfileText("", "A", "X", "1"), "[A]\r\nX=1\r\n");
    EXPECT_EQ(win32::EditProfileText("[A]\nX=1", "A", "X", "2"), "[A]\nX=2");
}

// What a write changed: the bytes removed and the bytes added between the longest
// common start and end of the two texts.
std::pair<std::string, std::string> ByteDiff(const std::string& a_Before, const std::string& a_After)
{
    size_t start = 0;
    while (start < a_Before.size() && start < a_After.size() && a_Before[start] == a_After[start])
    {
        ++start;
    }
    size_t end = 0;
    while (end < a_Before.size() - start && end < a_After.size() - start &&
           a_Before[a_Before.size() - 1 - end] == a_After[a_After.size() - 1 - end])
    {
        ++end;
    }
    return {a_Before.substr(start, a_Before.size() - start - end),
            a_After.substr(start, a_After.size() - start - end)};
}

TEST(ProfileTextTest, AWriteChangesOnlyTheBytesOfItsLine)
{
    // Mixed line ends, a stray carriage return and no final line end.
    const std::string file = "[A]\r\nX=1\nY=2\r\r\n\n[B]\nZ=3";
    const struct
    {
        const char* Section;
        const char* Key;
        const char* Value;
        std::string Removed;
        std::string Added;
    } cases[] = {
        {"A", "X", "9", "1", "9"},
        {"A", "Y", "22", "", "2"},
        {"B", "Z", "4", "3", "4"},
        // A new key follows the section's last key with the first line's end.
        {"A", "W", "5", "", "W=5\r\n"},
        // After a last line without a line end, the file still ends without one.
        {"B", "V", "6", "", "\r\nV=6"},
        {"C", "U", "7", "", "\r\n\r\n[C]\r\nU=7"},
    };
    for (const auto& c : cases)
    {
        const std::string edited = win32::EditProfileText(file, c.Section, c.Key, c.Value);
        EXPECT_EQ(ByteDiff(file, edited), std::make_pair(c.Removed, c.Added)) << c.Section << " / " << c.Key;
    }
}

TEST(ProfileTextTest, AByteOrderMarkIsSkippedAndKept)
{
    const std::string mark = "\xEF\xBB\xBF";
    EXPECT_EQ(win32::EditProfileText(mark + "[A]\r\nX=1\r\n", "a", "x", "2"), mark + "[A]\r\nX=2\r\n");
    EXPECT_EQ(win32::EditProfileText(mark + "[A]\r\nX=1\r\n", "A", "Y", "3"), mark + "[A]\r\nX=1\r\nY=3\r\n");
    EXPECT_EQ(win32::EditProfileText(mark + "[A]\r\n", "A", std::nullopt, std::nullopt), mark);
    EXPECT_EQ(win32::SkipByteOrderMark(mark + "[A]"), "[A]");
    EXPECT_EQ(win32::SkipByteOrderMark("\xEF\xBB[A]"), "\xEF\xBB[A]");
}
} // namespace
