/*
 * Checks the current folder and full path names, which are rooted at the game folder with a single
 * backslash and show no host path. Results are judged by both the buffer and the returned length.
 */
#include "TempGameFolder.h"
#include "win32/File.h"

#include <gtest/gtest.h>

using testing_support::GameFolderTest;

namespace
{
TEST_F(GameFolderTest, CurrentFolderIsTheGameFolderRoot)
{
    char buffer[8] = "xxxxxxx";
    // A fitting result returns its length without the terminator, 1; a buffer that is too small
    // returns the size needed with it, 2.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof(buffer), buffer), 1u);
    EXPECT_STREQ(buffer, "\\");
    EXPECT_EQ(GetCurrentDirectoryA(1, buffer), 2u);
    EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), 2u);
}

TEST_F(GameFolderTest, FullPathNamesAreRootedAndBounded)
{
    char buffer[32];
    LPSTR filePart = nullptr;
    EXPECT_EQ(GetFullPathNameA(".\\Settings\\GAME.INI", sizeof(buffer), buffer, &filePart), 18u);
    EXPECT_STREQ(buffer, "\\Settings\\GAME.INI");
    EXPECT_STREQ(filePart, "GAME.INI");
    EXPECT_EQ(GetFullPathNameA("Levels/../Settings/", sizeof(buffer), buffer, &filePart), 9u);
    EXPECT_STREQ(buffer, "\\Settings");
    EXPECT_EQ(GetFullPathNameA(".", sizeof(buffer), buffer, &filePart), 1u);
    EXPECT_EQ(filePart, nullptr);
    // The full name has 18 characters, so with the terminator 19 are needed and 10 are too few.
    EXPECT_EQ(GetFullPathNameA("Settings\\GAME.INI", 10, buffer, nullptr), 19u);
    EXPECT_EQ(GetFullPathNameA("..\\x", sizeof(buffer), buffer, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}
} // namespace
