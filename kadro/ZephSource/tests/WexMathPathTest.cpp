// Path and text helpers.
#include "WexUtils.h"

#include "WexTest.h"

#include <gtest/gtest.h>

#include <string>

// A backslash is added unless the folder already ends in one. An empty folder gets one too, so the
// result then starts with a backslash.
TEST(WexJoinPath, AddsOneBackslashBetweenFolderAndName)
{
    struct Case
    {
        const char* Folder;
        const char* Name;
        const char* Expected;
    } cases[] = {
        {"Maps", "Level1.BSP", "Maps\\Level1.BSP"},
        {"Maps\\", "Level1.BSP", "Maps\\Level1.BSP"},
        {"", "Level1.BSP", "\\Level1.BSP"},
        {"Maps/", "Level1.BSP", "Maps/\\Level1.BSP"}, // only a backslash counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(WexJoinPath(c.Folder, c.Name), c.Expected) << c.Folder;
}

class WexPathTest : public CWexTest
{
};

// The drive keeps its colon, the folder both outer backslashes and the extension its dot, so the
// four parts put end to end are the path again.
TEST_F(WexPathTest, SplitAndMakeGiveBackThePath)
{
    std::string drive, folder, name, extension;
    WexSplitPath("c:\\Game\\Maps\\Level1.BSP", &drive, &folder, &name, &extension);
    EXPECT_EQ(drive, "c:");
    EXPECT_EQ(folder, "\\Game\\Maps\\");
    EXPECT_EQ(name, "Level1");
    EXPECT_EQ(extension, ".BSP");
    EXPECT_EQ(WexMakePath(drive, folder, name, extension), "c:\\Game\\Maps\\Level1.BSP");

    // Parts without a pointer are skipped.
    std::string onlyName = "old";
    // Text with no separator and no dot is all name, and it replaces what the string held before.
    WexSplitPath("Level2", nullptr, nullptr, &onlyName, nullptr);
    EXPECT_EQ(onlyName, "Level2");

    // The limit is strict: a path of exactly WEX_MAX_PATH characters already asserts.
    EXPECT_WEXASSERT(WexSplitPath(std::string(WEX_MAX_PATH, 'a'), nullptr, nullptr, &onlyName, nullptr),
                     "a_Path.length() < WEX_MAX_PATH");
}

// The path is an in-out argument. When only the name with the suffix exists, the suffix is
// appended to the caller's string; when neither exists, the string stays as it was.
TEST_F(WexPathTest, FindFileAcceptsTheNameWithOrWithoutTheSuffix)
{
    m_Game.WriteFile("Maps/Level1.BSP", "world");
    m_Game.WriteFile("Maps/Notes", "text");
    struct Case
    {
        const char* Path;
        bool Found;
        const char* After;
    } cases[] = {
        {"Maps\\Level1.BSP", true, "Maps\\Level1.BSP"},
        {"Maps\\Level1", true, "Maps\\Level1.BSP"},
        {"Maps\\Notes", true, "Maps\\Notes"},
        {"Maps\\Level2", false, "Maps\\Level2"},
    };
    for (const Case& c : cases)
    {
        std::string path = c.Path;
        EXPECT_EQ(WexFindFile(path, ".BSP"), c.Found) << c.Path;
        EXPECT_EQ(path, c.After);
    }
    // A folder counts as existing, and no suffix is tried here, unlike in WexFindFile.
    EXPECT_TRUE(WexFileExists("Maps"));
    EXPECT_FALSE(WexFileExists("Maps\\Level1"));
}

// The position is carried from call to call. From 0, the two leading spaces are skipped, "go" is
// read and the position stops on the space at 4; the next call skips that space and ends at 10,
// the length. An empty word marks the end, and a position already past the end is left alone.
TEST(WexReadWord, ReadsSpaceSeparatedWordsUntilTheEnd)
{
    struct Case
    {
        const char* Text;
        size_t Position;
        const char* Word;
        size_t After;
    } cases[] = {
        {"  go north", 0, "go", 4}, {"  go north", 4, "north", 10},
        {"  go north", 10, "", 10}, {"go\tnorth", 0, "go\tnorth", 8}, // only spaces separate
        {"   ", 1, "", 3},          {"go", 7, "", 7},                 // past the end
    };
    for (const Case& c : cases)
    {
        size_t position = c.Position;
        EXPECT_EQ(WexReadWord(c.Text, position), c.Word) << c.Text << " @" << c.Position;
        EXPECT_EQ(position, c.After) << c.Text << " @" << c.Position;
    }
}

// Empty text is blank. One letter anywhere is enough for WexContainsLetter, but the bytes E9 and
// FF don't count as letters, and a null text has none.
TEST(WexTextTests, BlankTextsAndLetters)
{
    struct Case
    {
        const char* Text;
        bool Blank;
        bool Letter;
    } cases[] = {
        {"", true, false},  {" \t\r\n", true, false}, {" 12 ", false, false},
        {"x", false, true}, {"3rd", false, true},     {"\xE9\xFF", false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(WexIsBlank(c.Text), c.Blank) << c.Text;
        EXPECT_EQ(WexContainsLetter(c.Text), c.Letter) << c.Text;
    }
    EXPECT_FALSE(WexContainsLetter(nullptr));
}
