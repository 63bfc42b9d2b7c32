/*
 * Drives WritePrivateProfileStringA against real files in a temporary game folder and compares the
 * bytes afterwards, so path lookup, text editing and file replacement are tested together. A test
 * lays down its starting file or folder through m_Game, writes with a Windows style path, then
 * checks the text, the last error or the file's permissions. Several tests also count the folder's
 * entries, which catches helper files left behind and files made under a second spelling.
 */
#include "TempGameFolder.h"
#include "win32/File.h"
#include "win32/Profile.h"

#include "win32/SettingsFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using testing_support::GameFolderTest;

namespace
{
// Folder and file are spelled in another case than "Settings/GAME.INI" on the host, so each
// successful write through this path also exercises the search that ignores case.
constexpr const char* MODULE_File = ".\\SETTINGS\\game.ini";

TEST_F(GameFolderTest, ProfileWritesGoThroughToTheFileFoundWithoutRegardToCase)
{
    m_Game.WriteFile("Settings/GAME.INI", "[Debug]\nDebugMouse=0\n");
    EXPECT_TRUE(WritePrivateProfileStringA("Debug", "DebugMouse", "1", MODULE_File));
    EXPECT_EQ(m_Game.ReadFile("Settings/GAME.INI"), "[Debug]\nDebugMouse=1\n");
    // A section that is not there is appended after a blank line, with the "\n" that the file
    // already uses.
    EXPECT_TRUE(WritePrivateProfileStringA("Status", "Result", "Crash", MODULE_File));
    EXPECT_EQ(m_Game.ReadFile("Settings/GAME.INI"), "[Debug]\nDebugMouse=1\n\n[Status]\nResult=Crash\n");
    // A null key removes the whole section with the blank line after it, so [Status] becomes the
    // first line.
    EXPECT_TRUE(WritePrivateProfileStringA("Debug", nullptr, nullptr, MODULE_File));
    EXPECT_EQ(m_Game.ReadFile("Settings/GAME.INI"), "[Status]\nResult=Crash\n");
    // One entry means that the write left no temporary file and made no second "game.ini" beside
    // "GAME.INI".
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Game.HostPath("Settings")), {}), 1);
}

TEST_F(GameFolderTest, ProfileWriteChangesOnlyTheWrittenLineOfTheFile)
{
    // The byte order mark, the mixed line ends and the missing final line end must all come
    // through; a write that normalised the text would fail here.
    m_Game.WriteFile("Settings/GAME.INI", "\xEF\xBB\xBF[Debug]\r\nDebugMouse=0\nDebugDInput=1");
    EXPECT_TRUE(WritePrivateProfileStringA("Debug", "DebugMouse", "1", MODULE_File));
    EXPECT_EQ(m_Game.ReadFile("Settings/GAME.INI"), "\xEF\xBB\xBF[Debug]\r\nDebugMouse=1\nDebugDInput=1");
}

TEST_F(GameFolderTest, ProfileWriteMakesAMissingFileButNotItsFolder)
{
    std::filesystem::create_directory(m_Game.HostPath("Settings"));
    EXPECT_TRUE(WritePrivateProfileStringA("Legend", "0", "Not started", ".\\Settings\\Startup.INI"));
    EXPECT_EQ(m_Game.ReadFile("Settings/Startup.INI"), "[Legend]\r\n0=Not started\r\n");
    // Deleting from a file that does not exist succeeds, since there is nothing to remove, and
    // must not create an empty file.
    EXPECT_TRUE(WritePrivateProfileStringA("Legend", "0", nullptr, ".\\Settings\\Other.INI"));
    EXPECT_FALSE(m_Game.Exists("Settings/Other.INI"));
    // Only the last part of a path may be missing. The error is read directly after the call,
    // before another call can replace it.
    EXPECT_FALSE(WritePrivateProfileStringA("A", "B", "C", ".\\Missing\\x.ini"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(GameFolderTest, ProfileWritesRefuseBreakingTextAndChangeNothing)
{
    const std::string original = "[Debug]\nDebugMouse=0\n";
    m_Game.WriteFile("Settings/GAME.INI", original);
    // The rows cover line breaks in each text, characters that would end a section or key name
    // early, a null or empty section, a null file, and paths that lead out of the game folder. A
    // value such as "1\r\n[Evil]" would otherwise add a section of its own.
    const struct
    {
        const char* Section;
        const char* Key;
        const char* Value;
        const char* File;
    } refusals[] = {
        {"Debug", "DebugMouse", "1\r\n[Evil]", MODULE_File},
        {"Debug", "DebugMouse", "1\n", MODULE_File},
        {"Debug", "Debug\rMouse", "1", MODULE_File},
        {"De\nbug", "DebugMouse", "1", MODULE_File},
        {"Debug]", "DebugMouse", "1", MODULE_File},
        {"Debug", "Debug=Mouse", "1", MODULE_File},
        {nullptr, "DebugMouse", "1", MODULE_File},
        {"", "DebugMouse", "1", MODULE_File},
        {"Debug", "DebugMouse", "1", nullptr},
        {"Debug", "DebugMouse", "1", "..\\GAME.INI"},
        {"Debug", "DebugMouse", "1", "c:\\GAME.INI"},
    };
    for (const auto& r : refusals)
    {
        EXPECT_FALSE(WritePrivateProfileStringA(r.Section, r.Key, r.Value, r.File));
    }
    EXPECT_EQ(m_Game.ReadFile("Settings/GAME.INI"), original);
    // The root still holds just the Settings folder, so the refused paths made no GAME.INI there
    // either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Game.Path()), {}), 1);
}

TEST_F(GameFolderTest, ProfileWriteLeavesAReadOnlyFileAlone)
{
    m_Game.WriteFile("Settings/GAME.INI", "[A]\n");
    ASSERT_TRUE(SetFileAttributesA(MODULE_File, FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(WritePrivateProfileStringA("A", "B", "C", MODULE_File));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(m_Game.ReadFile("Settings/GAME.INI"), "[A]\n");
}

TEST_F(GameFolderTest, ProfileWriteKeepsTheFilePermissions)
{
    m_Game.WriteFile("a.ini", "[A]\n");
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement
    // file that did not take over the old permissions would show.
    std::filesystem::permissions(m_Game.HostPath("a.ini"), std::filesystem::perms(0640));
    EXPECT_TRUE(WritePrivateProfileStringA("A", "B", "C", "A.INI"));
    EXPECT_EQ(std::filesystem::status(m_Game.HostPath("a.ini")).permissions(), std::filesystem::perms(0640));
}

// A kill between a write and its rename leaves "<file>.newN" behind, here each longer
// than the new text, whose end must not survive the take-over.
TEST_F(GameFolderTest, ProfileWritesTakeOverWhatKilledWritersLeftAndRemoveIt)
{
    m_Game.WriteFile("Settings/GAME.INI", "[A]\n");
    for (int number = 0; number < 100; ++number)
        m_Game.WriteFile("Settings/GAME.INI.new" + std::to_string(number), "[Half written]\nKey=Value\n");
    // The new text "[A]\nB=C\n" has 8 bytes and each leftover has 25, so reusing a leftover
    // without cutting it would keep 17 old bytes at the end.
    EXPECT_TRUE(WritePrivateProfileStringA("A", "B", "C", MODULE_File));
    EXPECT_EQ(m_Game.ReadFile("Settings/GAME.INI"), "[A]\nB=C\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Game.HostPath("Settings")), {}), 1);

    // A new file that a live writer holds is left to it.
    m_Game.WriteFile("Settings/GAME.INI.new0", "");
    const int held = ::open(m_Game.HostPath("Settings/GAME.INI.new0").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // flock belongs to the open file description, so this descriptor blocks a second open of the
    // file even within one process and can play the other writer. It must stay open until the
    // checks are done, because closing it gives up the lock.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_TRUE(WritePrivateProfileStringA("A", "B", "D", MODULE_File));
    EXPECT_EQ(m_Game.ReadFile("Settings/GAME.INI"), "[A]\nB=D\n");
    EXPECT_TRUE(m_Game.Exists("Settings/GAME.INI.new0"));
    EXPECT_FALSE(m_Game.Exists("Settings/GAME.INI.new1"));
    ::close(held);
}

TEST_F(GameFolderTest, ProfileWriteRefusesAFileLargerThanASettingsFile)
{
    // The section line adds 4 bytes to the maximum, which puts the file just above the limit.
    const std::string huge = "[A]\n" + std::string(win32::MAXIMUM_SETTINGS_FILE_SIZE, ';');
    m_Game.WriteFile("Settings/GAME.INI", huge);
    EXPECT_FALSE(WritePrivateProfileStringA("A", "B", "C", MODULE_File));
    EXPECT_EQ(GetLastError(), ERROR_FILE_TOO_LARGE);
    EXPECT_EQ(m_Game.ReadFile("Settings/GAME.INI")->size(), huge.size());
    EXPECT_EQ(win32::ReadSettingsFile(MODULE_File), std::nullopt);
    EXPECT_EQ(GetLastError(), ERROR_FILE_TOO_LARGE);
    // With the limit raised to the exact size the read succeeds, so the limit itself is still
    // allowed.
    EXPECT_EQ(win32::ReadSettingsFile(MODULE_File, huge.size()), huge);
}
} // namespace
