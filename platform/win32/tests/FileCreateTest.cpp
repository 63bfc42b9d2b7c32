/*
 * Checks how CreateFileA finds, creates, empties or refuses files in a temporary game folder. The
 * tests go through the Open helper, then compare the handle, the last error and the content left
 * on disk, since a refused call must also leave the files as they were. The last error has to be
 * read before any further call can replace it.
 */
#include "TempGameFolder.h"
#include "win32/File.h"

#include <gtest/gtest.h>

using testing_support::GameFolderTest;

namespace
{
// Fixes the arguments that do not vary here: shared reading, no security attributes and no
// template. The caller owns the returned handle and must close it.
HANDLE Open(const char* a_Name, DWORD a_Access, DWORD a_Disposition,
            DWORD a_Attributes = FILE_ATTRIBUTE_NORMAL)
{
    return CreateFileA(a_Name, a_Access, FILE_SHARE_READ, nullptr, a_Disposition, a_Attributes, nullptr);
}

TEST_F(GameFolderTest, CreateFileOpensAnExistingFileUnderAnyCase)
{
    m_Game.WriteFile("Settings/GAME.INI", "[Debug]\n");
    const HANDLE file = Open("SETTINGS\\game.ini", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[16] = {};
    DWORD read = 0;
    // The file has 8 bytes and the buffer 16, so the read comes back short yet succeeds. The text
    // is built from the count read, not from the buffer size.
    EXPECT_TRUE(ReadFile(file, buffer, sizeof(buffer), &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "[Debug]\n");
    EXPECT_TRUE(CloseHandle(file));
}

TEST_F(GameFolderTest, CreateFileFollowsItsDisposition)
{
    // The last error matters on success too: CREATE_ALWAYS and OPEN_ALWAYS report
    // ERROR_ALREADY_EXISTS when the file was there. The other successes must give ERROR_SUCCESS,
    // even when an earlier row left an error behind.
    const struct
    {
        DWORD Disposition;
        bool FileExists;
        bool Opens;
        std::string ContentAfter;
        DWORD LastError;
    } cases[] = {
        {CREATE_NEW, false, true, "", ERROR_SUCCESS},
        {CREATE_NEW, true, false, "old", ERROR_FILE_EXISTS},
        {CREATE_ALWAYS, false, true, "", ERROR_SUCCESS},
        {CREATE_ALWAYS, true, true, "", ERROR_ALREADY_EXISTS},
        {OPEN_EXISTING, false, false, "", ERROR_FILE_NOT_FOUND},
        {OPEN_EXISTING, true, true, "old", ERROR_SUCCESS},
        {OPEN_ALWAYS, false, true, "", ERROR_SUCCESS},
        {OPEN_ALWAYS, true, true, "old", ERROR_ALREADY_EXISTS},
        {TRUNCATE_EXISTING, false, false, "", ERROR_FILE_NOT_FOUND},
        {TRUNCATE_EXISTING, true, true, "", ERROR_SUCCESS},
    };
    for (const auto& c : cases)
    {
        // Each row starts without the file, so nothing written by the row before can decide the
        // outcome.
        std::filesystem::remove(m_Game.HostPath("Data.bin"));
        if (c.FileExists)
        {
            m_Game.WriteFile("Data.bin", "old");
        }
        const HANDLE file = Open("Data.bin", GENERIC_READ | GENERIC_WRITE, c.Disposition);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.Opens) << c.Disposition;
        // This must come before CloseHandle, which sets an error of its own when the open failed
        // and the handle is invalid.
        EXPECT_EQ(GetLastError(), c.LastError) << c.Disposition;
        CloseHandle(file);
        // The file is there afterwards if it was opened or existed before. In the second row
        // CREATE_NEW is refused, yet "old" must remain; where neither holds, ReadFile must give no
        // value.
        const bool exists = c.Opens || c.FileExists;
        EXPECT_EQ(m_Game.ReadFile("Data.bin"),
                  exists ? std::optional<std::string>(c.ContentAfter) : std::nullopt)
            << c.Disposition;
    }
}

TEST_F(GameFolderTest, CreateFileMakesNewFilesWithTheCaseAsWritten)
{
    std::filesystem::create_directory(m_Game.HostPath("Saves"));
    // The existing folder is matched as Saves, while the new file keeps the spelling given by the
    // caller.
    const HANDLE file = Open("SAVES\\Slot1.Sav", GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_TRUE(m_Game.Exists("Saves/Slot1.Sav"));
}

TEST_F(GameFolderTest, CreateFileRefusesEscapesDrivesAndBadArguments)
{
    // In the second row the first .. cancels Levels and the next one would leave the game folder.
    // Truncating needs write access, so asking for it with GENERIC_READ is a bad argument and not
    // a missing file.
    const struct
    {
        const char* Name;
        DWORD Access;
        DWORD Disposition;
        DWORD LastError;
    } cases[] = {
        {"..\\outside.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_INVALID_NAME},
        {"Levels\\..\\..\\outside.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_INVALID_NAME},
        {"c:\\outside.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_INVALID_NAME},
        {nullptr, GENERIC_READ, OPEN_EXISTING, ERROR_INVALID_NAME},
        {"a.txt", GENERIC_WRITE, 0, ERROR_INVALID_PARAMETER},
        {"a.txt", GENERIC_READ, TRUNCATE_EXISTING, ERROR_INVALID_PARAMETER},
        {"Missing\\a.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Open(c.Name, c.Access, c.Disposition), INVALID_HANDLE_VALUE) << (c.Name ? c.Name : "null");
        EXPECT_EQ(GetLastError(), c.LastError) << (c.Name ? c.Name : "null");
    }
    // The error code alone would not show that nothing was written, so the folder above is checked
    // as well.
    EXPECT_FALSE(std::filesystem::exists(m_Game.Path().parent_path() / "outside.txt"));
}

TEST_F(GameFolderTest, ReadOnlyFilesAndFoldersAreNotOpenedForWriting)
{
    // The read-only attribute takes effect for later opens.
    const HANDLE created = Open("Locked.txt", GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_READONLY);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(WriteFile(created, "abc", 3, nullptr, nullptr)); // the creating handle may write
    CloseHandle(created);
    std::filesystem::create_directory(m_Game.HostPath("Folder"));
    // Two of these dispositions would empty the file; the content check at the end shows that the
    // refusal comes before any truncation.
    for (const DWORD disposition : {OPEN_EXISTING, CREATE_ALWAYS, TRUNCATE_EXISTING})
    {
        EXPECT_EQ(Open("locked.txt", GENERIC_WRITE, disposition), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    }
    // A folder is refused even for reading.
    EXPECT_EQ(Open("Folder", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    const HANDLE reader = Open("locked.txt", GENERIC_READ, OPEN_EXISTING);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    CloseHandle(reader);
    EXPECT_EQ(m_Game.ReadFile("Locked.txt"), "abc");
}
} // namespace
