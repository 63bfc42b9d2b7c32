/*
 * Checks deleting, moving and copying files and making and removing folders. Each test sets up
 * entries in a temporary game folder, tries the refused cases and the allowed ones, and looks at
 * the folder itself to see what really changed. Names are given in other cases throughout, so
 * matching without regard to case is tested along the way.
 */
#include "TempGameFolder.h"
#include "win32/File.h"

#include <gtest/gtest.h>

using testing_support::GameFolderTest;

namespace
{
TEST_F(GameFolderTest, DeleteFileRemovesFilesOnly)
{
    m_Game.WriteFile("Saves/Slot1.sav", "x");
    m_Game.WriteFile("locked.txt", "x");
    ASSERT_TRUE(SetFileAttributesA("locked.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(DeleteFileA("SAVES\\slot1.SAV"));
    EXPECT_FALSE(m_Game.Exists("Saves/Slot1.sav"));
    // The first row repeats the file just deleted, now missing from a folder that still exists. A
    // folder and a read-only file both give access denied.
    const struct
    {
        const char* Name;
        DWORD LastError;
    } refusals[] = {
        {"Saves\\Slot1.sav", ERROR_FILE_NOT_FOUND},
        {"Nowhere\\x.sav", ERROR_PATH_NOT_FOUND},
        {"Saves", ERROR_ACCESS_DENIED},
        {"locked.txt", ERROR_ACCESS_DENIED},
        {"..\\x", ERROR_INVALID_NAME},
    };
    for (const auto& r : refusals)
    {
        EXPECT_FALSE(DeleteFileA(r.Name)) << r.Name;
        EXPECT_EQ(GetLastError(), r.LastError) << r.Name;
    }
    EXPECT_TRUE(m_Game.Exists("locked.txt"));
}

TEST_F(GameFolderTest, MoveFileRenamesWithoutReplacing)
{
    m_Game.WriteFile("a.txt", "a");
    m_Game.WriteFile("b.txt", "b");
    std::filesystem::create_directory(m_Game.HostPath("Sub"));
    // The target exists under another case, which counts as taken. The refused moves must leave
    // a.txt in place, as the last move still needs it.
    EXPECT_FALSE(MoveFileA("A.TXT", "B.TXT"));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(MoveFileA("missing.txt", "c.txt"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(MoveFileA("a.txt", "..\\a.txt"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    // The move goes into the existing folder Sub, whatever case the caller used, and the file
    // takes the new name as written.
    EXPECT_TRUE(MoveFileA("A.txt", "SUB\\New.TXT"));
    EXPECT_EQ(m_Game.ReadFile("Sub/New.TXT"), "a");
    EXPECT_EQ(m_Game.ReadFile("b.txt"), "b");
}

TEST_F(GameFolderTest, MoveFileExReplacesFilesButNotFoldersOrReadOnlyFiles)
{
    m_Game.WriteFile("new.bmp", "new");
    m_Game.WriteFile("Shot.bmp", "old");
    m_Game.WriteFile("locked.bmp", "locked");
    std::filesystem::create_directory(m_Game.HostPath("Folder"));
    ASSERT_TRUE(SetFileAttributesA("locked.bmp", FILE_ATTRIBUTE_READONLY));
    // Both refusals come before the successful move and must leave new.bmp where it is, or that
    // move would have no source.
    EXPECT_FALSE(MoveFileExA("new.bmp", "LOCKED.BMP", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(MoveFileExA("new.bmp", "folder", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(MoveFileExA("new.bmp", "SHOT.BMP", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(m_Game.ReadFile("Shot.bmp"), "new");
    EXPECT_FALSE(m_Game.Exists("new.bmp"));
    EXPECT_EQ(m_Game.ReadFile("locked.bmp"), "locked");
}

TEST_F(GameFolderTest, MoveFileChangesTheCaseOfTheSameEntry)
{
    m_Game.WriteFile("readme.txt", "r");
    // Without regard to case the target already exists, but it is the source itself. The move must
    // therefore rename it and not report ERROR_ALREADY_EXISTS.
    EXPECT_TRUE(MoveFileA("readme.txt", "README.TXT"));
    EXPECT_EQ(m_Game.ReadFile("README.TXT"), "r");
    EXPECT_FALSE(m_Game.Exists("readme.txt"));
}

TEST_F(GameFolderTest, CopyFileCopiesContentAttributesAndWriteTime)
{
    m_Game.WriteFile("src.bin", "content");
    // The time is set before the read-only attribute, because a read-only file can no longer be
    // opened for writing.
    HANDLE source = CreateFileA("src.bin", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const FILETIME stamp{0x12345678, 0x01C00000};
    ASSERT_TRUE(SetFileTime(source, nullptr, nullptr, &stamp));
    CloseHandle(source);
    ASSERT_TRUE(SetFileAttributesA("src.bin", FILE_ATTRIBUTE_READONLY));
    m_Game.WriteFile("old.bin", "old");

    // TRUE as the last argument refuses an existing target, and FALSE lets the copy replace it.
    EXPECT_FALSE(CopyFileA("SRC.BIN", "OLD.BIN", TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(m_Game.ReadFile("old.bin"), "old");
    EXPECT_TRUE(CopyFileA("SRC.BIN", "OLD.BIN", FALSE));
    EXPECT_EQ(m_Game.ReadFile("old.bin"), "content");
    EXPECT_TRUE(CopyFileA("src.bin", "New.bin", TRUE));
    EXPECT_EQ(GetFileAttributesA("new.bin"), FILE_ATTRIBUTE_READONLY);
    WIN32_FIND_DATAA data;
    // A search gives the write time straight from the folder entry, without opening the copy.
    const HANDLE search = FindFirstFileA("New.bin", &data);
    EXPECT_EQ(data.ftLastWriteTime.dwLowDateTime, stamp.dwLowDateTime);
    EXPECT_EQ(data.ftLastWriteTime.dwHighDateTime, stamp.dwHighDateTime);
    FindClose(search);

    EXPECT_FALSE(CopyFileA("src.bin", "new.bin", FALSE)); // read-only target
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // Source and target are one entry under two spellings; copying a file onto itself must fail
    // and not empty it.
    EXPECT_FALSE(CopyFileA("src.bin", "SRC.bin", FALSE));
    EXPECT_FALSE(CopyFileA("missing.bin", "x.bin", FALSE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // The three entries are src.bin, old.bin and New.bin, so the refused copies added neither a
    // target nor a temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Game.Path()), {}), 3); // no leftovers
}

TEST_F(GameFolderTest, FoldersAreCreatedAndRemoved)
{
    EXPECT_TRUE(CreateDirectoryA("Saves", nullptr));
    EXPECT_FALSE(CreateDirectoryA("SAVES", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // Just the last component is created; a missing parent is an error.
    EXPECT_FALSE(CreateDirectoryA("Missing\\Sub", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(CreateDirectoryA("saves\\Slot", nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(m_Game.HostPath("Saves/Slot")));

    m_Game.WriteFile("file.txt", "x");
    // saves still holds Slot and so is not empty. The game folder itself can't be removed, and ..
    // is refused as a name before anything is looked up.
    const struct
    {
        const char* Name;
        DWORD LastError;
    } refusals[] = {
        {"saves", ERROR_DIR_NOT_EMPTY}, {"file.txt", ERROR_DIRECTORY}, {"missing", ERROR_FILE_NOT_FOUND},
        {".\\", ERROR_ACCESS_DENIED},   {"..", ERROR_INVALID_NAME},
    };
    for (const auto& r : refusals)
    {
        EXPECT_FALSE(RemoveDirectoryA(r.Name)) << r.Name;
        EXPECT_EQ(GetLastError(), r.LastError) << r.Name;
    }
    // The inner folder goes first, since a folder must be empty to be removed.
    EXPECT_TRUE(RemoveDirectoryA("SAVES\\slot"));
    EXPECT_TRUE(RemoveDirectoryA("Saves"));
    EXPECT_FALSE(m_Game.Exists("Saves"));
}
} // namespace
