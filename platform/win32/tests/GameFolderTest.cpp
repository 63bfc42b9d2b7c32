/*
 * Checks how Windows-style names become paths in the game folder. A name is split into components,
 * with . and .. worked out on the text, and those components are then matched to entries on disk
 * without regard to case. Names that would leave the folder give no value at any of these steps.
 */
#include "win32/GameFolder.h"
#include "TempGameFolder.h"
#include "win32/PathMatch.h"

#include <gtest/gtest.h>

using testing_support::GameFolderTest;

namespace
{
TEST(PathMatchTest, SplitsFoldsAndRefusesNames)
{
    using Parts = win32::NameComponents;
    const struct
    {
        const char* Name;
        std::optional<Parts> Expected;
    } cases[] = {
        {"SETTINGS\\game.ini", Parts{"SETTINGS", "game.ini"}},
        {".\\Settings\\GAME.INI", Parts{"Settings", "GAME.INI"}},
        {"\\Levels/one.wld", Parts{"Levels", "one.wld"}},
        {"a\\\\b\\.\\c\\", Parts{"a", "b", "c"}},
        {"a\\b\\..\\c", Parts{"a", "c"}},
        {".\\", Parts{}},
        {"a\\..", Parts{}},
        {"..\\secret", std::nullopt},
        {"a\\..\\..\\secret", std::nullopt},
        {"c:\\autoexec.bat", std::nullopt},
        {"C:game.ini", std::nullopt},
        {"file.txt:stream", std::nullopt},
        {"\\\\server\\share\\x", std::nullopt},
        {"//server/share", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(win32::SplitWindowsName(c.Name), c.Expected) << c.Name;
    }
    // The explicit length keeps the zero byte inside the name; without it the view would end after
    // the a and be accepted.
    EXPECT_EQ(win32::SplitWindowsName(std::string_view("a\0b", 3)), std::nullopt);
}

TEST_F(GameFolderTest, ComponentsMatchExistingEntriesWithoutRegardToCase)
{
    m_Game.WriteFile("Settings/GAME.INI", "x");
    const auto folder = m_Game.Path();
    // The result must carry the spelling on disk, because the host's file system may tell cases
    // apart.
    EXPECT_EQ(win32::ResolveGamePath("SETTINGS\\game.ini"), folder / "Settings" / "GAME.INI");
    EXPECT_EQ(win32::ResolveGamePath(".\\settings\\Game.Ini"), folder / "Settings" / "GAME.INI");
    EXPECT_EQ(win32::ResolveGamePath("\\Settings/GAME.INI"), folder / "Settings" / "GAME.INI");
    EXPECT_EQ(win32::ResolveGamePath(".\\"), folder);
}

TEST_F(GameFolderTest, NewNamesKeepTheirCaseUnderMatchedFolders)
{
    m_Game.WriteFile("Settings/GAME.INI", "x");
    EXPECT_EQ(win32::ResolveGamePath("settings\\New.Ini"), m_Game.Path() / "Settings" / "New.Ini");
    // From the first missing component on, the names stay as written. A path is given even though
    // the folders do not exist, and whoever opens it finds out.
    EXPECT_EQ(win32::ResolveGamePath("Missing\\Sub\\File.TXT"),
              m_Game.Path() / "Missing" / "Sub" / "File.TXT");
}

TEST_F(GameFolderTest, ExactMatchWinsOverOtherCases)
{
    // The two names differ only in case, so this test needs a file system that keeps them as
    // separate files.
    m_Game.WriteFile("file.txt", "lower");
    m_Game.WriteFile("FILE.TXT", "upper");
    EXPECT_EQ(win32::ResolveGamePath("FILE.TXT"), m_Game.Path() / "FILE.TXT");
    EXPECT_EQ(win32::ResolveGamePath("file.txt"), m_Game.Path() / "file.txt");
    // Neither file matches exactly, and capitals sort before small letters, so FILE.TXT is taken.
    EXPECT_EQ(win32::ResolveGamePath("File.Txt"), m_Game.Path() / "FILE.TXT"); // first in name order
}

TEST_F(GameFolderTest, EscapesAndDrivesAreRefused)
{
    EXPECT_EQ(win32::ResolveGamePath("..\\outside.txt"), std::nullopt);
    EXPECT_EQ(win32::ResolveGamePath("c:\\windows\\win.ini"), std::nullopt);
    EXPECT_EQ(win32::FullGameName("Levels\\..\\..\\x"), std::nullopt);
}

TEST_F(GameFolderTest, FullNamesAreRootedAtTheGameFolder)
{
    EXPECT_EQ(win32::FullGameName(".\\Settings\\GAME.INI"), "\\Settings\\GAME.INI");
    // The . is dropped and .. removes b. None of these entries exists, so the full name is worked
    // out from the text alone.
    EXPECT_EQ(win32::FullGameName("a/./b/../c.txt"), "\\a\\c.txt");
    EXPECT_EQ(win32::FullGameName("."), "\\");
}

TEST(GameFolderDefaultTest, IsTheWorkingFolderUntilSetAndAfterReset)
{
    // The game folder is shared by the whole process, so it is reset first in case something set
    // it earlier.
    win32::ResetGameFolder();
    EXPECT_EQ(win32::GetGameFolder(), std::filesystem::current_path());
    {
        // The temporary folder is the game folder for as long as this object lives; leaving the
        // block must bring back the working folder.
        testing_support::TempGameFolder game;
        EXPECT_EQ(win32::GetGameFolder(), game.Path());
    }
    EXPECT_EQ(win32::GetGameFolder(), std::filesystem::current_path());
}
} // namespace
