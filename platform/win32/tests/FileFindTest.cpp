/*
 * Checks file searches by wildcard: which names match, in what order, with which data, and which
 * error a failed search gives. The fixture lays out a small folder tree, and FindAll runs a whole
 * search from first match to close.
 */
#include "TempGameFolder.h"
#include "win32/File.h"

#include <gtest/gtest.h>

#include <vector>

using testing_support::GameFolderTest;

namespace
{
// Collects the names a pattern matches, in the order they are delivered. A search that can't start
// gives an empty list, so the reason for a failure has to be tested separately.
std::vector<std::string> FindAll(const char* a_Pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    const HANDLE search = FindFirstFileA(a_Pattern, &data);
    if (search == INVALID_HANDLE_VALUE)
    {
        return names;
    }
    // FindFirstFileA has already filled in the first match, so it is stored before the next one is
    // asked for.
    do
    {
        names.emplace_back(data.cFileName);
    } while (FindNextFileA(search, &data));
    // Shows that the loop ended because the matches ran out and not through another error;
    // FindClose would come too late for this check.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(search));
    return names;
}

class FileFindTest : public GameFolderTest
{
protected:
    void SetUp() override
    {
        for (const char* name : {"Levels/Castle.WLD", "Levels/cave.wld", "Levels/Cave1.bak", "Levels/readme",
                                 "Levels/Sub/inner.wld"})
        {
            m_Game.WriteFile(name, "1234");
        }
    }
};

TEST_F(FileFindTest, ListsMatchesInNameOrderWithoutRegardToCase)
{
    using Names = std::vector<std::string>;
    EXPECT_EQ(FindAll("LEVELS\\*.wld"), (Names{"Castle.WLD", "cave.wld"}));
    // Case is ignored for matching but not for sorting: capitals come before small letters, so Sub
    // precedes cave.wld. The pattern *.* also takes names without a dot, such as readme, and
    // folders.
    EXPECT_EQ(FindAll("levels\\*.*"), (Names{"Castle.WLD", "Cave1.bak", "Sub", "cave.wld", "readme"}));
    // Here ? stands for one character, so Cave1.bak matches and cave.wld does not.
    EXPECT_EQ(FindAll(".\\Levels\\CAVE?.*"), (Names{"Cave1.bak"}));
    EXPECT_EQ(FindAll("\\Levels\\sub\\*"), (Names{"inner.wld"}));
    EXPECT_EQ(FindAll("Levels\\README"), (Names{"readme"}));
    EXPECT_EQ(FindAll("*"), (Names{"Levels"}));
}

TEST_F(FileFindTest, ReportsAttributesAndSizes)
{
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA("Levels\\castle.wld", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(data.nFileSizeLow, 4u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    // The time of writing varies from run to run, so the test asks just that it was filled in.
    EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
    FindClose(search);
    search = FindFirstFileA("Levels\\S*", &data);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(data.nFileSizeLow, 0u);
    FindClose(search);
}

TEST_F(FileFindTest, FailuresSayWhy)
{
    // A pattern ending in a backslash names no entry to find. In the last row castle.wld is a file
    // used as a folder, which counts as a missing path.
    const struct
    {
        const char* Pattern;
        DWORD LastError;
    } cases[] = {
        {"Levels\\*.txt", ERROR_FILE_NOT_FOUND}, {"Missing\\*", ERROR_PATH_NOT_FOUND},
        {"Levels\\", ERROR_FILE_NOT_FOUND},      {"..\\*", ERROR_INVALID_NAME},
        {"c:\\*", ERROR_INVALID_NAME},           {"Levels\\castle.wld\\*", ERROR_PATH_NOT_FOUND},
    };
    WIN32_FIND_DATAA data;
    for (const auto& c : cases)
    {
        EXPECT_EQ(FindFirstFileA(c.Pattern, &data), INVALID_HANDLE_VALUE) << c.Pattern;
        EXPECT_EQ(GetLastError(), c.LastError) << c.Pattern;
    }
    // Failed searches must not leave a handle open.
    EXPECT_EQ(win32::OpenFileHandleCount(), 0u);
    EXPECT_FALSE(FindNextFileA(INVALID_HANDLE_VALUE, &data));
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}
} // namespace
