/*
 * Checks file attributes and file times both through the Win32 calls and on the host's file
 * system. The tests write entries into a temporary game folder, change them through the API under
 * another case, and then compare what the API reads back with the permissions or write time on
 * disk.
 */
#include "TempGameFolder.h"
#include "win32/File.h"

#include <gtest/gtest.h>

using testing_support::GameFolderTest;

namespace
{
TEST_F(GameFolderTest, AttributesReportFoldersAndReadOnlyFiles)
{
    m_Game.WriteFile("Levels/one.wld", "w");
    EXPECT_EQ(GetFileAttributesA("LEVELS"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesA(".\\"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesA("levels\\ONE.wld"), FILE_ATTRIBUTE_NORMAL);
    // The archive bit is accepted but not kept: the query afterwards gives read-only alone.
    EXPECT_TRUE(SetFileAttributesA("levels\\ONE.wld", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributesA("levels\\ONE.wld"), FILE_ATTRIBUTE_READONLY);
    // Read-only is stored as host permissions, so the write bit must be gone for owner, group and
    // others alike.
    EXPECT_EQ(std::filesystem::status(m_Game.HostPath("Levels/one.wld")).permissions() &
                  std::filesystem::perms::all &
                  (std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                   std::filesystem::perms::others_write),
              std::filesystem::perms::none);
    EXPECT_TRUE(SetFileAttributesA("levels\\ONE.wld", FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesA("levels\\ONE.wld"), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(GameFolderTest, AttributesOfMissingOrRefusedNamesFail)
{
    // The error tells a missing file in an existing folder from a missing folder, and both from
    // names that leave the game folder or carry a drive.
    const struct
    {
        const char* Name;
        DWORD LastError;
    } cases[] = {
        {"missing.txt", ERROR_FILE_NOT_FOUND},
        {"Missing\\x.txt", ERROR_PATH_NOT_FOUND},
        {"..\\x.txt", ERROR_INVALID_NAME},
        {"d:\\x.txt", ERROR_INVALID_NAME},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(GetFileAttributesA(c.Name), INVALID_FILE_ATTRIBUTES) << c.Name;
        EXPECT_EQ(GetLastError(), c.LastError) << c.Name;
        EXPECT_FALSE(SetFileAttributesA(c.Name, FILE_ATTRIBUTE_READONLY)) << c.Name;
    }
}

TEST_F(GameFolderTest, FileTimesAreSetAndReadBack)
{
    const HANDLE file =
        CreateFileA("stamp.bin", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    // 2001-09-09 01:46:40 UTC plus 0.5 s, in 100 ns steps since 1601.
    const uint64_t ticks = (1'000'000'000ull + 11'644'473'600ull) * 10'000'000ull + 5'000'000ull;
    // FILETIME splits the 64-bit count: the first cast keeps the low 32 bits, the shift supplies
    // the high ones.
    const FILETIME stamp{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    EXPECT_TRUE(SetFileTime(file, &stamp, &stamp, &stamp));
    FILETIME access{};
    FILETIME write{};
    EXPECT_TRUE(GetFileTime(file, nullptr, &access, &write));
    EXPECT_EQ(write.dwLowDateTime, stamp.dwLowDateTime);
    EXPECT_EQ(write.dwHighDateTime, stamp.dwHighDateTime);
    EXPECT_EQ(access.dwLowDateTime, stamp.dwLowDateTime);
    CloseHandle(file);
    const auto written = std::filesystem::last_write_time(m_Game.HostPath("stamp.bin"));
    const auto seconds = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::file_clock::to_sys(written).time_since_epoch());
    // The count is in milliseconds since 1970: the 11,644,473,600 s between 1601 and 1970 drop
    // out, leaving 1,000,000,000 s and 500 ms. This shows that the half second survives on disk.
    EXPECT_EQ(seconds.count(), 1'000'000'000'500);
}
} // namespace
